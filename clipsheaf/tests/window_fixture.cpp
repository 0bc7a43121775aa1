/*
 * Support code for window tests. While it exists, Messages puts in a message-box handler that
 * records each box and answers it from a queue. WindowFixture lays out the registry, data, program
 * and autostart paths under one temporary folder. presetSettings writes the stored settings before
 * any window exists, and window() does that, then builds the window and restores it.
 */
#include "clipsheaf/tests/window_fixture.h"

#include "clipsheaf/model/clip_settings.h"

#include <QDir>
#include <QFile>

namespace clipsheaf::testing {

Messages::Messages()
{
    // The handler captures this, so the Messages object must outlive every box shown while the
    // handler is set; the destructor clears it.
    ClipMessage::setHandler([this](const ClipMessage::Request &r) {
        seen.push_back({r.title, r.text});
        if (!answers.empty()) {
            // Queued answers are used first, one for each box, in the order they were pushed.
            const auto answer = answers.front();
            answers.pop_front();
            return answer;
        }
        // Once the queue is empty, a box that offers Yes gets Yes and every other box gets Ok.
        return r.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });
}

Messages::~Messages()
{
    // Puts back an empty handler, so that later boxes never call into a destroyed object.
    ClipMessage::setHandler({});
}

bool Messages::any(const QString &text) const
{
    for (const Seen &s : seen)
        if (s.text.contains(text))
            return true;
    return false;
}

ConfigServices WindowFixture::services(bool tray) const
{
    ConfigServices s;
    s.registry = platform::RegistryStore(dir.filePath("registry"));
    s.programPath = "/opt/clipsheaf/bin/clipsheaf";
    s.programFolder = dir.filePath("program");
    s.dataFolder = dir.filePath("data");
    s.autostartDir = dir.filePath("autostart");
    s.helpFolder = dir.filePath("help");
    s.useTray = tray;
    // Only the data and program folders are created here; the registry, autostart and help paths
    // are only named.
    QDir().mkpath(s.dataFolder);
    QDir().mkpath(s.programFolder);
    return s;
}

void WindowFixture::writeDataFile(const QByteArray &content) const
{
    QDir().mkpath(dir.filePath("data"));
    QFile file(dataFile());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(content);
}

void WindowFixture::presetSettings(const std::function<void(platform::RegistryKey &)> &change) const
{
    platform::RegistryStore store(dir.filePath("registry"));
    ClipSettingsStore settings(store, "/opt/clipsheaf/bin/clipsheaf", dir.filePath("data"), dir.filePath("autostart"));
    ClipSettings values;
    settings.read(values, SettingLists {});
    platform::RegistryKey key = store.createKey(QString::fromLatin1(ClipSettingsStore::kKey));
    // showtip 0 keeps the tip of the day from showing. change runs after it, so a test can turn
    // the tip back on, as the tip test does.
    key.writeInt("showtip", 0);
    if (change)
        change(key);
}

std::unique_ptr<TfrmConfig> WindowFixture::window(bool tray)
{
    // With an empty change, this only presets the settings.
    presetSettings({});
    auto w = std::make_unique<TfrmConfig>(services(tray));
    w->restoreProgram();
    return w;
}

} // namespace clipsheaf::testing
