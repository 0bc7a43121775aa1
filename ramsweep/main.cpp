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

using namespace ramsweep;

namespace {
StartupValues storedStartupValues(const platform::RegistryStore &store)
{
    const platform::RegistryKey key = store.openKey(kSettingsKey);
    if (!key.isValid())
        return {};
    return {key.readInt("StartupAmount"), key.readInt("StartupCount"), key.readInt("StartupDelay"),
            key.readInt("IdleStartup")};
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ramsweep"));
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList arguments = QApplication::arguments().mid(1);

    RamsweepServices services = RamsweepServices::system();
    const platform::RegistryStore store(services.registryRoot);
    platform::AutostartEntry autostart(kRunEntryName, services.autostartDir);

    switch (installHook(arguments)) {
    case InstallHook::Install:
        runInstallHook(store, autostart, services.programPath);
        return 0;
    case InstallHook::Uninstall: {
        platform::SingleInstance probe(QStringLiteral("ramsweep"));
        if (!probe.tryAcquire()) {
            QMessageBox::warning(nullptr, QStringLiteral("Ramsweep Professional"),
                                 QStringLiteral("Please exit Ramsweep before Uninstall"));
            return 1;
        }
        runUninstallHook(store, autostart);
        return 0;
    }
    case InstallHook::None:
        break;
    }

    const CommandLineRequest request = parseCommandLine(arguments, storedStartupValues(store));
    platform::SingleInstance instance(QStringLiteral("ramsweep"));
    if (!instance.tryAcquire()) {
        const InstanceMessage message =
            arguments.isEmpty() ? InstanceMessage::showWindow()
                                : InstanceMessage::freeMemory(request.delaySeconds, request.passes, request.amountMb.value_or(0));
        bool answered = false;
        const QByteArray answer = instance.send(message.encode(), 5000, &answered);
        if (answered && answer == InstanceMessage::handshakeAnswer())
            return 0;
        // The copy holding the guard did not answer: carry on alone.
    }

    TfrmRamsweep window(services);
    instance.setHandler([&window](const QByteArray &message) { return window.handleInstanceMessage(message); });
    QObject::connect(&window, &TfrmRamsweep::closed, &app, &QCoreApplication::quit);
    window.applyCommandLine(request);
    // Started at login: straight into the tray when there is one.
    const bool intoTray = request.startup && window.settings().icon && QSystemTrayIcon::isSystemTrayAvailable();
    if (!intoTray)
        window.show();
    return QApplication::exec();
}
