/*
 * Builds the "Category Properties" dialog for a new or an existing category, and lets the caller
 * read the choices back once it closes. The constructor fills the widgets from the category at
 * `editing`, or from defaults when it is -1. It also builds the merge combo from every other
 * category. updateEnabled keeps the limit controls and the "where to add" radios usable only while
 * they apply, and the getters read the widget state, ignoring switched-off choices. accept checks
 * the name against the other categories' names before closing, and the dialog keeps a reference to
 * the list, so the list must outlive it.
 */
#include "clipsheaf/ui/frm_catprops.h"

#include "clipsheaf/model/category_name.h"
#include "clipsheaf/model/messages.h"
#include "clipsheaf/ui/clip_message.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace clipsheaf {

TfrmCatprops::TfrmCatprops(const PasteList &list, int editing, bool allowCancel, QWidget *parent) :
    QDialog(parent), m_list(list), m_editing(editing)
{
    setObjectName(QStringLiteral("TfrmCatprops"));
    setWindowTitle(QStringLiteral("Category Properties"));
    auto *layout = new QVBoxLayout(this);

    auto *nameLabel = new QLabel(QStringLiteral("Category &name:"));
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("edtName"));
    nameLabel->setBuddy(m_name);
    layout->addWidget(nameLabel);
    layout->addWidget(m_name);

    auto *limitBox = new QGroupBox(QStringLiteral("Category Item Limit"));
    auto *limitLayout = new QVBoxLayout(limitBox);
    m_noLimit = new QRadioButton(QStringLiteral("Don't use a limit (list will grow with every item added)"));
    m_noLimit->setObjectName(QStringLiteral("radNoLimit"));
    m_limit = new QRadioButton(QStringLiteral("Limit category items to:"));
    m_limit->setObjectName(QStringLiteral("radLimit"));
    m_limitValue = new QSpinBox;
    m_limitValue->setObjectName(QStringLiteral("edtLimit"));
    // A new category offers 100 within 1 to 10000. For an existing one, the minimum may be raised
    // below, and QSpinBox then pulls the value up with it.
    m_limitValue->setRange(1, 10000);
    m_limitValue->setValue(100);
    auto *limitRow = new QHBoxLayout;
    limitRow->addWidget(m_limit);
    limitRow->addWidget(m_limitValue);
    limitRow->addWidget(new QLabel(QStringLiteral("(only the most recent number\nof items will be kept)")));
    limitRow->addStretch();
    m_locked = new QCheckBox(QStringLiteral("Prevent adding further items once limit is reached"));
    m_locked->setObjectName(QStringLiteral("chkLocked"));
    limitLayout->addWidget(m_noLimit);
    limitLayout->addLayout(limitRow);
    limitLayout->addWidget(m_locked);
    layout->addWidget(limitBox);

    auto *mergeLabel = new QLabel(QStringLiteral("Add items in following category to above category:"));
    m_merge = new QComboBox;
    m_merge->setObjectName(QStringLiteral("cboMerge"));
    m_merge->addItem(QStringLiteral("-None-"));
    // m_mergeIndexes runs parallel to the combo rows, with row 0 ("-None-") mapping to -1. With
    // three categories and editing 1, the rows map to -1, 0 and 2.
    m_mergeIndexes << -1;
    for (int i = 0; i < list.categoryCount(); ++i) {
        if (i == editing)
            continue;
        m_merge->addItem(list.category(i).name);
        m_mergeIndexes << i;
    }
    auto *whereBox = new QGroupBox(QStringLiteral("Where to add items"));
    auto *whereLayout = new QVBoxLayout(whereBox);
    m_atBeginning = new QRadioButton(QStringLiteral("Add items to BEGINNING of category"));
    m_atBeginning->setObjectName(QStringLiteral("radBeginning"));
    m_atEnd = new QRadioButton(QStringLiteral("Add items to END of category"));
    m_atEnd->setObjectName(QStringLiteral("radEnd"));
    m_atEnd->setChecked(true);
    whereLayout->addWidget(m_atBeginning);
    whereLayout->addWidget(m_atEnd);
    layout->addWidget(mergeLabel);
    layout->addWidget(m_merge);
    layout->addWidget(whereBox);

    m_alphabetize = new QCheckBox(QStringLiteral("Alphabetize items"));
    m_alphabetize->setObjectName(QStringLiteral("chkAlphabetize"));
    layout->addWidget(m_alphabetize);

    // Without Cancel only OK is offered, and the title bar's close button is removed as well.
    auto *buttons =
        new QDialogButtonBox(allowCancel ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    if (!allowCancel)
        setWindowFlag(Qt::WindowCloseButtonHint, false);

    if (editing >= 0) {
        const Category &cat = list.category(editing);
        m_name->setText(cat.name);
        // The limit is never set below what the category already holds.
        m_limitValue->setMinimum(std::max(1, cat.itemCount()));
        // A Limit of 0 or less means no limit, and the spinner keeps its preset. For example, a
        // category holding 150 items has its minimum raised to 150, so the value shows 150 rather
        // than 100.
        if (cat.rec.Limit > 0)
            m_limitValue->setValue(cat.rec.Limit);
        m_limit->setChecked(cat.rec.Limit > 0);
        m_noLimit->setChecked(cat.rec.Limit <= 0);
        m_locked->setChecked(cat.rec.isLocked());
    } else {
        m_noLimit->setChecked(true);
        // Sorting applies only to an existing category; alphabetize() also returns false for a new
        // one.
        m_alphabetize->setVisible(false);
    }
    // When the combo holds only the "-None-" row, there is no other category to merge, so the
    // combo and its label are disabled.
    m_merge->setEnabled(m_mergeIndexes.size() > 1);
    mergeLabel->setEnabled(m_merge->isEnabled());

    connect(m_limit, &QRadioButton::toggled, this, &TfrmCatprops::updateEnabled);
    connect(m_merge, &QComboBox::currentIndexChanged, this, &TfrmCatprops::updateEnabled);
    // The signals fire only on later changes, so the starting enable state is set here once.
    updateEnabled();
    m_name->setFocus();
}

void TfrmCatprops::updateEnabled()
{
    m_limitValue->setEnabled(m_limit->isChecked());
    m_locked->setEnabled(m_limit->isChecked());
    // The position choice matters only when merging into an existing category that already holds
    // items. For a new or empty category the radios stay disabled, so mergeAtBeginning reports
    // false.
    const bool where = m_editing >= 0 && m_list.category(m_editing).itemCount() > 0 && mergeFrom() >= 0;
    m_atBeginning->setEnabled(where);
    m_atEnd->setEnabled(where);
}

QString TfrmCatprops::categoryName() const
{
    return m_name->text().trimmed();
}

TCategoryRec TfrmCatprops::rec() const
{
    TCategoryRec rec;
    // With "no limit" chosen, the record keeps its default-constructed Limit and Locked.
    if (m_limit->isChecked()) {
        rec.Limit = m_limitValue->value();
        rec.Locked = m_locked->isChecked() ? 1 : 0;
    }
    return rec;
}

int TfrmCatprops::mergeFrom() const
{
    const int at = m_merge->currentIndex();
    // currentIndex is -1 when the combo has no current row; that and any row outside the map give
    // -1.
    return at >= 0 && at < m_mergeIndexes.size() ? m_mergeIndexes[at] : -1;
}

bool TfrmCatprops::mergeAtBeginning() const
{
    // A disabled radio counts as false even when checked, so a choice made before the merge source
    // changed is not used.
    return m_atBeginning->isEnabled() && m_atBeginning->isChecked();
}

bool TfrmCatprops::alphabetize() const
{
    return m_editing >= 0 && m_alphabetize->isChecked();
}

void TfrmCatprops::accept()
{
    // The edited category's own name is removed by its index, so keeping the current name is not
    // reported as a duplicate.
    QStringList others = m_list.categoryNames();
    if (m_editing >= 0)
        others.removeAt(m_editing);
    if (const auto problem = categoryNameProblem(m_name->text(), others)) {
        ClipMessage::error(this, QString::fromLatin1(msg::kTitleError), *problem);
        // Returning without calling QDialog::accept keeps the dialog open for another try.
        m_name->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace clipsheaf
