#pragma once

#include <QString>
#include <QStringList>

namespace quillmere {

class AppSettings;

// The ".pdb" association on the desktop: a MIME type of its own for outline
// databases (recognised by the type and creator in the database header, so
// other ".pdb" files keep theirs), this program's desktop entry, and the
// default application of that type, switched with xdg-mime. What was the
// default before is kept so it can be handed back.
class FileAssociation {
public:
    static const char kMimeType[]; // application/x-quillmere-outline
    static const char kParentType[]; // the type such files have without ours
    static const char kDesktopId[]; // quillmere.desktop

    // dataHome: the user's XDG data folder; program: the program to start.
    FileAssociation(QString dataHome, QString program);
    // The user's folder and the running program.
    static FileAssociation forCurrentUser();

    // Writes the MIME package and the desktop entry when missing or stale.
    bool installType();
    // The desktop id of the type's default application; empty when none.
    QString defaultApp(const QString &mimeType = QString::fromLatin1(kMimeType)) const;
    bool setDefaultApp(const QString &desktopId);
    bool isAssociated() const { return defaultApp() == QLatin1String(kDesktopId); }

    // The check at the first start: stores "Associate" (and, when another
    // program has the files, what it is). Returns whether associated.
    bool check(AppSettings &settings);

    enum class Change { Done, NoOtherApplication, Failed };
    // Takes the type over (on) or hands it back to the previous default.
    Change change(AppSettings &settings, bool on);

    QString mimePackagePath() const;
    QString desktopEntryPath() const;

private:
    bool desktopEntryExists(const QString &desktopId) const;
    QString runXdgMime(const QStringList &arguments, bool *ok = nullptr) const;

    QString m_dataHome;
    QString m_program;
};

} // namespace quillmere
