#pragma once

#include "quillmere/handheld/palm_user_list.h"

#include <QDialog>

class QListWidget;

namespace platform {
class HandheldInstallApi;
}

namespace quillmere {

class HandheldSettings;

// "Palm User List": the handheld users of this desktop; OK stores the
// chosen user as "UserID".
class CPalmUserDialog : public QDialog {
    Q_OBJECT

public:
    CPalmUserDialog(platform::HandheldInstallApi &api, HandheldSettings &settings, QWidget *parent = nullptr);

    // The library index of the chosen user after OK; the initially
    // selected one otherwise.
    int chosenUser() const { return m_chosen; }

public slots:
    void accept() override;

private:
    HandheldSettings &m_settings;
    PalmUserList m_users;
    QListWidget *m_list = nullptr;
    int m_chosen = 0;
};

} // namespace quillmere
