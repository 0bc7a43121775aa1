/*
 * Stores string settings under a per-section registry key through platform::RegistryStore, and
 * packs the database tab list into one string value. The list text is a two-character current-tab
 * number followed by path and caption pairs. Each text in a pair is length-prefixed and written
 * and read with the appendNumber and CountedReader helpers. Decoding stops at the first malformed
 * pair and keeps the tabs read before it.
 */
#include "leafwise/store/leafwise_settings.h"

#include "leafwise/store/length_prefixed.h"

#include <algorithm>

namespace leafwise {

namespace {

const QString kDatabaseList = QStringLiteral("DatabaseList");
const QString kOpenDatabase = QStringLiteral("DB Open Database");
const QString kOpenFile = QStringLiteral("DB Open File");

void appendListText(QString &out, const QString &text)
{
    // Texts of up to 99 characters get a two-character length. Longer ones get "~~" and a
    // five-character length. Anything over 99999 characters is cut so the length and the text
    // still agree.
    if (text.size() <= 99) {
        appendNumber(out, int(text.size()), 2);
    } else {
        out += QLatin1String("~~");
        appendNumber(out, int(std::min<qsizetype>(text.size(), 99999)), 5);
    }
    out += text.left(99999);
}

bool readListText(CountedReader &reader, QString &out)
{
    QStringView marker;
    if (!reader.take(2, "length", marker))
        return false;
    // "~~" marks the long form with a five-character length.
    if (marker == u"~~")
        return reader.read(5, "text", out);
    const auto digit = [](QChar c) { return c >= '0' && c <= '9'; };
    // A length that is not two ASCII digits ends the list.
    if (!digit(marker[0]) || !digit(marker[1]))
        return false;
    const int n = (marker[0].unicode() - '0') * 10 + (marker[1].unicode() - '0');
    QStringView text;
    if (!reader.take(n, "text", text))
        return false;
    out = text.toString();
    return true;
}

} // namespace

QString encodeDatabaseList(const DatabaseList &list)
{
    QString out;
    // The current tab is clamped to 0–99 so it fits in two characters.
    appendNumber(out, std::clamp(list.current, 0, 99), 2);
    for (const DatabaseTab &tab : list.tabs) {
        appendListText(out, tab.path);
        appendListText(out, tab.caption);
    }
    return out;
}

DatabaseList decodeDatabaseList(QStringView text)
{
    DatabaseList list;
    CountedReader reader(text);
    int current = 1;
    // When the current-tab number cannot be read, the list keeps its default current value and has
    // no tabs.
    if (!reader.number(2, "current tab", current))
        return list;
    list.current = current;
    while (!reader.atEnd()) {
        DatabaseTab tab;
        // A path without a readable caption is dropped, and the list ends there.
        if (!readListText(reader, tab.path) || !readListText(reader, tab.caption))
            break;
        list.tabs.append(tab);
    }
    return list;
}

LeafwiseSettings::LeafwiseSettings(platform::RegistryStore store) : m_store(std::move(store)) { }

QString LeafwiseSettings::keyPath(const QString &section)
{
    return QStringLiteral("Software\\VB and VBA Program Settings\\") + kApplication + '\\' + section;
}

QString LeafwiseSettings::value(const QString &section, const QString &name, const QString &fallback) const
{
    // A missing section key and a missing value both give the fallback.
    const platform::RegistryKey key = m_store.openKey(keyPath(section));
    if (!key.isValid())
        return fallback;
    return key.readString(name).value_or(fallback);
}

bool LeafwiseSettings::contains(const QString &section, const QString &name) const
{
    const platform::RegistryKey key = m_store.openKey(keyPath(section));
    return key.isValid() && key.readString(name).has_value();
}

bool LeafwiseSettings::setValue(const QString &section, const QString &name, const QString &value)
{
    // createKey makes the section key on its first write.
    platform::RegistryKey key = m_store.createKey(keyPath(section));
    return key.isValid() && key.writeString(name, value);
}

bool LeafwiseSettings::removeValue(const QString &section, const QString &name)
{
    platform::RegistryKey key = m_store.openKey(keyPath(section));
    // A section that does not exist counts as a successful removal.
    return !key.isValid() || key.deleteValue(name);
}

DatabaseList LeafwiseSettings::databaseList() const
{
    return decodeDatabaseList(value(kMain, kDatabaseList));
}

bool LeafwiseSettings::setDatabaseList(const DatabaseList &list)
{
    return setValue(kMain, kDatabaseList, encodeDatabaseList(list));
}

QString LeafwiseSettings::lastOpenedDatabase() const
{
    return value(kMain, kOpenDatabase);
}

bool LeafwiseSettings::setLastOpenedDatabase(const QString &path)
{
    return setValue(kMain, kOpenDatabase, path);
}

QString LeafwiseSettings::openFolder() const
{
    return value(kMain, kOpenFile);
}

bool LeafwiseSettings::setOpenFolder(const QString &folder)
{
    QString f = folder;
    // A trailing '/' is added so a file name can be appended directly; an empty folder stays
    // empty.
    if (!f.isEmpty() && !f.endsWith('/'))
        f += '/';
    return setValue(kMain, kOpenFile, f);
}

} // namespace leafwise
