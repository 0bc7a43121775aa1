/*
 * Holds the text rules for link values: how a value is classed and pictured, and how it splits
 * into a file and parameters. It also splits parameters into arguments and builds and reads back
 * explorer folder commands. The Links field and the Run/Open history are packed here as
 * length-counted text through appendCounted and CountedReader.
 */
#include "leafwise/links/link_value.h"

#include "leafwise/store/length_prefixed.h"

namespace leafwise {

namespace {
const QString kExe = QStringLiteral(".EXE");
}

LinkKind linkKindOf(QStringView value)
{
    // Checks run in this order, so a value with both a tab and a pilcrow is a mail item.
    if (value.contains(QLatin1Char('\t')))
        return LinkKind::MailItem;
    if (value.contains(kPilcrow))
        return LinkKind::MailFolder;
    const qsizetype exe = value.indexOf(kExe, 0, Qt::CaseInsensitive);
    // "app.exe" alone is Other; "app.exe /s" has text after the ending and is a program with
    // parameters.
    if (exe >= 0 && value.size() > exe + kExe.size())
        return LinkKind::ProgramWithParameters;
    return LinkKind::Other;
}

int linkIconOf(QStringView value)
{
    if (value.contains(kPilcrow))
        return 14;
    struct Rule {
        QStringList words;
        int picture;
    };
    // Rules are tried in order and the first word found (any case) decides, so "book.xls.txt" gets
    // the .xls picture; a value matching none gets 26.
    static const QList<Rule> rules {
        {{QStringLiteral("mailto:")}, 24},
        {{QStringLiteral("://")}, 6},
        {{QStringLiteral("explorer.exe")}, 23},
        {{QStringLiteral(".xls")}, 30},
        {{QStringLiteral(".mdb")}, 33},
        {{QStringLiteral(".gif"), QStringLiteral(".bmp"), QStringLiteral(".ico"), QStringLiteral(".wmf")}, 29},
        {{QStringLiteral(".htm")}, 28},
        {{QStringLiteral(".txt")}, 27},
        {{QStringLiteral(".DOC"), QStringLiteral(".wri")}, 5},
        {{kExe}, 25},
    };
    for (const Rule &rule : rules) {
        for (const QString &word : rule.words) {
            if (value.contains(word, Qt::CaseInsensitive))
                return rule.picture;
        }
    }
    return 26;
}

std::optional<QString> encodeLinkBlob(const QList<LinkEntry> &links, QString *error)
{
    QString out;
    for (const LinkEntry &link : links) {
        if (!appendCounted(out, link.description, 3, "link description", error) ||
            !appendCounted(out, link.value, 3, "link value", error))
            return std::nullopt;
    }
    return out;
}

QList<LinkEntry> decodeLinkBlob(QStringView text, QString *error)
{
    QList<LinkEntry> links;
    CountedReader reader(text);
    // A read failure ends the loop: the links decoded so far are returned and the reader's error
    // is passed out.
    while (!reader.atEnd()) {
        LinkEntry link;
        if (!reader.read(3, "link description", link.description) || !reader.read(3, "link value", link.value)) {
            if (error)
                *error = reader.error();
            break;
        }
        links.append(link);
    }
    return links;
}

LaunchTarget launchTargetOf(const QString &value, const std::function<bool(const QString &)> &isProgram)
{
    LaunchTarget target {value, QString()};
    const qsizetype exe = value.indexOf(kExe, 0, Qt::CaseInsensitive);
    if (exe >= 0) {
        // The file keeps the character after the ending. For "C:\app.exe -x" the ending starts at
        // 6, so the file is "C:\app.exe " and the parameters are "-x"; LinkLauncher trims the
        // file.
        target.file = value.left(exe + kExe.size() + 1);
        target.parameters = value.mid(exe + kExe.size() + 1);
        return target;
    }
    if (!isProgram || isProgram(value))
        return target;
    // Blanks are tried from the last one backwards, so the longest program prefix wins; the file
    // again keeps the blank after it.
    for (qsizetype blank = value.lastIndexOf(QLatin1Char(' ')); blank > 0;
         blank = value.lastIndexOf(QLatin1Char(' '), blank - 1)) {
        if (isProgram(value.left(blank)))
            return {value.left(blank + 1), value.mid(blank + 1)};
    }
    return target;
}

QStringList splitParameters(QStringView parameters)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    const qsizetype n = parameters.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = parameters.at(i);
        if (c == QLatin1Char('\\')) {
            qsizetype slashes = 0;
            // The run of backslashes is counted; what it becomes depends on whether a quote
            // follows.
            while (i < n && parameters.at(i) == QLatin1Char('\\')) {
                ++slashes;
                ++i;
            }
            inArgument = true;
            if (i < n && parameters.at(i) == QLatin1Char('"')) {
                current += QString(slashes / 2, QLatin1Char('\\'));
                if (slashes % 2 == 1) {
                    current += QLatin1Char('"');
                    continue;
                }
                --i; // the quote is read again below as a grouping quote
                continue;
            }
            current += QString(slashes, QLatin1Char('\\'));
            // The while loop stopped on the first character after the run; stepping back lets the
            // for loop read that character next instead of skipping it.
            --i;
            continue;
        }
        if (c == QLatin1Char('"')) {
            inArgument = true;
            // For say "a b" c the arguments are say, a b and c.
            if (quoted && i + 1 < n && parameters.at(i + 1) == QLatin1Char('"')) {
                current += QLatin1Char('"');
                ++i;
            } else {
                quoted = !quoted;
            }
            continue;
        }
        if (!quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            // A blank ends an argument only if one was started, so several blanks in a row add
            // nothing, while "" alone still makes an empty argument.
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
            continue;
        }
        current += c;
        inArgument = true;
    }
    if (inArgument)
        arguments.append(current);
    return arguments;
}

namespace {
const QString kExplorer = QStringLiteral("EXPLORER.EXE /n,/e,");
}

std::optional<QString> explorerFolderOf(const QString &value)
{
    const qsizetype at = value.indexOf(kExplorer, 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    // The folder is everything after the command text, which is found in any case.
    return value.mid(at + kExplorer.size());
}

QString explorerCommandFor(const QString &folder)
{
    return QStringLiteral("C:\\Windows\\") + kExplorer + folder;
}

QString runOpenLaunchText(const QString &typed)
{
    QString x = typed;
    if (x.contains(QLatin1Char('@'))) {
        if (!x.contains(QStringLiteral("mailto:"), Qt::CaseInsensitive))
            x.prepend(QStringLiteral("mailto:"));
    } else if (x.contains(QLatin1Char('.')) && !x.contains(kExe, Qt::CaseInsensitive) &&
               !x.contains(QStringLiteral("WWW"), Qt::CaseInsensitive) && !x.contains(QLatin1Char('\\'))) {
        x.prepend(QStringLiteral("www."));
    }
    return x;
}

QString encodeRunOpenList(const QStringList &entries)
{
    QString out;
    int written = 0;
    for (const QString &entry : entries) {
        if (written == kRunOpenHistoryLimit)
            break;
        // An entry that cannot be counted is skipped and does not use up one of the 25 places.
        if (appendCounted(out, entry, 2, "history entry", nullptr))
            ++written;
    }
    return out;
}

QStringList decodeRunOpenList(QStringView text)
{
    QStringList entries;
    CountedReader reader(text);
    while (!reader.atEnd()) {
        QString entry;
        // A malformed entry ends reading silently; empty entries are dropped.
        if (!reader.read(2, "history entry", entry))
            break;
        if (!entry.isEmpty())
            entries.append(entry);
    }
    return entries;
}

} // namespace leafwise
