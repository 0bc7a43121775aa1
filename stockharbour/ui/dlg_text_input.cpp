/*
 * Shows a caption, a word-wrapped prompt and a one-line edit preset with a given value, and hands
 * back the edited text through text() or the static ask(). The OK button follows the edit's
 * content on every change, so the dialog can only be accepted with non-empty text.
 */
#include "stockharbour/ui/dlg_text_input.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stockharbour {

TdlgTextInput::TdlgTextInput(const QString &caption, const QString &prompt, const QString &value, QWidget *parent) :
    QDialog(parent)
{
    setObjectName(QStringLiteral("dlgTextInput"));
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    m_prompt = new QLabel(prompt, this);
    m_prompt->setObjectName(QStringLiteral("lblPrompt"));
    m_prompt->setWordWrap(true);
    m_edit = new QLineEdit(value, this);
    m_edit->setObjectName(QStringLiteral("edtText"));
    m_prompt->setBuddy(m_edit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(m_prompt);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(340);
    m_prompt->setMinimumWidth(320);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Run once right away as well as on each change, so an empty starting value opens with OK
    // already disabled.
    auto update = [this] { m_ok->setEnabled(!m_edit->text().isEmpty()); };
    connect(m_edit, &QLineEdit::textChanged, this, update);
    update();
    // Selecting the preset text lets the first keystroke replace it.
    m_edit->selectAll();
}

QString TdlgTextInput::text() const
{
    return m_edit->text();
}

bool TdlgTextInput::ask(QWidget *parent, const QString &caption, const QString &prompt, QString &value)
{
    TdlgTextInput dialog(caption, prompt, value, parent);
    // On Cancel or close, value keeps what the caller passed in.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.text();
    return true;
}

} // namespace stockharbour
