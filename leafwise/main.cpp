#include "leafwise/search/search_controller.h"
#include "leafwise/services/note_services.h"
#include "leafwise/store/leafwise_settings.h"
#include "leafwise/ui/frm_main.h"

#include <QApplication>
#include <QFileInfo>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_signalPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("leafwise"));
    QApplication::setDesktopFileName(QStringLiteral("org.desktopsuite.Leafwise"));

    leafwise::LeafwiseSettings settings;
    leafwise::frmMain window(settings);
    new leafwise::SearchController(window, settings);
    new leafwise::NoteServices(window, settings);
    window.startUp();
    // A database named on the command line (opened from the file manager).
    for (const QString &argument : QApplication::arguments().mid(1)) {
        if (QFileInfo(argument).suffix().compare(QStringLiteral("isd"), Qt::CaseInsensitive) == 0 &&
            QFileInfo::exists(argument))
            window.openDesiredDB(QFileInfo(argument).absoluteFilePath());
    }
    window.show();

    // Logging out or a kill asks the window to close, which saves as Exit does.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) == 0) {
        auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
            char byte = 0;
            [[maybe_unused]] const ssize_t got = ::read(g_signalPipe[0], &byte, 1);
            window.close();
        });
        std::signal(SIGTERM, onTerminate);
        std::signal(SIGHUP, onTerminate);
    }
    return QApplication::exec();
}
