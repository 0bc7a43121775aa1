#pragma once

#include <QString>

namespace leafwise {

// What the last cut or copy left for pasting: the branch file, the section
// it was taken from and whether the next paste must give new keys. Kept in
// a small file in the user's runtime folder as well, so a branch cut or
// copied in one running copy can be pasted in another.
class BranchClipboard {
public:
    // `statePath` empty: the shared file in the runtime folder (else the
    // user's own data folder).
    explicit BranchClipboard(const QString &statePath = QString());

    struct State {
        QString branchPath;
        QString sectionKey;
        bool newKeys = false;
    };

    // The state as the last cut or copy of any copy of the program left it.
    State current() const;
    void remember(const State &state);
    void setNewKeys(bool newKeys);
    QString statePath() const { return m_statePath; }

private:
    QString m_statePath;
    State m_own;
};

} // namespace leafwise
