#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// The per-user registry: keys named by backslash paths below HKEY_CURRENT_USER
// ("SOFTWARE\\Marrowby\\Stockharbour"), each holding typed values and subkeys.
// Key and value names compare case-insensitively but keep the case they were
// created with. Every key is a folder below the store's root; its values live
// in one file written atomically, readable only by the user. Writers in
// different processes take turns on a key, so none loses another's value; a
// values file that cannot be read is moved aside as "values.json.unreadable"
// (then "-2", "-3", ...) by the next write rather than written over.
enum class RegistryValueType { None, Int32, String, Binary };

class RegistryKey {
public:
    RegistryKey() = default;

    bool isValid() const { return !m_dir.isEmpty(); }
    QString path() const { return m_path; }

    RegistryValueType valueType(const QString &name) const;
    bool hasValue(const QString &name) const { return valueType(name) != RegistryValueType::None; }
    std::optional<qint32> readInt(const QString &name) const;
    std::optional<QString> readString(const QString &name) const;
    std::optional<QByteArray> readBinary(const QString &name) const;

    bool writeInt(const QString &name, qint32 value);
    bool writeString(const QString &name, const QString &value);
    bool writeBinary(const QString &name, const QByteArray &value);
    bool deleteValue(const QString &name);

    QStringList valueNames() const;
    QStringList subkeyNames() const;

private:
    friend class RegistryStore;
    RegistryKey(QString dir, QString path) : m_dir(std::move(dir)), m_path(std::move(path)) { }

    QString m_dir; // folder of this key
    QString m_path; // backslash path as opened
};

class RegistryStore {
public:
    // Root folder of the store; the default is the registry folder in the
    // user's XDG configuration folder.
    explicit RegistryStore(QString rootDir = defaultRoot());

    static QString defaultRoot();
    QString rootDir() const { return m_root; }

    // Opens an existing key; an invalid key when it does not exist.
    RegistryKey openKey(const QString &path) const;
    // Opens the key, creating it and any missing parents; `created` tells
    // whether it had to be made.
    RegistryKey createKey(const QString &path, bool *created = nullptr) const;
    bool keyExists(const QString &path) const { return openKey(path).isValid(); }
    // Deletes the key with all its subkeys; true when it is gone afterwards.
    bool deleteKey(const QString &path) const;

private:
    QString m_root;
};

} // namespace platform
