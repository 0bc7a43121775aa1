#include "program_test_support.h"

#include "quillmere/app/app_settings.h"

#include <QProcess>

namespace quillmere::testing {

QString xdotool(const QStringList &args, int timeoutMs)
{
    QProcess p;
    p.start("xdotool", args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void settingsForAQuietStart()
{
    AppSettings settings;
    settings.setShowSplash(false);
    settings.setAssociate(false);
}

QString windowOfTree(const QString &treeName)
{
    return xdotool({"search", "--sync", "--onlyvisible", "--name", "Quillmere Professional - ." + treeName})
        .section('\n', 0, 0);
}

} // namespace quillmere::testing
