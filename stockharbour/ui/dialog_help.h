#pragma once

#include <functional>

class QDialogButtonBox;
class QPushButton;
class QWidget;

namespace stockharbour {

// The Help buttons of the dialogs: each passes its help context to one
// handler the main window installs (the help viewer of the program).
namespace DialogHelp {

using Handler = std::function<void(QWidget *dialog, int context)>;
void setHandler(Handler handler);
void request(QWidget *dialog, int context);
// Adds a "Help" button to the box that requests `context`.
QPushButton *addHelpButton(QDialogButtonBox *box, QWidget *dialog, int context);

} // namespace DialogHelp
} // namespace stockharbour
