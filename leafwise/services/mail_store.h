#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace leafwise {

class LeafwiseSettings;

// One folder of the mail store: a name, the folder of its messages (empty
// when it only holds folders) and its sub-folders in name order.
struct MailFolder {
    QString name;
    QString messagesPath; // the maildir with cur/ and new/, or empty
    QList<MailFolder> children;
};

// One stored message as the browser lists it.
struct MailItem {
    QString subject;
    QString id; // the Message-ID, or the maildir file name when it has none
    QString file;
};

// The user's local mail store in Maildir form. Its top-level folders are
// the store itself when the root is a maildir (its own messages then form
// "Inbox"), else each account folder below the root. Folders below are
// nested maildirs or Maildir++ ".Name.Sub" folders. Nothing is ever written.
class MailStore {
public:
    static inline const QString kRootSetting = QStringLiteral("MaildirRoot");
    static inline const QString kInbox = QStringLiteral("Inbox");

    explicit MailStore(const QString &root);
    // The root from the "MaildirRoot" setting, else ~/Maildir, else
    // ~/.local/share/mail (the first that exists; ~/Maildir when neither).
    static QString configuredRoot(const LeafwiseSettings &settings);

    QString root() const { return m_root; }
    // A readable store: the root is a folder we can list.
    bool isAvailable() const;
    // The identifier of the store as links keep it: the root's path.
    QString storeId() const { return m_root; }

    QList<MailFolder> topFolders() const;
    // The folder at a "/"-separated path of names from a top-level folder.
    std::optional<MailFolder> folderAt(const QString &path) const;

    static int itemCount(const MailFolder &folder);
    // The folder's messages sorted by subject (letter case ignored);
    // files that are not messages are left out.
    static QList<MailItem> items(const MailFolder &folder);
    // The file of the message with `id` (a Message-ID, with or without its
    // angle brackets) anywhere in the store; empty when there is none.
    QString messageFile(const QString &id) const;

private:
    QString m_root;
};

// Link values as the browser builds them: a folder is its path followed by
// the pilcrow; an item is folder path, "/", subject, tab, store id, "|",
// item id; several items are joined by ";". Tabs and ";" inside a subject
// become blanks so they cannot split a value.
QString mailFolderLinkValue(const QString &folderPath);
QString mailItemLinkValue(const QString &folderPath, const QString &subject, const QString &storeId, const QString &id);

// A link value taken apart again: the folder path of a folder link, or
// store id and item id of an item link.
struct MailLinkTarget {
    bool isItem = false;
    QString folderPath;
    QString storeId;
    QString id;
};
std::optional<MailLinkTarget> parseMailLink(const QString &value);

} // namespace leafwise
