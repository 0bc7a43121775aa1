#pragma once

#include "quillmere/handheld/handheld_ui.h"

class QWidget;

namespace quillmere {

// The handheld questions and messages as the program's dialogs and message
// boxes over `parent`.
class HandheldDialogs final : public HandheldUi {
public:
    explicit HandheldDialogs(QWidget *parent) : m_parent(parent) { }

    int chooseUser(platform::HandheldInstallApi &api, HandheldSettings &settings) override;
    void message(const QString &text) override;
    bool confirm(const QString &text) override;
    bool askInstall() override;
    QString chooseBackupFile(const QString &folder) override;

private:
    QWidget *m_parent;
};

} // namespace quillmere
