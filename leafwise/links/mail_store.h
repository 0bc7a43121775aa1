#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace leafwise {

// The user's local mail store in Maildir form, standing in for the mail
// program whose folders and items links point at. The store is a Maildir
// root: its own messages are the folder "Inbox"; its folders are nested
// Maildirs (a subfolder holding cur/new/tmp) or Maildir++ folders (".A.B"
// in the root is folder B inside A). An item is found by its Message-ID.
class MailStore {
public:
    // The user's store: $MAILDIR when set, else ~/Maildir.
    static QString defaultRoot();

    explicit MailStore(QString root = defaultRoot());
    QString root() const { return m_root; }

    // The top-level folder names, then the names of the folders inside a
    // "/"-separated folder path.
    QStringList folders(const QString &path = QString()) const;
    // The directory of a "/"-separated folder path, walking the names from
    // the top-level folders down; nullopt when a name is not found.
    std::optional<QString> folderDirectory(const QString &path) const;
    // The message file whose Message-ID header is `messageId` (with or
    // without angle brackets); nullopt when the store has none.
    std::optional<QString> findMessage(const QString &messageId) const;

    // A mail item link value: folder path, "/", subject, tab, store id (the
    // root), "|", Message-ID.
    static QString itemLinkValue(const QString &folderPath, const QString &subject, const QString &storeId,
                                 const QString &messageId);
    // A mail folder link value: the folder path and the pilcrow.
    static QString folderLinkValue(const QString &folderPath);

private:
    QString m_root;
};

} // namespace leafwise
