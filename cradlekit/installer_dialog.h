#pragma once

#include "platform/handheld_install/install_client.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

namespace cradlekit {

// The main dialog: pick the handheld user, then OK queues the files.
class CInstallerDlg : public QDialog {
    Q_OBJECT

public:
    // `showBrowse` makes "&Browse" visible (when no files came on the
    // command line).
    CInstallerDlg(platform::HandheldInstallApi &api, QStringList files, bool showBrowse, QWidget *parent = nullptr);

    // Fills the user list. Without handheld users it says so and returns
    // false; the dialog is then not to be shown.
    bool initialise();

    const QStringList &files() const { return m_files; }

public slots:
    void install();
    void browse();
    void showAbout();

private:
    platform::HandheldInstallApi &m_api;
    QStringList m_files;
    QComboBox *m_users = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_browse = nullptr;
};

} // namespace cradlekit
