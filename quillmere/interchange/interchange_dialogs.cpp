/*
 * Builds the option dialogs that InterchangeCommands shows before an import or export: text
 * import, text export, HTML export and custom export. Small helpers make the named check boxes,
 * the Indentation row with its one-character field, and the OK and Cancel buttons.
 * ExportElementChecks holds the five element boxes shared by the text and HTML dialogs. Each
 * dialog turns its widget states into an options record only when asked, through options() or
 * format(), after exec returns.
 */
#include "quillmere/interchange/interchange_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

QCheckBox *check(QWidget *parent, const char *name, const QString &text, bool on)
{
    auto *box = new QCheckBox(text, parent);
    // The object name lets the widget be found by name; every widget built here gets one.
    box->setObjectName(QLatin1String(name));
    box->setChecked(on);
    return box;
}

// The "Indentation:" combo with its "Other" character field, enabled only
// for "Other"; starts at "Tab".
QComboBox *indentationCombo(QWidget *parent, QLineEdit **other)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("cmbIndentation"));
    combo->addItems({QStringLiteral("None"), QStringLiteral("Space"), QStringLiteral("Tab"), QStringLiteral("Other")});
    // Index 2 is "Tab", the same default as ExportOptions.
    combo->setCurrentIndex(2);
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("edtOther"));
    // One character only, in a field three M's wide plus 8 pixels.
    edit->setMaxLength(1);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("MMM")) + 8);
    edit->setEnabled(false);
    // Index 3 is "Other"; the field is usable only then, but its text is kept when another choice
    // is made.
    QObject::connect(combo, &QComboBox::currentIndexChanged, edit, [edit](int index) { edit->setEnabled(index == 3); });
    *other = edit;
    return combo;
}

// The chosen character in the outline's character set; 0 for none.
char indentationChar(const QComboBox *combo, const QLineEdit *other)
{
    // The cases follow the combo's order: 0 None, 1 Space, 2 Tab, 3 Other.
    switch (combo->currentIndex()) {
    case 1:
        return ' ';
    case 2:
        return '\t';
    case 3: {
        // toLatin1 turns a character outside Latin-1 into '?'; an empty field gives 0, as "None"
        // does.
        const QByteArray bytes = other->text().left(1).toLatin1();
        return bytes.isEmpty() ? '\0' : bytes.at(0);
    }
    default:
        return '\0';
    }
}

QDialogButtonBox *okCancel(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    // OK and Cancel map to accept and reject, so exec returns Accepted only through OK.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QHBoxLayout *indentationRow(QWidget *parent, QComboBox *combo, QLineEdit *other)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("&Indentation:"), parent);
    label->setBuddy(combo);
    row->addWidget(label);
    row->addWidget(combo);
    row->addWidget(other);
    row->addStretch();
    return row;
}

} // namespace

// ---- import ----

CImportTextDlg::CImportTextDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CImportTextDlg"));
    setWindowTitle(QStringLiteral("Import From Text File"));
    m_indentation = indentationCombo(this, &m_other);
    // The doubled "&&" shows one ampersand instead of marking a shortcut key.
    m_numbering = check(this, "chkRemoveNumbering", QStringLiteral("Detect && Remove Numbering"), true);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(indentationRow(this, m_indentation, m_other));
    layout->addWidget(m_numbering);
    layout->addWidget(okCancel(this));
    // Room for the whole caption.
    setMinimumWidth(360);
}

TextImport::Options CImportTextDlg::options() const
{
    TextImport::Options o;
    // Import takes only the character; "None" and an empty "Other" both leave it 0.
    o.indentation = indentationChar(m_indentation, m_other);
    o.removeNumbering = m_numbering->isChecked();
    return o;
}

// ---- the elements of the text and HTML exports ----

QGroupBox *ExportElementChecks::build(QWidget *dialog)
{
    // The boxes are children of the group box; the struct keeps pointers so apply can read them,
    // which requires build to have run first.
    auto *box = new QGroupBox(QStringLiteral("Include"), dialog);
    priority = check(box, "chkPriority", QStringLiteral("&Priority"), true);
    completion = check(box, "chkCompletion", QStringLiteral("&Completion"), true);
    notes = check(box, "chkNotes", QStringLiteral("&Notes"), true);
    numbering = check(box, "chkNumbering", QStringLiteral("N&umbering"), true);
    dueDate = check(box, "chkDueDate", QStringLiteral("&Due Date"), true);
    auto *grid = new QGridLayout(box);
    // Two columns: priority, completion and notes on the left, numbering and due date on the
    // right.
    grid->addWidget(priority, 0, 0);
    grid->addWidget(completion, 1, 0);
    grid->addWidget(notes, 2, 0);
    grid->addWidget(numbering, 0, 1);
    grid->addWidget(dueDate, 1, 1);
    return box;
}

void ExportElementChecks::apply(ExportOptions &options) const
{
    // Only the five element fields are set; the indentation fields keep whatever the caller put
    // there.
    options.priorities = priority->isChecked();
    options.completion = completion->isChecked();
    options.notes = notes->isChecked();
    options.numbering = numbering->isChecked();
    options.dueDates = dueDate->isChecked();
}

// ---- text export ----

CExportTextDlg::CExportTextDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CExportTextDlg"));
    setWindowTitle(QStringLiteral("Export As Text"));
    QGroupBox *elements = m_elements.build(this);
    m_indentation = indentationCombo(this, &m_other);
    m_simplified =
        check(this, "chkSimplifiedNumbering", QStringLiteral("&Simplified Numbering (Current Level Only)"), false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(elements);
    layout->addLayout(indentationRow(this, m_indentation, m_other));
    layout->addWidget(m_simplified);
    layout->addWidget(okCancel(this));
}

ExportOptions CExportTextDlg::options() const
{
    ExportOptions o;
    m_elements.apply(o);
    // The enum starts at 1 in the combo's order, so index 0 "None" maps to Indentation::None and
    // index 3 "Other" to Other.
    o.indentation = ExportOptions::Indentation(m_indentation->currentIndex() + 1);
    // The character is filled in for every choice, not only for Other.
    o.indentationChar = indentationChar(m_indentation, m_other);
    o.simplifiedNumbering = m_simplified->isChecked();
    return o;
}

// ---- HTML export ----

CExportHTMLDlg::CExportHTMLDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CExportHTMLDlg"));
    setWindowTitle(QStringLiteral("Export As HTML"));
    QGroupBox *elements = m_elements.build(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(elements);
    layout->addWidget(okCancel(this));
    setMinimumWidth(320);
}

ExportOptions CExportHTMLDlg::options() const
{
    ExportOptions o;
    // HTML offers no indentation choice, so those fields keep their defaults.
    m_elements.apply(o);
    return o;
}

// ---- custom export ----

CExportCustomDlg::CExportCustomDlg(const CustomExport::Format &format, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CExportCustomDlg"));
    setWindowTitle(QStringLiteral("Export Custom Format"));
    m_available = new QListWidget(this);
    m_available->setObjectName(QStringLiteral("lstAvailable"));
    m_available->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_available->addItems(CustomExport::fieldNames());
    m_exported = new QListWidget(this);
    m_exported->setObjectName(QStringLiteral("lstExported"));
    m_exported->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Only the first MaxFields stored names are shown, each as stored.
    m_exported->addItems(format.fields.mid(0, CustomExport::MaxFields));
    m_add = new QPushButton(QStringLiteral("&Add >>"), this);
    m_add->setObjectName(QStringLiteral("btnAdd"));
    m_remove = new QPushButton(QStringLiteral("<< &Remove"), this);
    m_remove->setObjectName(QStringLiteral("btnRemove"));
    m_separator = new QComboBox(this);
    m_separator->setObjectName(QStringLiteral("cmbSeparator"));
    m_separator->addItems({QStringLiteral("Tab"), QStringLiteral("Comma"), QStringLiteral("Semicolon")});
    // findText gives -1 for a stored value that is not an entry, and clamping to 0 then picks
    // "Tab".
    m_separator->setCurrentIndex(std::max(0, m_separator->findText(format.separator)));
    m_delimiter = new QComboBox(this);
    m_delimiter->setObjectName(QStringLiteral("cmbDelimiter"));
    m_delimiter->addItems(
        {QStringLiteral("None"), QStringLiteral("Single Quote (')"), CustomExport::doubleQuoteEntry()});
    // Likewise, an unknown stored delimiter falls back to "None".
    m_delimiter->setCurrentIndex(std::max(0, m_delimiter->findText(format.delimiter)));
    m_fieldNames =
        check(this, "chkFieldNames", QStringLiteral("&Write First Line With Field Names"), format.writeFieldNames);

    auto *lists = new QGridLayout;
    auto *availableLabel = new QLabel(QStringLiteral("A&vailable Fields"), this);
    availableLabel->setBuddy(m_available);
    auto *exportedLabel = new QLabel(QStringLiteral("E&xported Fields"), this);
    exportedLabel->setBuddy(m_exported);
    lists->addWidget(availableLabel, 0, 0);
    lists->addWidget(exportedLabel, 0, 2);
    lists->addWidget(m_available, 1, 0);
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(m_add);
    middle->addWidget(m_remove);
    middle->addStretch();
    lists->addLayout(middle, 1, 1);
    lists->addWidget(m_exported, 1, 2);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Field &Separator:"), m_separator);
    form->addRow(QStringLiteral("&Text Delimiter:"), m_delimiter);
    auto *buttons = okCancel(this);
    // Kept so that updateButtons can disable OK while no field is exported.
    m_ok = buttons->button(QDialogButtonBox::Ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(form);
    layout->addWidget(m_fieldNames);
    layout->addWidget(buttons);

    connect(m_add, &QPushButton::clicked, this, &CExportCustomDlg::addSelected);
    connect(m_remove, &QPushButton::clicked, this, &CExportCustomDlg::removeSelected);
    connect(m_available, &QListWidget::itemSelectionChanged, this, &CExportCustomDlg::updateButtons);
    connect(m_exported, &QListWidget::itemSelectionChanged, this, &CExportCustomDlg::updateButtons);
    // A double-click runs the same add on whatever is selected at that moment.
    connect(m_available, &QListWidget::itemDoubleClicked, this, &CExportCustomDlg::addSelected);
    // Starts with Add and Remove disabled, since nothing is selected yet, and OK disabled if the
    // stored list was empty.
    updateButtons();
}

void CExportCustomDlg::addSelected()
{
    // In the order of the available list, up to 15 at a time.
    int added = 0;
    // Selecting 20 rows would add the first 15 in list order and leave the other 5 selected for
    // another click.
    for (int i = 0; i < m_available->count() && added < 15; ++i) {
        QListWidgetItem *item = m_available->item(i);
        if (!item->isSelected())
            continue;
        // The name is copied, not moved, so one field can be exported more than once.
        m_exported->addItem(item->text());
        // Deselecting keeps a second click on Add from copying the same fields again.
        item->setSelected(false);
        ++added;
    }
    updateButtons();
}

void CExportCustomDlg::removeSelected()
{
    int removed = 0;
    // Walks from the end so that taking an item never shifts rows still to be checked: with rows 1
    // and 3 selected, row 3 goes first and row 1 is still row 1.
    for (int i = m_exported->count() - 1; i >= 0 && removed < CustomExport::MaxFields; --i) {
        if (m_exported->item(i)->isSelected()) {
            delete m_exported->takeItem(i);
            ++removed;
        }
    }
    updateButtons();
}

void CExportCustomDlg::updateButtons()
{
    m_add->setEnabled(!m_available->selectedItems().isEmpty());
    m_remove->setEnabled(!m_exported->selectedItems().isEmpty());
    // OK needs at least one exported field; the list may hold more than MaxFields, which format
    // trims.
    m_ok->setEnabled(m_exported->count() > 0);
}

CustomExport::Format CExportCustomDlg::format() const
{
    CustomExport::Format f;
    // Names past MaxFields are dropped here, so 30 listed fields give 25.
    for (int i = 0; i < m_exported->count() && i < CustomExport::MaxFields; ++i)
        f.fields << m_exported->item(i)->text();
    // Separator and delimiter are kept as combo text, which CustomExport::separatorChar and
    // delimiterChar turn into characters.
    f.separator = m_separator->currentText();
    f.delimiter = m_delimiter->currentText();
    f.writeFieldNames = m_fieldNames->isChecked();
    return f;
}

} // namespace quillmere
