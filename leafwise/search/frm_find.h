#pragma once

#include "leafwise/search/search_criteria.h"

#include <QComboBox>
#include <QDialog>

class QGridLayout;
class QLabel;
class QLineEdit;

namespace leafwise {

// A date box of the search form: typed text becomes a long date without
// weekday when the box is left ("today" is today), anything else is refused
// with "Invalid Date."; dropping it down opens a calendar.
class DateBox : public QComboBox {
    Q_OBJECT

public:
    explicit DateBox(QWidget *parent = nullptr);
    void showPopup() override;
    // Checks and rewrites the text; false (with the message shown) when it
    // is not a date.
    bool normalise();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_checking = false;
};

// The search form: a text, an index value and three date filters. "Find"
// accepts when at least one criterion is given; the form keeps what was
// entered until it is emptied.
class frmFind : public QDialog {
    Q_OBJECT

public:
    frmFind(const QStringList &indexValues, const QString &caption, QWidget *parent = nullptr);

    SearchCriteria criteria() const;
    void clear();
    void setIndexValue(const QString &value);
    // The due date filter for the next n days: today to today + n, "Between".
    void setDueWithin(int days, const QDate &today = QDate::currentDate());
    // Checks the criteria as the Find button does; false with the message shown.
    bool find();

    QLineEdit *searchText() const { return m_text; }
    QComboBox *indexBox() const { return m_index; }
    struct Filter {
        QComboBox *type = nullptr;
        DateBox *start = nullptr;
        DateBox *end = nullptr;
        QLabel *endLabel = nullptr;
    };
    const Filter &dueFilter() const { return m_due; }
    const Filter &modifiedFilter() const { return m_modified; }
    const Filter &createdFilter() const { return m_created; }

private:
    Filter addFilter(QGridLayout *grid, int row, const QString &title, const QString &suffix, bool due);
    static DateFilter filterOf(const Filter &f);
    void typeChosen(Filter &f);

    QLineEdit *m_text = nullptr;
    QComboBox *m_index = nullptr;
    Filter m_due;
    Filter m_modified;
    Filter m_created;
};

} // namespace leafwise
