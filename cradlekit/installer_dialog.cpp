/*
 * The installer's main window. initialise must run before exec to fill the user list; the list
 * positions are what install passes to installFiles as the library's user index. browse only adds
 * to m_files. install runs the whole list through installFiles with message boxes as prompts, then
 * closes.
 */
#include "cradlekit/installer_dialog.h"

#include "cradlekit/about_dialog.h"
#include "cradlekit/install_run.h"
#include "cradlekit/message_prompts.h"
#include "cradlekit/program_icon.h"
#include "cradlekit/startup.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace cradlekit {

CInstallerDlg::CInstallerDlg(platform::HandheldInstallApi &api, QStringList files, bool showBrowse, QWidget *parent) :
    QDialog(parent), m_api(api), m_files(std::move(files))
{
    setWindowTitle("Vellandt Palm Installer");
    setObjectName("dlgInstaller");
    setWindowIcon(programIcon());

    auto *prompt = new QLabel("Please select the user on your handheld from the list bellow:", this);
    m_users = new QComboBox(this);
    m_users->setObjectName("lstUsers");
    m_status = new QLabel(this);
    m_status->setObjectName("lblStatus");
    m_status->setWordWrap(true);
    m_ok = new QPushButton("OK", this);
    m_ok->setObjectName("btnOk");
    m_ok->setDefault(true);
    m_cancel = new QPushButton("Cancel", this);
    m_cancel->setObjectName("btnCancel");
    m_browse = new QPushButton("&Browse", this);
    m_browse->setObjectName("btnBrowse");
    // Visible only when asked for; files chosen through it are added to any files already given.
    m_browse->setVisible(showBrowse);
    connect(m_ok, &QPushButton::clicked, this, &CInstallerDlg::install);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_browse, &QPushButton::clicked, this, &CInstallerDlg::browse);

    // A Qt window has no system menu of its own; the About entry lives in the
    // dialog's Help menu and in its context menu.
    auto *about = new QAction("&About cradlekit...", this);
    about->setObjectName("mnuAbout");
    connect(about, &QAction::triggered, this, &CInstallerDlg::showAbout);
    auto *menuBar = new QMenuBar(this);
    menuBar->addMenu("&Help")->addAction(about);
    addAction(about);
    // The context menu lists the widget's own actions, and the only one added is About.
    setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *grid = new QGridLayout;
    grid->addWidget(prompt, 0, 0);
    grid->addWidget(m_users, 1, 0);
    // The status text spans rows 2 and 3, and row 3 takes any extra height, keeping the buttons
    // together at the top.
    grid->addWidget(m_status, 2, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(m_ok, 0, 1);
    grid->addWidget(m_cancel, 1, 1);
    grid->addWidget(m_browse, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(3, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(grid);
    // About 320 x 78 dialog units, not resizable.
    setFixedSize(QSize(480, 127).expandedTo(sizeHint()));
}

bool CInstallerDlg::initialise()
{
    m_status->setText(texts::kPlaceOnCradle);
    const int count = m_api.userCount();
    // A negative count is handled the same as no users.
    if (count <= 0) {
        showWarning(this, texts::kNoUsers);
        return false;
    }
    // Every position is kept, empty names too, so a list position is always
    // the library's index of that user.
    for (int i = 0; i < count; ++i) {
        QByteArray name;
        m_api.getUser(i, &name);
        m_users->addItem(QString::fromLocal8Bit(name));
    }
    m_users->setCurrentIndex(0);
    return true;
}

void CInstallerDlg::install()
{
    MessagePrompts prompts(this);
    // initialise set index 0 and refused an empty list, so a user is always selected here.
    const InstallOutcome outcome = installFiles(m_api, m_users->currentIndex(), m_files, prompts);
    // An error mark outranks successes: any failed file sends the user to install manually, even
    // if other files were queued.
    if (outcome.errorMarked) {
        showWarning(this, texts::kInstallManually);
    } else if (outcome.succeeded > 0) {
        // Status and buttons change before the modal message, so they are already updated behind
        // it.
        m_status->setText(texts::kPressHotSync);
        m_ok->setEnabled(false);
        m_cancel->setText("Close");
        showInformation(this, texts::kHotSyncNow);
    }
    // Every outcome closes the dialog, including a run with no files.
    accept();
}

void CInstallerDlg::browse()
{
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix("pdb");
    dialog.setNameFilter("Palm Database Files (*.pdb)");
    // Chosen files are appended, so choosing the same file twice lists it twice.
    if (dialog.exec() == QDialog::Accepted)
        m_files += dialog.selectedFiles();
}

void CInstallerDlg::showAbout()
{
    CAboutDlg about(this);
    about.exec();
}

} // namespace cradlekit
