#pragma once

#include <QByteArray>
#include <QString>

namespace stockharbour {

class TPortfolio;
class TStockItem;

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageIcon { Information, Question, Warning, Error };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// Download status shown in the main window's status bar.
enum class DownloadStatus { None = 0, Done = 1, Busy = 2, Error = 3 };

// Result of a download run through the progress dialog.
struct ProgressDownload {
    bool succeeded = false; // false also when the user cancelled
    QByteArray body;
};

// What the quote updater needs of the main window. The main window
// implements it; tests use a recording fake.
class UpdateHost {
public:
    virtual ~UpdateHost() = default;

    // The splash window has gone and the main window was activated once.
    virtual bool isReady() const = 0;
    // The main or the log window is the active window (no dialog open).
    virtual bool isAppWindowActive() const = 0;
    virtual bool isReadOnly() const = 0;
    // The read-only mode's watch for changes of the data file.
    virtual void runChangeWatch() = 0;

    virtual void setDownloadStatus(DownloadStatus status) = 0;
    // The program's modal message box.
    virtual MessageAnswer showMessage(const QString &caption, const QString &text, MessageButtons buttons,
                                      MessageIcon icon) = 0;
    // Switches to the position's portfolio, selects its row and opens the
    // stock properties dialog.
    virtual void editStock(TPortfolio &list, TStockItem &item) = 0;
    // A download was applied: repaint the index panel or the grid and summary.
    virtual void quotesApplied(TPortfolio &list) = 0;
    virtual void setModified() = 0;

    // Alert effects.
    virtual void playSound(const QString &file) = 0;
    virtual void flashTray() = 0;
    virtual void showAlertWindow() = 0;

    // Runs the progress dialog ("Please Wait") for one request.
    virtual ProgressDownload downloadWithProgress(const QString &url) = 0;
};

} // namespace stockharbour
