/*
 * Keeps a per-user registry as a tree of folders below the store root, one folder per key under a
 * HKEY_CURRENT_USER folder, with each key's values held as a JSON array in its values.json.
 * RegistryStore turns a backslash path into that folder by walking each part, and createKey also
 * makes any part that is missing. RegistryKey then reads and writes values in the folder it was
 * given. Reads parse the file without locking. Every change takes the key's lock file, reloads the
 * array, edits it and saves it, so changes from several processes are applied one after another.
 */
#include "registry_store.h"

#include "platform/core/durable_file.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

const char kValuesFile[] = "values.json";
const char kLockFile[] = "values.lock";
// An unreadable values file is moved aside under this name (then "-2", ...).
const char kUnreadableSuffix[] = ".unreadable";
const char kRootName[] = "HKEY_CURRENT_USER";

constexpr QFile::Permissions kPrivateFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kPrivateDir = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Key names may hold any character but the backslash; folder names may not
// hold '/' and must not clash with the values file, so those are escaped.
QString encodeComponent(const QString &name)
{
    QString out;
    for (QChar c : name) {
        // Each escaped character becomes '%' plus four lowercase hex digits: "a/b" gives
        // "a%002fb", "%" gives "%0025", and a leading dot gives "%002e", so "." and ".." never
        // become folder names.
        if (c == '%' || c == '/' || (out.isEmpty() && c == '.'))
            out += QStringLiteral("%%1").arg(c.unicode(), 4, 16, QChar('0'));
        else
            out += c;
    }
    return out;
}

// Reverses encodeComponent: a '%' followed by four hex digits becomes that character. Any other
// '%' is kept as it is, so folder names not made by encodeComponent still decode.
QString decodeComponent(const QString &folder)
{
    QString out;
    for (qsizetype i = 0; i < folder.size(); ++i) {
        if (folder[i] == '%' && i + 4 < folder.size()) {
            bool ok = false;
            const ushort code = folder.mid(i + 1, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 4;
                continue;
            }
        }
        out += folder[i];
    }
    return out;
}

// Drops empty parts and a leading hive name in either spelling, ignoring case:
// "hkcu\\Software\\\\App" gives ["Software", "App"], and "HKCU" alone gives an empty list, which
// names the hive folder itself.
QStringList splitPath(const QString &path)
{
    QStringList parts = path.split('\\', Qt::SkipEmptyParts);
    if (!parts.isEmpty() &&
        (parts.first().compare(kRootName, Qt::CaseInsensitive) == 0 ||
         parts.first().compare("HKCU", Qt::CaseInsensitive) == 0))
        parts.removeFirst();
    return parts;
}

// The existing subfolder of `dir` whose key name matches `name` regardless of case.
QString findChild(const QString &dir, const QString &name)
{
    // The exact escaped name is tried first. The scan then finds a folder made with another case,
    // such as "Foo" when asked for "foo", and returns that folder's real name.
    const QString exact = encodeComponent(name);
    if (QFileInfo(dir + '/' + exact).isDir())
        return exact;
    const QStringList entries = QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &entry : entries) {
        if (decodeComponent(entry).compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

// Holds a key's lock file for one read-modify-write of its values, so that
// writers in other processes wait instead of overwriting each other.
class KeyLock {
public:
    explicit KeyLock(const QString &dir)
    {
        m_fd = ::open(QFile::encodeName(dir + '/' + kLockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return;
        // flock is retried when a signal interrupts the wait; any other failure leaves held()
        // false, and the caller gives up on the change. The lock lasts until the descriptor is
        // closed in the destructor.
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(m_fd);
                m_fd = -1;
                return;
            }
        }
    }
    ~KeyLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    KeyLock(const KeyLock &) = delete;
    KeyLock &operator=(const KeyLock &) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Missing covers both an absent and an empty values file, and a change simply starts afresh from
// it. Unreadable is a file that exists but cannot be opened, or does not hold an object with a
// "values" array.
enum class ValuesState { Read, Missing, Unreadable };

QJsonArray loadValues(const QString &dir, ValuesState *state = nullptr)
{
    QFile file(dir + '/' + kValuesFile);
    if (!file.open(QIODevice::ReadOnly)) {
        if (state)
            *state = file.exists() ? ValuesState::Unreadable : ValuesState::Missing;
        return {};
    }
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) {
        if (state)
            *state = ValuesState::Missing;
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // object() of a non-object document is empty, so "values" is undefined and fails the isArray
    // check below.
    const QJsonValue values = document.object().value("values");
    const bool ok = error.error == QJsonParseError::NoError && document.isObject() && values.isArray();
    if (state)
        *state = ok ? ValuesState::Read : ValuesState::Unreadable;
    return ok ? values.toArray() : QJsonArray();
}

// Moves an unreadable values file aside, so a write never destroys what it
// may still hold: "values.json.unreadable" beside it, or the first free
// "values.json.unreadable-N".
bool keepAside(const QString &dir)
{
    const QString file = dir + '/' + kValuesFile;
    if (!QFileInfo(file).isFile() || QFileInfo(file).isSymLink())
        return false; // not ours to move: the write fails instead
    QString aside = file + kUnreadableSuffix;
    // exists() follows links, so a dangling symlink would look free; isSymLink() counts it as
    // taken. With ".unreadable" and "-2" present, the file becomes "values.json.unreadable-3".
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = file + kUnreadableSuffix + '-' + QString::number(n);
    return QFile::rename(file, aside);
}

bool saveValues(const QString &dir, const QJsonArray &values)
{
    QJsonObject root;
    root.insert("values", values);
    platform::DurableFile file;
    file.permissions = kPrivateFile;
    return file.write(dir + '/' + kValuesFile, QJsonDocument(root).toJson(QJsonDocument::Indented)).ok;
}

qsizetype indexOf(const QJsonArray &values, const QString &name)
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values[i].toObject().value("name").toString().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// None maps to an empty type string, which valueType() and the read methods never match, so such a
// value reads as absent.
const char *typeName(RegistryValueType type)
{
    switch (type) {
    case RegistryValueType::Int32:
        return "dword";
    case RegistryValueType::String:
        return "string";
    case RegistryValueType::Binary:
        return "binary";
    case RegistryValueType::None:
        break;
    }
    return "";
}

QJsonObject findValue(const QString &dir, const QString &name)
{
    const QJsonArray values = loadValues(dir);
    const qsizetype i = indexOf(values, name);
    return i < 0 ? QJsonObject() : values[i].toObject();
}

// Reads a key's values for a change; false when they cannot be had safely.
bool loadForChange(const QString &dir, QJsonArray &values)
{
    ValuesState state = ValuesState::Missing;
    values = loadValues(dir, &state);
    // Only Unreadable moves the file aside; the change then starts from an empty array, so the
    // values in the moved file are not carried over.
    if (state == ValuesState::Unreadable && !keepAside(dir))
        return false;
    return true;
}

bool storeValue(const QString &dir, const QString &name, RegistryValueType type, const QJsonValue &data)
{
    if (dir.isEmpty())
        return false;
    // The lock is taken before the values are loaded and is held until saveValues returns, so the
    // whole read-modify-write runs under it and no other writer's value slips in between.
    const KeyLock lock(dir);
    QJsonArray values;
    if (!lock.held() || !loadForChange(dir, values))
        return false;
    QJsonObject entry;
    entry.insert("type", typeName(type));
    entry.insert("data", data);
    const qsizetype i = indexOf(values, name);
    // Replacing keeps the stored spelling: writing "width" over "Width" leaves the name "Width"
    // with the new type and data.
    if (i >= 0) {
        entry.insert("name", values[i].toObject().value("name"));
        values[i] = entry;
    } else {
        entry.insert("name", name);
        values.append(entry);
    }
    return saveValues(dir, values);
}

} // namespace

RegistryValueType RegistryKey::valueType(const QString &name) const
{
    if (!isValid())
        return RegistryValueType::None;
    const QString type = findValue(m_dir, name).value("type").toString();
    if (type == "dword")
        return RegistryValueType::Int32;
    if (type == "string")
        return RegistryValueType::String;
    if (type == "binary")
        return RegistryValueType::Binary;
    return RegistryValueType::None;
}

std::optional<qint32> RegistryKey::readInt(const QString &name) const
{
    if (!isValid())
        return std::nullopt;
    const QJsonObject v = findValue(m_dir, name);
    if (v.value("type").toString() != "dword")
        return std::nullopt;
    // toInteger() gives 0 when the data is not an integer number.
    return static_cast<qint32>(v.value("data").toInteger());
}

std::optional<QString> RegistryKey::readString(const QString &name) const
{
    if (!isValid())
        return std::nullopt;
    const QJsonObject v = findValue(m_dir, name);
    if (v.value("type").toString() != "string")
        return std::nullopt;
    return v.value("data").toString();
}

std::optional<QByteArray> RegistryKey::readBinary(const QString &name) const
{
    if (!isValid())
        return std::nullopt;
    const QJsonObject v = findValue(m_dir, name);
    if (v.value("type").toString() != "binary")
        return std::nullopt;
    return QByteArray::fromBase64(v.value("data").toString().toLatin1());
}

bool RegistryKey::writeInt(const QString &name, qint32 value)
{
    // Widened to qint64 so QJsonValue stores the integer exactly.
    return storeValue(m_dir, name, RegistryValueType::Int32, QJsonValue(qint64(value)));
}

bool RegistryKey::writeString(const QString &name, const QString &value)
{
    return storeValue(m_dir, name, RegistryValueType::String, value);
}

bool RegistryKey::writeBinary(const QString &name, const QByteArray &value)
{
    return storeValue(m_dir, name, RegistryValueType::Binary, QString::fromLatin1(value.toBase64()));
}

bool RegistryKey::deleteValue(const QString &name)
{
    if (!isValid())
        return false;
    const KeyLock lock(m_dir);
    QJsonArray values;
    if (!lock.held() || !loadForChange(m_dir, values))
        return false;
    const qsizetype i = indexOf(values, name);
    // An absent name returns false without rewriting the file.
    if (i < 0)
        return false;
    values.removeAt(i);
    return saveValues(m_dir, values);
}

QStringList RegistryKey::valueNames() const
{
    QStringList names;
    if (!isValid())
        return names;
    // Reads without the lock; a missing or unreadable values file gives an empty list, and names
    // come in file order.
    for (const QJsonValue &v : loadValues(m_dir))
        names << v.toObject().value("name").toString();
    return names;
}

QStringList RegistryKey::subkeyNames() const
{
    QStringList names;
    if (!isValid())
        return names;
    // Lists folders only, so values.json and values.lock are left out. The order follows the
    // escaped folder names, each decoded back to its key name.
    const QStringList entries = QDir(m_dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString &entry : entries)
        names << decodeComponent(entry);
    return names;
}

RegistryStore::RegistryStore(QString rootDir) : m_root(std::move(rootDir)) { }

QString RegistryStore::defaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/desktop-registry";
}

RegistryKey RegistryStore::openKey(const QString &path) const
{
    // An empty path walks no parts and yields the hive folder itself; any part with no matching
    // folder makes the key invalid.
    QString dir = m_root + '/' + kRootName;
    if (!QFileInfo(dir).isDir())
        return {};
    for (const QString &part : splitPath(path)) {
        const QString child = findChild(dir, part);
        if (child.isEmpty())
            return {};
        dir += '/' + child;
    }
    return RegistryKey(dir, path);
}

RegistryKey RegistryStore::createKey(const QString &path, bool *created) const
{
    if (created)
        *created = false;
    if (!QFileInfo(m_root).isDir()) {
        if (!QDir().mkpath(m_root))
            return {};
        // Owner-only mode is set on the root only when this call creates it; each new key folder
        // below gets the same mode.
        QFile::setPermissions(m_root, kPrivateDir);
    }
    QString dir = m_root + '/' + kRootName;
    if (!QFileInfo(dir).isDir() && !QDir().mkdir(dir))
        return {};
    for (const QString &part : splitPath(path)) {
        QString child = findChild(dir, part);
        if (child.isEmpty()) {
            child = encodeComponent(part);
            if (!QDir(dir).mkdir(child))
                return {};
            QFile::setPermissions(dir + '/' + child, kPrivateDir);
            // Set when any part had to be made, not only the last: creating "A\\B" when only "A"
            // exists sets it.
            if (created)
                *created = true;
        }
        dir += '/' + child;
    }
    return RegistryKey(dir, path);
}

bool RegistryStore::deleteKey(const QString &path) const
{
    if (splitPath(path).isEmpty())
        return false; // never the whole hive
    const RegistryKey key = openKey(path);
    // A key that is not there counts as deleted, so true is returned.
    if (!key.isValid())
        return true;
    return QDir(key.m_dir).removeRecursively();
}

} // namespace platform
