#include "stockharbour/storage/data_file_format.h"

#include "stockharbour/storage/component_stream.h"

#include <cmath>

namespace stockharbour::DataFileFormat {

namespace {

// ---------------------------------------------------------------- writing

void writeCurrency(StreamWriter &w, const char *name, Currency value)
{
    if (value.raw == 0)
        return;
    w.propertyName(name);
    w.extended(static_cast<long double>(value.raw) / Currency::kScale);
}

void writeFloat(StreamWriter &w, const char *name, double value)
{
    if (value == 0)
        return;
    w.propertyName(name);
    w.extended(value);
}

void writeString(StreamWriter &w, const char *name, const QString &value)
{
    if (value.isEmpty())
        return;
    w.propertyName(name);
    w.string(value);
}

void writeInt(StreamWriter &w, const char *name, qint32 value)
{
    w.propertyName(name);
    w.integer(value);
}

void writeBool(StreamWriter &w, const char *name, bool value)
{
    w.propertyName(name);
    w.boolean(value);
}

void writeStock(StreamWriter &w, const TStockItem &s)
{
    writeInt(w, "ID", s.ID);
    writeString(w, "StockName", s.StockName);
    writeString(w, "Symbol", s.Symbol);
    writeInt(w, "Group", s.Group);
    writeString(w, "Comment", s.Comment);
    writeCurrency(w, "WarnBelow", s.WarnBelow);
    writeCurrency(w, "WarnAbove", s.WarnAbove);
    writeFloat(w, "Amount", s.Amount);
    writeFloat(w, "BuyDate", s.BuyDate);
    writeCurrency(w, "BuyPrice", s.BuyPrice);
    writeCurrency(w, "BuyFees", s.BuyFees);
    writeCurrency(w, "Dividend", s.Dividend);
    writeFloat(w, "SplitRatio", s.SplitRatio);
    writeFloat(w, "SplitDate", s.SplitDate);
    writeFloat(w, "SellDate", s.SellDate);
    writeCurrency(w, "SellPrice", s.SellPrice);
    writeCurrency(w, "SellFees", s.SellFees);
    writeCurrency(w, "QuoteAsk", s.QuoteAsk);
    writeCurrency(w, "QuoteBid", s.QuoteBid);
    writeFloat(w, "QuoteDateTime", s.QuoteDateTime);
    writeCurrency(w, "QuoteHigh", s.QuoteHigh);
    writeCurrency(w, "QuoteLow", s.QuoteLow);
    writeCurrency(w, "Quote52WHigh", s.Quote52WHigh);
    writeCurrency(w, "Quote52WLow", s.Quote52WLow);
    writeCurrency(w, "QuotePrice", s.QuotePrice);
    writeFloat(w, "QuoteVolume", s.QuoteVolume);
    writeCurrency(w, "QuoteOpen", s.QuoteOpen);
    writeCurrency(w, "QuoteYesterday", s.QuoteYesterday);
    writeBool(w, "UpdateError", s.UpdateError);
    writeBool(w, "ErrorReported", s.ErrorReported);
    if (const auto *index = dynamic_cast<const TIndexItem *>(&s)) {
        w.propertyName("IndexId");
        w.ident(QString::fromLatin1(indexInfo(index->IndexId).identName));
    }
}

void writePortfolio(StreamWriter &w, const TPortfolio &p)
{
    w.tag(vaCollection);
    w.tag(vaList);
    writeString(w, "Comment", p.Comment);
    w.propertyName("SortColumn");
    w.ident(columnIdentName(p.SortColumn));
    writeBool(w, "SortAscending", p.SortAscending);
    writeBool(w, "SortGroups", p.SortGroups);
    writeBool(w, "FixedSymbol", p.FixedSymbol);
    writeFloat(w, "LastUpdate", p.LastUpdate);
    w.propertyName("UpdMode");
    w.ident(updateModeIdentName(p.UpdMode));
    writeInt(w, "UpdValue", p.UpdValue);
    writeInt(w, "UpdHour", p.UpdHour);
    writeCurrency(w, "CashReserve", p.CashReserve);
    w.propertyName("Columns");
    w.tag(vaList);
    for (const PortfolioColumn &c : p.columns()) {
        w.integer(c.id);
        w.integer(c.width);
    }
    w.tag(vaNull);
    w.tag(vaNull);
    for (int i = 0; i < p.count(); ++i) {
        w.tag(vaList);
        writeStock(w, *p.stock(i));
        w.tag(vaNull);
    }
    w.tag(vaNull);
}

void writeGroups(StreamWriter &w, const TStockGroupList &groups)
{
    w.tag(vaCollection);
    w.tag(vaList);
    w.tag(vaNull);
    for (int i = 0; i < groups.count(); ++i) {
        const TStockGroupItem *g = groups.group(i);
        w.tag(vaList);
        writeInt(w, "ID", g->ID);
        writeString(w, "Name", g->Name);
        w.tag(vaNull);
    }
    w.tag(vaNull);
}

// ---------------------------------------------------------------- reading

bool nameIs(const QByteArray &name, const char *expected)
{
    return qstricmp(name.constData(), expected) == 0;
}

Currency readCurrency(StreamReader &r)
{
    const long double value = r.readNumber();
    try {
        return Currency::fromValue(value);
    } catch (const EArithmeticError &) {
        throw EStreamError("Invalid property value");
    }
}

double readFloat(StreamReader &r)
{
    const long double value = r.readNumber();
    if (!std::isfinite(value))
        throw EStreamError("Invalid property value");
    return static_cast<double>(value);
}

void readStockProperty(StreamReader &r, const QByteArray &name, TStockItem &s)
{
    // Sorted roughly by how often they occur.
    if (nameIs(name, "ID")) s.ID = r.readInteger();
    else if (nameIs(name, "StockName")) s.StockName = r.readString();
    else if (nameIs(name, "Symbol")) s.Symbol = r.readString();
    else if (nameIs(name, "Group")) s.Group = r.readInteger();
    else if (nameIs(name, "Comment")) s.Comment = r.readString();
    else if (nameIs(name, "WarnBelow")) s.WarnBelow = readCurrency(r);
    else if (nameIs(name, "WarnAbove")) s.WarnAbove = readCurrency(r);
    else if (nameIs(name, "Amount")) s.Amount = readFloat(r);
    else if (nameIs(name, "BuyDate")) s.BuyDate = readFloat(r);
    else if (nameIs(name, "BuyPrice")) s.BuyPrice = readCurrency(r);
    else if (nameIs(name, "BuyFees")) s.BuyFees = readCurrency(r);
    else if (nameIs(name, "Dividend")) s.Dividend = readCurrency(r);
    else if (nameIs(name, "SplitRatio")) s.SplitRatio = readFloat(r);
    else if (nameIs(name, "SplitDate")) s.SplitDate = readFloat(r);
    else if (nameIs(name, "SellDate")) s.SellDate = readFloat(r);
    else if (nameIs(name, "SellPrice")) s.SellPrice = readCurrency(r);
    else if (nameIs(name, "SellFees")) s.SellFees = readCurrency(r);
    else if (nameIs(name, "QuoteAsk")) s.QuoteAsk = readCurrency(r);
    else if (nameIs(name, "QuoteBid")) s.QuoteBid = readCurrency(r);
    else if (nameIs(name, "QuoteDateTime")) s.QuoteDateTime = readFloat(r);
    else if (nameIs(name, "QuoteHigh")) s.QuoteHigh = readCurrency(r);
    else if (nameIs(name, "QuoteLow")) s.QuoteLow = readCurrency(r);
    else if (nameIs(name, "Quote52WHigh")) s.Quote52WHigh = readCurrency(r);
    else if (nameIs(name, "Quote52WLow")) s.Quote52WLow = readCurrency(r);
    else if (nameIs(name, "QuotePrice")) s.QuotePrice = readCurrency(r);
    else if (nameIs(name, "QuoteVolume")) s.QuoteVolume = readFloat(r);
    else if (nameIs(name, "QuoteOpen")) s.QuoteOpen = readCurrency(r);
    else if (nameIs(name, "QuoteYesterday")) s.QuoteYesterday = readCurrency(r);
    else if (nameIs(name, "UpdateError")) s.UpdateError = r.readBoolean();
    else if (nameIs(name, "ErrorReported")) s.ErrorReported = r.readBoolean();
    else if (auto *index = dynamic_cast<TIndexItem *>(&s); index && nameIs(name, "IndexId")) {
        const QString ident = r.readIdent();
        bool found = false;
        for (int i = 0; i < kIndexCount; ++i) {
            if (ident.compare(QLatin1String(indexInfo(static_cast<TIndexIds>(i)).identName), Qt::CaseInsensitive) == 0) {
                index->IndexId = static_cast<TIndexIds>(i);
                found = true;
            }
        }
        if (!found)
            throw EStreamError("Invalid property value");
    } else {
        // Unknown properties are skipped: a newer minor version may add some.
        r.skipValue();
    }
}

void readPortfolioProperty(StreamReader &r, const QByteArray &name, TPortfolio &p)
{
    if (nameIs(name, "Comment")) p.Comment = r.readString();
    else if (nameIs(name, "SortColumn")) {
        const auto column = columnByIdentName(r.readIdent());
        if (!column)
            throw EStreamError("Invalid property value");
        p.SortColumn = *column;
    } else if (nameIs(name, "SortAscending")) p.SortAscending = r.readBoolean();
    else if (nameIs(name, "SortGroups")) p.SortGroups = r.readBoolean();
    else if (nameIs(name, "FixedSymbol")) p.FixedSymbol = r.readBoolean();
    else if (nameIs(name, "LastUpdate")) p.LastUpdate = readFloat(r);
    else if (nameIs(name, "UpdMode")) {
        const auto mode = updateModeByIdentName(r.readIdent());
        if (!mode)
            throw EStreamError("Invalid property value");
        p.UpdMode = *mode;
    } else if (nameIs(name, "UpdValue")) p.UpdValue = r.readInteger();
    else if (nameIs(name, "UpdHour")) p.UpdHour = r.readInteger();
    else if (nameIs(name, "CashReserve")) p.CashReserve = readCurrency(r);
    else if (nameIs(name, "Columns")) {
        r.expectTag(vaList);
        std::vector<PortfolioColumn> columns;
        while (r.peekTag() != vaNull) {
            const qint32 id = r.readInteger();
            const qint32 width = r.readInteger();
            if (!isValidColumn(id))
                throw EStreamError("Invalid property value");
            if (columns.size() < static_cast<size_t>(kMaxPortfolioColumns))
                columns.push_back({static_cast<TStockColumn>(id), width});
        }
        r.readTag();
        p.setColumns(std::move(columns));
    } else {
        r.skipValue();
    }
}

// A collection block: own properties, then the items. `ownProperty` and
// `itemProperty` read one named property each.
template<typename OwnFn, typename NewItemFn, typename ItemFn>
void readCollection(StreamReader &r, OwnFn ownProperty, NewItemFn newItem, ItemFn itemProperty)
{
    r.expectTag(vaCollection);
    r.expectTag(vaList);
    while (r.peekTag() != vaNull)
        ownProperty(r.readPropertyName());
    r.readTag();
    while (r.peekTag() != vaNull) {
        if (r.isIntegerTag(r.peekTag()))
            r.readInteger(); // an item order number; not used
        r.expectTag(vaList);
        auto *item = newItem();
        while (r.peekTag() != vaNull)
            itemProperty(item, r.readPropertyName());
        r.readTag();
    }
    r.readTag();
}

void readPortfolioBlock(StreamReader &r, TPortfolio &p)
{
    p.clear();
    readCollection(
        r, [&](const QByteArray &name) { readPortfolioProperty(r, name, p); },
        [&] { return static_cast<TStockItem *>(p.add()); },
        [&](TStockItem *s, const QByteArray &name) { readStockProperty(r, name, *s); });
    p.resetIdCounterAfterLoad();
}

void readGroupBlock(StreamReader &r, TStockGroupList &groups)
{
    groups.clear();
    readCollection(
        r, [&](const QByteArray &) { r.skipValue(); }, [&] { return static_cast<TStockGroupItem *>(groups.add()); },
        [&](TStockGroupItem *g, const QByteArray &name) {
            if (nameIs(name, "ID"))
                g->ID = r.readInteger();
            else if (nameIs(name, "Name"))
                g->Name = r.readString();
            else
                r.skipValue();
        });
    groups.resetIdCounterAfterLoad();
}

void skipScheduleBlock(StreamReader &r)
{
    readCollection(
        r, [&](const QByteArray &) { r.skipValue(); }, [] { return static_cast<void *>(nullptr); },
        [&](void *, const QByteArray &) { r.skipValue(); });
}

void readContent(StreamReader &r, TStockData &data, long double &version)
{
    version = 1.0L;
    if (r.isStringTag(r.peekTag())) {
        r.readString(); // the header text is not checked
        version = r.readNumber();
    }
    if (!(version <= kMaxVersion))
        throw EStreamError("Unsupported data file version");
    r.expectSignature();

    r.expectTag(vaList);
    while (r.peekTag() != vaNull) {
        const QString name = r.readString();
        auto portfolio = std::make_unique<TPortfolio>();
        readPortfolioBlock(r, *portfolio);
        if (data.portfolios.add(name, std::move(portfolio)) < 0)
            throw EStreamError("Duplicate portfolio name");
    }
    r.readTag();

    if (version < kScheduleListBefore)
        skipScheduleBlock(r);

    readGroupBlock(r, data.groups);
    data.indexes = std::make_unique<TPortfolio>(TPortfolio::Kind::Indexes);
    readPortfolioBlock(r, *data.indexes);
    const qint32 current = r.readInteger();
    r.expectSignature();

    // A current number outside the list would point nowhere.
    data.currentPortfolio = (current >= 0 && current < data.portfolios.count()) ? current : 0;
    data.attachGroups();
}

} // namespace

QByteArray write(const TStockData &data)
{
    QByteArray out;
    out.reserve(4096 + data.portfolios.totalStockCount() * 512);
    StreamWriter w(out);
    w.tag(vaString);
    w.raw("\x18", 1);
    w.raw(kHeaderText.constData(), kHeaderText.size());
    w.extended(kVersion);
    w.signature();
    w.tag(vaList);
    for (int i = 0; i < data.portfolios.count(); ++i) {
        w.string(data.portfolios.name(i));
        writePortfolio(w, *data.portfolios.portfolio(i));
    }
    w.tag(vaNull);
    writeGroups(w, data.groups);
    writePortfolio(w, *data.indexes);
    w.integer(data.currentPortfolio);
    w.signature();
    return out;
}

ReadResult read(const QByteArray &bytes, TStockData &data)
{
    ReadResult result;
    TStockData loaded;
    loaded.clear();
    try {
        StreamReader r(bytes);
        readContent(r, loaded, result.version);
    } catch (const EStreamError &e) {
        result.error = QString::fromLatin1(e.what());
        return result;
    } catch (const EModelError &e) {
        result.error = QString::fromLatin1(e.what());
        return result;
    }
    // Move the loaded content over; the group list keeps its address, which
    // the portfolios refer to.
    data.portfolios.clear();
    while (loaded.portfolios.count() > 0) {
        const QString name = loaded.portfolios.name(0);
        data.portfolios.add(name, loaded.portfolios.take(0));
    }
    data.groups.clear();
    data.groups.setIdCounter(0);
    while (loaded.groups.count() > 0) {
        auto group = loaded.groups.take(0);
        const int id = group->ID;
        data.groups.append(std::move(group))->ID = id;
    }
    data.groups.resetIdCounterAfterLoad();
    data.groups.setIdCounter(std::max(data.groups.idCounter(), loaded.groups.idCounter()));
    data.indexes = std::move(loaded.indexes);
    data.currentPortfolio = loaded.currentPortfolio;
    data.attachGroups();
    result.ok = true;
    return result;
}

} // namespace stockharbour::DataFileFormat
