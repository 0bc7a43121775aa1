#pragma once

#include "quillmere/model/handheld_date.h"

#include <QtGlobal>

namespace quillmere {

// The fixed 16-byte block at the start of every item record, big-endian.
struct ItemAttributes {
    static constexpr int Size = 16;

    quint16 flags = 0;
    quint16 siblingPosition = 0;
    quint16 childCount = 0;
    quint16 startDate = HandheldDate::None;
    quint16 dueDate = HandheldDate::None;
    quint16 endRepeatDate = HandheldDate::None;
    quint8 repeatInterval = 0;
    quint8 repeatDay = 0;
    quint8 completion = 0;
    quint8 level = 0;

    // Reads Size bytes.
    static ItemAttributes fromBytes(const char *data);
    // Writes Size bytes.
    void toBytes(char *out) const;

    // A block is taken over only when its start date has a year field and a
    // month; 0xFFFF passes.
    bool passesStartDateTest() const;

    bool operator==(const ItemAttributes &) const = default;
};

// Item flag bits.
namespace ItemFlag {
constexpr quint16 PriorityMask = 0x0007;
constexpr quint16 Expanded = 0x0020;
constexpr quint16 HasNote = 0x0040;
constexpr quint16 Action = 0x0080;
constexpr quint16 RepeatMask = 0x0700;
constexpr int RepeatShift = 8;
} // namespace ItemFlag

} // namespace quillmere
