/*
 * Builds the search dialog and the DateBox it uses for dates. Each of the three date filters is a
 * Filter made of a type combo, start and end DateBoxes and an end label; choosing a type reshapes
 * the filter through typeChosen, and a "next n days" type rewrites itself into Between with
 * concrete dates. find() first normalises every date box, then requires SearchCriteria::anyActive,
 * and only then does the Find button accept. criteria() reads the widgets as they stand. DateBox
 * checks its text through normalise, on leaving focus or when asked, using the helpers of
 * date_text.h.
 */
#include "leafwise/search/frm_find.h"

#include "leafwise/store/date_text.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace leafwise {

DateBox::DateBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMinimumContentsLength(18);
}

void DateBox::showPopup()
{
    // The box has no items to list, so the drop-down is a calendar popup instead; WA_DeleteOnClose
    // frees it once closed.
    auto *calendar = new QCalendarWidget(this);
    calendar->setObjectName(QStringLiteral("calDate"));
    calendar->setWindowFlags(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    // Text that does not parse leaves the calendar on its own default date.
    if (const auto date = parseStoredDate(currentText()))
        calendar->setSelectedDate(*date);
    // A click writes the long date, then closes the popup, which also deletes it.
    connect(calendar, &QCalendarWidget::clicked, this, [this, calendar](const QDate &date) {
        setEditText(longDateText(date));
        calendar->close();
    });
    // Opens just below the box, in screen coordinates.
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
}

bool DateBox::normalise()
{
    // nullopt means the text is not a date; rewriting only when it differs avoids a needless edit
    // change.
    const std::optional<QString> text = normalisedDateEntry(currentText());
    if (text) {
        if (*text != currentText())
            setEditText(*text);
        return true;
    }
    // While the message box is up, focus leaves the box and a deferred check runs; the flag makes
    // that nested call fail silently instead of stacking a second message.
    if (m_checking)
        return false;
    m_checking = true;
    QMessageBox::information(this, window()->windowTitle(), QStringLiteral("Invalid Date."));
    m_checking = false;
    // Focus goes back with all text selected, so the entry can be retyped at once.
    setFocus();
    lineEdit()->selectAll();
    return false;
}

void DateBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // Losing focus to a popup, such as the calendar, is not a leaving of the box.
    if (event->reason() == Qt::PopupFocusReason || m_checking)
        return;
    // After the focus has settled, so the message box does not fight it.
    QTimer::singleShot(0, this, [this] {
        // If focus has come back to the box in the meantime, it is not checked yet.
        if (!hasFocus())
            normalise();
    });
}

frmFind::frmFind(const QStringList &indexValues, const QString &caption, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);

    auto *textLabel = new QLabel(QStringLiteral("Look For ... In Notes and Note &Titles"), this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("txtSearchString"));
    textLabel->setBuddy(m_text);
    layout->addWidget(textLabel);
    layout->addWidget(m_text);

    auto *indexLabel = new QLabel(QStringLiteral("Look For ... In &Index Field of Notes"), this);
    m_index = new QComboBox(this);
    m_index->setObjectName(QStringLiteral("txtStatus"));
    m_index->setEditable(true);
    m_index->setInsertPolicy(QComboBox::NoInsert);
    m_index->addItems(indexValues);
    // No item is chosen and the text is empty, so the index criterion starts unset.
    m_index->setCurrentIndex(-1);
    m_index->setEditText(QString());
    indexLabel->setBuddy(m_index);
    layout->addWidget(indexLabel);
    layout->addWidget(m_index);

    auto *dates = new QGroupBox(QStringLiteral("Dates"), this);
    auto *grid = new QGridLayout(dates);
    // Rows 0, 2 and 4, because each filter takes a label row and a widget row.
    m_due = addFilter(grid, 0, QStringLiteral("D&ue Date"), QStringLiteral("DD"), true);
    m_modified = addFilter(grid, 2, QStringLiteral("Last &Modified Date"), QStringLiteral("MD"), false);
    m_created = addFilter(grid, 4, QStringLiteral("&Created Date"), QStringLiteral("CD"), false);
    layout->addWidget(dates);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *findButton = buttons->addButton(QStringLiteral("&Find"), QDialogButtonBox::AcceptRole);
    findButton->setObjectName(QStringLiteral("cmdFind"));
    findButton->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(buttons);
    // The button box's accepted signal is not connected, so the dialog closes only when find()
    // passes.
    connect(findButton, &QPushButton::clicked, this, [this] {
        if (find())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmFind::Filter frmFind::addFilter(QGridLayout *grid, int row, const QString &title, const QString &suffix, bool due)
{
    Filter f;
    auto *label = new QLabel(title, this);
    f.type = new QComboBox(this);
    // The suffix tells the three filters apart by object name, e.g. "cboStartDateDD".
    f.type->setObjectName(QStringLiteral("cboDateType") + suffix);
    f.type->addItems(due ? DateFilter::dueTypeTexts() : DateFilter::typeTexts());
    // Set before the connection below, so typeChosen does not run for the initial "On".
    f.type->setCurrentText(QStringLiteral("On"));
    label->setBuddy(f.type);
    f.start = new DateBox(this);
    f.start->setObjectName(QStringLiteral("cboStartDate") + suffix);
    f.end = new DateBox(this);
    f.end->setObjectName(QStringLiteral("cboEndDate") + suffix);
    auto *startLabel = new QLabel(QStringLiteral("Relative Date:"), this);
    f.endLabel = new QLabel(QStringLiteral("Inclusive End Date:"), this);
    grid->addWidget(label, row, 0);
    grid->addWidget(f.type, row + 1, 0);
    grid->addWidget(startLabel, row, 1);
    grid->addWidget(f.start, row + 1, 1);
    grid->addWidget(f.endLabel, row, 2);
    grid->addWidget(f.end, row + 1, 2);
    // The end box shows only for "Between".
    f.end->hide();
    f.endLabel->hide();
    // The end column keeps its room, so the form does not jump.
    grid->setColumnMinimumWidth(2, f.end->sizeHint().width());
    QComboBox *type = f.type;
    // The Filter returned here is copied into a member afterwards, so the handler finds its owner
    // by comparing combos instead of capturing the local copy.
    connect(type, &QComboBox::currentTextChanged, this, [this, type] {
        for (Filter *each : {&m_due, &m_modified, &m_created}) {
            if (each->type == type)
                typeChosen(*each);
        }
    });
    return f;
}

void frmFind::typeChosen(Filter &f)
{
    // With today T and a type giving 7, start becomes T and end T+7; switching to "Between" fires
    // this handler again, which then shows the end box.
    if (const int days = DateFilter::nextDays(f.type->currentText())) {
        const QDate today = QDate::currentDate();
        f.start->setEditText(longDateText(today));
        f.end->setEditText(longDateText(today.addDays(days)));
        f.type->setCurrentText(QStringLiteral("Between"));
        return;
    }
    const bool between = f.type->currentText() == QLatin1String("Between");
    f.end->setVisible(between);
    f.endLabel->setVisible(between);
    // Leaving "Between" empties the hidden end box, so it plays no part in the criteria.
    if (!between)
        f.end->setEditText(QString());
}

DateFilter frmFind::filterOf(const Filter &f)
{
    DateFilter d;
    d.type = f.type->currentText();
    // Dates are trimmed; the type is passed exactly as shown.
    d.start = f.start->currentText().trimmed();
    d.end = f.end->currentText().trimmed();
    return d;
}

SearchCriteria frmFind::criteria() const
{
    SearchCriteria c;
    c.text = m_text->text();
    c.indexValue = m_index->currentText();
    c.due = filterOf(m_due);
    c.modified = filterOf(m_modified);
    c.created = filterOf(m_created);
    return c;
}

void frmFind::clear()
{
    m_text->clear();
    m_index->setEditText(QString());
    for (Filter *f : {&m_due, &m_modified, &m_created}) {
        // Switching to "On" hides the end box through typeChosen; when the type is already "On"
        // nothing fires, so the end box is also emptied below.
        f->type->setCurrentText(QStringLiteral("On"));
        f->start->setEditText(QString());
        f->end->setEditText(QString());
    }
}

void frmFind::setIndexValue(const QString &value)
{
    m_index->setEditText(value);
}

void frmFind::setDueWithin(int days, const QDate &today)
{
    // "Between" is set first so typeChosen shows the end box before the dates go in; today comes
    // from the caller rather than the clock.
    m_due.type->setCurrentText(QStringLiteral("Between"));
    m_due.start->setEditText(longDateText(today));
    m_due.end->setEditText(longDateText(today.addDays(days)));
}

bool frmFind::find()
{
    // Boxes are checked in form order; the first invalid one shows its message, keeps the focus
    // and stops the search.
    for (Filter *f : {&m_due, &m_modified, &m_created}) {
        for (DateBox *box : {f->start, f->end}) {
            if (!box->normalise())
                return false;
        }
    }
    if (!criteria().anyActive()) {
        QMessageBox::information(this, windowTitle(),
                                 QStringLiteral("You must supply at least one Search Criteria value."));
        m_text->setFocus();
        return false;
    }
    return true;
}

} // namespace leafwise
