/*
 * Builds the Find and Replace dialogs, the controller that runs them against the active view, and
 * the Arrange Tree dialog. The dialogs are modeless and delete themselves on close, and their
 * buttons only signal the controller. On each button press the controller copies the dialog's
 * texts into its own fields, so Find Again from elsewhere uses the last texts and a new dialog
 * opens with them. m_found tells the view whether the previous search found something; opening a
 * new Find dialog clears it.
 */
#include "quillmere/view/edit_dialogs.h"

#include "quillmere/view/find_replace.h"
#include "quillmere/view/quillmere_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {
const QString Caption = QStringLiteral("Quillmere Professional");
}

// ---- find and replace dialogs ----

CFindReplaceDialog::CFindReplaceDialog(bool replace, const QString &findText, const QString &replaceText,
                                       QWidget *parent) :
    QDialog(parent)
{
    // The object name also tells the controller which kind of dialog it holds.
    setObjectName(replace ? QStringLiteral("dlgReplace") : QStringLiteral("dlgFind"));
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    m_find = new QLineEdit(findText, this);
    m_find->setObjectName(QStringLiteral("edtFindWhat"));
    findLabel->setBuddy(m_find);
    auto *fields = new QGridLayout;
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(m_find, 0, 1);
    if (replace) {
        auto *replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
        // The replace field exists only in a Replace dialog; replaceText() gives an empty string
        // otherwise.
        m_replace = new QLineEdit(replaceText, this);
        m_replace->setObjectName(QStringLiteral("edtReplaceWith"));
        replaceLabel->setBuddy(m_replace);
        fields->addWidget(replaceLabel, 1, 0);
        fields->addWidget(m_replace, 1, 1);
    }
    fields->setRowStretch(2, 1);
    auto *buttons = new QVBoxLayout;
    auto *findNext = new QPushButton(QStringLiteral("&Find Next"), this);
    findNext->setObjectName(QStringLiteral("btnFindNext"));
    // The default button, so Return in a field runs Find Next.
    findNext->setDefault(true);
    buttons->addWidget(findNext);
    connect(findNext, &QPushButton::clicked, this, &CFindReplaceDialog::findNextClicked);
    if (replace) {
        auto *one = new QPushButton(QStringLiteral("&Replace"), this);
        one->setObjectName(QStringLiteral("btnReplace"));
        auto *all = new QPushButton(QStringLiteral("Replace &All"), this);
        all->setObjectName(QStringLiteral("btnReplaceAll"));
        buttons->addWidget(one);
        buttons->addWidget(all);
        connect(one, &QPushButton::clicked, this, &CFindReplaceDialog::replaceClicked);
        connect(all, &QPushButton::clicked, this, &CFindReplaceDialog::replaceAllClicked);
    }
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    buttons->addStretch();
    // The buttons need something to find.
    auto enable = [this, buttons] {
        const bool any = !m_find->text().isEmpty();
        for (int i = 0; i < buttons->count(); ++i) {
            auto *b = qobject_cast<QPushButton *>(buttons->itemAt(i)->widget());
            if (b && b->objectName() != QLatin1String("btnCancel"))
                b->setEnabled(any);
        }
    };
    connect(m_find, &QLineEdit::textChanged, this, enable);
    // Sets the buttons for the starting text, e.g. disabled when no text is remembered.
    enable();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    // Selected, so typing replaces the remembered text.
    m_find->selectAll();
    setMinimumWidth(380);
    setFixedHeight(sizeHint().height());
}

QString CFindReplaceDialog::findText() const
{
    return m_find->text();
}

QString CFindReplaceDialog::replaceText() const
{
    return m_replace ? m_replace->text() : QString();
}

// ---- controller ----

FindReplaceController::FindReplaceController(QWidget *window, std::function<CQuillmereView *()> activeView) :
    QObject(window), m_window(window), m_activeView(std::move(activeView))
{
}

void FindReplaceController::open(bool replace)
{
    // Only one dialog is open at a time; the old one closes before the new one is made.
    if (m_dialog)
        m_dialog->close();
    auto *d = new CFindReplaceDialog(replace, m_findText, m_replaceText, m_window);
    m_dialog = d;
    // A new Find dialog starts the search over; a Replace dialog keeps the previous found state.
    if (!replace)
        m_found = false;
    connect(d, &CFindReplaceDialog::findNextClicked, this, [this, replace] {
        takeTexts();
        if (replace)
            m_replaceUsed = true;
        findNext();
        emit stateChanged();
    });
    connect(d, &CFindReplaceDialog::replaceClicked, this, [this] {
        takeTexts();
        m_replaceUsed = true;
        // Replaces in the first selected item and then moves on to the next match.
        if (CQuillmereView *v = m_activeView())
            v->replaceInFirstSelected(m_findText, m_replaceText);
        findNext();
        emit stateChanged();
    });
    connect(d, &CFindReplaceDialog::replaceAllClicked, this, [this] {
        takeTexts();
        m_replaceUsed = true;
        // replaceAll emits stateChanged itself.
        replaceAll();
    });
    d->show();
    d->raise();
    d->activateWindow();
}

void FindReplaceController::showFind()
{
    open(false);
}

void FindReplaceController::showReplace()
{
    open(true);
}

void FindReplaceController::takeTexts()
{
    // With no dialog open, the stored texts stay as they are.
    if (!m_dialog)
        return;
    m_findText = m_dialog->findText();
    // The replace text is only taken from a Replace dialog, so using Find does not clear it.
    if (m_dialog->objectName() == QLatin1String("dlgReplace"))
        m_replaceText = m_dialog->replaceText();
}

void FindReplaceController::findAgain()
{
    if (m_dialog)
        takeTexts();
    // Nothing to search for, so the Find dialog opens instead.
    if (m_findText.isEmpty()) {
        showFind();
        return;
    }
    findNext();
}

void FindReplaceController::findNext()
{
    CQuillmereView *v = m_activeView();
    if (!v || m_findText.isEmpty())
        return;
    // Passed to the view, which asks at the end of the outline whether to continue; only Ok
    // continues.
    auto ask = [this] {
        return QMessageBox::question(m_window, Caption,
                                     QStringLiteral("The search has reached the end of the Tree. Want to continue "
                                                    "searching?"),
                                     QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok;
    };
    switch (v->findNext(m_findText, m_found, ask)) {
    case FindReplace::FindResult::Found:
        m_found = true;
        break;
    case FindReplace::FindResult::NotFound:
        // m_found is left unchanged when nothing is found.
        QMessageBox::information(m_window, Caption, QStringLiteral("Search item not found"));
        break;
    // The search was stopped at the end-of-outline question, so no further message is shown.
    case FindReplace::FindResult::Stopped:
        break;
    }
}

void FindReplaceController::replaceAll()
{
    if (CQuillmereView *v = m_activeView(); v && !m_findText.isEmpty())
        v->replaceEverywhere(m_findText, m_replaceText);
    // Emitted even when there was no view or no text.
    emit stateChanged();
}

// ---- arrange ----

CArrangeDlg::CArrangeDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CArrangeDlg"));
    setWindowTitle(QStringLiteral("Arrange Tree"));
    // The entries follow the order of ArrangeKeys::Key, Title 0 to Completion 3, so a combo box
    // index is also the key value.
    const QStringList keys = {QStringLiteral("Title"), QStringLiteral("Priority"), QStringLiteral("Due Date"),
                              QStringLiteral("Completion %")};
    auto *group = new QGroupBox(QStringLiteral("Arrange Options"), this);
    auto *firstLabel = new QLabel(QStringLiteral("Arrange by:"), group);
    m_first = new QComboBox(group);
    m_first->setObjectName(QStringLiteral("cboArrangeBy"));
    m_first->addItems(keys);
    firstLabel->setBuddy(m_first);
    m_firstDescending = new QCheckBox(QStringLiteral("Descending"), group);
    m_firstDescending->setObjectName(QStringLiteral("chkDescending"));
    auto *secondLabel = new QLabel(QStringLiteral("Then by:"), group);
    m_second = new QComboBox(group);
    m_second->setObjectName(QStringLiteral("cboThenBy"));
    m_second->addItems(keys);
    // Starts on Priority, matching the default second key of ArrangeKeys.
    m_second->setCurrentIndex(ArrangeKeys::Priority);
    secondLabel->setBuddy(m_second);
    m_secondDescending = new QCheckBox(QStringLiteral("Descending"), group);
    m_secondDescending->setObjectName(QStringLiteral("chkThenDescending"));
    auto *grid = new QGridLayout(group);
    grid->addWidget(firstLabel, 0, 0);
    grid->addWidget(m_first, 0, 1);
    grid->addWidget(m_firstDescending, 0, 2);
    grid->addWidget(secondLabel, 1, 0);
    grid->addWidget(m_second, 1, 1);
    grid->addWidget(m_secondDescending, 1, 2);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

ArrangeKeys CArrangeDlg::keys() const
{
    ArrangeKeys k;
    // The cast depends on the combo boxes listing the keys in enum order.
    k.first = ArrangeKeys::Key(m_first->currentIndex());
    k.firstDescending = m_firstDescending->isChecked();
    k.second = ArrangeKeys::Key(m_second->currentIndex());
    k.secondDescending = m_secondDescending->isChecked();
    return k;
}

} // namespace quillmere
