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
#include <QSocketNotifier>
#include <QSystemTrayIcon>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

using namespace stockharbour;

namespace {

int g_signalPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

// SIGTERM and SIGHUP (logout, shutdown) end the run like Exit, so nothing
// unsaved is lost.
void quitOnTermination(QApplication &app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char byte;
        [[maybe_unused]] const auto got = ::read(g_signalPipe[0], &byte, 1);
        app.quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("stockharbour"));
    QApplication::setDesktopFileName(QStringLiteral("org.desktopsuite.Stockharbour"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(StockImages::application());
    ValueFormat::setShortDateFormat(QStringLiteral("MM/dd/yyyy"));
    quitOnTermination(app);

    const StartupCommandLine commandLine = parseStartupCommandLine(QApplication::arguments().mid(1));
    std::unique_ptr<TfrmSplash> splash;
    if (!commandLine.noSplash) {
        splash = std::make_unique<TfrmSplash>();
        splash->show();
        QApplication::processEvents();
    }

    TSettingsStore settings;
    TStockData data;
    TDataFile dataFile(data);
    const StartupResult started = runStartup(settings, dataFile, commandLine, [&splash](const QString &question) {
        if (splash)
            splash->hide();
        return QMessageBox::question(nullptr, StartupMessages::kCaption, question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::Yes) == QMessageBox::Yes;
    });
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
    if (settings.config.StartMinimized && QSystemTrayIcon::isSystemTrayAvailable())
        window.startInTray();
    else
        window.show();
    splash.reset();
    const int code = QApplication::exec();
    window.saveOnExit();
    return code;
}
