// quillmere: an outliner for handheld outline databases.

#include "platform/core/session_end.h"
#include "quillmere/app/app_dialogs.h"
#include "quillmere/app/app_settings.h"
#include "quillmere/app/main_frame.h"
#include "quillmere/app/startup.h"

#include <QApplication>
#include <QSessionManager>
#include <QSplashScreen>
#include <QTimer>

#include <memory>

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
    platform::SessionEnd::onSignal(&frame, [&frame] {
        frame.writeRecoveryCopies();
        QCoreApplication::exit(0);
    });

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
