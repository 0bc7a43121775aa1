/*
 * A dialog of kRows fixed rows, each with a tick box, the text to paste, an action combo, an
 * extra-text field and a repeat count from 1 to 500. Editing a row's text, extra text, count or
 * action ticks it. Picking "Specify extra text" enables and focuses the extra field, and any other
 * action clears and disables it. itemsToAdd turns the ticked rows into text items with paste
 * method PasteCtrlV.
 */
#include "clipsheaf/ui/frm_quick_add.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace clipsheaf {

TfrmQuickAdd::TfrmQuickAdd(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmQuickAdd"));
    setWindowTitle(QStringLiteral("Quick Add"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    const QStringList headings {QStringLiteral("Add?"), QStringLiteral("Text (to be pasted)"),
                                QStringLiteral("Action to perform after paste"), QString(),
                                QStringLiteral("How many times?")};
    for (int c = 0; c < headings.size(); ++c)
        grid->addWidget(new QLabel(headings[c]), 0, c);
    // The order of these entries must match actionAtListIndex and actionListIndex, which map combo
    // positions to ItemAction values and back.
    const QStringList actions {
        QStringLiteral("None"),           QStringLiteral("Press Tab key"),       QStringLiteral("Press Enter key"),
        QStringLiteral("Press Spacebar"), QStringLiteral("Jump cursor to next"), QStringLiteral("Specify extra text")};
    for (int i = 0; i < kRows; ++i) {
        Row &r = m_rows[size_t(i)];
        const QString n = QString::number(i + 1);
        r.add = new QCheckBox;
        r.add->setObjectName(QStringLiteral("chkAdd") + n);
        r.text = new QLineEdit;
        r.text->setObjectName(QStringLiteral("edtText") + n);
        r.action = new QComboBox;
        r.action->setObjectName(QStringLiteral("cboAction") + n);
        r.action->addItems(actions);
        r.extra = new QLineEdit;
        r.extra->setObjectName(QStringLiteral("edtExtra") + n);
        r.extra->setEnabled(false);
        r.extra->setPlaceholderText(QStringLiteral("extra text"));
        r.count = new QSpinBox;
        r.count->setObjectName(QStringLiteral("edtCount") + n);
        r.count->setRange(1, 500);
        grid->addWidget(r.add, i + 1, 0, Qt::AlignCenter);
        grid->addWidget(r.text, i + 1, 1);
        grid->addWidget(r.action, i + 1, 2);
        grid->addWidget(r.extra, i + 1, 3);
        grid->addWidget(r.count, i + 1, 4);
        // Each lambda captures its own row's check box, so a change ticks only that row.
        auto tick = [box = r.add] { box->setChecked(true); };
        connect(r.text, &QLineEdit::textEdited, this, tick);
        connect(r.extra, &QLineEdit::textEdited, this, tick);
        connect(r.count, &QSpinBox::valueChanged, this, tick);
        connect(r.action, &QComboBox::activated, this, tick);
        // currentIndexChanged also fires for changes made by code, such as the reset to None
        // below, so actionChanged runs then too.
        connect(r.action, &QComboBox::currentIndexChanged, this, [this, i] { actionChanged(i); });
        // An empty extra text means no extra text at all.
        connect(r.extra, &QLineEdit::editingFinished, this, [&r] {
            if (r.extra->text().isEmpty() && actionAtListIndex(r.action->currentIndex()) == ItemAction::ExtraText)
                r.action->setCurrentIndex(actionListIndex(ItemAction::None));
        });
    }
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    layout->addLayout(grid);
    layout->addStretch();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(760, 340);
    m_rows[0].text->setFocus();
}

void TfrmQuickAdd::actionChanged(int index)
{
    Row &r = m_rows[size_t(index)];
    const bool extra = actionAtListIndex(r.action->currentIndex()) == ItemAction::ExtraText;
    r.extra->setEnabled(extra);
    if (extra)
        r.extra->setFocus();
    else
        r.extra->clear();
    // Any action change ticks the row, including a reset to None.
    r.add->setChecked(true);
}

std::vector<TItemRec> TfrmQuickAdd::itemsToAdd() const
{
    std::vector<TItemRec> items;
    // Rows are read bottom-up: with rows 2 and 5 ticked, the vector holds row 5's item first and
    // row 2's second.
    for (int i = kRows - 1; i >= 0; --i) {
        const Row &r = m_rows[size_t(i)];
        if (!r.add->isChecked())
            continue;
        TItemRec item;
        item.Kind = KindText;
        item.PasteMethod = PasteCtrlV;
        item.Text = r.text->text();
        // The alias is the first 100 characters of the text, so a 150-character text gets a
        // 100-character alias, and an empty text gets "<blank>".
        item.Alias = item.Text.isEmpty() ? QStringLiteral("<blank>") : item.Text.left(100);
        item.Action = actionAtListIndex(r.action->currentIndex());
        // The same rule as the editingFinished reset applies here: an extra-text action with an
        // empty field is saved as None, with empty extra text.
        if (item.Action == ItemAction::ExtraText && r.extra->text().isEmpty())
            item.Action = ItemAction::None;
        item.ExtraText = item.Action == ItemAction::ExtraText ? r.extra->text() : QString();
        item.RepeatCount = r.count->value();
        items.push_back(item);
    }
    return items;
}

} // namespace clipsheaf
