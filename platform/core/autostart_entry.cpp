/*
 * Keeps one XDG autostart .desktop file per entry name. set() builds the Exec value in two layers:
 * execLine() quotes every word and doubles % in the arguments, then escapeString() applies
 * desktop-entry string escaping. The file is written through QSaveFile. commandLine() undoes both
 * layers in reverse order, unescapeString() then splitExecLine(), so a set() followed by
 * commandLine() gives back the program and arguments.
 */
#include "autostart_entry.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

namespace platform {

AutostartEntry::AutostartEntry(QString name, QString autostartDir) :
    m_name(std::move(name)), m_dir(std::move(autostartDir))
{
}

QString AutostartEntry::defaultDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/autostart";
}

QString AutostartEntry::filePath() const
{
    QString safe = m_name;
    // For example, the name "a/b" becomes a_b.desktop, so a name cannot point into another folder.
    safe.replace('/', '_').replace('\\', '_');
    return m_dir + '/' + safe + ".desktop";
}

namespace {
// Inside double quotes the Exec key escapes ", `, $ and \ with a backslash,
// and the desktop-entry string type then escapes every backslash once more.
QString quoteArgument(const QString &arg)
{
    // Every word is quoted, even a plain one. For example, say "hi" becomes "say \"hi\"".
    QString quoted = "\"";
    for (QChar c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

QString escapeString(const QString &value)
{
    QString out;
    for (QChar c : value) {
        // A backslash that quoteArgument() added is doubled again. For example, a\b is first
        // quoted as "a\\b" and written as "a\\\\b".
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

QString unescapeString(const QString &value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A lone backslash at the very end is kept as it is.
        if (value[i] == '\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            if (next == 'n')
                out += '\n';
            else if (next == 't')
                out += '\t';
            else if (next == 's')
                out += ' ';
            else if (next == 'r')
                out += '\r';
            else
                out += next;
        } else {
            out += value[i];
        }
    }
    return out;
}
} // namespace

QString AutostartEntry::execLine(const QString &program, const QStringList &arguments)
{
    QStringList parts {quoteArgument(program)};
    for (const QString &arg : arguments) {
        QString quoted = quoteArgument(arg);
        // For example, 50% becomes "50%%", so a launcher reads no field code from it.
        quoted.replace('%', "%%"); // field codes are not ours
        parts << quoted;
    }
    return parts.join(' ');
}

std::optional<QStringList> AutostartEntry::splitExecLine(const QString &exec)
{
    QStringList args;
    QString current;
    bool inQuotes = false;
    bool haveArg = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (inQuotes) {
            // Inside quotes, a backslash takes the next character literally.
            if (c == '\\' && i + 1 < exec.size()) {
                current += exec[++i];
            } else if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
                current += '%';
                ++i;
            } else if (c == '"') {
                inQuotes = false;
            } else {
                current += c;
            }
        } else if (c == '"') {
            // Setting haveArg on the opening quote makes "" produce one empty argument.
            inQuotes = true;
            haveArg = true;
        } else if (c == ' ' || c == '\t') {
            if (haveArg)
                args << current;
            current.clear();
            haveArg = false;
        } else if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
            current += '%';
            ++i;
            haveArg = true;
        } else {
            current += c;
            haveArg = true;
        }
    }
    // An unclosed quote fails. So does a line that is empty or only blanks, at the check further
    // down.
    if (inQuotes)
        return std::nullopt;
    if (haveArg)
        args << current;
    if (args.isEmpty())
        return std::nullopt;
    return args;
}

bool AutostartEntry::set(const QString &program, const QStringList &arguments)
{
    if (!QDir().mkpath(m_dir))
        return false;
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "[Desktop Entry]\n"
        << "Type=Application\n"
        << "Name=" << escapeString(m_name) << "\n"
        << "Exec=" << escapeString(execLine(program, arguments)) << "\n"
        << "Terminal=false\n"
        << "X-GNOME-Autostart-enabled=true\n";
    out.flush();
    // commit() moves the finished file into place, so a failed write leaves any earlier entry
    // untouched.
    return file.commit();
}

bool AutostartEntry::remove()
{
    // A file that is already missing counts as removed and returns true.
    return !QFile::exists(filePath()) || QFile::remove(filePath());
}

bool AutostartEntry::exists() const
{
    return QFile::exists(filePath());
}

std::optional<QStringList> AutostartEntry::commandLine() const
{
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Only a line that begins exactly with Exec= counts, and the first such line wins. mid(5)
        // drops the key.
        if (line.startsWith("Exec="))
            return splitExecLine(unescapeString(line.mid(5)));
    }
    return std::nullopt;
}

} // namespace platform
