#include "clipsheaf/ui/clip_application.h"
#include "clipsheaf/ui/clip_message.h"
#include "clipsheaf/ui/frm_config.h"
#include "platform/core/single_instance.h"

#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

using namespace clipsheaf;

namespace {
int g_signalPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}
} // namespace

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
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) == 0) {
        auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window, notifier] {
            char byte;
            [[maybe_unused]] const auto got = ::read(g_signalPipe[0], &byte, 1);
            notifier->setEnabled(false);
            window.saveForShutdown();
        });
        struct sigaction action { };
        action.sa_handler = onTerminate;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
        sigaction(SIGHUP, &action, nullptr);
    }
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager &) { window.saveForShutdown(); });

    window.startUp();
    if (exiting)
        return 0;
    return QApplication::exec();
}
