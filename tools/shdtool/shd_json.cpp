/*
 * Converts TStockData to and from a JSON tree. toJson writes portfolios, groups and the index
 * portfolio, putting each field under its member name and money as exact four-decimal text.
 * fromJson clears the data and rebuilds it in the same order through Reader, which checks each
 * key's type and throws JsonError with a path such as "$.Portfolios[2].Items[0].BuyPrice" on the
 * first fault. A missing key keeps the target's current value, so defaults come from the freshly
 * created objects. A thrown error leaves data partly filled.
 */
#include "shd_json.h"

#include "stockharbour/model/stored_text.h"

#include <QJsonArray>

#include <cmath>

namespace shdtool {

using namespace stockharbour;

namespace {

// raw counts ten-thousandths. The magnitude is formed in unsigned arithmetic so the most negative
// raw value does not overflow when negated. Example: raw -123456 gives "-12.3456", and raw 5 gives
// "0.0005".
QString moneyText(Currency c)
{
    const bool negative = c.raw < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(c.raw) : quint64(c.raw);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(magnitude / 10000)
        .arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
}

// Throws rather than returns so a fault deep in nested reads ends the whole conversion; shdtool's
// build catches JsonError.
[[noreturn]] void fail(const QString &where, const char *what)
{
    throw JsonError((where + QStringLiteral(": ") + QString::fromLatin1(what)).toStdString());
}

// Reads values out of one object, naming the place in errors.
class Reader {
public:
    Reader(const QJsonObject &object, QString where) : m_object(object), m_where(std::move(where)) { }

    QString at(const QString &key) const { return m_where + QLatin1Char('.') + key; }

    // A missing key is no error and leaves target unchanged. A non-text value, or a character
    // StoredText::firstUnfit rejects, throws. The message gives the code point in hex with at
    // least four digits, joining a surrogate pair into one code point when its low half follows.
    template <typename T> void string(const char *key, T &target) const
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (v.isUndefined())
            return;
        if (!v.isString())
            fail(at(QLatin1String(key)), "expected a text");
        const QString text = v.toString();
        // The file would keep '?' in place of such a character.
        const qsizetype bad = StoredText::firstUnfit(text);
        if (bad >= 0)
            throw JsonError(
                QStringLiteral(
                    "%1: the character at position %2 (U+%3) cannot be stored in the data file's 8-bit code page")
                    .arg(at(QLatin1String(key)))
                    .arg(bad)
                    .arg(QString::number(text[bad].isHighSurrogate() && bad + 1 < text.size()
                                             ? uint(QChar::surrogateToUcs4(text[bad], text[bad + 1]))
                                             : uint(text[bad].unicode()),
                                         16)
                             .toUpper()
                             .rightJustified(4, QLatin1Char('0')))
                    .toStdString());
        target = text;
    }
    void integer(const char *key, int &target) const
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (v.isUndefined())
            return;
        // Fractions and values outside int's range throw, so 3.0 is read as 3 while 3.5 and
        // 2147483648 are refused. For a non-number the NaN default also fails the floor test.
        const double d = v.toDouble(std::nan(""));
        if (!v.isDouble() || d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0)
            fail(at(QLatin1String(key)), "expected a 32-bit integer");
        target = static_cast<int>(d);
    }
    void number(const char *key, double &target) const
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (v.isUndefined())
            return;
        if (!v.isDouble())
            fail(at(QLatin1String(key)), "expected a number");
        target = v.toDouble();
    }
    void boolean(const char *key, bool &target) const
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (v.isUndefined())
            return;
        if (!v.isBool())
            fail(at(QLatin1String(key)), "expected true or false");
        target = v.toBool();
    }
    void money(const char *key, Currency &target) const
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (v.isUndefined())
            return;
        const QString where = at(QLatin1String(key));
        if (!v.isString())
            fail(where, "expected a money text such as \"12.3456\"");
        // Parsed digit by digit so no binary rounding is involved.
        QString text = v.toString().trimmed();
        const bool negative = text.startsWith(QLatin1Char('-'));
        if (negative)
            text.remove(0, 1);
        const int dot = text.indexOf(QLatin1Char('.'));
        QString whole = dot >= 0 ? text.left(dot) : text;
        QString fraction = dot >= 0 ? text.mid(dot + 1) : QString();
        if (whole.isEmpty() || fraction.size() > 4)
            fail(where, "expected a money text with at most four decimals");
        fraction = fraction.leftJustified(4, QLatin1Char('0'));
        bool okWhole = false;
        bool okFraction = false;
        const quint64 w = whole.toULongLong(&okWhole);
        const quint64 f = fraction.toULongLong(&okFraction);
        for (QChar c : whole + fraction)
            if (!c.isDigit())
                okWhole = false;
        // Negative values may reach 2^63 because qint64 reaches one further below zero, so
        // "-922337203685477.5808" is the lowest value accepted. w is checked before w * 10000, so
        // the product cannot overflow.
        const quint64 limit = negative ? quint64(1) << 63 : (quint64(1) << 63) - 1;
        if (!okWhole || !okFraction || w > limit / 10000 || w * 10000 + f > limit)
            fail(where, "expected a money text within the currency range");
        const quint64 magnitude = w * 10000 + f;
        // quint64(0) - magnitude wraps to the two's-complement pattern, so a magnitude of 2^63
        // becomes the lowest qint64.
        target = Currency(negative ? static_cast<qint64>(quint64(0) - magnitude) : static_cast<qint64>(magnitude));
    }
    // A missing list reads as empty, so nothing is added for it.
    QJsonArray array(const char *key) const
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (v.isUndefined())
            return {};
        if (!v.isArray())
            fail(at(QLatin1String(key)), "expected a list");
        return v.toArray();
    }

private:
    // Held by reference, so a Reader must not outlive the object it reads. Each Reader here is a
    // local next to its object.
    const QJsonObject &m_object;
    QString m_where;
};

QJsonObject objectAt(const QJsonValue &v, const QString &where)
{
    if (!v.isObject())
        fail(where, "expected an object");
    return v.toObject();
}

// Keys match the member names and stockFromJson reads the same set, so a dump followed by a build
// carries each listed field across. IndexId is written only for TIndexItem entries, as identName
// text.
QJsonObject stockToJson(const TStockItem &s)
{
    QJsonObject o;
    o.insert(QStringLiteral("ID"), s.ID);
    o.insert(QStringLiteral("StockName"), s.StockName);
    o.insert(QStringLiteral("Symbol"), s.Symbol);
    o.insert(QStringLiteral("Group"), s.Group);
    o.insert(QStringLiteral("Comment"), s.Comment);
    o.insert(QStringLiteral("WarnBelow"), moneyText(s.WarnBelow));
    o.insert(QStringLiteral("WarnAbove"), moneyText(s.WarnAbove));
    o.insert(QStringLiteral("Amount"), s.Amount);
    o.insert(QStringLiteral("BuyDate"), s.BuyDate);
    o.insert(QStringLiteral("BuyPrice"), moneyText(s.BuyPrice));
    o.insert(QStringLiteral("BuyFees"), moneyText(s.BuyFees));
    o.insert(QStringLiteral("Dividend"), moneyText(s.Dividend));
    o.insert(QStringLiteral("SplitRatio"), s.SplitRatio);
    o.insert(QStringLiteral("SplitDate"), s.SplitDate);
    o.insert(QStringLiteral("SellDate"), s.SellDate);
    o.insert(QStringLiteral("SellPrice"), moneyText(s.SellPrice));
    o.insert(QStringLiteral("SellFees"), moneyText(s.SellFees));
    o.insert(QStringLiteral("QuoteAsk"), moneyText(s.QuoteAsk));
    o.insert(QStringLiteral("QuoteBid"), moneyText(s.QuoteBid));
    o.insert(QStringLiteral("QuoteDateTime"), s.QuoteDateTime);
    o.insert(QStringLiteral("QuoteHigh"), moneyText(s.QuoteHigh));
    o.insert(QStringLiteral("QuoteLow"), moneyText(s.QuoteLow));
    o.insert(QStringLiteral("Quote52WHigh"), moneyText(s.Quote52WHigh));
    o.insert(QStringLiteral("Quote52WLow"), moneyText(s.Quote52WLow));
    o.insert(QStringLiteral("QuotePrice"), moneyText(s.QuotePrice));
    o.insert(QStringLiteral("QuoteVolume"), s.QuoteVolume);
    o.insert(QStringLiteral("QuoteOpen"), moneyText(s.QuoteOpen));
    o.insert(QStringLiteral("QuoteYesterday"), moneyText(s.QuoteYesterday));
    o.insert(QStringLiteral("UpdateError"), s.UpdateError);
    o.insert(QStringLiteral("ErrorReported"), s.ErrorReported);
    if (const auto *index = dynamic_cast<const TIndexItem *>(&s))
        o.insert(QStringLiteral("IndexId"), QString::fromLatin1(indexInfo(index->IndexId).identName));
    return o;
}

void stockFromJson(const QJsonObject &o, const QString &where, TStockItem &s)
{
    const Reader r(o, where);
    r.integer("ID", s.ID);
    r.string("StockName", s.StockName);
    r.string("Symbol", s.Symbol);
    r.integer("Group", s.Group);
    r.string("Comment", s.Comment);
    r.money("WarnBelow", s.WarnBelow);
    r.money("WarnAbove", s.WarnAbove);
    r.number("Amount", s.Amount);
    r.number("BuyDate", s.BuyDate);
    r.money("BuyPrice", s.BuyPrice);
    r.money("BuyFees", s.BuyFees);
    r.money("Dividend", s.Dividend);
    r.number("SplitRatio", s.SplitRatio);
    r.number("SplitDate", s.SplitDate);
    r.number("SellDate", s.SellDate);
    r.money("SellPrice", s.SellPrice);
    r.money("SellFees", s.SellFees);
    r.money("QuoteAsk", s.QuoteAsk);
    r.money("QuoteBid", s.QuoteBid);
    r.number("QuoteDateTime", s.QuoteDateTime);
    r.money("QuoteHigh", s.QuoteHigh);
    r.money("QuoteLow", s.QuoteLow);
    r.money("Quote52WHigh", s.Quote52WHigh);
    r.money("Quote52WLow", s.Quote52WLow);
    r.money("QuotePrice", s.QuotePrice);
    r.number("QuoteVolume", s.QuoteVolume);
    r.money("QuoteOpen", s.QuoteOpen);
    r.money("QuoteYesterday", s.QuoteYesterday);
    r.boolean("UpdateError", s.UpdateError);
    r.boolean("ErrorReported", s.ErrorReported);
    // An empty or missing IndexId keeps the item's current value. Any other text must equal one of
    // the kIndexCount identName entries.
    if (auto *index = dynamic_cast<TIndexItem *>(&s)) {
        QString ident;
        r.string("IndexId", ident);
        bool found = ident.isEmpty();
        for (int i = 0; i < kIndexCount && !found; ++i) {
            if (ident == QLatin1String(indexInfo(static_cast<TIndexIds>(i)).identName)) {
                index->IndexId = static_cast<TIndexIds>(i);
                found = true;
            }
        }
        if (!found)
            fail(r.at(QStringLiteral("IndexId")), "expected idiDOW, idiNASDAQ, idiSP500 or idiBOND");
    }
}

QJsonObject portfolioToJson(const TPortfolio &p)
{
    QJsonObject o;
    o.insert(QStringLiteral("Comment"), p.Comment);
    // The sort column and, below, the update mode are written as names, which portfolioFromJson
    // maps back through the matching ByIdentName lookups.
    o.insert(QStringLiteral("SortColumn"), columnIdentName(p.SortColumn));
    o.insert(QStringLiteral("SortAscending"), p.SortAscending);
    o.insert(QStringLiteral("SortGroups"), p.SortGroups);
    o.insert(QStringLiteral("FixedSymbol"), p.FixedSymbol);
    o.insert(QStringLiteral("LastUpdate"), p.LastUpdate);
    o.insert(QStringLiteral("UpdMode"), updateModeIdentName(p.UpdMode));
    o.insert(QStringLiteral("UpdValue"), p.UpdValue);
    o.insert(QStringLiteral("UpdHour"), p.UpdHour);
    o.insert(QStringLiteral("CashReserve"), moneyText(p.CashReserve));
    QJsonArray columns;
    for (const PortfolioColumn &c : p.columns())
        columns.append(QJsonArray {static_cast<int>(c.id), c.width});
    o.insert(QStringLiteral("Columns"), columns);
    QJsonArray items;
    for (int i = 0; i < p.count(); ++i)
        items.append(stockToJson(*p.stock(i)));
    o.insert(QStringLiteral("Items"), items);
    return o;
}

void portfolioFromJson(const QJsonObject &o, const QString &where, TPortfolio &p)
{
    const Reader r(o, where);
    r.string("Comment", p.Comment);
    QString text;
    r.string("SortColumn", text);
    // An empty or missing SortColumn keeps the portfolio's current value, and UpdMode below
    // behaves the same way.
    if (!text.isEmpty()) {
        const auto column = columnByIdentName(text);
        if (!column)
            fail(r.at(QStringLiteral("SortColumn")), "expected a column name such as cidName");
        p.SortColumn = *column;
    }
    r.boolean("SortAscending", p.SortAscending);
    r.boolean("SortGroups", p.SortGroups);
    r.boolean("FixedSymbol", p.FixedSymbol);
    r.number("LastUpdate", p.LastUpdate);
    // Cleared because r.string leaves text untouched when UpdMode is missing, and the SortColumn
    // name would otherwise be parsed as a mode.
    text.clear();
    r.string("UpdMode", text);
    if (!text.isEmpty()) {
        const auto mode = updateModeByIdentName(text);
        if (!mode)
            fail(r.at(QStringLiteral("UpdMode")), "expected updManual, updMinutes, updHours or updDays");
        p.UpdMode = *mode;
    }
    r.integer("UpdValue", p.UpdValue);
    r.integer("UpdHour", p.UpdHour);
    r.money("CashReserve", p.CashReserve);
    // Columns are replaced only when the key is present, and only after the whole list is checked.
    // A fault therefore throws before setColumns, with the old columns still in place.
    if (o.contains(QLatin1String("Columns"))) {
        std::vector<PortfolioColumn> columns;
        const QJsonArray list = r.array("Columns");
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString at = r.at(QStringLiteral("Columns[%1]").arg(i));
            // pair is taken before the isArray check; for a non-array it is empty, and the check
            // still fails.
            const QJsonArray pair = list[i].toArray();
            if (!list[i].isArray() || pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble())
                fail(at, "expected [column, width]");
            // toInt(-1) gives -1 for a fractional number, which the id check rejects. A fractional
            // width reads as 0.
            const int id = pair[0].toInt(-1);
            if (id <= 0 || !isValidColumn(id))
                fail(at, "expected a column number from 1 to 40");
            columns.push_back({static_cast<TStockColumn>(id), pair[1].toInt()});
        }
        if (columns.size() > static_cast<size_t>(kMaxPortfolioColumns))
            fail(r.at(QStringLiteral("Columns")), "holds more than 50 columns");
        p.setColumns(std::move(columns));
    }
    const QJsonArray items = r.array("Items");
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString at = r.at(QStringLiteral("Items[%1]").arg(i));
        // p.add() appends a new item, which is filled in place. An item that fails stays appended,
        // but the throw ends the whole load.
        stockFromJson(objectAt(items[i], at), at, *static_cast<TStockItem *>(p.add()));
    }
    p.resetIdCounterAfterLoad();
}

} // namespace

QJsonObject toJson(const TStockData &data)
{
    QJsonObject root;
    QJsonArray portfolios;
    for (int i = 0; i < data.portfolios.count(); ++i) {
        // Each portfolio object gets its Name beside the fields portfolioToJson writes; the index
        // portfolio under "Indexes" has none.
        QJsonObject o = portfolioToJson(*data.portfolios.portfolio(i));
        o.insert(QStringLiteral("Name"), data.portfolios.name(i));
        portfolios.append(o);
    }
    root.insert(QStringLiteral("Portfolios"), portfolios);
    QJsonArray groups;
    for (int i = 0; i < data.groups.count(); ++i)
        groups.append(QJsonObject {{QStringLiteral("ID"), data.groups.group(i)->ID},
                                   {QStringLiteral("Name"), data.groups.group(i)->Name}});
    root.insert(QStringLiteral("Groups"), groups);
    root.insert(QStringLiteral("Indexes"), portfolioToJson(*data.indexes));
    root.insert(QStringLiteral("CurrentPortfolio"), data.currentPortfolio);
    return root;
}

void fromJson(const QJsonObject &json, TStockData &data)
{
    // Cleared first so the JSON replaces the data rather than merging into it.
    data.clear();
    const Reader r(json, QStringLiteral("$"));
    const QJsonArray portfolios = r.array("Portfolios");
    for (qsizetype i = 0; i < portfolios.size(); ++i) {
        const QString at = QStringLiteral("$.Portfolios[%1]").arg(i);
        const QJsonObject o = objectAt(portfolios[i], at);
        QString name;
        // A missing Name leaves the name empty.
        Reader(o, at).string("Name", name);
        auto portfolio = std::make_unique<TPortfolio>();
        portfolioFromJson(o, at, *portfolio);
        // A negative result from add is reported as a repeated name.
        if (data.portfolios.add(name, std::move(portfolio)) < 0)
            fail(at + QStringLiteral(".Name"), "repeats another portfolio's name (letter case ignored)");
    }
    const QJsonArray groups = r.array("Groups");
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString at = QStringLiteral("$.Groups[%1]").arg(i);
        const QJsonObject o = objectAt(groups[i], at);
        // A group without ID or Name keeps the defaults it was created with.
        auto *group = static_cast<TStockGroupItem *>(data.groups.add());
        const Reader g(o, at);
        g.integer("ID", group->ID);
        g.string("Name", group->Name);
    }
    data.groups.resetIdCounterAfterLoad();
    // Indexes is rebuilt, as a Kind::Indexes portfolio, only when the key is present; otherwise
    // whatever data.clear() left stays.
    if (json.contains(QLatin1String("Indexes"))) {
        data.indexes = std::make_unique<TPortfolio>(TPortfolio::Kind::Indexes);
        portfolioFromJson(objectAt(json.value(QLatin1String("Indexes")), QStringLiteral("$.Indexes")),
                          QStringLiteral("$.Indexes"), *data.indexes);
    }
    r.integer("CurrentPortfolio", data.currentPortfolio);
    // Runs last, once every portfolio and group has been added.
    data.attachGroups();
}

} // namespace shdtool
