#pragma once

namespace stockharbour {

class TfrmMain;

// Connects the program's dialogs to the main window's commands: the stock,
// portfolio and settings dialogs, the Web Links menus with the trading
// sites, and the dialogs' Help buttons.
void installMainDialogs(TfrmMain &window);

} // namespace stockharbour
