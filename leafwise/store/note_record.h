#pragma once

#include <QString>

#include <array>

namespace leafwise {

// The one stored record layout: eleven variable-length texts, always stored
// and fetched together. Which fields a record kind uses is told by its kind.
struct NoteRecord {
    QString kindTag;
    QString title;
    QString body;
    QString links;
    QString indexValue;
    QString createdOn;
    QString modifiedOn;
    QString dueDate;
    QString reserved1;
    QString reserved2;
    QString reserved3;

    static constexpr int kFieldCount = 11;

    // Fields in stored order, for code that treats them alike.
    std::array<QString *, kFieldCount> fields()
    {
        return {&kindTag,    &title,   &body,      &links,     &indexValue, &createdOn,
                &modifiedOn, &dueDate, &reserved1, &reserved2, &reserved3};
    }
    std::array<const QString *, kFieldCount> fields() const
    {
        return {&kindTag,    &title,   &body,      &links,     &indexValue, &createdOn,
                &modifiedOn, &dueDate, &reserved1, &reserved2, &reserved3};
    }
    // The field names as the record layout calls them ("KindTag", "Title", ...).
    static const std::array<const char *, kFieldCount> &fieldNames();

    void clear() { *this = NoteRecord(); }
    bool operator==(const NoteRecord &) const = default;
};

} // namespace leafwise
