/*
 * Registers a MIME type for outline databases in the user's XDG data folder, writes a desktop
 * entry that starts this program, and reads or switches that type's default application.
 * installType writes the shared-mime-info package and the entry only when their content differs,
 * and refreshes the MIME cache with update-mime-database. defaultApp parses the mimeapps.list and
 * defaults.list files itself, while setDefaultApp calls xdg-mime and then confirms the result by
 * reading the lists back. check and change run installType first, then record in AppSettings which
 * program held the files before, so that switching off can hand them back.
 */
#include "quillmere/app/file_association.h"

#include "quillmere/app/app_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace quillmere {

const char FileAssociation::kMimeType[] = "application/x-quillmere-outline";
const char FileAssociation::kParentType[] = "application/vnd.palm";
const char FileAssociation::kDesktopId[] = "org.desktopsuite.Quillmere.desktop";

namespace {

// The package declares the type a subclass of kParentType and recognises it by a string matched at
// byte offset 60 of the file, at priority 80, so files with a different string there keep the
// parent type.
const char kMimePackage[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-quillmere-outline">
    <comment>Quillmere Document</comment>
    <sub-class-of type="application/vnd.palm"/>
    <magic priority="80">
      <match type="string" offset="60" value="DataQMLW"/>
    </magic>
  </mime-type>
</mime-info>
)";

// Returns true without touching the file when it already holds exactly content. Otherwise the
// folder is created and QSaveFile writes to a temporary file that replaces the target only on
// commit, so a failed or short write leaves the old file intact and returns false.
bool writeIfChanged(const QString &path, const QByteArray &content)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return true;
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
}

} // namespace

FileAssociation::FileAssociation(QString dataHome, QString program) :
    m_dataHome(std::move(dataHome)), m_program(std::move(program))
{
}

FileAssociation FileAssociation::forCurrentUser()
{
    return FileAssociation(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                           QCoreApplication::applicationFilePath());
}

QString FileAssociation::mimePackagePath() const
{
    return m_dataHome + QStringLiteral("/mime/packages/quillmere-outline.xml");
}

QString FileAssociation::desktopEntryPath() const
{
    return m_dataHome + QStringLiteral("/applications/") + QLatin1String(kDesktopId);
}

bool FileAssociation::installType()
{
    bool ok = true;
    // Compared before writing so the MIME cache is rebuilt only when the package really changed; a
    // missing or unreadable file counts as changed.
    const bool packageChanged = [&] {
        QFile f(mimePackagePath());
        return !(f.open(QIODevice::ReadOnly) && f.readAll() == QByteArray(kMimePackage));
    }();
    if (packageChanged) {
        ok = writeIfChanged(mimePackagePath(), kMimePackage);
        if (ok) {
            QProcess update;
            update.setStandardOutputFile(QProcess::nullDevice());
            update.setStandardErrorFile(QProcess::nullDevice());
            update.start(QStringLiteral("update-mime-database"), {m_dataHome + QStringLiteral("/mime")});
            // A failed start, a run longer than 30 seconds or a nonzero exit makes the result
            // false, though the package file stays written.
            ok = update.waitForFinished(30000) && update.exitCode() == 0;
        }
    }
    // The installed entry serves when it is there; a build run from its
    // folder gets an entry of its own in the user's folder.
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=Quillmere\n"
                                         "GenericName=Outliner\nComment=Edit handheld outline databases\n"
                                         "Exec=\"%1\" %F\nIcon=org.desktopsuite.Quillmere\nTerminal=false\n"
                                         "Categories=Office;ProjectManagement;Qt;\nMimeType=%2;\n")
                              .arg(m_program, QLatin1String(kMimeType));
    // The entry is written even when the MIME step failed, because writeIfChanged is evaluated
    // before ok; the result is true only if both steps succeeded.
    ok = writeIfChanged(desktopEntryPath(), entry.toUtf8()) && ok;
    return ok;
}

QString FileAssociation::runXdgMime(const QStringList &arguments, bool *ok) const
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child sees m_dataHome as its XDG data folder, so an instance built with another folder
    // works on that folder.
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_dataHome);
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral("xdg-mime"), arguments);
    const bool finished = process.waitForFinished(30000);
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString FileAssociation::defaultApp(const QString &mimeType) const
{
    // The lookup of the desktop's default-application lists, read directly:
    // the user's configuration first, then the system's, then the data
    // folders' lists; the first listed application that exists wins.
    auto split = [](const QByteArray &value) {
        QStringList dirs;
        for (const QString &d : QString::fromLocal8Bit(value).split(QLatin1Char(':'), Qt::SkipEmptyParts))
            dirs << d;
        return dirs;
    };
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty())
        configHome = QDir::homePath() + QStringLiteral("/.config");
    QStringList configDirs = split(qgetenv("XDG_CONFIG_DIRS"));
    if (configDirs.isEmpty())
        configDirs << QStringLiteral("/etc/xdg");
    QStringList dataDirs = split(qgetenv("XDG_DATA_DIRS"));
    if (dataDirs.isEmpty())
        dataDirs << QStringLiteral("/usr/local/share") << QStringLiteral("/usr/share");

    QStringList lists;
    lists << configHome + QStringLiteral("/mimeapps.list");
    for (const QString &d : configDirs)
        lists << d + QStringLiteral("/mimeapps.list");
    lists << m_dataHome + QStringLiteral("/applications/mimeapps.list");
    for (const QString &d : dataDirs)
        lists << d + QStringLiteral("/applications/mimeapps.list");
    lists << m_dataHome + QStringLiteral("/applications/defaults.list");
    for (const QString &d : dataDirs)
        lists << d + QStringLiteral("/applications/defaults.list");

    for (const QString &list : lists) {
        QFile file(list);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        // Only lines inside the [Default Applications] group count; any other group header
        // switches matching off until the next header.
        bool inDefaults = false;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.startsWith(QLatin1Char('['))) {
                inDefaults = line == QLatin1String("[Default Applications]");
                continue;
            }
            if (!inDefaults)
                continue;
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            // eq <= 0 skips lines without '=' and lines that start with it; the key must equal
            // mimeType exactly after trimming.
            if (eq <= 0 || line.left(eq).trimmed() != mimeType)
                continue;
            // Example: 'application/x-quillmere-outline=gone.desktop;other.desktop;' returns
            // other.desktop when no applications folder holds gone.desktop; if neither exists, the
            // search goes on with the next line and list.
            for (const QString &id : line.mid(eq + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                if (desktopEntryExists(id.trimmed()))
                    return id.trimmed();
            }
        }
    }
    return {};
}

bool FileAssociation::setDefaultApp(const QString &desktopId)
{
    bool ok = false;
    runXdgMime({QStringLiteral("default"), desktopId, QLatin1String(kMimeType)}, &ok);
    // Success also needs the lists read back to name desktopId, so a higher-priority list that
    // still names another program makes this false after xdg-mime succeeded.
    return ok && defaultApp() == desktopId;
}

bool FileAssociation::desktopEntryExists(const QString &desktopId) const
{
    if (desktopId.isEmpty())
        return false;
    QStringList dirs {m_dataHome};
    dirs << QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString &dir : dirs) {
        if (QFileInfo::exists(dir + QStringLiteral("/applications/") + desktopId))
            return true;
    }
    return false;
}

bool FileAssociation::check(AppSettings &settings)
{
    installType();
    const QString current = defaultApp();
    const bool associated = current == QLatin1String(kDesktopId);
    if (!associated) {
        // The files' own type without ours, and the program that had them.
        settings.setLastAssociatePath(QLatin1String(kParentType));
        // When our type has no default at all, the parent type's default is recorded as the
        // program to hand back to.
        settings.setLastAssociateApp(current.isEmpty() ? defaultApp(QLatin1String(kParentType)) : current);
    }
    // Associate is stored in every case, which is what makes the main window's first-start
    // question appear only once.
    settings.setAssociate(associated);
    return associated;
}

FileAssociation::Change FileAssociation::change(AppSettings &settings, bool on)
{
    installType();
    QString target;
    if (on) {
        target = QLatin1String(kDesktopId);
    } else {
        // Switching off prefers the stored program when its entry still exists and is not this
        // program; otherwise it asks which program has the stored type now, e.g. stored
        // kParentType whose default is viewer.desktop gives viewer.desktop.
        if (desktopEntryExists(settings.lastAssociateApp()) && settings.lastAssociateApp() != QLatin1String(kDesktopId))
            target = settings.lastAssociateApp();
        else if (!settings.lastAssociatePath().isEmpty())
            target = defaultApp(settings.lastAssociatePath());
        // A target that is this program or has no desktop entry leaves nothing to hand back to;
        // that returns NoOtherApplication without changing anything.
        if (target == QLatin1String(kDesktopId) || !desktopEntryExists(target))
            target.clear();
        if (target.isEmpty())
            return Change::NoOtherApplication;
    }
    const QString current = defaultApp();
    if (current == target)
        return Change::Done;
    // A foreign current default is remembered before switching, so a later switch-off returns to
    // it; while this program is current the earlier record is kept.
    if (current != QLatin1String(kDesktopId)) {
        settings.setLastAssociatePath(QLatin1String(kParentType));
        settings.setLastAssociateApp(current.isEmpty() ? defaultApp(QLatin1String(kParentType)) : current);
    }
    return setDefaultApp(target) ? Change::Done : Change::Failed;
}

} // namespace quillmere
