#pragma once

#include <QtGlobal>

namespace clipsheaf {

// Limits of one category.
struct TCategoryRec {
    qint32 Limit = 0; // 0: no limit; otherwise the most items kept
    qint32 Locked = 0; // 1: refuse new items when exactly Limit are held

    bool isLocked() const { return Locked == 1; }
    friend bool operator==(const TCategoryRec &, const TCategoryRec &) = default;
};

} // namespace clipsheaf
