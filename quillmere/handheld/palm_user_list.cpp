/*
 * Reads the user names from the install library into entries that keep their library index.
 * positionOf maps such an index back to a list row by a linear search.
 */
#include "quillmere/handheld/palm_user_list.h"

#include "platform/handheld_install/install_client.h"

namespace quillmere {

PalmUserList PalmUserList::read(platform::HandheldInstallApi &api, const std::function<void()> &onFailure)
{
    PalmUserList list;
    const int count = api.userCount();
    for (int i = 0; i < count; ++i) {
        QByteArray name;
        // A failed call is reported through onFailure and skipped, while a successful call with an
        // empty name is skipped silently.
        if (api.getUser(i, &name) <= 0) {
            if (onFailure)
                onFailure();
            continue;
        }
        if (!name.isEmpty())
            list.m_entries.append({QString::fromLocal8Bit(name), i});
    }
    return list;
}

int PalmUserList::positionOf(int libraryIndex) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].libraryIndex == libraryIndex)
            return int(i);
    }
    return -1;
}

} // namespace quillmere
