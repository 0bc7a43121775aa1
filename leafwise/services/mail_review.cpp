/*
 * Turns a stored mail link or location into something the desktop can open: an item by finding its
 * message file through MailStore, a folder by its maildir path, and a link value by parsing it
 * with parseMailLink and passing the parts to one of the other two.
 */
#include "leafwise/services/mail_review.h"

#include "leafwise/services/mail_store.h"

#include "platform/core/shell.h"

namespace leafwise {

bool MailReview::openItem(const QString &storeRoot, const QString &id)
{
    const QString file = MailStore(storeRoot).messageFile(id);
    // Short-circuits, so an empty path, meaning no message matched, is never handed to the shell.
    return !file.isEmpty() && platform::Shell::open(file);
}

bool MailReview::openFolder(const QString &storeRoot, const QString &folderPath)
{
    const std::optional<MailFolder> folder = MailStore(storeRoot).folderAt(folderPath);
    if (!folder || folder->messagesPath.isEmpty())
        return false;
    return platform::Shell::open(folder->messagesPath);
}

bool MailReview::openLink(const QString &value, const QString &defaultRoot)
{
    const std::optional<MailLinkTarget> target = parseMailLink(value);
    if (!target)
        return false;
    if (!target->isItem)
        return openFolder(defaultRoot, target->folderPath);
    // An item link without its store looks in the user's store.
    return openItem(target->storeId.isEmpty() ? defaultRoot : target->storeId, target->id);
}

} // namespace leafwise
