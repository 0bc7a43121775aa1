// quillmere: an outliner for handheld outline databases.

#include "quillmere/app/app_dialogs.h"
#include "quillmere/app/app_settings.h"
#include "quillmere/app/main_frame.h"
#include "quillmere/app/startup.h"

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QSplashScreen>
#include <QTimer>

#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillmere"));
    QApplication::setWindowIcon(quillmere::programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.desktopsuite.Quillmere"));

    quillmere::AppSettings settings;
    const QStringList files = quillmere::Startup::filesFromArguments(app.arguments().mid(1));

    std::unique_ptr<QSplashScreen> splash;
    if (settings.showSplash()) {
        splash = std::make_unique<QSplashScreen>(quillmere::splashPicture());
        splash->setObjectName(QStringLiteral("splash"));
        splash->show();
    }
    quillmere::CMainFrame frame(settings);

    // Logging out or a shutdown loses nothing: modified outlines become
    // recovery copies that the next start offers to open.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &frame,
                     [&frame](QSessionManager &) { frame.writeRecoveryCopies(); });
    std::unique_ptr<QSocketNotifier> terminateNotifier;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
        terminateNotifier = std::make_unique<QSocketNotifier>(signalPipe[1], QSocketNotifier::Read);
        QObject::connect(terminateNotifier.get(), &QSocketNotifier::activated, &frame, [&frame] {
            char byte;
            [[maybe_unused]] const ssize_t got = ::read(signalPipe[1], &byte, 1);
            frame.writeRecoveryCopies();
            QCoreApplication::exit(0);
        });
        struct sigaction action = {};
        action.sa_handler = onTerminate;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGHUP, &action, nullptr);
    }

    // Start-up waits the same time whether or not the splash is shown.
    QTimer::singleShot(quillmere::Startup::WaitMs, &frame, [&] {
        if (splash)
            splash->close();
        frame.showAsStored();
        for (const QString &file : files) {
            if (!frame.openFile(file)) {
                QCoreApplication::exit(1);
                return;
            }
        }
        if (files.isEmpty())
            frame.newDocument();
        QTimer::singleShot(0, &frame, &quillmere::CMainFrame::firstIdleChecks);
    });
    return app.exec();
}
