#include "clipsheaf/ui/config_services.h"

#include "clipsheaf/model/clip_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace clipsheaf {

ConfigServices ConfigServices::forThisProgram()
{
    ConfigServices s;
    s.programPath = QCoreApplication::applicationFilePath();
    s.programFolder = QCoreApplication::applicationDirPath();
    s.dataFolder = ClipSettingsStore::defaultDataFolder();
    // Installed: <prefix>/bin and <prefix>/share/doc/clipsheaf; the build
    // tree keeps the same shape below its own folder.
    const QDir bin(s.programFolder);
    s.helpFolder = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/doc/clipsheaf")));
    return s;
}

} // namespace clipsheaf
