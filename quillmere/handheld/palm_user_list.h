#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace platform {
class HandheldInstallApi;
}

namespace quillmere {

// The handheld users as the user list dialog shows them: non-empty names in
// library order, each remembering its library index, so that a name after
// an empty one still stands for its own user.
struct PalmUserEntry {
    QString name;
    int libraryIndex = 0;
};

class PalmUserList {
public:
    // Asks the library for every user; `onFailure` runs for each call that
    // fails, and the reading goes on.
    static PalmUserList read(platform::HandheldInstallApi &api, const std::function<void()> &onFailure = {});

    const QList<PalmUserEntry> &entries() const { return m_entries; }
    // The list position of the user with this library index, or -1.
    int positionOf(int libraryIndex) const;

private:
    QList<PalmUserEntry> m_entries;
};

} // namespace quillmere
