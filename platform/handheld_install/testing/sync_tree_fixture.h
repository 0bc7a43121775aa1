#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace platform::testing {

// A desktop sync tree in a temporary folder, made by the handheld-setup
// command, which also records it as the sync software's program path. A test
// using it depends on the handheld-setup and instaide targets.
class SyncTreeFixture {
public:
    // Users as given to --user (empty names allowed). No users: an empty list.
    explicit SyncTreeFixture(const QStringList &users);

    bool isValid() const { return m_valid; }
    QString root() const { return m_dir.path() + "/sync"; }
    QString userFolder(const QString &folderName) const { return root() + '/' + folderName; }
    QString installFolder(const QString &folderName) const { return userFolder(folderName) + "/Install"; }
    QString work() const { return m_dir.path(); }

    // Writes a file below the temporary folder and returns its path.
    QString makeFile(const QString &relative, const QByteArray &content) const;
    // A file's bytes; "<missing>" when it cannot be read.
    static QByteArray contents(const QString &path);
    // Replaces the user list with raw text (for damaged or odd lists).
    void writeUserList(const QByteArray &text) const;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

} // namespace platform::testing
