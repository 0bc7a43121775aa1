/*
 * Tests the installer dialog and the installer start-up against a sync tree built in a temporary
 * folder for each test. Session loads the install library from the folder the registry names and
 * builds CInstallerDlg. Tests call initialise before running or inspecting the dialog. Tests that
 * expect messages create their Responder first, so each box is answered and its text is recorded
 * in messages. The second group calls runInstaller directly and checks which messages and windows
 * follow.
 */
#include "cradlekit/about_dialog.h"
#include "cradlekit/install_run.h"
#include "cradlekit/installer_app.h"
#include "cradlekit/installer_dialog.h"
#include "cradlekit/startup.h"
#include "platform/testing/dialog_responder.h"
#include "platform/handheld_install/install_client.h"
#include "platform/handheld_install/testing/sync_tree_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Answers the queued windows; every other message box gets OK.
struct Responder : platform::testing::DialogResponder {
    Responder() { answerOtherMessagesWith(QMessageBox::Ok); }
};

using cradlekit::CInstallerDlg;
using platform::HandheldInstallClient;
using platform::testing::SyncTreeFixture;
namespace texts = cradlekit::texts;

// Runs the dialog as the program does: the library from the folder that
// "HotSyncPath" names, the user list filled, then the modal loop.
struct Session {
    // The dialog is built even when the library fails to load, so tests that depend on the library
    // assert `loaded` first.
    explicit Session(const QStringList &files, bool showBrowse)
    {
        loaded = library.load(cradlekit::hotSyncFolder(platform::RegistryStore()));
        dialog = std::make_unique<CInstallerDlg>(library, files, showBrowse);
    }
    // findChild gives nullptr for an unknown name and the callers dereference the result directly,
    // so these object names must match the dialog's.
    template <typename T> T *child(const char *name) { return dialog->findChild<T *>(name); }
    // Presses OK once the dialog runs; returns the dialog's result.
    int pressOk()
    {
        // The zero-delay timer fires only after exec has started its modal loop, so the click
        // reaches the dialog while it is shown.
        QTimer::singleShot(0, [this] { child<QPushButton>("btnOk")->click(); });
        return dialog->exec();
    }

    // Declared before dialog, so the library is constructed before the dialog and destroyed after
    // it.
    HandheldInstallClient library;
    bool loaded = false;
    std::unique_ptr<CInstallerDlg> dialog;
};

TEST(InstallerDialog, TwoFilesOfWhichTheSecondFails)
{
    SyncTreeFixture tree({"Ann"});
    ASSERT_TRUE(tree.isValid());
    const QString good = tree.makeFile("QM_Good.pdb", "good");
    // This file is never created, so the second install fails while the first still goes through.
    const QString missing = tree.work() + "/QM_Missing.pdb";
    Session session({good, missing}, false);
    ASSERT_TRUE(session.loaded);
    // Created after the Session but before initialise, so every message box from here on is
    // answered and recorded.
    Responder responder;
    ASSERT_TRUE(session.dialog->initialise());
    EXPECT_EQ(session.pressOk(), QDialog::Accepted);

    // The error for the missing file comes first, then the advice to install by hand. No success
    // message follows once a file has failed.
    EXPECT_EQ(responder.messages, (QStringList {texts::kInstallError, texts::kInstallManually}));
    EXPECT_EQ(SyncTreeFixture::contents(tree.installFolder("Ann") + "/QM_Good.pdb"), "good");
    EXPECT_TRUE(session.child<QPushButton>("btnOk")->isEnabled());
    EXPECT_EQ(session.child<QPushButton>("btnCancel")->text(), "Cancel");
}

TEST(InstallerDialog, RefusedDeletionStillEndsInTheSuccessMessage)
{
    SyncTreeFixture tree({"Ann"});
    ASSERT_TRUE(tree.isValid());
    // The waiting "file" is a folder holding a file, which cannot be deleted.
    ASSERT_TRUE(QDir().mkpath(tree.installFolder("Ann") + "/QM_Stuck.pdb/keep"));
    const QString stuck = tree.makeFile("QM_Stuck.pdb", "stuck");
    const QString fresh = tree.makeFile("QM_Fresh.pdb", "fresh");
    Session session({stuck, fresh}, false);
    ASSERT_TRUE(session.loaded);
    Responder responder;
    QString statusAtEnd, cancelAtEnd;
    bool okEnabledAtEnd = true;
    // The two scripted OKs answer the already-waiting question and the deletion error. The third
    // box, the closing success message, goes to the callback, which reads the dialog's widgets
    // while that box is still open and then accepts it.
    responder.press(QMessageBox::Ok).press(QMessageBox::Ok).then<QMessageBox>([&](QMessageBox *box) {
        statusAtEnd = session.child<QLabel>("lblStatus")->text();
        cancelAtEnd = session.child<QPushButton>("btnCancel")->text();
        okEnabledAtEnd = session.child<QPushButton>("btnOk")->isEnabled();
        box->accept();
    });
    ASSERT_TRUE(session.dialog->initialise());
    EXPECT_EQ(session.child<QLabel>("lblStatus")->text(), texts::kPlaceOnCradle);
    session.pressOk();

    EXPECT_EQ(
        responder.messages,
        (QStringList {QString(texts::kAlreadyWaiting).arg(stuck, "Ann"), texts::kCannotDelete, texts::kHotSyncNow}));
    EXPECT_EQ(statusAtEnd, texts::kPressHotSync);
    EXPECT_EQ(cancelAtEnd, "Close");
    EXPECT_FALSE(okEnabledAtEnd);
    EXPECT_EQ(SyncTreeFixture::contents(tree.installFolder("Ann") + "/QM_Fresh.pdb"), "fresh");
}

TEST(InstallerDialog, OverwriteOkReplacesTheWaitingCopy)
{
    SyncTreeFixture tree({"Ann"});
    ASSERT_TRUE(tree.isValid());
    const QString file = tree.makeFile("QM_List.pdb", "new");
    QFile waiting(tree.installFolder("Ann") + "/QM_List.pdb");
    ASSERT_TRUE(waiting.open(QIODevice::WriteOnly));
    waiting.write("old");
    waiting.close();
    Session session({file}, false);
    Responder responder;
    ASSERT_TRUE(session.dialog->initialise());
    session.pressOk();
    // One message is for the waiting copy and is answered with the default OK; the other is the
    // closing success message.
    EXPECT_EQ(responder.messages.size(), 2);
    EXPECT_EQ(responder.messages.last(), texts::kHotSyncNow);
    EXPECT_EQ(SyncTreeFixture::contents(waiting.fileName()), "new");
}

TEST(InstallerDialog, WithoutArgumentsOkClosesAndInstallsNothing)
{
    SyncTreeFixture tree({"Ann"});
    ASSERT_TRUE(tree.isValid());
    Session session({}, true);
    Responder responder;
    ASSERT_TRUE(session.dialog->initialise());
    // Checked inside the loop because isVisible is false until exec has shown the dialog.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(session.child<QPushButton>("btnBrowse")->isVisible());
        session.child<QPushButton>("btnOk")->click();
    });
    EXPECT_EQ(session.dialog->exec(), QDialog::Accepted);
    EXPECT_TRUE(responder.messages.isEmpty());
    EXPECT_TRUE(QDir(tree.installFolder("Ann")).isEmpty());
}

TEST(InstallerDialog, BrowseIsHiddenWhenFilesCameOnTheCommandLine)
{
    SyncTreeFixture tree({"Ann"});
    ASSERT_TRUE(tree.isValid());
    Session session({tree.makeFile("QM_A.pdb", "a")}, false);
    ASSERT_TRUE(session.dialog->initialise());
    session.dialog->show();
    EXPECT_FALSE(session.child<QPushButton>("btnBrowse")->isVisible());
    session.dialog->reject();
}

TEST(InstallerDialog, BrowseAppendsEveryChosenFile)
{
    SyncTreeFixture tree({"Ann"});
    ASSERT_TRUE(tree.isValid());
    const QString a = tree.makeFile("pick/QM_A.pdb", "a");
    const QString b = tree.makeFile("pick/QM_B.pdb", "b");
    Session session({}, true);
    Responder responder;
    QStringList filters;
    // The file dialog is answered with a quoted list of two names. The callback records the
    // filters, checks that several existing files may be chosen, and points the dialog at the pick
    // folder so both names resolve.
    responder.chooseFile("\"QM_A.pdb\" \"QM_B.pdb\"", [&](QFileDialog *dialog) {
        filters = dialog->nameFilters();
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
        dialog->setDirectory(QFileInfo(a).path());
    });
    ASSERT_TRUE(session.dialog->initialise());
    // Called directly rather than through the button, so no modal loop is needed around it.
    session.dialog->browse();
    EXPECT_EQ(filters, QStringList {"Palm Database Files (*.pdb)"});
    // The chosen files are appended in the order they were typed.
    EXPECT_EQ(session.dialog->files(), (QStringList {a, b}));

    session.pressOk();
    EXPECT_EQ(responder.messages, QStringList {texts::kHotSyncNow});
    EXPECT_EQ(QDir(tree.installFolder("Ann")).entryList(QDir::Files), (QStringList {"QM_A.pdb", "QM_B.pdb"}));
}

TEST(InstallerDialog, EmptyNamesKeepTheirPositions)
{
    SyncTreeFixture tree({"Ann", "", "Cleo"});
    ASSERT_TRUE(tree.isValid());
    const QString file = tree.makeFile("QM_A.pdb", "a");
    Session session({file}, false);
    Responder responder;
    ASSERT_TRUE(session.dialog->initialise());
    auto *users = session.child<QComboBox>("lstUsers");
    ASSERT_EQ(users->count(), 3);
    EXPECT_EQ(users->itemText(1), "");
    EXPECT_EQ(users->currentIndex(), 0);
    // Index 2 reaches Cleo only because the empty entry at index 1 kept its slot.
    users->setCurrentIndex(2);
    session.pressOk();
    EXPECT_TRUE(QFile::exists(tree.installFolder("Cleo") + "/QM_A.pdb"));
    EXPECT_FALSE(QFile::exists(tree.installFolder("Ann") + "/QM_A.pdb"));
}

TEST(InstallerDialog, NoHandheldUsersIsReportedAndTheDialogNotShown)
{
    SyncTreeFixture tree({});
    ASSERT_TRUE(tree.isValid());
    Session session({}, true);
    // The library loads from a tree with no users. It is initialise that refuses, showing a single
    // message.
    ASSERT_TRUE(session.loaded);
    Responder responder;
    EXPECT_FALSE(session.dialog->initialise());
    EXPECT_EQ(responder.messages, QStringList {texts::kNoUsers});
}

TEST(InstallerDialog, CancelInstallsNothing)
{
    SyncTreeFixture tree({"Ann"});
    ASSERT_TRUE(tree.isValid());
    Session session({tree.makeFile("QM_A.pdb", "a")}, false);
    ASSERT_TRUE(session.dialog->initialise());
    QTimer::singleShot(0, [&] { session.child<QPushButton>("btnCancel")->click(); });
    EXPECT_EQ(session.dialog->exec(), QDialog::Rejected);
    EXPECT_TRUE(QDir(tree.installFolder("Ann")).isEmpty());
}

TEST(InstallerDialog, AboutEntryShowsTheVersion)
{
    SyncTreeFixture tree({"Ann"});
    ASSERT_TRUE(tree.isValid());
    Session session({}, true);
    Responder responder;
    QString caption, version;
    // Handles the window that the About entry opens: it records the caption and the version label,
    // if there is one, then accepts the window.
    responder.then([&](QWidget *modal) {
        caption = modal->windowTitle();
        if (auto *label = modal->findChild<QLabel *>("lblVersion"))
            version = label->text();
        static_cast<QDialog *>(modal)->accept();
    });
    auto *about = session.dialog->findChild<QAction *>("mnuAbout");
    ASSERT_TRUE(about);
    EXPECT_EQ(about->text(), "&About cradlekit...");
    about->trigger();
    EXPECT_EQ(caption, "About cradlekit");
    EXPECT_EQ(version, "cradlekit Version 1.0");
}

} // namespace

namespace {

using platform::testing::SyncTreeFixture;
namespace texts = cradlekit::texts;

TEST(InstallerRun, WithoutTheSyncSoftwareItSaysSoAndEnds)
{
    // With the core key gone, runInstaller stops after one message and opens no installer window.
    platform::RegistryStore().deleteKey(platform::sync_software::kCoreKey);
    Responder responder;
    cradlekit::runInstaller({"/tmp/QM_A.pdb"});
    EXPECT_EQ(responder.messages, QStringList {texts::kNoDesktop});
    EXPECT_TRUE(responder.unexpected.isEmpty()); // no installer window
}

TEST(InstallerRun, WithoutTheLibraryItPointsToTheDownload)
{
    SyncTreeFixture tree({"Ann"});
    ASSERT_TRUE(tree.isValid());
    // The library file sits at the tree root, so removing it leaves only the library missing.
    ASSERT_TRUE(QFile::remove(tree.root() + "/libinstaide.so"));
    Responder responder;
    cradlekit::runInstaller({tree.makeFile("QM_A.pdb", "a")});
    ASSERT_EQ(responder.messages.size(), 1);
    EXPECT_TRUE(responder.messages[0].startsWith("The Palm Desktop software version 3.0 or later must be installed "
                                                 "before we can put software on your handheld. \nPlease download "
                                                 "the current version at: "));
    EXPECT_TRUE(responder.messages[0].contains(texts::kDownloadPage));
    EXPECT_TRUE(
        responder.messages[0].endsWith(" \nSee the Read Me First file to install Palm Software on your handheld."));
    EXPECT_TRUE(responder.unexpected.isEmpty()); // no installer window
}

TEST(InstallerRun, RunsTheDialogForTheGivenFiles)
{
    SyncTreeFixture tree({"Ann"});
    ASSERT_TRUE(tree.isValid());
    Responder responder;
    QString caption;
    bool browseVisible = true;
    // Reads the caption and whether Browse shows, then clicks OK inside the running dialog. Files
    // were given, so Browse must be hidden.
    responder.then<CInstallerDlg>([&](CInstallerDlg *modal) {
        caption = modal->windowTitle();
        browseVisible = modal->findChild<QPushButton *>("btnBrowse")->isVisible();
        modal->findChild<QPushButton *>("btnOk")->click();
    });
    cradlekit::runInstaller({tree.makeFile("QM_A.pdb", "a")});
    EXPECT_EQ(caption, "Vellandt Palm Installer");
    EXPECT_FALSE(browseVisible);
    EXPECT_EQ(responder.messages, QStringList {texts::kHotSyncNow});
    EXPECT_EQ(SyncTreeFixture::contents(tree.installFolder("Ann") + "/QM_A.pdb"), "a");
}

} // namespace
