/*
 * Drives a SpellingSession through a modal dialog. showNext pulls the next misspelling and shows
 * it highlighted in its context, together with suggestions. Each action button first tells the
 * session what to do with the current word, then calls showNext again, and accepts the dialog once
 * nothing remains. run shows the first word before exec and skips the dialog when there is none;
 * Cancel rejects, so run returns false.
 */
#include "leafwise/services/frm_spelling.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <functional>

namespace leafwise {

frmSpelling::frmSpelling(SpellingSession &session, const QString &caption, QWidget *parent) :
    QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSpelling"));
    setWindowTitle(caption);
    auto *grid = new QGridLayout(this);

    auto *contextLabel = new QLabel(QStringLiteral("Not in &Dictionary:"), this);
    m_context = new QTextEdit(this);
    m_context->setObjectName(QStringLiteral("txtNotInDictionary"));
    m_context->setReadOnly(true);
    m_context->setMinimumSize(360, 80);
    m_context->setMaximumHeight(110);
    contextLabel->setBuddy(m_context);
    grid->addWidget(contextLabel, 0, 0, 1, 2);
    grid->addWidget(m_context, 1, 0, 1, 1);

    auto *changeLabel = new QLabel(QStringLiteral("C&hange To:"), this);
    m_changeTo = new QLineEdit(this);
    m_changeTo->setObjectName(QStringLiteral("txtChangeTo"));
    changeLabel->setBuddy(m_changeTo);
    grid->addWidget(changeLabel, 2, 0, 1, 2);
    grid->addWidget(m_changeTo, 3, 0);

    auto *suggestLabel = new QLabel(QStringLiteral("Suggestio&ns:"), this);
    m_suggestions = new QListWidget(this);
    m_suggestions->setObjectName(QStringLiteral("lstSuggestions"));
    suggestLabel->setBuddy(m_suggestions);
    grid->addWidget(suggestLabel, 4, 0, 1, 2);
    grid->addWidget(m_suggestions, 5, 0);

    auto *buttons = new QVBoxLayout;
    // No button is auto-default, so Enter in the change box always fires Change, the one default
    // button.
    const auto button = [&](const QString &text, const QString &name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton *ignore = button(QStringLiteral("&Ignore"), QStringLiteral("btnIgnore"));
    QPushButton *ignoreAll = button(QStringLiteral("I&gnore All"), QStringLiteral("btnIgnoreAll"));
    QPushButton *add = button(QStringLiteral("&Add to Dictionary"), QStringLiteral("btnAdd"));
    buttons->addSpacing(12);
    m_change = button(QStringLiteral("&Change"), QStringLiteral("btnChange"));
    m_changeAll = button(QStringLiteral("Change A&ll"), QStringLiteral("btnChangeAll"));
    buttons->addStretch(1);
    QPushButton *cancel = button(QStringLiteral("Cancel"), QStringLiteral("btnCancel"));
    m_change->setDefault(true);
    grid->addLayout(buttons, 1, 1, 5, 1);
    grid->setColumnStretch(0, 1);

    // Picking a suggestion copies it into the change box, and that text change in turn enables or
    // disables the Change buttons.
    connect(m_suggestions, &QListWidget::currentTextChanged, m_changeTo, &QLineEdit::setText);
    connect(m_suggestions, &QListWidget::itemDoubleClicked, m_change, &QPushButton::click);
    // An empty replacement disables both Change buttons, so the session is never asked to change a
    // word to nothing.
    connect(m_changeTo, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_change->setEnabled(!text.isEmpty());
        m_changeAll->setEnabled(!text.isEmpty());
    });
    // Wraps an action so that every button acts and then moves on; when the session has nothing
    // left, the dialog accepts and run returns true. The session must act on the current word
    // before next() is asked, hence act() runs first.
    const auto step = [this](const std::function<void()> &act) {
        return [this, act] {
            act();
            if (!showNext())
                accept();
        };
    };
    connect(ignore, &QPushButton::clicked, this, step([this] { m_session.ignore(); }));
    connect(ignoreAll, &QPushButton::clicked, this, step([this] { m_session.ignoreAll(); }));
    connect(add, &QPushButton::clicked, this, step([this] { m_session.addToDictionary(); }));
    connect(m_change, &QPushButton::clicked, this, step([this] { m_session.change(m_changeTo->text()); }));
    connect(m_changeAll, &QPushButton::clicked, this, step([this] { m_session.changeAll(m_changeTo->text()); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmSpelling::showNext()
{
    const std::optional<SpellingSession::Misspelling> word = m_session.next();
    if (!word)
        return false;
    m_context->setPlainText(word->context);
    // Marks the word by its offset inside the context: offset 4 with word "teh" colours positions
    // 4 to 7. The cursor keeps that selection so ensureCursorVisible scrolls to it.
    QTextCursor cursor(m_context->document());
    cursor.setPosition(word->contextOffset);
    cursor.setPosition(word->contextOffset + int(word->word.size()), QTextCursor::KeepAnchor);
    QTextCharFormat marked;
    marked.setForeground(QColor(200, 0, 0));
    marked.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(marked);
    m_context->setTextCursor(cursor);
    m_context->ensureCursorVisible();
    m_suggestions->clear();
    const QStringList suggested = m_session.suggestions();
    m_suggestions->addItems(suggested);
    // Selecting the first suggestion fills the change box through the currentTextChanged
    // connection; with no suggestions the box gets the misspelled word itself, ready to edit.
    if (!suggested.isEmpty())
        m_suggestions->setCurrentRow(0);
    else
        m_changeTo->setText(word->word);
    // With focus and all text selected, typing replaces the whole change text.
    m_changeTo->setFocus();
    m_changeTo->selectAll();
    return true;
}

bool frmSpelling::run()
{
    // Text with no misspelling counts as reaching the end, and no dialog is shown.
    if (!showNext())
        return true;
    return exec() == QDialog::Accepted;
}

} // namespace leafwise
