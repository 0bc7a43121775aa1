#pragma once

#include "leafwise/ui/frm_site_title.h"
#include "platform/testing/dialog_responder.h"

#include <QLineEdit>
#include <QMessageBox>

#include <functional>

// The shared dialog responder with the answers leafwise's tests give by
// name: message-box buttons, and the title asked for a new node.
class ModalAnswers : public platform::testing::DialogResponder {
public:
    using Answer = std::function<bool(QWidget *)>;

    ModalAnswers &then(Answer answer)
    {
        DialogResponder::then([reply = std::move(answer)](QWidget *w) { reply(w); });
        return *this;
    }
    ModalAnswers &yes() { return pressed(QMessageBox::Yes); }
    ModalAnswers &no() { return pressed(QMessageBox::No); }
    ModalAnswers &ok() { return pressed(QMessageBox::Ok); }
    ModalAnswers &title(const QString &text)
    {
        DialogResponder::then<leafwise::frmSiteTitle>([text](leafwise::frmSiteTitle *dialog) {
            dialog->titleBox()->setText(text);
            dialog->accept();
        });
        return *this;
    }
    ModalAnswers &cancel()
    {
        dismiss();
        return *this;
    }

private:
    ModalAnswers &pressed(QMessageBox::StandardButton button)
    {
        press(button);
        return *this;
    }
};
