#pragma once

#include <QString>

namespace leafwise {

// Opens mail folders and messages of the local store for review with the
// desktop's handler: a message as its file (the mail program that handles
// message files), a folder as its maildir.
namespace MailReview {
// `storeRoot` is the store an item link names; false when the message is
// not there or nothing could open it.
bool openItem(const QString &storeRoot, const QString &id);
// A folder by its "/"-separated path in the store at `storeRoot`.
bool openFolder(const QString &storeRoot, const QString &folderPath);
// A link value of either kind; a folder link, or an item link naming no
// store, is looked up in the store at `defaultRoot`.
bool openLink(const QString &value, const QString &defaultRoot);
} // namespace MailReview

} // namespace leafwise
