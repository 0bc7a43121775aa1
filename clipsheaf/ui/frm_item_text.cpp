/*
 * Provides the dialog that edits one text list item, or adds a new one. When editing, the dialog
 * can also change several items of a copied list at once. load fills the widgets from a TItemRec
 * while m_loading is set, so the widgets' change signals are ignored. result rebuilds the item
 * from the fields on top of m_base. In multi-edit mode, the "Edit More" side list (TfrmPTV)
 * chooses the ticked rows, fieldChanged copies each field change into m_pending for those rows,
 * and changedItems returns the ticked pending items after OK. Image items show a placeholder text
 * with every field disabled.
 */
#include "clipsheaf/ui/frm_item_text.h"

#include "clipsheaf/ui/clip_message.h"
#include "clipsheaf/ui/frm_ptv.h"
#include "clipsheaf/ui/tree_rules.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace clipsheaf {

namespace {
// One limit for the alias: it caps typing in the alias edit, the alias that follows the text
// automatically, and aliases written in multi-edit.
constexpr int kAliasMax = 100;
// Placeholder put into the text and alias fields for image items, which cannot be edited here.
const char *const kImageText = "IMAGE: CANNOT EDIT";

// Combo box entries. A combo index is turned into an ItemAction by actionAtListIndex and back into
// an index by actionListIndex.
QStringList actionNames()
{
    return {
        QStringLiteral("None"),           QStringLiteral("Press Tab key"),       QStringLiteral("Press Enter key"),
        QStringLiteral("Press Spacebar"), QStringLiteral("Jump cursor to next"), QStringLiteral("Specify extra text")};
}

// Returns the first line that is not all whitespace, trimmed. It returns an empty string when
// every line is blank. Example: "\r\n  hi \r\nx" gives "hi".
QString firstNonBlankLine(const QString &text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &line : plain.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    return QString();
}

// The editor shows LF; the item keeps CR LF between lines.
QString toItemText(const QString &editorText)
{
    QString text = editorText;
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

// Only CR LF pairs are collapsed, so a lone CR stays in the editor text.
QString toEditorText(const QString &itemText)
{
    QString text = itemText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}
} // namespace

// This sits outside the anonymous namespace, so the text is reachable beyond this file. It is also
// what the "?" button beside the pasting methods shows.
QString pastingMethodHelp()
{
    return QStringLiteral(
        "Simulate Ctrl-V:\r\nThis option should be set for general application use.  If the application that "
        "you "
        "are pasting to supports the use of Ctrl-V to paste text to it, this option is best.\r\n\r\n"
        "Enter keystrokes:\r\nThe text is typed into the application one key at a time, as if you typed it "
        "yourself.  Use this for applications that do not accept Ctrl-V; long texts take a moment.\r\n\r\n"
        "Insert at cursor:\r\nThe text is put straight into the field that holds the text cursor, without "
        "the "
        "clipboard or keystrokes.  Use this where the application allows it; otherwise Ctrl-V is used.");
}

// Adding form: it has the "EVERY category" box and no Edit More button, and it loads a
// default-constructed item.
TfrmItemText::TfrmItemText(QWidget *parent) : QDialog(parent)
{
    build(true);
    TItemRec empty;
    load(empty);
}

// Editing form: it works on its own copy of the items, and row must be a valid index into them,
// because load reads it without a check.
TfrmItemText::TfrmItemText(const std::vector<TItemRec> &items, int row, QWidget *parent) :
    QDialog(parent), m_items(items), m_editedRow(row), m_shownRow(row)
{
    build(false);
    load(m_items[size_t(row)]);
}

// m_ptv is created with this dialog as its parent. Deleting it here removes it before Qt's child
// cleanup, and deleting a null pointer does nothing.
TfrmItemText::~TfrmItemText()
{
    delete m_ptv;
}

void TfrmItemText::build(bool adding)
{
    setObjectName(QStringLiteral("TfrmItemText"));
    setWindowTitle(QStringLiteral("List box item"));
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("pgcItem"));
    layout->addWidget(m_tabs);

    // Each marker is a hidden red dot stored in m_markers at its field index. names is indexed the
    // same way, so Field values 0 to 5 must keep this order: text, alias, action, extra, count,
    // method.
    auto marker = [this](int field) {
        auto *label = new QLabel(QStringLiteral("\u25CF"));
        label->setStyleSheet(QStringLiteral("color: red;"));
        label->setToolTip(QStringLiteral("Changed for several items"));
        static const char *names[] = {"mrkText", "mrkAlias", "mrkAction", "mrkExtra", "mrkCount", "mrkMethod"};
        label->setObjectName(QString::fromLatin1(names[field]));
        label->setVisible(false);
        m_markers[field] = label;
        return label;
    };
    // The buddy lets the label's mnemonic move focus to its field. The field's marker sits right
    // after the label.
    auto labelRow = [&](const QString &text, QWidget *buddy, int field) {
        auto *row = new QHBoxLayout;
        auto *label = new QLabel(text);
        label->setBuddy(buddy);
        row->addWidget(label);
        row->addWidget(marker(field));
        row->addStretch();
        return row;
    };

    auto *page = new QWidget;
    auto *pl = new QVBoxLayout(page);
    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("memText"));
    // No wrapping, so the lines appear as they will be pasted.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *textRow = labelRow(QStringLiteral("&Text (to be pasted)"), m_text, FieldText);
    auto *load = new QPushButton(QStringLiteral("&Load..."));
    load->setObjectName(QStringLiteral("btnLoad"));
    auto *save = new QPushButton(QStringLiteral("&Save..."));
    save->setObjectName(QStringLiteral("btnSave"));
    textRow->addWidget(load);
    textRow->addWidget(save);
    pl->addLayout(textRow);
    pl->addWidget(m_text, 1);

    m_alias = new QLineEdit;
    m_alias->setObjectName(QStringLiteral("edtAlias"));
    m_alias->setMaxLength(kAliasMax);
    pl->addLayout(labelRow(QStringLiteral("A&lias (represents the above Text in list)"), m_alias, FieldAlias));
    pl->addWidget(m_alias);

    auto *actionBox = new QGroupBox;
    auto *al = new QGridLayout(actionBox);
    m_action = new QComboBox;
    m_action->setObjectName(QStringLiteral("cboAction"));
    m_action->addItems(actionNames());
    m_extra = new QLineEdit;
    m_extra->setObjectName(QStringLiteral("edtExtra"));
    m_count = new QSpinBox;
    m_count->setObjectName(QStringLiteral("edtCount"));
    // The spin box cannot show values below 1. load therefore keeps the item's real count in
    // m_loadedCount.
    m_count->setRange(1, 500);
    m_countLabel = new QLabel(QStringLiteral("How &many times?"));
    m_countLabel->setBuddy(m_count);
    al->addLayout(labelRow(QStringLiteral("Action to &perform after paste"), m_action, FieldAction), 0, 0);
    al->addLayout(labelRow(QStringLiteral("E&xtra text"), m_extra, FieldExtra), 0, 1);
    auto *countRow = new QHBoxLayout;
    countRow->addWidget(m_countLabel);
    countRow->addWidget(marker(FieldCount));
    countRow->addStretch();
    al->addLayout(countRow, 0, 2);
    al->addWidget(m_action, 1, 0);
    al->addWidget(m_extra, 1, 1);
    al->addWidget(m_count, 1, 2);
    al->setColumnStretch(1, 1);
    pl->addWidget(actionBox);

    auto *methodBox = new QGroupBox(QStringLiteral("Pasting Method (doesn't apply when Global Pasting option is on)"));
    auto *ml = new QHBoxLayout(methodBox);
    const QStringList methods {QStringLiteral("Simulate Ctrl-V (recommended for general use)"),
                               QStringLiteral("Enter keystrokes"), QStringLiteral("Insert at cursor")};
    // Radio index i is the PasteMethod value it stands for, as both load and fromFields use that
    // mapping.
    for (int i = 0; i < 3; ++i) {
        m_method[i] = new QRadioButton(methods[i]);
        m_method[i]->setObjectName(QStringLiteral("radMethod%1").arg(i));
        ml->addWidget(m_method[i]);
    }
    ml->addWidget(marker(FieldMethod));
    ml->addStretch();
    auto *methodHelp = new QToolButton;
    methodHelp->setObjectName(QStringLiteral("btnMethodHelp"));
    methodHelp->setText(QStringLiteral("?"));
    ml->addWidget(methodHelp);
    pl->addWidget(methodBox);
    m_tabs->addTab(page, QStringLiteral("Text Item"));

    auto *props = new QWidget;
    auto *fl = new QFormLayout(props);
    m_charCount = new QLabel;
    m_charCount->setObjectName(QStringLiteral("lblCharCount"));
    m_lineCount = new QLabel;
    m_lineCount->setObjectName(QStringLiteral("lblLineCount"));
    m_wordCount = new QLabel;
    m_wordCount->setObjectName(QStringLiteral("lblWordCount"));
    m_aliasLength = new QLabel;
    m_aliasLength->setObjectName(QStringLiteral("lblAliasLength"));
    fl->addRow(QStringLiteral("Character count:"), m_charCount);
    fl->addRow(QStringLiteral("Line count:"), m_lineCount);
    fl->addRow(QStringLiteral("Word count:"), m_wordCount);
    fl->addRow(QStringLiteral("Alias length:"), m_aliasLength);
    m_tabs->addTab(props, QStringLiteral("Properties"));

    auto *bottom = new QHBoxLayout;
    // Only one of m_every and m_editMore is created. addToEveryCategory therefore checks m_every
    // for null, and m_editMore is only reached through its own button.
    if (adding) {
        m_every = new QCheckBox(QStringLiteral("Add to &EVERY category"));
        m_every->setObjectName(QStringLiteral("chkEvery"));
        bottom->addWidget(m_every);
    } else {
        m_editMore = new QPushButton(QStringLiteral("<< Edit More"));
        m_editMore->setObjectName(QStringLiteral("btnEditMore"));
        m_editMore->setAutoDefault(false);
        bottom->addWidget(m_editMore);
        connect(m_editMore, &QPushButton::clicked, this, &TfrmItemText::toggleEditMore);
    }
    bottom->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);
    // These buttons are not auto-default, so Enter still triggers OK.
    for (QPushButton *b : {load, save})
        b->setAutoDefault(false);
    methodHelp->setAutoRaise(false);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(load, &QPushButton::clicked, this, &TfrmItemText::loadText);
    connect(save, &QPushButton::clicked, this, &TfrmItemText::saveText);
    connect(methodHelp, &QToolButton::clicked, this,
            [this] { ClipMessage::info(this, QStringLiteral("Pasting Method"), pastingMethodHelp()); });
    connect(m_text, &QPlainTextEdit::customContextMenuRequested, this, &TfrmItemText::textContextMenu);
    // The Properties tab (index 1) refreshes its counts each time it is opened.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 1)
            showProperties();
    });

    // The alias follows the text while the old and new texts are both single-line and the alias
    // still equals the old text cut to kAliasMax. Example: with text "abc" and alias "abc", typing
    // "d" makes the alias "abcd". Once the alias is edited by hand, or the text gains a line
    // break, it stops following.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_text->toPlainText();
        if (!m_loading && !m_previousText.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\n')) &&
            m_alias->text() == m_previousText.left(kAliasMax))
            m_alias->setText(text.left(kAliasMax));
        m_previousText = text;
        fieldChanged(FieldText);
    });
    connect(m_alias, &QLineEdit::textChanged, this, [this] { fieldChanged(FieldAlias); });
    connect(m_action, &QComboBox::currentIndexChanged, this, [this] {
        updateActionControls();
        fieldChanged(FieldAction);
    });
    connect(m_extra, &QLineEdit::textChanged, this, [this] { fieldChanged(FieldExtra); });
    connect(m_count, &QSpinBox::valueChanged, this, [this] { fieldChanged(FieldCount); });
    // Only the button being switched on reports, so one choice records one FieldMethod change.
    for (QRadioButton *r : m_method)
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                fieldChanged(FieldMethod);
        });
    resize(560, 460);
}

void TfrmItemText::load(const TItemRec &item)
{
    // m_loading blocks the alias following and fieldChanged while the widgets are filled.
    m_loading = true;
    m_base = item;
    const bool image = item.isImage();
    m_previousText = image ? QString() : toEditorText(item.Text);
    m_text->setPlainText(image ? QString::fromLatin1(kImageText) : m_previousText);
    m_alias->setText(image ? QString::fromLatin1(kImageText) : item.Alias);
    m_action->setCurrentIndex(actionListIndex(item.Action));
    // The original count is kept, even 0 or below. fromFields restores it when the action is None.
    m_loadedCount = item.RepeatCount;
    m_count->setValue(std::max(1, item.RepeatCount));
    m_extra->setText(item.Action == ItemAction::ExtraText ? item.ExtraText : QString());
    // A PasteMethod above 2 is shown as "Insert at cursor" (index 2).
    m_method[std::min<int>(item.PasteMethod, 2)]->setChecked(true);
    for (QWidget *w : std::initializer_list<QWidget *> {m_text, m_alias, m_action, m_extra, m_count, m_method[0],
                                                        m_method[1], m_method[2]})
        w->setEnabled(!image);
    updateActionControls();
    m_loading = false;
    if (!image) {
        m_text->setFocus();
        m_text->moveCursor(QTextCursor::End);
    }
}

void TfrmItemText::updateActionControls()
{
    // Image items keep every field disabled.
    if (m_base.isImage())
        return;
    const ItemAction action = actionAtListIndex(m_action->currentIndex());
    m_count->setEnabled(action != ItemAction::None);
    m_countLabel->setEnabled(action != ItemAction::None);
    const bool extra = action == ItemAction::ExtraText;
    m_extra->setEnabled(extra);
    m_extra->setStyleSheet(extra ? QStringLiteral("background: white;") : QString());
    // The extra text is cleared under m_loading, so in multi-edit the clear is not recorded as a
    // FieldExtra change. wasLoading restores the outer state, because load also calls this.
    if (!extra) {
        const bool wasLoading = m_loading;
        m_loading = true;
        m_extra->clear();
        m_loading = wasLoading;
    } else if (!m_loading) {
        m_extra->setFocus();
    }
}

// Fields the editor does not show are kept from base. Kind is forced to text, and the typed alias
// goes through applyEditorSaveRules.
TItemRec TfrmItemText::fromFields(const TItemRec &base) const
{
    TItemRec item = base;
    item.Text = toItemText(m_text->toPlainText());
    item.Action = actionAtListIndex(m_action->currentIndex());
    item.ExtraText = item.Action == ItemAction::ExtraText ? m_extra->text() : QString();
    // Example: with a loaded count of 0 and action None, the item keeps 0 even though the spin box
    // showed 1.
    item.RepeatCount = item.Action == ItemAction::None ? m_loadedCount : m_count->value();
    for (int i = 0; i < 3; ++i)
        if (m_method[i]->isChecked())
            item.PasteMethod = std::uint8_t(i);
    item.Kind = KindText;
    applyEditorSaveRules(item, m_alias->text());
    return item;
}

TItemRec TfrmItemText::result() const
{
    return fromFields(m_base);
}

bool TfrmItemText::addToEveryCategory() const
{
    return m_every && m_every->isChecked();
}

// Outside multi-edit, this returns the single edited row, or nothing when m_editedRow is negative.
// In multi-edit, it returns only rows that are ticked and have a pending entry; ticked rows that
// never took a change are left out.
std::vector<std::pair<int, TItemRec>> TfrmItemText::changedItems() const
{
    std::vector<std::pair<int, TItemRec>> changed;
    if (!m_multiShown) {
        if (m_editedRow >= 0)
            changed.emplace_back(m_editedRow, result());
        return changed;
    }
    for (const auto &[row, pending] : m_pending) {
        if (!m_ptv->isTicked(row))
            continue;
        TItemRec item = pending;
        applyEditorSaveRules(item, item.Alias);
        changed.emplace_back(row, item);
    }
    return changed;
}

bool TfrmItemText::markerShown(Field field) const
{
    // Field values of 6 and above, such as FieldCountAll, have no marker.
    return field < 6 && !m_markers[field]->isHidden();
}

// With at most one row ticked, a change goes only to the shown row. With several ticked, it goes
// to each ticked row and the field's marker is shown. A row's pending copy is taken from m_items
// on its first change, and image rows are skipped.
void TfrmItemText::fieldChanged(Field field)
{
    if (m_loading || !m_multiShown || m_base.isImage())
        return;
    QList<int> targets = m_ptv->tickedRows();
    const bool several = targets.size() > 1;
    if (!several)
        targets = {m_shownRow};
    for (int row : targets) {
        auto found = m_pending.find(row);
        if (found == m_pending.end())
            found = m_pending.emplace(row, m_items[size_t(row)]).first;
        TItemRec &item = found->second;
        if (item.isImage())
            continue;
        switch (field) {
        case FieldText:
            item.Text = toItemText(m_text->toPlainText());
            break;
        // The alias is written only when the editor text is not blank. An empty alias falls back
        // to the text's first non-blank line, cut to kAliasMax. Example: text "\n  Hello\n" with
        // alias "" gives "Hello".
        case FieldAlias: {
            const QString text = m_text->toPlainText();
            if (!text.trimmed().isEmpty()) {
                const QString alias = m_alias->text().trimmed().isEmpty() ? firstNonBlankLine(text) : m_alias->text();
                item.Alias = alias.left(kAliasMax);
            }
            break;
        }
        case FieldAction:
            item.Action = actionAtListIndex(m_action->currentIndex());
            if (item.Action != ItemAction::ExtraText)
                item.ExtraText.clear();
            break;
        case FieldExtra:
            item.ExtraText = m_extra->text();
            break;
        case FieldCount:
        case FieldCountAll:
            item.RepeatCount = m_count->value();
            break;
        case FieldMethod:
            for (int i = 0; i < 3; ++i)
                if (m_method[i]->isChecked())
                    item.PasteMethod = std::uint8_t(i);
            break;
        }
    }
    // The marker appears only when the change went to several rows.
    if (several && field < 6)
        m_markers[field]->setVisible(true);
}

// Clicking a row ticks it if nothing is ticked. The row's pending copy is loaded when there is
// one, so changes already written show in the editor.
void TfrmItemText::showRow(int row)
{
    if (row < 0 || row >= int(m_items.size()))
        return;
    if (m_ptv->tickedRows().isEmpty())
        m_ptv->setTicked(row, true);
    m_shownRow = row;
    const auto pending = m_pending.find(row);
    load(pending != m_pending.end() ? pending->second : m_items[size_t(row)]);
}

// Drops every pending change and marker, reticks only the edited row and reloads its original
// values.
void TfrmItemText::resetMultiEdit()
{
    m_pending.clear();
    for (QLabel *marker : m_markers)
        marker->setVisible(false);
    if (m_ptv) {
        m_ptv->untickAll();
        m_ptv->setTicked(m_editedRow, true);
        m_ptv->setCurrentRow(m_editedRow);
    }
    m_shownRow = m_editedRow;
    load(m_items[size_t(m_editedRow)]);
}

// The second click ("» Cancel") hides the side list and discards the multi-edit changes. The side
// list is created once, filled from the aliases and image flags of the copied items.
void TfrmItemText::toggleEditMore()
{
    if (m_editedRow < 0)
        return;
    if (m_multiShown) {
        m_multiShown = false;
        m_ptv->hide();
        m_editMore->setText(QStringLiteral("<< Edit More"));
        resetMultiEdit();
        return;
    }
    if (!m_ptv) {
        m_ptv = new TfrmPTV(this);
        QStringList aliases;
        QList<bool> images;
        for (const TItemRec &item : m_items) {
            aliases << item.Alias;
            images << item.isImage();
        }
        m_ptv->setItems(aliases, images);
        connect(m_ptv, &TfrmPTV::rowClicked, this, &TfrmItemText::showRow);
        connect(m_ptv, &TfrmPTV::helpRequested, this, [this] {
            ClipMessage::info(
                this, QStringLiteral("Category Items"),
                QStringLiteral("Tick the items that should take a change together, then change a field in the "
                               "editor: it is written into every ticked item, and a red mark shows the field. "
                               "Click an item to see it in the editor.  OK keeps the changes, \">> Cancel\" "
                               "drops them."));
        });
    }
    m_ptv->untickAll();
    m_ptv->setTicked(m_editedRow, true);
    m_ptv->setCurrentRow(m_editedRow);
    // Height is 13 per row plus 67, capped by the dialog's height, with a minimum of 120. Example:
    // 5 items give 132 when the dialog is at least that tall.
    const int height = std::min(this->height(), 13 * int(m_items.size()) + 7 + 60);
    m_ptv->resize(240, std::max(120, height));
    const QRect frame = frameGeometry();
    // The side list's right edge is placed against the dialog's left frame edge, with the tops
    // aligned.
    m_ptv->move(frame.left() - m_ptv->frameGeometry().width(), frame.top());
    m_ptv->show();
    m_ptv->list()->setFocus();
    m_multiShown = true;
    m_editMore->setText(QStringLiteral(">> Cancel"));
}

// m_pending is kept, so changedItems can report the changes after OK.
void TfrmItemText::accept()
{
    m_accepted = true;
    if (m_ptv)
        m_ptv->hide();
    QDialog::accept();
}

// Pending changes are cleared, so after Cancel changedItems reports nothing in multi-edit mode.
void TfrmItemText::reject()
{
    if (m_ptv)
        m_ptv->hide();
    m_pending.clear();
    QDialog::reject();
}

void TfrmItemText::showProperties()
{
    const QString text = m_text->toPlainText();
    // The character count uses the item's CR LF form, so each line break counts as 2: "a\nb" gives
    // 4. The line count is the block count, which is 1 for empty text.
    m_charCount->setText(QString::number(toItemText(text).size()));
    m_lineCount->setText(QString::number(m_text->document()->blockCount()));
    m_wordCount->setText(QString::number(textWordCount(text)));
    m_aliasLength->setText(QString::number(m_alias->text().size()));
}

// Replaces the editor text with the whole file read as UTF-8. This fires textChanged, so alias
// following and multi-edit recording apply as for typing.
void TfrmItemText::loadText()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Load"), QString(),
                                                      QStringLiteral("Text file (*.txt);;Any file (*)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ClipMessage::error(this, QStringLiteral("Error"), QStringLiteral("Could not read \"%1\".").arg(path));
        return;
    }
    m_text->setPlainText(toEditorText(QString::fromUtf8(file.readAll())));
}

// Saves the text with CR LF line breaks as UTF-8, adding ".txt" when no suffix is given.
void TfrmItemText::saveText()
{
    QFileDialog dialog(this, QStringLiteral("Save"), QString(), QStringLiteral("Text file (*.txt);;Any file (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QFile file(dialog.selectedFiles().first());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(toItemText(m_text->toPlainText()).toUtf8()) < 0) {
        ClipMessage::error(this, QStringLiteral("Error"),
                           QStringLiteral("Could not write \"%1\".").arg(dialog.selectedFiles().first()));
    }
}

// Builds the menu from the current state: Undo when it is available, Cut, Copy and Delete when
// there is a selection, Paste when the clipboard holds text, and Select All unless everything is
// already selected. Nothing is shown when no entry applies.
void TfrmItemText::textContextMenu(const QPoint &at)
{
    QMenu menu(this);
    const bool selected = m_text->textCursor().hasSelection();
    const QString all = m_text->toPlainText();
    if (m_text->document()->isUndoAvailable())
        menu.addAction(QStringLiteral("&Undo"), m_text, &QPlainTextEdit::undo);
    if (selected) {
        menu.addAction(QStringLiteral("Cu&t"), m_text, &QPlainTextEdit::cut);
        menu.addAction(QStringLiteral("&Copy"), m_text, &QPlainTextEdit::copy);
        menu.addAction(QStringLiteral("&Delete"), this, [this] { m_text->textCursor().removeSelectedText(); });
    }
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    if (mime && mime->hasText())
        menu.addAction(QStringLiteral("&Paste"), m_text, &QPlainTextEdit::paste);
    if (m_text->textCursor().selectedText().size() < all.size())
        menu.addAction(QStringLiteral("Select &All"), m_text, &QPlainTextEdit::selectAll);
    if (!menu.isEmpty())
        menu.exec(m_text->mapToGlobal(at));
}

} // namespace clipsheaf
