#pragma once

#include "stockharbour/model/date_time.h"

#include <QLineEdit>

namespace stockharbour {

// A date field with four-digit years and a calendar drop-down. It may be
// empty (value 0). A date set from the model keeps its time of day while
// the text is left unchanged; a text that is no date reads as NaN.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);
    // 0 or below leaves the field empty.
    void setValue(TDateTime value);
    TDateTime value() const;
    bool isEmpty() const { return text().trimmed().isEmpty(); }
    // The short date format with the year widened to four digits.
    static QString displayFormat();

signals:
    void valueChanged();

private:
    void showCalendar();

    TDateTime m_value = 0;
    QString m_shownText;
};

// The operation dialogs' date check on OK: a failure shows its message
// ("Invalid Date" caption unless given), puts the focus into the field and
// answers false. `allowFuture` lets dates after today pass.
bool passesDateCheck(DateEdit *field, QWidget *dialog, const QString &caption = {}, bool allowFuture = false);

} // namespace stockharbour
