#pragma once

#include "clipsheaf/ui/clip_message.h"
#include "clipsheaf/ui/config_services.h"
#include "clipsheaf/ui/frm_config.h"
#include "platform/testing/test_environment.h"

#include <QApplication>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>

namespace clipsheaf::testing {

using platform::testing::waitFor;

// Records every message box and answers from a queue (Ok / Yes by default).
struct Messages {
    struct Seen {
        QString title, text;
    };
    std::vector<Seen> seen;
    std::deque<QMessageBox::StandardButton> answers;

    Messages();
    ~Messages();
    bool any(const QString &text) const;
    QString last() const { return seen.empty() ? QString() : seen.back().text; }
};

// Folders of one configuration window: its registry, data, program and
// autostart folders below a temporary folder.
struct WindowFixture {
    QTemporaryDir dir;
    Messages messages;

    ConfigServices services(bool tray = false) const;
    QString dataFile() const { return dir.filePath("data/data.db"); }
    // Writes a data file (the stored layout) before the window starts.
    void writeDataFile(const QByteArray &content) const;
    // A window as the program makes it, past its first run (no tip, no welcome).
    std::unique_ptr<TfrmConfig> window(bool tray = false);
    // Marks the settings as existing, with changes to the defaults.
    void presetSettings(const std::function<void(platform::RegistryKey &)> &change) const;
};

} // namespace clipsheaf::testing
