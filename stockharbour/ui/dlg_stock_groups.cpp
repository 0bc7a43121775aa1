/*
 * Edits the stock group names on a working copy (GroupEditList) built from the real list, so the
 * real list is untouched until OK. Every button changes m_edit, then refill rebuilds the list
 * widget from it and selects a row. updateButtons derives which buttons apply from the current
 * row. OK applies the copy to the real list through apply, which also returns the ID of the
 * selected group for selectedGroupId.
 */
#include "stockharbour/ui/dlg_stock_groups.h"

#include "stockharbour/model/stock_group.h"
#include "stockharbour/ui/dialog_parts.h"
#include "stockharbour/ui/dlg_text_input.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace stockharbour {

TdlgStockGroups::TdlgStockGroups(TStockGroupList &groups, int selectId, QWidget *parent) :
    QDialog(parent), m_groups(groups), m_edit(groups)
{
    setObjectName(QStringLiteral("dlgStockGroups"));
    setWindowTitle(QStringLiteral("Stock Groups"));
    auto *layout = new QHBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstGroups"));
    layout->addWidget(m_list, 1);
    auto *side = new QVBoxLayout;
    auto button = [this, side](const QString &text, const char *name) {
        return DialogParts::addSideButton(this, side, text, name);
    };
    QPushButton *add = button(QStringLiteral("&New"), "btnNew");
    m_rename = button(QStringLiteral("&Rename"), "btnRename");
    m_delete = button(QStringLiteral("D&elete"), "btnDelete");
    m_up = button(QStringLiteral("&Up"), "btnUp");
    m_down = button(QStringLiteral("D&own"), "btnDown");
    side->addStretch();
    DialogParts::addOkCancelHelp(this, side, 10030, Qt::Vertical);
    layout->addLayout(side);
    connect(add, &QPushButton::clicked, this, &TdlgStockGroups::newGroup);
    connect(m_rename, &QPushButton::clicked, this, &TdlgStockGroups::renameGroup);
    connect(m_delete, &QPushButton::clicked, this, &TdlgStockGroups::deleteGroup);
    connect(m_up, &QPushButton::clicked, this, [this] { moveBy(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveBy(1); });
    connect(m_list, &QListWidget::currentRowChanged, this, &TdlgStockGroups::updateButtons);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TdlgStockGroups::renameGroup);
    // If selectId matches no group, including -1, row 0 is selected.
    int select = 0;
    for (int i = 0; i < m_edit.count(); ++i)
        if (m_edit.entries()[static_cast<size_t>(i)].id == selectId)
            select = i;
    // With no groups, row -1 leaves nothing selected.
    refill(m_edit.count() > 0 ? select : -1);
    resize(360, 280);
}

void TdlgStockGroups::refill(int select)
{
    m_list->clear();
    for (const auto &entry : m_edit.entries())
        m_list->addItem(entry.name);
    // After clear, selecting -1 may not change the row and so emits no signal; the explicit call
    // keeps the buttons right in that case.
    m_list->setCurrentRow(select);
    updateButtons();
}

void TdlgStockGroups::updateButtons()
{
    const int row = m_list->currentRow();
    const bool any = m_list->count() > 0;
    m_rename->setEnabled(any);
    m_delete->setEnabled(any);
    m_up->setEnabled(any && row > 0);
    // Down needs a row below the current one. For example, with 3 groups it is off at row 2 and
    // when no row is selected.
    m_down->setEnabled(any && row >= 0 && row < m_list->count() - 1);
}

void TdlgStockGroups::newGroup()
{
    // The suggestion counts existing groups; with 2 groups it offers "Group #3". It can still
    // match an existing name, which append then refuses.
    QString name = QStringLiteral("Group #") + QString::number(m_edit.count() + 1);
    if (!TdlgTextInput::ask(this, QStringLiteral("Create new stocks group"), QStringLiteral("Enter new group's name:"),
                            name))
        return;
    // append refuses a duplicate name and leaves the working list as it was.
    if (!m_edit.append(name)) {
        QMessageBox::critical(this, QStringLiteral("Error!"), QStringLiteral("Such group already exists."));
        return;
    }
    // The new group goes at the end and becomes the selection.
    refill(m_edit.count() - 1);
}

void TdlgStockGroups::renameGroup()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    QString name = m_edit.entries()[static_cast<size_t>(row)].name;
    if (!TdlgTextInput::ask(this, QStringLiteral("Rename group"), QStringLiteral("Enter new name for this group:"),
                            name))
        return;
    // rename refuses a name that another group already has, and nothing changes in that case.
    if (!m_edit.rename(row, name)) {
        QMessageBox::critical(this, QStringLiteral("Error!"), QStringLiteral("Such group already exists."));
        return;
    }
    refill(row);
}

void TdlgStockGroups::deleteGroup()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    // remove returns the row to select next, and refill uses it as is.
    refill(m_edit.remove(row));
}

void TdlgStockGroups::moveBy(int delta)
{
    const int row = m_list->currentRow();
    const int other = row + delta;
    // Moves past either end are ignored; for example, Up on row 0 gives other = -1.
    if (row < 0 || other < 0 || other >= m_edit.count())
        return;
    m_edit.swap(row, other);
    // Refilling at other keeps the moved group selected at its new place.
    refill(other);
}

void TdlgStockGroups::accept()
{
    // The current row is passed unchanged, so it is -1 when nothing is selected.
    m_selectedId = m_edit.apply(m_groups, m_list->currentRow());
    QDialog::accept();
}

} // namespace stockharbour
