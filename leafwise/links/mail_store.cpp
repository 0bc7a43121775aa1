/*
 * Finds mail folders and messages in a Maildir tree on disk and builds link texts for them. A
 * MailStore holds only its root path. folders() lists the child names of a "/"-separated path,
 * drawing on both nested subdirectories and dot-prefixed Maildir++ directories in the root.
 * folderDirectory() resolves such a path by trying the nested form before the dotted one at each
 * step. findMessage() walks the files below the root that sit in cur or new and compares each
 * Message-ID header with the wanted id, both stripped of angle brackets; the two static link
 * builders never touch the disk.
 */
#include "leafwise/links/mail_store.h"

#include "leafwise/links/link_value.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace leafwise {

namespace {
// Name of the root's own messages; folderDirectory accepts it in any case but only as the first
// name, while folders compares it exactly.
const QString kInbox = QStringLiteral("Inbox");

bool isMaildir(const QString &dir)
{
    // Only cur or new is tested, so a directory holding just tmp is not a folder.
    return QFileInfo(dir + QStringLiteral("/cur")).isDir() || QFileInfo(dir + QStringLiteral("/new")).isDir();
}

QString bare(QString id)
{
    id = id.trimmed();
    // One pair of brackets is dropped only when both ends have one: " <a@b> " gives "a@b", "<a@b"
    // stays as is.
    if (id.startsWith(QLatin1Char('<')) && id.endsWith(QLatin1Char('>')))
        id = id.mid(1, id.size() - 2);
    return id;
}

// The Message-ID of a message file, read from its header only.
QString messageIdOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    bool wanted = false;
    QString value;
    while (!file.atEnd()) {
        // A line longer than the 64 KiB cap comes back in pieces, and the next piece is handled as
        // a line of its own.
        const QByteArray line = file.readLine(64 * 1024);
        const QByteArray trimmed = line.trimmed();
        // A blank line ends the header, so a Message-ID written in the body is never read.
        if (trimmed.isEmpty())
            break; // end of the header
        // Folded header lines after Message-ID are joined trimmed, so "Message-ID:" followed by "
        // <a@b>" gives "<a@b>".
        if (wanted && (line.startsWith(' ') || line.startsWith('\t'))) {
            value += QString::fromLatin1(trimmed);
            continue;
        }
        // Any other header after the Message-ID ends the read, so only the first Message-ID
        // counts.
        if (wanted)
            break;
        // The name matches in any case; 11 is the length of "message-id:", so the value starts
        // just after the colon.
        if (line.toLower().startsWith("message-id:")) {
            wanted = true;
            value = QString::fromLatin1(trimmed.mid(11));
        }
    }
    // Gives an empty string when there is no header, and findMessage never matches that.
    return bare(value);
}
} // namespace

QString MailStore::defaultRoot()
{
    // A set but empty MAILDIR counts as unset.
    const QString configured = qEnvironmentVariable("MAILDIR");
    return configured.isEmpty() ? QDir::homePath() + QStringLiteral("/Maildir") : configured;
}

MailStore::MailStore(QString root)
    : m_root(std::move(root))
{
}

QStringList MailStore::folders(const QString &path) const
{
    QStringList names;
    const QDir root(m_root);
    if (path.isEmpty()) {
        if (isMaildir(m_root))
            names.append(kInbox);
    }
    // An unknown non-empty path gives an empty list; only the top level can hold "Inbox".
    std::optional<QString> dir = path.isEmpty() ? std::optional<QString>(m_root) : folderDirectory(path);
    if (!dir)
        return names;
    // Nested folders below this one.
    for (const QFileInfo &info : QDir(*dir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString name = info.fileName();
        // Maildir internals and dot directories are skipped here; Maildir++ ".A" folders are added
        // below under their dotless names.
        if (name == QLatin1String("cur") || name == QLatin1String("new") || name == QLatin1String("tmp")
            || name.startsWith(QLatin1Char('.')))
            continue;
        if (isMaildir(info.filePath()))
            names.append(name);
    }
    // Maildir++ folders one level below this path.
    const QString prefix = path.isEmpty() || path == kInbox
        ? QString()
        : QString(path).replace(QLatin1Char('/'), QLatin1Char('.')) + QLatin1Char('.');
    // The dotted scan runs for the top level, for exactly "Inbox" (whose empty prefix lists the
    // top-level Maildir++ folders as its children), and for any folder not resolving to the root;
    // a spelling such as "inbox" gets nested folders only.
    if (path.isEmpty() || *dir != m_root || path == kInbox) {
        // Hidden is needed because every Maildir++ directory name begins with a dot.
        for (const QString &entry : root.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
            if (!entry.startsWith(QLatin1Char('.')) || !isMaildir(root.filePath(entry)))
                continue;
            const QString dotted = entry.mid(1);
            if (!dotted.startsWith(prefix))
                continue;
            const QString rest = dotted.mid(prefix.size());
            // Path "A/B" gives prefix "A.B.": ".A.B.C" adds "C", while ".A.B.C.D" leaves "C.D",
            // which has a dot and is skipped as two levels down; a name already listed from a
            // nested folder is not repeated.
            if (!rest.isEmpty() && !rest.contains(QLatin1Char('.')) && !names.contains(rest))
                names.append(rest);
        }
    }
    return names;
}

// For "A/B": A becomes root/A if that is a Maildir, else root/.A; B then becomes that directory's
// B, else root/.A.B. The dotted name keeps growing even when the nested form was taken, so the two
// forms can mix along one path. An empty path or one of only slashes gives nullopt.
std::optional<QString> MailStore::folderDirectory(const QString &path) const
{
    const QStringList names = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (names.isEmpty())
        return std::nullopt;
    QString dir = m_root;
    QString dotted;
    for (int i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        // A leading "Inbox" stays out of the dotted name, so "Inbox/A" tries root/A, then root/.A.
        if (i == 0 && name.compare(kInbox, Qt::CaseInsensitive) == 0 && isMaildir(m_root)) {
            dir = m_root;
            continue;
        }
        dotted += (dotted.isEmpty() ? QString() : QStringLiteral(".")) + name;
        const QString nested = dir + QLatin1Char('/') + name;
        const QString plusPlus = m_root + QStringLiteral("/.") + dotted;
        if (isMaildir(nested))
            dir = nested;
        else if (isMaildir(plusPlus))
            dir = plusPlus;
        else
            return std::nullopt;
    }
    return dir;
}

std::optional<QString> MailStore::findMessage(const QString &messageId) const
{
    const QString wanted = bare(messageId);
    if (wanted.isEmpty() || !QFileInfo(m_root).isDir())
        return std::nullopt;
    // Hidden keeps Maildir++ directories in the walk; every file in a cur or new directory is
    // opened until one matches, so the cost grows with the store, and the first match reached is
    // returned.
    QDirIterator it(m_root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString parent = it.fileInfo().dir().dirName();
        if (parent != QLatin1String("cur") && parent != QLatin1String("new"))
            continue;
        if (messageIdOf(path) == wanted)
            return path;
    }
    return std::nullopt;
}

QString MailStore::itemLinkValue(const QString &folderPath, const QString &subject, const QString &storeId,
                                 const QString &messageId)
{
    // ("Inbox", "Hi", "/m", "a@b") gives "Inbox/Hi\t/m|a@b"; no part is escaped, so a "/" or "|"
    // in a subject goes into the value unchanged.
    return folderPath + QLatin1Char('/') + subject + QLatin1Char('\t') + storeId + QLatin1Char('|') + messageId;
}

QString MailStore::folderLinkValue(const QString &folderPath)
{
    return folderPath + kPilcrow;
}

} // namespace leafwise
