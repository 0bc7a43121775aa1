/*
 * Names the eleven record fields for code that handles them alike. The names are in the same order
 * as the pointers that NoteRecord::fields() returns, so index i in both refers to the same field.
 */
#include "leafwise/store/note_record.h"

namespace leafwise {

const std::array<const char *, NoteRecord::kFieldCount> &NoteRecord::fieldNames()
{
    static const std::array<const char *, kFieldCount> names = {"KindTag",    "Title",     "Body",       "Links",
                                                                "IndexValue", "CreatedOn", "ModifiedOn", "DueDate",
                                                                "Reserved1",  "Reserved2", "Reserved3"};
    return names;
}

} // namespace leafwise
