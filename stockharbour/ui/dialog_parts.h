#pragma once

#include <Qt>

#include <functional>

class QBoxLayout;
class QDialog;
class QPushButton;
class QString;
class QWidget;

namespace stockharbour {

// Pieces the dialogs build the same way: the OK, Cancel and Help buttons,
// the buttons beside a list, and a change to the data that may fail.
namespace DialogParts {

// Adds OK ("btnOK"), Cancel ("btnCancel") and Help for `helpContext` to
// `layout`: OK accepts `dialog`, Cancel rejects it. Returns OK.
QPushButton *addOkCancelHelp(QDialog *dialog, QBoxLayout *layout, int helpContext,
                             Qt::Orientation orientation = Qt::Horizontal);

// A button beside a list, added to `side`; Enter in the dialog never presses it.
QPushButton *addSideButton(QWidget *parent, QBoxLayout *side, const QString &text, const char *name);

// Makes `change` and accepts `dialog`; a change that fails is shown as
// "Error!" with its reason and `dialog` is rejected.
void applyChange(QDialog *dialog, const std::function<void()> &change);

} // namespace DialogParts
} // namespace stockharbour
