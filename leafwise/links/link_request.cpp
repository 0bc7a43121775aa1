/*
 * Turns what the link dialog returned into the links to add to a note. It tries the possible value
 * shapes in a fixed order and also reports whether the note should be shown afresh.
 */
#include "leafwise/links/link_request.h"

#include <QDir>

namespace leafwise {

namespace {
QString withoutExtension(const QString &name)
{
    // Drops the last four characters, whatever they are: "report.txt" gives "report".
    return name.left(name.size() - 4);
}
} // namespace

QString folderPartOf(const QString &path)
{
    // Whichever separator comes last wins; with none, lastIndexOf gives -1 and the result is
    // empty. "C:\docs\a.txt" gives "C:\docs\".
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.left(slash + 1);
}

QList<LinkEntry> LinkRequest::linksToAdd(bool *reload) const
{
    if (reload)
        *reload = false;
    QList<LinkEntry> links;
    if (value.isEmpty()) {
        if (reload)
            *reload = true;
        return links;
    }
    if (value.contains(QStringLiteral("mailto:"))) {
        if (reload)
            *reload = true;
        return {{description, value}};
    }
    if (allFiles) {
        const QString dir = folderPartOf(value);
        if (filter.isEmpty())
            return links;
        // Only the last three characters are compared, case-sensitively: a filter "*.txt" keeps
        // "a.txt" but not "a.TXT".
        const QString wanted = filter.right(3);
        const QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
        for (const QString &name : names) {
            if (name.right(3) == wanted)
                links.append({withoutExtension(name), dir + name});
        }
        return links;
    }
    if (folder)
        return {{description, explorerCommandFor(folderPartOf(value))}};
    if (!parameters.isEmpty())
        return {{description, value + QLatin1Char(' ') + parameters}};
    if (value.contains(QChar(0))) {
        // The first NUL-separated part is the folder and the rest are names; empty names are
        // skipped.
        const QStringList parts = value.split(QChar(0));
        const QString dir = parts.first();
        for (int i = 1; i < parts.size(); ++i) {
            if (!parts.at(i).isEmpty())
                links.append({withoutExtension(parts.at(i)), dir + QLatin1Char('/') + parts.at(i)});
        }
        return links;
    }
    if (value.contains(QLatin1Char(';')) && value.contains(QLatin1Char('\t'))) {
        for (const QString &part : value.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            links.append({part.left(part.indexOf(QLatin1Char('\t'))), part});
        return links;
    }
    if (reload)
        *reload = true;
    return {{description, value}};
}

} // namespace leafwise
