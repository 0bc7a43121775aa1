#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// Start-at-login entries, the counterpart of the per-user "Run" key: one XDG
// autostart ".desktop" file per entry name in $XDG_CONFIG_HOME/autostart.
class AutostartEntry {
public:
    explicit AutostartEntry(QString name, QString autostartDir = defaultDir());

    static QString defaultDir();

    // Writes the entry so that `program` starts with `arguments` at login.
    bool set(const QString &program, const QStringList &arguments);
    bool remove();
    bool exists() const;
    // The program and arguments stored in the entry, if any.
    std::optional<QStringList> commandLine() const;

    QString filePath() const;

    // Quoting for the Exec key of desktop entries, and its inverse.
    static QString execLine(const QString &program, const QStringList &arguments);
    static std::optional<QStringList> splitExecLine(const QString &exec);

private:
    QString m_name;
    QString m_dir;
};

} // namespace platform
