/*
 * Program entry. Install and uninstall hook arguments are handled first and never reach the main
 * window. Otherwise, the command line is parsed together with the stored startup values. If
 * another copy holds the single-instance guard and answers the handshake, it gets the request and
 * this copy exits. If not, this copy builds the main window, routes later instance messages to it,
 * and shows it unless it was started at login with a tray available.
 */
#include "platform/core/autostart_entry.h"
#include "platform/core/registry_store.h"
#include "platform/core/single_instance.h"
#include "ramsweep/schedule/command_line.h"
#include "ramsweep/schedule/install_hooks.h"
#include "ramsweep/schedule/instance_message.h"
#include "ramsweep/schedule/ramsweep_settings.h"
#include "ramsweep/ui/frm_ramsweep.h"

#include <QApplication>
#include <QMessageBox>
#include <QSystemTrayIcon>

#include <xcb/xcb.h>

#include <cstdio>
#include <memory>

using namespace ramsweep;

namespace {
// A missing settings key gives default startup values. Otherwise all four stored values are passed
// on for the command line parser to combine.
StartupValues storedStartupValues(const platform::RegistryStore &store)
{
    const platform::RegistryKey key = store.openKey(kSettingsKey);
    if (!key.isValid())
        return {};
    return {key.readInt(value_names::kStartupAmount), key.readInt(value_names::kStartupCount),
            key.readInt(value_names::kStartupDelay), key.readInt(value_names::kIdleStartup)};
}

// Whether a window could be shown: Qt aborts when it cannot reach its window
// system, and package scripts run the install hooks with none.
bool windowSystemReachable()
{
    // A platform set to anything other than xcb is assumed to be reachable without a probe. An
    // empty or xcb setting leads to a test connection to the X server.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.contains("xcb"))
        return true;
    // xcb_connect returns a connection object even on failure, so the error is checked and the
    // connection is always disconnected.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

// INSTALL and UNINSTALL: settings and the start-at-login entry, with a
// message box only where a display is there to show it.
int runHook(InstallHook hook, int &argc, char **argv)
{
    // Only Uninstall can show a message box. Install never builds a QApplication, so it works
    // without a display.
    const bool display = hook == InstallHook::Uninstall && windowSystemReachable();
    std::unique_ptr<QCoreApplication> app;
    if (display)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ramsweep"));
    const RamsweepServices services = RamsweepServices::system();
    const platform::RegistryStore store(services.registryRoot);
    platform::AutostartEntry autostart(kRunEntryName, services.autostartDir);
    if (hook == InstallHook::Install) {
        runInstallHook(store, autostart, services.programPath);
        return 0;
    }
    // Uninstall is refused while another copy holds the guard, and the probe leaves this process
    // holding the guard otherwise.
    platform::SingleInstance probe(QStringLiteral("ramsweep"));
    if (!probe.tryAcquire()) {
        const QString message = QStringLiteral("Please exit Ramsweep before Uninstall");
        if (display)
            QMessageBox::warning(nullptr, QStringLiteral("Ramsweep Professional"), message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(message));
        return 1;
    }
    runUninstallHook(store, autostart);
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    QStringList rawArguments;
    for (int i = 1; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    // Hooks are recognised from the raw arguments before any QApplication exists, because one may
    // not be creatable.
    if (const InstallHook hook = installHook(rawArguments); hook != InstallHook::None)
        return runHook(hook, argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ramsweep"));
    // Hiding the window in the tray must not quit the program. It ends only through the window's
    // closed signal.
    QApplication::setQuitOnLastWindowClosed(false);
    // The program name is dropped, so an empty list means no arguments.
    const QStringList arguments = QApplication::arguments().mid(1);

    RamsweepServices services = RamsweepServices::system();
    const platform::RegistryStore store(services.registryRoot);

    const CommandLineRequest request = parseCommandLine(arguments, storedStartupValues(store));
    platform::SingleInstance instance(QStringLiteral("ramsweep"));
    if (!instance.tryAcquire()) {
        // With no arguments, the running copy is only asked to show its window. Otherwise it is
        // asked to free memory with the parsed values, with an amount of 0 when none was given.
        const InstanceMessage message = arguments.isEmpty()
            ? InstanceMessage::showWindow()
            : InstanceMessage::freeMemory(request.delaySeconds, request.passes, request.amountMb.value_or(0));
        bool answered = false;
        // This waits up to 5000 ms. Only the exact handshake answer ends this copy.
        const QByteArray answer = instance.send(message.encode(), 5000, &answered);
        if (answered && answer == InstanceMessage::handshakeAnswer())
            return 0;
        // The copy holding the guard did not answer: carry on alone.
    }

    TfrmRamsweep window(services);
    // The window's return value is sent back to the copy that sent the message.
    instance.setHandler([&window](const QByteArray &message) { return window.handleInstanceMessage(message); });
    QObject::connect(&window, &TfrmRamsweep::closed, &app, &QCoreApplication::quit);
    window.applyCommandLine(request);
    // Started at login: straight into the tray when there is one.
    const bool intoTray = request.startup && window.settings().icon && QSystemTrayIcon::isSystemTrayAvailable();
    if (!intoTray)
        window.show();
    return QApplication::exec();
}
