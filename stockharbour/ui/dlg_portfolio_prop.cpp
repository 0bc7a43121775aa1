/*
 * Edits an existing portfolio or sets up a new one, spread over General, Show Columns and Comments
 * tabs. Controls start from the portfolio at the given index, or from a default portfolio when the
 * index is -1. Column choices are kept in a ColumnChooser and mirrored into two lists by
 * refillColumns, which runs after every column change. OK checks the name, adds or renames the
 * portfolio and copies every field back. Cancel leaves the data untouched.
 */
#include "stockharbour/ui/dlg_portfolio_prop.h"

#include "stockharbour/model/stock_data.h"
#include "stockharbour/ui/dialog_parts.h"
#include "stockharbour/ui/schedule_field.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace stockharbour {

namespace {

// A negative index means a new portfolio; one shared default-constructed portfolio then supplies
// the starting values.
const TPortfolio &templateFor(const TStockData &data, int index)
{
    static const TPortfolio fresh;
    return index >= 0 ? *data.portfolios.portfolio(index) : fresh;
}

// For a new portfolio, the default column set is used instead of any existing one.
std::vector<PortfolioColumn> columnsOf(const TStockData &data, int index)
{
    return index >= 0 ? data.portfolios.portfolio(index)->columns() : TPortfolio::defaultColumns();
}

} // namespace

// m_columns is built in the initializer list, so it needs the template's FixedSymbol before the
// body runs.
TdlgPortfolioProp::TdlgPortfolioProp(TStockData &stockData, int portfolio, QWidget *parent) :
    QDialog(parent), m_data(stockData), m_index(portfolio),
    m_columns(columnsOf(stockData, portfolio), templateFor(stockData, portfolio).FixedSymbol)
{
    const TPortfolio &source = templateFor(stockData, portfolio);
    const bool isNew = portfolio < 0;
    setObjectName(QStringLiteral("dlgPortfolioProp"));
    setWindowTitle(isNew ? QStringLiteral("New Portfolio") : QStringLiteral("Portfolio Properties"));
    auto *layout = new QVBoxLayout(this);
    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pgcPages"));

    auto *general = new QWidget;
    auto *form = new QFormLayout(general);
    // A new portfolio gets a proposed name based on the count plus one. Example: with 3
    // portfolios, 4 is passed in.
    m_name = new QLineEdit(isNew ? PortfolioEditing::proposedName(stockData.portfolios.count() + 1)
                                 : stockData.portfolios.name(portfolio),
                           general);
    m_name->setObjectName(QStringLiteral("edtName"));
    form->addRow(QStringLiteral("&Name:"), m_name);
    m_schedule = new ScheduleField(source.UpdMode, source.UpdValue, source.UpdHour, QStringLiteral("lblSchedule"),
                                   QStringLiteral("btnSchedule"), general);
    auto *scheduleLabel = new QLabel(QStringLiteral("&Update schedule:"), general);
    scheduleLabel->setBuddy(m_schedule->button());
    form->addRow(scheduleLabel, m_schedule);
    m_sortGroups = new QCheckBox(QStringLiteral("&Keep stock groups together (don't sort)"), general);
    m_sortGroups->setObjectName(QStringLiteral("chkSortGroups"));
    m_sortGroups->setChecked(source.SortGroups);
    m_fixedSymbol = new QCheckBox(QStringLiteral("&Fixed stock symbol column"), general);
    m_fixedSymbol->setObjectName(QStringLiteral("chkFixedSymbol"));
    m_fixedSymbol->setChecked(source.FixedSymbol);
    form->addRow(m_sortGroups);
    form->addRow(m_fixedSymbol);
    pages->addTab(general, QStringLiteral("General"));

    auto *columns = new QWidget;
    auto *grid = new QGridLayout(columns);
    m_visible = new QListWidget(columns);
    m_visible->setObjectName(QStringLiteral("lstVisible"));
    m_available = new QListWidget(columns);
    m_available->setObjectName(QStringLiteral("lstAvailable"));
    auto *visibleLabel = new QLabel(QStringLiteral("&Visible columns:"), columns);
    visibleLabel->setBuddy(m_visible);
    auto *availableLabel = new QLabel(QStringLiteral("&Available columns:"), columns);
    availableLabel->setBuddy(m_available);
    // Auto-default is turned off so Enter in the dialog reaches OK rather than one of these column
    // buttons.
    auto button = [columns](const QString &text, const char *name) {
        auto *b = new QPushButton(text, columns);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    m_toVisible = button(QStringLiteral("Move to visible"), "btnToVisible");
    m_toAvailable = button(QStringLiteral("Move to available"), "btnToAvailable");
    m_up = button(QStringLiteral("Move up"), "btnUp");
    m_down = button(QStringLiteral("Move down"), "btnDown");
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(m_toVisible);
    middle->addWidget(m_toAvailable);
    middle->addSpacing(12);
    middle->addWidget(m_up);
    middle->addWidget(m_down);
    middle->addStretch();
    grid->addWidget(visibleLabel, 0, 0);
    grid->addWidget(availableLabel, 0, 2);
    grid->addWidget(m_visible, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(m_available, 1, 2);
    pages->addTab(columns, QStringLiteral("Show Columns"));

    auto *comments = new QWidget;
    auto *commentLayout = new QVBoxLayout(comments);
    m_comment = new QPlainTextEdit(source.Comment, comments);
    m_comment->setObjectName(QStringLiteral("memComment"));
    auto *commentLabel = new QLabel(QStringLiteral("Enter your c&omments for this portfolio here:"), comments);
    commentLabel->setBuddy(m_comment);
    commentLayout->addWidget(commentLabel);
    commentLayout->addWidget(m_comment);
    pages->addTab(comments, QStringLiteral("Comments"));
    layout->addWidget(pages);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setFrameShape(QFrame::StyledPanel);
    m_status->setMinimumHeight(m_status->fontMetrics().height() + 6);
    DialogParts::addOkCancelHelp(this, layout, 10100);
    layout->addWidget(m_status);

    // Toggling the fixed symbol column changes which columns the chooser allows. The lists are
    // rebuilt but both current rows are kept.
    connect(m_fixedSymbol, &QCheckBox::toggled, this, [this](bool on) {
        m_columns.setFixedSymbol(on);
        refillColumns(m_visible->currentRow(), m_available->currentRow());
    });
    connect(m_toVisible, &QPushButton::clicked, this, &TdlgPortfolioProp::toVisible);
    connect(m_toAvailable, &QPushButton::clicked, this, &TdlgPortfolioProp::toAvailable);
    connect(m_available, &QListWidget::itemDoubleClicked, this, &TdlgPortfolioProp::toVisible);
    connect(m_visible, &QListWidget::itemDoubleClicked, this, &TdlgPortfolioProp::toAvailable);
    // moveUp and moveDown return the row the column ends up in, which stays selected. The
    // available list loses its selection (-1).
    connect(m_up, &QPushButton::clicked, this,
            [this] { refillColumns(m_columns.moveUp(m_visible->currentRow()), -1); });
    connect(m_down, &QPushButton::clicked, this,
            [this] { refillColumns(m_columns.moveDown(m_visible->currentRow()), -1); });
    connect(m_visible, &QListWidget::currentRowChanged, this, &TdlgPortfolioProp::updateButtons);
    connect(m_available, &QListWidget::currentRowChanged, this, &TdlgPortfolioProp::updateButtons);
    connect(m_visible, &QListWidget::itemClicked, this, [this] { showHint(m_visible); });
    connect(m_available, &QListWidget::itemClicked, this, [this] { showHint(m_available); });
    // Fills both lists once and selects the first row of each, if any.
    refillColumns(0, 0);
    m_name->setFocus();
    m_name->selectAll();
    resize(520, 420);
}

TPortfolio *TdlgPortfolioProp::portfolio() const
{
    // Returns null for a new portfolio (-1) or an index past the end of the list.
    return m_index >= 0 && m_index < m_data.portfolios.count() ? m_data.portfolios.portfolio(m_index) : nullptr;
}

void TdlgPortfolioProp::refillColumns(int selectVisible, int selectAvailable)
{
    // Each item carries its column id in UserRole; showHint reads it back.
    m_visible->clear();
    for (TStockColumn id : m_columns.visible()) {
        auto *item = new QListWidgetItem(columnCaption(id), m_visible);
        item->setData(Qt::UserRole, int(id));
    }
    m_available->clear();
    for (TStockColumn id : m_columns.available()) {
        auto *item = new QListWidgetItem(columnCaption(id), m_available);
        item->setData(Qt::UserRole, int(id));
    }
    // Clamping keeps a stale row inside the list. Example: asking for row 5 in a 3-item list
    // selects row 2; an empty list or a negative request gives -1, no selection.
    m_visible->setCurrentRow(qMin(selectVisible, m_visible->count() - 1));
    m_available->setCurrentRow(qMin(selectAvailable, m_available->count() - 1));
    // Buttons are recomputed after the rows are set, because clear and refill change the current
    // rows.
    updateButtons();
}

void TdlgPortfolioProp::updateButtons()
{
    const int row = m_visible->currentRow();
    m_toVisible->setEnabled(m_available->currentRow() >= 0);
    m_toAvailable->setEnabled(m_columns.canMoveToAvailable(row));
    m_up->setEnabled(m_columns.canMoveUp(row));
    m_down->setEnabled(m_columns.canMoveDown(row));
}

void TdlgPortfolioProp::showHint(QListWidget *list)
{
    // The hint follows the clicked item; a click with no current item leaves the old text.
    if (QListWidgetItem *item = list->currentItem())
        m_status->setText(columnHint(item->data(Qt::UserRole).toInt()));
}

void TdlgPortfolioProp::toVisible()
{
    // The available column is inserted at the visible current row. A negative result means nothing
    // moved, so the lists stay as they are.
    const int at = m_columns.moveToVisible(m_available->currentRow(), m_visible->currentRow());
    // Keeping the available row number selects the next column, which slides into the moved one's
    // place.
    if (at >= 0)
        refillColumns(at, m_available->currentRow());
}

void TdlgPortfolioProp::toAvailable()
{
    const int row = m_visible->currentRow();
    const int at = m_columns.moveToAvailable(row);
    // Refills after a successful move, and also when the row cannot move. In that case the
    // negative result clears the available selection.
    if (at >= 0 || !m_columns.canMoveToAvailable(row))
        refillColumns(row, at);
}

void TdlgPortfolioProp::accept()
{
    // Leading and trailing spaces are dropped; an empty name just returns focus to the field and
    // keeps the dialog open.
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        m_name->setFocus();
        return;
    }
    // The portfolio's present name goes to the duplicate check along with the new name; a new
    // portfolio passes an empty string.
    const QString present = m_index >= 0 ? m_data.portfolios.name(m_index) : QString();
    if (PortfolioEditing::isDuplicateName(m_data.portfolios, name, present)) {
        QMessageBox::warning(this, PortfolioEditing::kDuplicateNameCaption,
                             PortfolioEditing::duplicateNameMessage(name));
        m_name->setFocus();
        m_name->selectAll();
        return;
    }
    TPortfolio *target = nullptr;
    if (m_index < 0) {
        // If adding fails, the dialog simply stays open with no message.
        target = m_data.addPortfolio(name);
        if (!target)
            return;
    } else {
        target = m_data.portfolios.portfolio(m_index);
        if (name != present)
            m_data.portfolios.rename(m_index, name);
    }
    // Adding or renaming can change the portfolio's place in the list, so the index is looked up
    // again from the pointer.
    m_index = m_data.portfolios.indexOf(target);
    target->Comment = m_comment->toPlainText();
    target->SortGroups = m_sortGroups->isChecked();
    target->FixedSymbol = m_fixedSymbol->isChecked();
    target->UpdMode = static_cast<TUpdateMode>(m_schedule->mode());
    target->UpdValue = m_schedule->value();
    target->UpdHour = m_schedule->hour();
    // Columns are rebuilt only when the chooser reports a change. The rebuild starts from the
    // portfolio's existing columns and the new visible order.
    if (m_columns.changed())
        target->setColumns(PortfolioEditing::rebuildColumns(target->columns(), m_columns.visible()));
    QDialog::accept();
}

} // namespace stockharbour
