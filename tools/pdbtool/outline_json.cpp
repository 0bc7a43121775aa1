/*
 * Maps an outline (its database header, tree settings and item tree) to a JSON object and back.
 * Text is converted through the Cp1252 codec, which maps each byte to one character and back.
 * toJson writes the header, the settings and then the items, walking the tree with an explicit
 * stack and calling itemObject for each item. fromJson and readItems read through Fields, which
 * keeps only the first fault as "path.key message" and returns a fallback so reading can go on;
 * the shared error string is checked before each item is appended and before the items are read.
 * fromJson fills a fresh Outline and moves it into the caller's only on success, so a failed read
 * leaves the caller's outline as it was.
 */
#include "outline_json.h"

#include "platform/core/text_codec.h"
#include "quillmere/model/outline.h"

#include <QJsonArray>

#include <vector>

using namespace quillmere;

namespace OutlineJson {

namespace {

QJsonValue text(const QByteArray &bytes, bool nullable)
{
    // A null array stands for "no value" and becomes JSON null only when the field may be absent;
    // an empty but non-null array becomes "".
    if (nullable && bytes.isNull())
        return QJsonValue::Null;
    return platform::Cp1252::toUnicode(bytes);
}

// A date as "yyyy-MM-dd" when it is one, null for no date, else the number.
QJsonValue date(quint16 value)
{
    if (value == HandheldDate::None)
        return QJsonValue::Null;
    const QDate d = HandheldDate::toDate(value);
    // A date is written as text only when converting it back gives the same number; any other
    // value is written as a plain integer, which dateField reads back through number, so every
    // value survives a round trip.
    if (d.isValid() && HandheldDate::fromDate(d) == value)
        return d.toString(Qt::ISODate);
    return int(value);
}

QJsonObject itemObject(const CQMTreeItem &item)
{
    QJsonObject o;
    o["title"] = text(item.titleForStorage(), false);
    // null marks an item with no note, which readItems keeps apart from an empty note "".
    o["note"] = item.hasNote() ? text(item.noteForStorage(), false) : QJsonValue(QJsonValue::Null);
    o["flags"] = int(item.flags());
    o["priority"] = item.priority();
    o["action"] = item.isAction();
    // Written as true only when the item has children; when "expanded" is missing, readItems falls
    // back to the Expanded flag bit.
    o["expanded"] = item.isExpanded() && item.childCount() > 0;
    o["repeatType"] = item.repeatType();
    o["startDate"] = date(item.startDate());
    o["dueDate"] = date(item.dueDate());
    o["endRepeatDate"] = date(item.endRepeatDate());
    o["repeatInterval"] = item.repeatInterval();
    o["repeatDay"] = item.repeatDay();
    o["completion"] = item.completion();
    return o;
}

// Reads fields of one JSON object, remembering the first fault.
class Fields {
public:
    Fields(const QJsonObject &object, QString path, QString *error) :
        m_object(object), m_path(std::move(path)), m_error(error)
    {
    }

    bool has(const char *key) const { return m_object.contains(QLatin1String(key)); }

    // A missing key returns the fallback without a fault. A non-number, a fraction or a value out
    // of range records a fault and returns the fallback: for the range 0 to 255, 3.5 fails because
    // qint64 gives 3, and 256 fails the range test.
    qint64 number(const char *key, qint64 min, qint64 max, qint64 fallback)
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        const double d = v.toDouble(-1e300);
        if (!v.isDouble() || d != double(qint64(d)) || d < double(min) || d > double(max)) {
            fault(key, QStringLiteral("must be a whole number from %1 to %2").arg(min).arg(max));
            return fallback;
        }
        return qint64(d);
    }

    bool boolean(const char *key, bool fallback)
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        if (!v.isBool()) {
            fault(key, QStringLiteral("must be true or false"));
            return fallback;
        }
        return v.toBool();
    }

    // Null stays a null array when nullable.
    QByteArray bytes(const char *key, bool nullable, int maxSize = -1)
    {
        // A missing key gives a null array, so callers can tell a missing or null value from a
        // given "", which returns a non-null empty array.
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (v.isUndefined() || (nullable && v.isNull()))
            return QByteArray();
        if (!v.isString()) {
            fault(key, nullable ? QStringLiteral("must be a text or null") : QStringLiteral("must be a text"));
            return QByteArray();
        }
        const QString s = v.toString();
        QByteArray out;
        out.reserve(s.size());
        for (const QChar c : s) {
            const int b = platform::Cp1252::charToByte(c);
            // Characters with no Cp1252 byte are refused; since b must be above 0, U+0000 is
            // refused too, so no text field can hold a NUL.
            if (b <= 0) {
                fault(key,
                      QStringLiteral("holds a character that has no byte (U+%1)")
                          .arg(int(c.unicode()), 4, 16, QLatin1Char('0')));
                return QByteArray();
            }
            out.append(char(b));
        }
        // The limit applies to the encoded byte count, checked after the conversion.
        if (maxSize >= 0 && out.size() > maxSize) {
            fault(key, QStringLiteral("is longer than %1 bytes").arg(maxSize));
            return QByteArray();
        }
        return out.isNull() ? QByteArray("") : out;
    }

    quint16 dateField(const char *key)
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        // A missing key or null means no date. A text must be an ISO date from 1904 to 2031; any
        // other value must be a raw number from 0 to 65535, the form that date() writes for values
        // that are not valid dates.
        if (v.isUndefined() || v.isNull())
            return HandheldDate::None;
        if (v.isString()) {
            const QDate d = QDate::fromString(v.toString(), Qt::ISODate);
            if (!d.isValid() || d.year() < 1904 || d.year() > 2031) {
                fault(key, QStringLiteral("must be a date from 1904-01-01 to 2031-12-31"));
                return HandheldDate::None;
            }
            return HandheldDate::fromDate(d);
        }
        return quint16(number(key, 0, 0xFFFF, HandheldDate::None));
    }

    QJsonArray array(const char *key)
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (v.isUndefined())
            return {};
        // A non-array records a fault, but toArray() of a non-array is empty, so callers can keep
        // going safely.
        if (!v.isArray())
            fault(key, QStringLiteral("must be an array"));
        return v.toArray();
    }

    // Only the first fault is kept, for example "outline.items[0].flags must be a whole number
    // from 0 to 65535"; later faults are dropped.
    void fault(const char *key, const QString &what)
    {
        if (m_error->isEmpty())
            *m_error = m_path + QLatin1Char('.') + QLatin1String(key) + QLatin1Char(' ') + what;
    }
    const QString &path() const { return m_path; }

private:
    QJsonObject m_object;
    QString m_path;
    QString *m_error;
};

// Paths grow as "outline.items[2].children[0]". The numeric attributes are read first and passed
// when the item is made, so priority and repeatType can then be compared with what the flags
// already give. An item is appended only when no fault has been recorded, and its children are
// read after it is in the tree.
bool readItems(const QJsonArray &items, const QString &path, CQMTreeItem *parent, QString *error)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString here = path + QStringLiteral("[%1]").arg(i);
        if (!items[i].isObject()) {
            *error = here + QStringLiteral(" must be an object");
            return false;
        }
        Fields f(items[i].toObject(), here, error);
        ItemAttributes a;
        a.flags = quint16(f.number("flags", 0, 0xFFFF, 0));
        a.startDate = f.dateField("startDate");
        a.dueDate = f.dateField("dueDate");
        a.endRepeatDate = f.dateField("endRepeatDate");
        a.repeatInterval = quint8(f.number("repeatInterval", 0, 255, 0));
        a.repeatDay = quint8(f.number("repeatDay", 0, 255, 0));
        a.completion = quint8(f.number("completion", 0, 255, 0));
        const QByteArray title = f.bytes("title", false);
        const QByteArray note = f.bytes("note", true);
        auto item = std::make_unique<CQMTreeItem>(&a, title, QByteArrayView());
        if (!note.isNull())
            item->setNote(note, true);
        // Priorities 6 to 8 and repeat types 6 and 7 cannot be set, but a
        // file may hold them in its flags; they are taken when they restate
        // the flags, so that every dump builds again.
        if (f.has("priority")) {
            // A value equal to what the flags give calls no setter; for example, flags giving
            // priority 7 with JSON 7 pass, but JSON 7 with flags giving 3 calls setPriority(7),
            // which refuses it.
            const int priority = int(f.number("priority", 1, 8, 1));
            if (priority != item->priority() && !item->setPriority(priority))
                f.fault("priority", QStringLiteral("must be 1 to 5 (6 to 8 only as the flags give it)"));
        }
        if (f.has("repeatType")) {
            const int type = int(f.number("repeatType", 0, 7, 0));
            if (type != item->repeatType() && !item->setRepeatType(type))
                f.fault("repeatType", QStringLiteral("must be 0 to 5 (6 and 7 only as the flags give it)"));
        }
        if (f.has("action"))
            item->setAction(f.boolean("action", false));
        item->setExpanded(f.has("expanded") ? f.boolean("expanded", false) : bool(a.flags & ItemFlag::Expanded));
        const QJsonArray children = f.array("children");
        // Checked before appending, so an item with a fault is never added to the tree.
        if (!error->isEmpty())
            return false;
        CQMTreeItem *added = parent->appendChild(std::move(item));
        if (!readItems(children, here + QStringLiteral(".children"), added, error))
            return false;
    }
    return true;
}

} // namespace

bool toJson(const Outline &outline, QJsonObject *json, QString *error)
{
    const DatabaseHeader &h = outline.header();
    const TreeSettings &s = outline.settings();
    QJsonObject o;
    const QByteArray &name = s.databaseName();
    // The visible name ends at the first NUL byte.
    const qsizetype nul = name.indexOf('\0');
    const QByteArray shown = nul < 0 ? name : name.left(nul);
    o["name"] = text(shown, false);
    // A name filling all 32 bytes has no terminator, which "name" cannot
    // express (it is refused there beyond 31 bytes); the bytes say it exactly.
    if (nul < 0 || shown + QByteArray(TreeSettings::NameSize - shown.size(), '\0') != name)
        o["nameBytes"] = QString::fromLatin1(name.toHex());
    o["attributes"] = int(h.attributes);
    o["version"] = int(h.version);
    o["creationDate"] = qint64(h.creationDate);
    o["modificationDate"] = qint64(h.modificationDate);
    o["backupDate"] = qint64(h.backupDate);
    o["modificationNumber"] = qint64(h.modificationNumber);
    o["uniqueIdSeed"] = qint64(h.uniqueIdSeed);
    o["category"] = int(s.categoryByte());

    QJsonObject tree;
    tree["flags"] = int(s.flags());
    tree["project"] = s.isProject();
    tree["showPriorities"] = s.showPriorities();
    tree["showNumbering"] = s.showNumbering();
    tree["showDueDates"] = s.showDueDates();
    tree["newItemsAreActions"] = s.newItemsAreActions();
    QJsonArray reserved, styles;
    for (int i = 0; i < TreeSettings::ReservedWords; ++i)
        reserved.append(int(s.reservedWord(i)));
    for (int i = 0; i < TreeSettings::StyleLevels; ++i)
        styles.append(int(s.rawNumberStyle(i)));
    tree["reserved"] = reserved;
    tree["numberStyles"] = styles;
    tree["note"] = text(s.treeNote(), true);
    o["tree"] = tree;

    // Built bottom-up without recursion: each open level collects its
    // children until the walk leaves it.
    struct Open {
        const CQMTreeItem *item;
        QJsonArray children;
        int next;
    };
    std::vector<Open> stack {{outline.root(), {}, 0}};
    while (true) {
        Open &top = stack.back();
        if (top.next < top.item->childCount()) {
            // The check runs before each push; the stack includes the root, so items deeper than
            // MaxDepth are refused.
            if (int(stack.size()) > MaxDepth) {
                *error = QStringLiteral("the outline nests deeper than %1 levels").arg(MaxDepth);
                return false;
            }
            const CQMTreeItem *child = top.item->child(top.next++);
            stack.push_back({child, {}, 0});
            continue;
        }
        if (stack.size() == 1)
            break;
        // A finished item becomes an object, with "children" only when it has any, and is appended
        // to its parent's collection in child order.
        Open done = std::move(stack.back());
        stack.pop_back();
        QJsonObject item = itemObject(*done.item);
        if (!done.children.isEmpty())
            item["children"] = done.children;
        stack.back().children.append(item);
    }
    // Only the root's collected children are written; the root item itself has no JSON form.
    o["items"] = stack.front().children;
    *json = o;
    return true;
}

bool fromJson(const QJsonObject &json, Outline &outline, QString *error)
{
    // Cleared first because Fields records a fault only while the error is empty.
    error->clear();
    Outline out;
    DatabaseHeader &h = out.header();
    TreeSettings &s = out.settings();
    Fields f(json, QStringLiteral("outline"), error);
    if (f.has("nameBytes")) {
        const QByteArray hex = f.bytes("nameBytes", false);
        const QByteArray raw = QByteArray::fromHex(hex);
        // fromHex skips characters that are not hex digits, so the hex round trip catches them;
        // comparing in lower case accepts upper-case digits. The decoded name must be exactly
        // NameSize bytes.
        if (raw.size() != TreeSettings::NameSize || raw.toHex() != hex.toLower())
            f.fault("nameBytes", QStringLiteral("must be 64 hexadecimal digits"));
        s.setDatabaseName(raw);
    } else {
        // Limited to NameSize - 1 bytes, which leaves room for a terminator.
        const QByteArray name = f.bytes("name", false, TreeSettings::NameSize - 1);
        s.setDatabaseName(name);
    }
    // Missing header numbers keep the fresh Outline's values, except modificationNumber and
    // uniqueIdSeed, which fall back to 0.
    h.attributes = quint16(f.number("attributes", 0, 0xFFFF, h.attributes));
    h.version = quint16(f.number("version", 0, 0xFFFF, h.version));
    h.creationDate = quint32(f.number("creationDate", 0, 0xFFFFFFFFLL, h.creationDate));
    h.modificationDate = quint32(f.number("modificationDate", 0, 0xFFFFFFFFLL, h.modificationDate));
    h.backupDate = quint32(f.number("backupDate", 0, 0xFFFFFFFFLL, h.backupDate));
    h.modificationNumber = quint32(f.number("modificationNumber", 0, 0xFFFFFFFFLL, 0));
    h.uniqueIdSeed = quint32(f.number("uniqueIdSeed", 0, 0xFFFFFFFFLL, 0));
    s.setCategoryByte(quint8(f.number("category", 0, 255, 0)));

    const QJsonValue treeValue = json.value(QLatin1String("tree"));
    // A "tree" that is not an object records a fault; toObject() then gives an empty object, so
    // the tree fields below take their defaults.
    if (!treeValue.isUndefined() && !treeValue.isObject())
        f.fault("tree", QStringLiteral("must be an object"));
    Fields t(treeValue.toObject(), QStringLiteral("outline.tree"), error);
    s.setFlags(quint16(t.number("flags", 0, 0xFFFF, TreeSettings::DefaultFlags)));
    // These setters run after setFlags, so any change they make is applied on top of the flags
    // number.
    if (t.has("project"))
        s.setProject(t.boolean("project", false));
    if (t.has("showPriorities"))
        s.setShowPriorities(t.boolean("showPriorities", false));
    if (t.has("showNumbering"))
        s.setShowNumbering(t.boolean("showNumbering", false));
    if (t.has("showDueDates"))
        s.setShowDueDates(t.boolean("showDueDates", false));
    if (t.has("newItemsAreActions"))
        s.setNewItemsAreActions(t.boolean("newItemsAreActions", false));
    const QJsonArray reserved = t.array("reserved");
    // A wrong length is a fault, but the loop still reads up to ReservedWords entries, so later
    // messages follow the same first-fault rule.
    if (t.has("reserved") && reserved.size() != TreeSettings::ReservedWords)
        t.fault("reserved", QStringLiteral("must hold 5 numbers"));
    for (qsizetype i = 0; i < reserved.size() && i < TreeSettings::ReservedWords; ++i) {
        const double v = reserved[i].toDouble(-1);
        if (!reserved[i].isDouble() || v < 0 || v > 0xFFFF || v != double(int(v)))
            t.fault("reserved", QStringLiteral("must hold numbers from 0 to 65535"));
        else
            s.setReservedWord(int(i), quint16(v));
    }
    const QJsonArray styles = t.array("numberStyles");
    if (t.has("numberStyles") && styles.size() != TreeSettings::StyleLevels)
        t.fault("numberStyles", QStringLiteral("must hold 8 numbers"));
    for (qsizetype i = 0; i < styles.size() && i < TreeSettings::StyleLevels; ++i) {
        const double v = styles[i].toDouble(-1);
        if (!styles[i].isDouble() || v < 0 || v > 255 || v != double(int(v)))
            t.fault("numberStyles", QStringLiteral("must hold numbers from 0 to 255"));
        else
            s.setRawNumberStyle(int(i), quint8(v));
    }
    s.setTreeNote(t.bytes("note", true));
    // Faults from the outline and tree fields are all checked here at once, before any item is
    // read.
    const QJsonArray items = f.array("items");
    if (!error->isEmpty())
        return false;
    if (!readItems(items, QStringLiteral("outline.items"), out.root(), error))
        return false;
    out.rollUpAll();
    // The caller's outline is replaced only after every item has been read and rollUpAll has run.
    outline = std::move(out);
    return true;
}

} // namespace OutlineJson
