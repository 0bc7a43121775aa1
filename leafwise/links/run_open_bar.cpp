/*
 * Runs a bar with an editable history combo, a Browse button and an OK button, which turn typed or
 * chosen text into a runRequested signal. The history is kept in the settings under RunOpenList,
 * written and read through encodeRunOpenList and decodeRunOpenList. loadHistory and saveHistory
 * are called from outside; the bar never saves on its own. Key presses on the combo and its line
 * edit pass through eventFilter, which sends Enter to runText and Ctrl+Delete to deleteEntry. The
 * file chooser and the public confirm member can be replaced, so Browse and Delete can run without
 * dialogs.
 */
#include "leafwise/links/run_open_bar.h"

#include "leafwise/links/link_value.h"
#include "leafwise/store/leafwise_settings.h"

#include "platform/core/special_folders.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace leafwise {

namespace {
const QString kRunOpenList = QStringLiteral("RunOpenList");
// Last folder a file was browsed from, stored with a trailing slash.
const QString kRunOpenDir = QStringLiteral("Run Open Dir");
} // namespace

RunOpenBar::RunOpenBar(LeafwiseSettings &settings, QWidget *parent) :
    QWidget(parent), m_settings(settings), m_combo(new QComboBox(this))
{
    setObjectName(QStringLiteral("RunOpenBar"));
    m_combo->setObjectName(QStringLiteral("cboRunOpen"));
    m_combo->setEditable(true);
    // The combo must not add typed text itself; runText alone decides where an entry goes.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    // Entries past 100 are not added, even when more are loaded; runText trims the list further to
    // kRunOpenHistoryLimit.
    m_combo->setMaxCount(100);
    // Keys typed go to the line edit, so both it and the combo are watched.
    m_combo->lineEdit()->installEventFilter(this);
    m_combo->installEventFilter(this);
    auto *browseButton = new QPushButton(QStringLiteral("Browse"), this);
    browseButton->setObjectName(QStringLiteral("cmdRunOpenBrowse"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdRunOpen"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Run/Open:"), this));
    layout->addWidget(m_combo, 1);
    layout->addWidget(browseButton);
    layout->addWidget(ok);
    connect(browseButton, &QPushButton::clicked, this, &RunOpenBar::browse);
    connect(ok, &QPushButton::clicked, this, &RunOpenBar::runText);
    // Default question box with No preselected; a caller can assign another function, for example
    // one that answers without asking.
    confirm = [this](const QString &question) {
        return QMessageBox::question(window(), window()->windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
}

bool RunOpenBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Consuming Enter keeps the combo from handling it as well.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            runText();
            return true;
        }
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) {
            deleteEntry();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RunOpenBar::loadHistory()
{
    m_combo->clear();
    m_combo->addItems(decodeRunOpenList(m_settings.value(LeafwiseSettings::kMain, kRunOpenList)));
    // Clearing the edit text keeps the newest entry from showing as if typed.
    m_combo->setEditText(QString());
}

void RunOpenBar::saveHistory()
{
    m_settings.setValue(LeafwiseSettings::kMain, kRunOpenList, encodeRunOpenList(history()));
}

QStringList RunOpenBar::history() const
{
    QStringList entries;
    for (int i = 0; i < m_combo->count(); ++i)
        entries.append(m_combo->itemText(i));
    return entries;
}

void RunOpenBar::runText()
{
    const QString text = m_combo->currentText();
    if (text.isEmpty())
        return;
    // An exact, case-sensitive match moves the entry rather than copying it: with [a, b, c],
    // running "b" gives [b, a, c].
    const int existing = m_combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (existing >= 0)
        m_combo->removeItem(existing);
    m_combo->insertItem(0, text);
    // Entries beyond the limit are dropped from the end, where the oldest ones sit.
    while (m_combo->count() > kRunOpenHistoryLimit)
        m_combo->removeItem(m_combo->count() - 1);
    m_combo->setCurrentIndex(0);
    // The signal comes after the history is updated; empty text returned earlier and never emits.
    emit runRequested(text);
}

void RunOpenBar::browse()
{
    // With no remembered folder, browsing starts in the program folder's Databases.
    QString folder = m_settings.value(LeafwiseSettings::kMain, kRunOpenDir);
    if (folder.isEmpty())
        folder = platform::SpecialFolders::programFolder() + QStringLiteral("/Databases");
    // A chooser set with setFileChooser replaces the dialog; a cancel returns an empty path and
    // changes nothing.
    const QString path = m_chooseFile ? m_chooseFile(folder)
                                      : QFileDialog::getOpenFileName(this, QStringLiteral("Select an existing file."),
                                                                     folder, QStringLiteral("Run/Open Files (*)"));
    if (path.isEmpty())
        return;
    // The chosen path is only placed in the edit text; it is not run or added to the history until
    // OK or Enter.
    m_combo->setEditText(path);
    m_settings.setValue(LeafwiseSettings::kMain, kRunOpenDir, QFileInfo(path).absolutePath() + QLatin1Char('/'));
}

void RunOpenBar::deleteEntry()
{
    const QString text = m_combo->currentText();
    const int index = m_combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // Nothing is asked unless the current text is exactly a history entry.
    if (index < 0 || !confirm(QStringLiteral("Delete ") + text + QStringLiteral(" ... Are you sure?")))
        return;
    m_combo->removeItem(index);
    m_combo->setEditText(QString());
}

} // namespace leafwise
