#include "clipsheaf/ui/clip_application.h"
#include "clipsheaf/ui/clip_message.h"
#include "clipsheaf/ui/frm_config.h"
#include "platform/core/session_end.h"
#include "platform/core/single_instance.h"

#include <QSessionManager>

using namespace clipsheaf;

int main(int argc, char **argv)
{
    ClipApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("clipsheaf"));
    QApplication::setDesktopFileName(QStringLiteral("org.desktopsuite.Clipsheaf"));
    QApplication::setQuitOnLastWindowClosed(false);

    platform::SingleInstance instance(QStringLiteral("clipsheaf"));
    if (!instance.tryAcquire()) {
        // Bring the running copy's window up as well, so the user finds it.
        bool answered = false;
        instance.send("show", 2000, &answered);
        ClipMessage::error(nullptr, QStringLiteral("Error"), QStringLiteral("Program already loaded."));
        return 0;
    }

    TfrmConfig window(ConfigServices::forThisProgram());
    instance.setHandler([&window](const QByteArray &message) {
        if (message == "show")
            window.restoreProgram();
        return QByteArray("ok");
    });
    // An exit asked for while start-up still runs (a signal during the tip of the
    // day, say) ends every loop then running; the main loop must not start after it.
    bool exiting = false;
    QObject::connect(&window, &TfrmConfig::exitRequested, &app, [&exiting] {
        exiting = true;
        QCoreApplication::exit(0);
    });

    // Logging out or SIGTERM: keep everything as "Exit" would, without questions.
    platform::SessionEnd::onSignal(
        &window,
        [&window, done = false]() mutable {
            if (done)
                return;
            done = true;
            window.saveForShutdown();
        },
        platform::SessionEnd::Interrupt::AlsoEnds);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager &) { window.saveForShutdown(); });

    window.startUp();
    if (exiting)
        return 0;
    return QApplication::exec();
}
