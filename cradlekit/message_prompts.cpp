/*
 * Shows the program's message boxes under one caption. MessagePrompts answers an install run with
 * them: confirm offers OK and Cancel with OK as the default, and inform uses a warning box.
 */
#include "cradlekit/message_prompts.h"

#include <QMessageBox>

namespace cradlekit {

const char kMessageCaption[] = "cradlekit";

void showWarning(QWidget *parent, const QString &text)
{
    QMessageBox::warning(parent, kMessageCaption, text);
}

void showInformation(QWidget *parent, const QString &text)
{
    QMessageBox::information(parent, kMessageCaption, text);
}

bool MessagePrompts::confirm(const QString &text)
{
    return QMessageBox::question(m_parent, kMessageCaption, text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok) == QMessageBox::Ok;
}

void MessagePrompts::inform(const QString &text)
{
    showWarning(m_parent, text);
}

} // namespace cradlekit
