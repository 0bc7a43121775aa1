/*
 * Starts the stockharbour application. It sets the application-wide names, the window icon, the
 * short date format and the session-end handling, then shows a splash unless the command line
 * turns it off. runStartup checks settings and the data file, asking yes/no questions through a
 * callback. The main window is then built with the settings, data file, recent files and update
 * log. Closing windows does not quit; only exitRequested or a session end stops the loop, and
 * saveOnExit runs before main returns the loop's code.
 */
#include "platform/core/session_end.h"
#include "stockharbour/model/value_format.h"
#include "stockharbour/model/stock_data.h"
#include "stockharbour/quotes/update_log.h"
#include "stockharbour/storage/data_file.h"
#include "stockharbour/storage/recent_files.h"
#include "stockharbour/storage/settings_store.h"
#include "stockharbour/storage/startup.h"
#include "stockharbour/ui/frm_main.h"
#include "stockharbour/ui/frm_splash.h"
#include "stockharbour/ui/main_dialogs.h"
#include "stockharbour/ui/stock_images.h"

#include <QApplication>
#include <QMessageBox>
#include <QSystemTrayIcon>

using namespace stockharbour;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("stockharbour"));
    QApplication::setDesktopFileName(QStringLiteral("org.desktopsuite.Stockharbour"));
    // The window may live only in the tray, so hiding or closing it must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(StockImages::application());
    ValueFormat::setShortDateFormat(QStringLiteral("MM/dd/yyyy"));
    // Logging out or a shutdown ends the run like Exit, so nothing unsaved is lost.
    platform::SessionEnd::onSignal(&app, [&app] { app.quit(); });

    const StartupCommandLine commandLine = parseStartupCommandLine(QApplication::arguments().mid(1));
    std::unique_ptr<TfrmSplash> splash;
    if (!commandLine.noSplash) {
        splash = std::make_unique<TfrmSplash>();
        splash->show();
        // Lets the splash paint before the start-up work begins.
        QApplication::processEvents();
    }

    TSettingsStore settings;
    TStockData data;
    TDataFile dataFile(data);
    // The callback hides the splash so it cannot cover the question box. Yes is the default
    // button.
    const StartupResult started = runStartup(settings, dataFile, commandLine, [&splash](const QString &question) {
        if (splash)
            splash->hide();
        return QMessageBox::question(nullptr, StartupMessages::kCaption, question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::Yes) == QMessageBox::Yes;
    });
    // On failure the splash goes before any error box, and the run ends with code 1 even when
    // there is no message.
    if (!started.proceed) {
        splash.reset();
        if (!started.message.isEmpty())
            QMessageBox::critical(nullptr, StartupMessages::kCaption, started.message);
        return 1;
    }

    UpdateLog log;
    TRecentFiles recent;
    TfrmMain window(settings, dataFile, recent, log);
    window.setHelpOnStart(commandLine.helpOnStart);
    installMainDialogs(window);
    QObject::connect(&window, &TfrmMain::exitRequested, &app, &QCoreApplication::quit);
    // Starts in the tray only when both configured and a tray exists, so the window is never left
    // hidden with nowhere to restore it from.
    if (settings.config.StartMinimized && QSystemTrayIcon::isSystemTrayAvailable())
        window.startInTray();
    else
        window.show();
    splash.reset();
    // A signal during start-up ends the run before the main loop begins.
    const int code = platform::SessionEnd::received() ? 0 : QApplication::exec();
    // Runs after a normal quit and also when a session-end signal came before the loop started.
    window.saveOnExit();
    return code;
}
