#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace clipsheaf {

// Every message box of the program goes through here, so tests can see and
// answer them without a modal loop.
namespace ClipMessage {

struct Request {
    QMessageBox::Icon icon = QMessageBox::Information;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

using Handler = std::function<QMessageBox::StandardButton(const Request &)>;
// Replaces the real boxes (tests); an empty handler brings them back.
void setHandler(Handler handler);

QMessageBox::StandardButton show(QWidget *parent, const Request &request);
void info(QWidget *parent, const QString &title, const QString &text);
void error(QWidget *parent, const QString &title, const QString &text);
// Yes/No (or Yes/No/Cancel) question.
QMessageBox::StandardButton ask(QWidget *parent, const QString &title, const QString &text,
                                QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No);
// Asks whether to delete (the list's and the tree's delete commands); true for Yes.
bool confirmDeletion(QWidget *parent);

} // namespace ClipMessage
} // namespace clipsheaf
