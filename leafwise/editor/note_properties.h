#pragma once

#include "leafwise/store/note_record.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

namespace leafwise {

// The text of the note properties box: title, creation and change dates,
// due date, index value, sort status, notes nested below, links and the
// length of the stored text.
QString notePropertiesText(const QString &title, const NoteRecord &record, bool sorted, qsizetype nestedNotes,
                           qsizetype links, qsizetype textLength, const QLocale &locale = QLocale::system());

// What a date box accepts: "today" (any case) or a date as stored dates
// are read; nullopt for anything else.
std::optional<QDate> parseDateBox(const QString &text, const QDate &today = QDate::currentDate());

// The due date as stored: the date box's text as long date without
// weekday; empty stays empty, nullopt when the text is no date.
std::optional<QString> dueDateToStore(const QString &boxText, const QLocale &locale = QLocale::system());

} // namespace leafwise
