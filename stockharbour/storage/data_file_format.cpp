/*
 * Encodes the data-file model into the component stream and decodes it back. write emits a header
 * string and version, a signature, the named portfolios, the group list, the index portfolio, the
 * current portfolio number and a closing signature; readContent expects the same order, and for
 * files older than kScheduleListBefore it also skips a schedule block. Each portfolio and the
 * group list is a collection block that readCollection walks, calling property readers that skip
 * unknown names. read parses into a separate TStockData and moves it into the caller's model only
 * after the whole stream parsed, counting objects per thread to refuse oversized files.
 */
#include "stockharbour/storage/data_file_format.h"

#include "stockharbour/storage/component_stream.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace stockharbour::DataFileFormat {

namespace {

// ---------------------------------------------------------------- writing

void writeCurrency(StreamWriter &w, const char *name, Currency value)
{
    // Zero amounts are left out of the file; on reading, an absent property leaves the field as
    // the freshly added item has it. A raw value of 12345 is written as 1.2345, since the raw
    // integer is divided by kScale.
    if (value.raw == 0)
        return;
    w.propertyName(name);
    w.extended(static_cast<long double>(value.raw) / Currency::kScale);
}

void writeFloat(StreamWriter &w, const char *name, double value)
{
    // Same omission rule as currencies: a zero double, a zero date included, is not written.
    if (value == 0)
        return;
    w.propertyName(name);
    w.extended(value);
}

void writeString(StreamWriter &w, const char *name, const QString &value)
{
    // Empty strings are not written either.
    if (value.isEmpty())
        return;
    w.propertyName(name);
    w.string(value);
}

void writeInt(StreamWriter &w, const char *name, qint32 value)
{
    // Integers are written even when zero, unlike the optional properties above.
    w.propertyName(name);
    w.integer(value);
}

void writeBool(StreamWriter &w, const char *name, bool value)
{
    // Booleans are always written, false included.
    w.propertyName(name);
    w.boolean(value);
}

void writeStock(StreamWriter &w, const TStockItem &s)
{
    // The order of these calls matches kStockPropNames, which lets findStockProp usually hit the
    // next name on its first comparison when reading.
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
    // Only index entries carry IndexId, written as the index table's identifier name rather than
    // the enum number; readStockProperty maps it back by name.
    if (const auto *index = dynamic_cast<const TIndexItem *>(&s)) {
        w.propertyName("IndexId");
        w.ident(QString::fromLatin1(indexInfo(index->IndexId).identName));
    }
}

void writePortfolio(StreamWriter &w, const TPortfolio &p)
{
    // Layout: collection tag, a list of the portfolio's own properties ended by vaNull, then one
    // list per stock ended by vaNull, then a closing vaNull. No item order numbers are written,
    // though readCollection accepts them.
    w.tag(vaCollection);
    w.tag(vaList);
    writeString(w, "Comment", p.Comment);
    // Sort column and update mode go out as identifier names, so reading depends on
    // columnByIdentName and updateModeByIdentName recognising them.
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
    // Columns is a value list of id/width integer pairs; the first vaNull below closes it, the
    // second closes the portfolio's own properties.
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
    // Groups use the same collection layout but have no own properties, so that list is closed at
    // once.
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

Currency readCurrency(StreamReader &r)
{
    const long double value = r.readNumber();
    // The largest currency, divided by 10000 on writing, can come back one
    // unit beyond the range; it is still that largest value.
    constexpr long double limit = 9223372036854775808.0L;
    // Example: the largest raw value 9223372036854775807 is written as 922337203685477.5807;
    // multiplied back by 10000 it can round to 2^63, one past qint64, so exactly that result maps
    // to the maximum instead.
    if (std::nearbyint(value * Currency::kScale) == limit)
        return Currency(std::numeric_limits<qint64>::max());
    // Any arithmetic error from Currency::fromValue becomes a stream error, so read() reports it
    // as a failed read rather than letting it escape.
    try {
        return Currency::fromValue(value);
    } catch (const EArithmeticError &) {
        throw EStreamError("Invalid property value");
    }
}

double readFloat(StreamReader &r)
{
    // The properties are doubles: a value beyond their range is refused.
    const double value = static_cast<double>(r.readNumber());
    // A number beyond double's range becomes infinity in the cast and is refused here; NaN is
    // refused too.
    if (!std::isfinite(value))
        throw EStreamError("Invalid property value");
    return value;
}

// Each enumerator equals its name's position in kStockPropNames; Count sizes that table and is
// checked by the static_assert below.
enum class StockProp {
    ID,
    StockName,
    Symbol,
    Group,
    Comment,
    WarnBelow,
    WarnAbove,
    Amount,
    BuyDate,
    BuyPrice,
    BuyFees,
    Dividend,
    SplitRatio,
    SplitDate,
    SellDate,
    SellPrice,
    SellFees,
    QuoteAsk,
    QuoteBid,
    QuoteDateTime,
    QuoteHigh,
    QuoteLow,
    Quote52WHigh,
    Quote52WLow,
    QuotePrice,
    QuoteVolume,
    QuoteOpen,
    QuoteYesterday,
    UpdateError,
    ErrorReported,
    IndexId,
    Count
};

// In the order they are written, so the next name is usually the one the
// cursor points at.
constexpr const char *kStockPropNames[] = {
    "ID",          "StockName",     "Symbol",      "Group",      "Comment",     "WarnBelow",     "WarnAbove",
    "Amount",      "BuyDate",       "BuyPrice",    "BuyFees",    "Dividend",    "SplitRatio",    "SplitDate",
    "SellDate",    "SellPrice",     "SellFees",    "QuoteAsk",   "QuoteBid",    "QuoteDateTime", "QuoteHigh",
    "QuoteLow",    "Quote52WHigh",  "Quote52WLow", "QuotePrice", "QuoteVolume", "QuoteOpen",     "QuoteYesterday",
    "UpdateError", "ErrorReported", "IndexId",
};
// A new property needs an enumerator and a table entry at the same position, or the assert fails
// or names map to the wrong field.
static_assert(std::size(kStockPropNames) == static_cast<size_t>(StockProp::Count));

bool sameName(QByteArrayView name, const char *candidate, bool ignoreCase)
{
    // Lengths are compared first, so a prefix such as "Quote" never matches "QuotePrice".
    const auto length = static_cast<qsizetype>(std::strlen(candidate));
    if (name.size() != length)
        return false;
    if (!ignoreCase)
        return std::memcmp(name.data(), candidate, static_cast<size_t>(length)) == 0;
    // qstrnicmp compares letters ignoring case.
    return qstrnicmp(name.data(), candidate, static_cast<size_t>(length)) == 0;
}

bool nameIs(QByteArrayView name, const char *expected)
{
    return sameName(name, expected, true);
}

// Property names compare ignoring letter case; -1 when unknown.
int findStockProp(QByteArrayView name, int &cursor)
{
    // Example: after "ID" matches index 0 the cursor is 1, so "StockName" matches on the first
    // step; if the writer left out an empty StockName, "Symbol" matches on the second. The search
    // wraps around, so names out of order are still found.
    constexpr int count = static_cast<int>(StockProp::Count);
    for (int step = 0; step < count; ++step) {
        const int i = (cursor + step) % count;
        if (sameName(name, kStockPropNames[i], false)) {
            cursor = i + 1;
            return i;
        }
    }
    // Only when no exact-case name matches is a case-insensitive pass made; that pass leaves the
    // cursor where it was.
    for (int i = 0; i < count; ++i)
        if (sameName(name, kStockPropNames[i], true))
            return i;
    return -1;
}

void readStockProperty(StreamReader &r, QByteArrayView name, TStockItem &s, int &cursor)
{
    // An unknown name gives -1, which matches no case and lands in default.
    switch (static_cast<StockProp>(findStockProp(name, cursor))) {
    case StockProp::ID:
        s.ID = r.readInteger();
        break;
    case StockProp::StockName:
        s.StockName = r.readString();
        break;
    case StockProp::Symbol:
        s.Symbol = r.readString();
        break;
    case StockProp::Group:
        s.Group = r.readInteger();
        break;
    case StockProp::Comment:
        s.Comment = r.readString();
        break;
    case StockProp::WarnBelow:
        s.WarnBelow = readCurrency(r);
        break;
    case StockProp::WarnAbove:
        s.WarnAbove = readCurrency(r);
        break;
    case StockProp::Amount:
        s.Amount = readFloat(r);
        break;
    case StockProp::BuyDate:
        s.BuyDate = readFloat(r);
        break;
    case StockProp::BuyPrice:
        s.BuyPrice = readCurrency(r);
        break;
    case StockProp::BuyFees:
        s.BuyFees = readCurrency(r);
        break;
    case StockProp::Dividend:
        s.Dividend = readCurrency(r);
        break;
    case StockProp::SplitRatio:
        s.SplitRatio = readFloat(r);
        break;
    case StockProp::SplitDate:
        s.SplitDate = readFloat(r);
        break;
    case StockProp::SellDate:
        s.SellDate = readFloat(r);
        break;
    case StockProp::SellPrice:
        s.SellPrice = readCurrency(r);
        break;
    case StockProp::SellFees:
        s.SellFees = readCurrency(r);
        break;
    case StockProp::QuoteAsk:
        s.QuoteAsk = readCurrency(r);
        break;
    case StockProp::QuoteBid:
        s.QuoteBid = readCurrency(r);
        break;
    case StockProp::QuoteDateTime:
        s.QuoteDateTime = readFloat(r);
        break;
    case StockProp::QuoteHigh:
        s.QuoteHigh = readCurrency(r);
        break;
    case StockProp::QuoteLow:
        s.QuoteLow = readCurrency(r);
        break;
    case StockProp::Quote52WHigh:
        s.Quote52WHigh = readCurrency(r);
        break;
    case StockProp::Quote52WLow:
        s.Quote52WLow = readCurrency(r);
        break;
    case StockProp::QuotePrice:
        s.QuotePrice = readCurrency(r);
        break;
    case StockProp::QuoteVolume:
        s.QuoteVolume = readFloat(r);
        break;
    case StockProp::QuoteOpen:
        s.QuoteOpen = readCurrency(r);
        break;
    case StockProp::QuoteYesterday:
        s.QuoteYesterday = readCurrency(r);
        break;
    case StockProp::UpdateError:
        s.UpdateError = r.readBoolean();
        break;
    case StockProp::ErrorReported:
        s.ErrorReported = r.readBoolean();
        break;
    case StockProp::IndexId:
        // The identifier must name an entry of the index table, compared ignoring case; the scan
        // does not stop at a match, so the last matching entry wins. An unknown identifier fails
        // the whole read.
        if (auto *index = dynamic_cast<TIndexItem *>(&s)) {
            const QString ident = r.readIdent();
            bool found = false;
            for (int i = 0; i < kIndexCount; ++i) {
                if (ident.compare(QLatin1String(indexInfo(static_cast<TIndexIds>(i)).identName), Qt::CaseInsensitive) ==
                    0) {
                    index->IndexId = static_cast<TIndexIds>(i);
                    found = true;
                }
            }
            if (!found)
                throw EStreamError("Invalid property value");
            break;
        }
        // IndexId on an ordinary stock is skipped rather than refused.
        r.skipValue();
        break;
    default:
        // Unknown properties are skipped: a newer minor version may add some.
        r.skipValue();
        break;
    }
}

void readPortfolioProperty(StreamReader &r, QByteArrayView name, TPortfolio &p)
{
    // Portfolio property names compare ignoring case; an unrecognised identifier for SortColumn or
    // UpdMode fails the read, while unknown property names are skipped.
    if (nameIs(name, "Comment"))
        p.Comment = r.readString();
    else if (nameIs(name, "SortColumn")) {
        const auto column = columnByIdentName(r.readIdent());
        if (!column)
            throw EStreamError("Invalid property value");
        p.SortColumn = *column;
    } else if (nameIs(name, "SortAscending"))
        p.SortAscending = r.readBoolean();
    else if (nameIs(name, "SortGroups"))
        p.SortGroups = r.readBoolean();
    else if (nameIs(name, "FixedSymbol"))
        p.FixedSymbol = r.readBoolean();
    else if (nameIs(name, "LastUpdate"))
        p.LastUpdate = readFloat(r);
    else if (nameIs(name, "UpdMode")) {
        const auto mode = updateModeByIdentName(r.readIdent());
        if (!mode)
            throw EStreamError("Invalid property value");
        p.UpdMode = *mode;
    } else if (nameIs(name, "UpdValue"))
        p.UpdValue = r.readInteger();
    else if (nameIs(name, "UpdHour"))
        p.UpdHour = r.readInteger();
    else if (nameIs(name, "CashReserve"))
        p.CashReserve = readCurrency(r);
    else if (nameIs(name, "Columns")) {
        r.expectTag(vaList);
        std::vector<PortfolioColumn> columns;
        // Every pair is read and its id checked, but pairs past kMaxPortfolioColumns are dropped,
        // so a file with extra columns still loads its first ones.
        while (r.peekTag() != vaNull) {
            const qint32 id = r.readInteger();
            const qint32 width = r.readInteger();
            if (!isValidColumn(id))
                throw EStreamError("Invalid property value");
            if (columns.size() < static_cast<size_t>(kMaxPortfolioColumns))
                columns.push_back({static_cast<TStockColumn>(id), width});
        }
        // Consumes the vaNull that ends the column list.
        r.readTag();
        p.setColumns(std::move(columns));
    } else {
        r.skipValue();
    }
}

// Every object read costs far more memory than the bytes that describe it;
// a file claiming more objects than any real one holds is refused before it
// can exhaust memory.
thread_local qint64 t_objectsRead = 0;

void countObject(const StreamReader &)
{
    // The count spans one whole read: read() resets it, readContent counts each portfolio and
    // readCollection each item, groups included, so the 250001st object throws. Being
    // thread_local, reads on different threads do not share it.
    if (++t_objectsRead > kMaxObjects)
        throw EStreamError("Too many items in the file");
}

// A collection block: own properties, then the items. `ownProperty` and
// `itemProperty` read one named property each.
template <typename OwnFn, typename NewItemFn, typename ItemFn>
void readCollection(StreamReader &r, OwnFn ownProperty, NewItemFn newItem, ItemFn itemProperty)
{
    // Each property reader must consume exactly its own value; otherwise the next peekTag sees a
    // value byte as a tag and the block is misread.
    r.expectTag(vaCollection);
    r.expectTag(vaList);
    while (r.peekTag() != vaNull)
        ownProperty(r.readPropertyNameView());
    r.readTag();
    while (r.peekTag() != vaNull) {
        // Items may be preceded by an integer order number; it is read and dropped.
        if (r.isIntegerTag(r.peekTag()))
            r.readInteger(); // an item order number; not used
        r.expectTag(vaList);
        countObject(r);
        // newItem adds the item to its owner before its properties are read; if a later property
        // fails, the owner is part of the loaded model that read() throws away.
        auto *item = newItem();
        // The name cursor restarts at the first property for each item.
        int cursor = 0;
        while (r.peekTag() != vaNull)
            itemProperty(item, r.readPropertyNameView(), cursor);
        r.readTag();
    }
    r.readTag();
}

void readPortfolioBlock(StreamReader &r, TPortfolio &p)
{
    // Cleared first, so the block replaces the portfolio's stocks instead of adding to them.
    p.clear();
    readCollection(
        r, [&](QByteArrayView name) { readPortfolioProperty(r, name, p); },
        [&] { return static_cast<TStockItem *>(p.add()); },
        [&](TStockItem *s, QByteArrayView name, int &cursor) { readStockProperty(r, name, *s, cursor); });
    // Called only once all stocks with their stored IDs are in place.
    p.resetIdCounterAfterLoad();
}

void readGroupBlock(StreamReader &r, TStockGroupList &groups)
{
    groups.clear();
    readCollection(
        r, [&](QByteArrayView) { r.skipValue(); }, [&] { return static_cast<TStockGroupItem *>(groups.add()); },
        [&](TStockGroupItem *g, QByteArrayView name, int &) {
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
    // The schedule list of older files is walked with the same collection layout and every value
    // is skipped; the null item pointer is never dereferenced.
    readCollection(
        r, [&](QByteArrayView) { r.skipValue(); }, [] { return static_cast<void *>(nullptr); },
        [&](void *, QByteArrayView, int &) { r.skipValue(); });
}

void readContent(StreamReader &r, TStockData &data, long double &version)
{
    // A file without a leading header string is taken as version 1.0.
    version = 1.0L;
    if (r.isStringTag(r.peekTag())) {
        r.readString(); // the header text is not checked
        version = r.readNumber();
    }
    // Written as a negation so a NaN version is refused as well as any version above kMaxVersion.
    if (!(version <= kMaxVersion))
        throw EStreamError("Unsupported data file version");
    r.expectSignature();

    r.expectTag(vaList);
    while (r.peekTag() != vaNull) {
        const QString name = r.readString();
        countObject(r);
        auto portfolio = std::make_unique<TPortfolio>();
        readPortfolioBlock(r, *portfolio);
        // A negative result from add means the name is already taken, and the file is refused.
        if (data.portfolios.add(name, std::move(portfolio)) < 0)
            throw EStreamError("Duplicate portfolio name");
    }
    r.readTag();

    if (version < kScheduleListBefore)
        skipScheduleBlock(r);

    readGroupBlock(r, data.groups);
    // The index portfolio is created with the Indexes kind before its block is read into it.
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
    // The capacity is only an estimate, 4096 bytes plus 512 per stock: 100 stocks reserve 55296
    // bytes, and the array still grows if that is too little.
    out.reserve(4096 + data.portfolios.totalStockCount() * 512);
    StreamWriter w(out);
    // The header is emitted by hand as a string tag and raw bytes; readContent reads it back as a
    // string, ignores its text and checks only the version that follows.
    w.tag(vaString);
    w.raw("\x18", 1);
    w.raw(kHeaderText.constData(), kHeaderText.size());
    w.extended(kVersion);
    w.signature();
    w.tag(vaList);
    // The order of these blocks must mirror readContent exactly, since the reader has no block
    // names to resynchronise on.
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
    // Parsing targets this separate model, so a failure part way leaves the caller's data as it
    // was.
    TStockData loaded;
    loaded.clear();
    try {
        // Resets the per-thread object count that countObject checks.
        t_objectsRead = 0;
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
    // Portfolios move one at a time by taking the first, which keeps their order and names.
    while (loaded.portfolios.count() > 0) {
        const QString name = loaded.portfolios.name(0);
        data.portfolios.add(name, loaded.portfolios.take(0));
    }
    data.groups.clear();
    // The counter is zeroed before the groups are appended and set afterwards from the loaded
    // list's counter.
    data.groups.setIdCounter(0);
    while (loaded.groups.count() > 0) {
        auto group = loaded.groups.take(0);
        const int id = group->ID;
        // The stored ID is set again on the appended group, so each group keeps the ID it had in
        // the file whatever id append assigns.
        data.groups.append(std::move(group))->ID = id;
    }
    data.groups.setIdCounter(loaded.groups.idCounter());
    data.resetGroupIdCounter();
    data.indexes = std::move(loaded.indexes);
    data.currentPortfolio = loaded.currentPortfolio;
    // Called again because the portfolios now belong to data, whose group list kept its address.
    data.attachGroups();
    result.ok = true;
    return result;
}

} // namespace stockharbour::DataFileFormat
