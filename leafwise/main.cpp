#include "leafwise/search/search_controller.h"
#include "platform/core/session_end.h"
#include "leafwise/services/note_services.h"
#include "leafwise/store/leafwise_settings.h"
#include "leafwise/ui/frm_main.h"

#include <QApplication>
#include <QFileInfo>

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
    platform::SessionEnd::onSignal(&window, [&window] { window.close(); });
    return QApplication::exec();
}
