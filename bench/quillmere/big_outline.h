#pragma once

#include "quillmere/model/outline.h"

#include <QByteArray>

namespace quillmere::bench {

// Near the format's record limit.
constexpr int BigOutlineItems = 65000;

// What varies between the benchmarks' outlines.
struct BigOutlineOptions {
    QByteArray titleTail = " with a title of ordinary length"; // after "Item number N"
    bool topsExpanded = true;
    bool notes = true; // a two-line note on every third item
    bool dates = false; // a start and a due date on every fifth leaf
};

// An outline of BigOutlineItems items three levels deep, as a project: each
// top item holds 12 items and each of those 4 leaves, the leaves actions
// with completions spread from 0 to 100, everything rolled up.
Outline bigOutline(const BigOutlineOptions &options = {});

} // namespace quillmere::bench
