/*
 * Turns the command line and the stored window placement into start-up decisions, as plain
 * functions that touch no window.
 */
#include "quillmere/app/startup.h"

namespace quillmere::Startup {

QStringList filesFromArguments(const QStringList &arguments)
{
    QStringList files;
    bool optionsEnded = false;
    for (const QString &arg : arguments) {
        // Only the first "--" ends option parsing; after it, names starting with '-' count as
        // files, e.g. {-x, a, --, -b} gives {a, -b}.
        if (!optionsEnded && arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && arg.startsWith(QLatin1Char('-')))
            continue;
        if (!arg.isEmpty())
            files << arg;
    }
    return files;
}

MainPlacement mainPlacement(const AppSettings::Placement &stored)
{
    MainPlacement p;
    if (stored.appZoomed) {
        p.kind = MainPlacement::Maximised;
    } else if (stored.width == MinimisedWidth) {
        p.kind = MainPlacement::RestoreOnly;
    } else if (stored.top && stored.left && stored.width && stored.height) {
        p.kind = MainPlacement::MoveTo;
        p.rect = QRect(stored.left, stored.top, stored.width, stored.height);
    }
    return p;
}

} // namespace quillmere::Startup
