/*
 * Reads a Maildir store from disk into a tree of MailFolder values and looks messages up in it,
 * never writing. topFolders scans the root and hands each account to foldersOfTree, which merges
 * Maildir++ dot folders with the plain subfolders from nestedFolders; sortFolders then orders the
 * result. Each call rescans the disk. items and messageFile read only each file's header block,
 * and the link helpers build folder and item values that parseMailLink takes apart again.
 */
#include "leafwise/services/mail_store.h"

#include "leafwise/services/mail_headers.h"
#include "leafwise/store/leafwise_settings.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace leafwise {

namespace {

// Only this much of a file reaches the header parser, so a large attachment is never read in full.
constexpr qint64 kHeaderReadLimit = 256 * 1024;

bool isMaildir(const QString &path)
{
    // Either cur or new makes a maildir; tmp alone does not.
    return QFileInfo(path + QStringLiteral("/cur")).isDir() || QFileInfo(path + QStringLiteral("/new")).isDir();
}

bool isReserved(const QString &name)
{
    return name == QLatin1String("cur") || name == QLatin1String("new") || name == QLatin1String("tmp");
}

void sortFolders(QList<MailFolder> &folders)
{
    std::sort(folders.begin(), folders.end(),
              [](const MailFolder &a, const MailFolder &b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    for (MailFolder &f : folders)
        sortFolders(f.children);
}

MailFolder *childNamed(QList<MailFolder> &folders, const QString &name)
{
    // The match is exact and case-sensitive, else an empty folder is appended; the pointer points
    // into the list, so it is used only until that list grows again.
    for (MailFolder &f : folders) {
        if (f.name == name)
            return &f;
    }
    folders.append(MailFolder {name, QString(), {}});
    return &folders.last();
}

// Nested maildirs below `dir`; a folder counts when it or one below it
// holds messages.
QList<MailFolder> nestedFolders(const QString &dir, int depth)
{
    QList<MailFolder> out;
    // Recursion stops 32 levels down, so symbolic-link cycles come to an end.
    if (depth > 32)
        return out; // a loop of links never runs away
    const QFileInfoList entries = QDir(dir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        // A maildir's own cur, new and tmp, and all dot folders, are not nested folders.
        if (isReserved(name) || name.startsWith('.'))
            continue;
        MailFolder folder {name, isMaildir(entry.filePath()) ? entry.filePath() : QString(),
                           nestedFolders(entry.filePath(), depth + 1)};
        // E.g. Archive/Old/cur yields Archive with no messagesPath and one child Old; a folder
        // with neither messages nor kept children is dropped.
        if (!folder.messagesPath.isEmpty() || !folder.children.isEmpty())
            out << folder;
    }
    return out;
}

// The folders of one maildir tree: "Inbox" for its own messages, its
// Maildir++ folders and its nested ones.
QList<MailFolder> foldersOfTree(const QString &dir)
{
    QList<MailFolder> out;
    if (isMaildir(dir))
        out << MailFolder {MailStore::kInbox, dir, {}};
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::Readable, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (!name.startsWith('.') || name.size() < 2 || !isMaildir(entry.filePath()))
            continue;
        // '.Work.Clients' splits into Work and Clients; Work is found or created without a
        // messagesPath and Clients gets this path, while '.Work', in whichever order it is listed,
        // fills in Work's path.
        const QStringList parts = name.mid(1).split('.', Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        QList<MailFolder> *level = &out;
        MailFolder *folder = nullptr;
        for (const QString &part : parts) {
            folder = childNamed(*level, part);
            level = &folder->children;
        }
        folder->messagesPath = entry.filePath();
    }
    // A nested folder named like a Maildir++ one merges into it: the Maildir++ path wins, and the
    // nested children are appended.
    for (const MailFolder &nested : nestedFolders(dir, 0)) {
        MailFolder *same = childNamed(out, nested.name);
        if (same->messagesPath.isEmpty())
            same->messagesPath = nested.messagesPath;
        same->children += nested.children;
    }
    return out;
}

QStringList messageFiles(const MailFolder &folder)
{
    QStringList files;
    if (folder.messagesPath.isEmpty())
        return files;
    // The list holds cur before new, each sorted by file name; items keeps this order among equal
    // subjects.
    for (const char *sub : {"cur", "new"}) {
        QDir dir(folder.messagesPath + QLatin1Char('/') + QLatin1String(sub));
        for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name))
            files << f.filePath();
    }
    return files;
}

std::optional<MailItem> readItem(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<MailHeaders> headers = parseMailHeaders(file.read(kHeaderReadLimit));
    if (!headers)
        return std::nullopt;
    QString id = headers->messageId;
    // Without a Message-ID, the file name up to its ':' is used, e.g. 'abc.host:2,S' gives
    // 'abc.host'.
    if (id.isEmpty())
        id = QFileInfo(path).fileName().section(QLatin1Char(':'), 0, 0);
    return MailItem {headers->subject, id, path};
}

void collectFolders(const QList<MailFolder> &folders, QList<const MailFolder *> &out)
{
    for (const MailFolder &f : folders) {
        out << &f;
        collectFolders(f.children, out);
    }
}

// A Message-ID with or without its angle brackets names the same message.
QString bareId(QString id)
{
    id = id.trimmed();
    // '<a@b>' becomes 'a@b'; the brackets are stripped only when both are present.
    if (id.startsWith(QLatin1Char('<')) && id.endsWith(QLatin1Char('>')))
        id = id.mid(1, id.size() - 2);
    return id;
}

QString cleanSubject(QString subject)
{
    subject.replace(QLatin1Char('\t'), QLatin1Char(' '));
    subject.replace(QLatin1Char(';'), QLatin1Char(' '));
    return subject;
}

} // namespace

MailStore::MailStore(const QString &root) : m_root(QDir::cleanPath(root)) { }

QString MailStore::configuredRoot(const LeafwiseSettings &settings)
{
    const QString set = settings.value(LeafwiseSettings::kMain, kRootSetting);
    // Only a '~/' prefix is expanded against the home folder; any other value is used as written.
    if (!set.isEmpty())
        return set.startsWith(QLatin1String("~/")) ? QDir::homePath() + set.mid(1) : set;
    const QString maildir = QDir::homePath() + QStringLiteral("/Maildir");
    const QString local = QDir::homePath() + QStringLiteral("/.local/share/mail");
    // ~/.local/share/mail is chosen only when ~/Maildir is not a folder and it is.
    if (!QFileInfo(maildir).isDir() && QFileInfo(local).isDir())
        return local;
    return maildir;
}

bool MailStore::isAvailable() const
{
    const QFileInfo info(m_root);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

QList<MailFolder> MailStore::topFolders() const
{
    QList<MailFolder> top;
    if (!isAvailable())
        return top;
    // A maildir root becomes one top folder named after its last path component, with no messages
    // of its own; its messages appear as its Inbox child.
    if (isMaildir(m_root)) {
        top << MailFolder {QFileInfo(m_root).fileName(), QString(), foldersOfTree(m_root)};
    } else {
        const QFileInfoList entries =
            QDir(m_root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name);
        for (const QFileInfo &entry : entries) {
            if (entry.fileName().startsWith('.'))
                continue;
            MailFolder account {entry.fileName(), QString(), foldersOfTree(entry.filePath())};
            if (!account.children.isEmpty())
                top << account;
        }
    }
    sortFolders(top);
    return top;
}

std::optional<MailFolder> MailStore::folderAt(const QString &path) const
{
    const QStringList names = path.split(QLatin1Char('/'));
    // Each call rescans the store; at each level the first exact name wins and any unmatched
    // segment gives nullopt, e.g. 'Acct/Work/Clients' walks three levels.
    QList<MailFolder> level = topFolders();
    std::optional<MailFolder> found;
    for (const QString &name : names) {
        const auto it = std::find_if(level.cbegin(), level.cend(), [&](const MailFolder &f) { return f.name == name; });
        if (it == level.cend())
            return std::nullopt;
        found = *it;
        level = it->children;
    }
    return found;
}

int MailStore::itemCount(const MailFolder &folder)
{
    // Counts files without reading them, so the result can exceed items(folder).size() when some
    // files are not messages.
    return int(messageFiles(folder).size());
}

QList<MailItem> MailStore::items(const MailFolder &folder)
{
    QList<MailItem> out;
    for (const QString &file : messageFiles(folder)) {
        if (std::optional<MailItem> item = readItem(file))
            out << *item;
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(out.begin(), out.end(),
                     [&](const MailItem &a, const MailItem &b) { return collator.compare(a.subject, b.subject) < 0; });
    return out;
}

QString MailStore::messageFile(const QString &id) const
{
    const QString wanted = bareId(id);
    // A blank id, or just '<>', matches nothing.
    if (wanted.isEmpty())
        return {};
    QList<const MailFolder *> all;
    const QList<MailFolder> top = topFolders();
    collectFolders(top, all);
    for (const MailFolder *folder : all) {
        for (const QString &file : messageFiles(*folder)) {
            // A file-name identifier needs no reading of the file.
            if (QFileInfo(file).fileName().section(QLatin1Char(':'), 0, 0) == id)
                return file;
            // Otherwise the header's id is compared without brackets; the first match in
            // depth-first folder order is returned.
            if (std::optional<MailItem> item = readItem(file); item && bareId(item->id) == wanted)
                return file;
        }
    }
    return {};
}

QString mailFolderLinkValue(const QString &folderPath)
{
    // The trailing pilcrow, U+00B6, is what marks a folder value for parseMailLink.
    return folderPath + QChar(0xB6);
}

QString mailItemLinkValue(const QString &folderPath, const QString &subject, const QString &storeId, const QString &id)
{
    // E.g. folder 'Acct/Inbox', subject 'Hi; there', store '/m' and id '<a@b>' give 'Acct/Inbox/Hi
    // there', a tab, then '/m|<a@b>'.
    return folderPath + QLatin1Char('/') + cleanSubject(subject) + QLatin1Char('\t') + storeId + QLatin1Char('|') + id;
}

std::optional<MailLinkTarget> parseMailLink(const QString &value)
{
    MailLinkTarget target;
    // The first tab marks an item value; the first '|' after it ends the store id, so the id may
    // itself contain '|'.
    const qsizetype tab = value.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        const QString ids = value.mid(tab + 1);
        const qsizetype bar = ids.indexOf(QLatin1Char('|'));
        if (bar < 0)
            return std::nullopt;
        target.isItem = true;
        target.storeId = ids.left(bar);
        target.id = ids.mid(bar + 1);
        // Dropping the last '/' segment, which is the subject, leaves the folder path.
        target.folderPath = value.left(tab).section(QLatin1Char('/'), 0, -2);
        return target;
    }
    if (value.contains(QChar(0xB6))) {
        target.folderPath = value.left(value.size() - 1);
        return target;
    }
    return std::nullopt;
}

} // namespace leafwise
