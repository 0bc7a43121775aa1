#pragma once

#include "platform/core/registry_store.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace leafwise {

// One database tab as the database list keeps it.
struct DatabaseTab {
    QString path; // the records file (".isd")
    QString caption; // without the current-database marker
    bool operator==(const DatabaseTab &) const = default;
};

struct DatabaseList {
    int current = 1; // 1-based index of the current tab
    QList<DatabaseTab> tabs;
    bool operator==(const DatabaseList &) const = default;
};

// "DatabaseList": 2 digits current tab, then per tab 2 digits + path and
// 2 digits + caption. A path or caption longer than 99 characters, which two
// digits cannot count, is written as "~~" and a 5-digit count instead, so
// deep folders neither break the list nor lose the tab.
QString encodeDatabaseList(const DatabaseList &list);
DatabaseList decodeDatabaseList(QStringView text);

// The program's settings store: texts addressed by application ("Leafwise"),
// section and value name, kept in the per-user registry where programs of
// its kind keep them ("Software\VB and VBA Program Settings\Leafwise\<section>").
class LeafwiseSettings {
public:
    static inline const QString kApplication = QStringLiteral("Leafwise");
    static inline const QString kMain = QStringLiteral("Main");
    static inline const QString kPrinting = QStringLiteral("Printing");

    explicit LeafwiseSettings(platform::RegistryStore store = platform::RegistryStore());

    static QString keyPath(const QString &section);

    // The value, or `fallback` when it is missing.
    QString value(const QString &section, const QString &name, const QString &fallback = QString()) const;
    bool contains(const QString &section, const QString &name) const;
    bool setValue(const QString &section, const QString &name, const QString &value);
    bool removeValue(const QString &section, const QString &name);

    DatabaseList databaseList() const;
    bool setDatabaseList(const DatabaseList &list);
    // Full path of the database opened last ("DB Open Database").
    QString lastOpenedDatabase() const;
    bool setLastOpenedDatabase(const QString &path);
    // Folder, with a trailing separator, last chosen with Open ("DB Open File").
    QString openFolder() const;
    bool setOpenFolder(const QString &folder);

private:
    platform::RegistryStore m_store;
};

} // namespace leafwise
