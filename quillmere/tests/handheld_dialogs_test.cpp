/*
 * Tests the handheld user list dialog, the install question and the backup file dialog by driving
 * their widgets. Each user-list test clears the stored handheld values in SetUp, builds a sync
 * tree fixture with named users and loads a HandheldSession. It then constructs CPalmUserDialog
 * over the session's api and settings. A DialogResponder is armed before any code that opens a
 * modal message box or file dialog, so its queued answer is ready when the modal appears, and its
 * messages list records what was shown.
 */
#include "handheld_test_tree.h"
#include "platform/testing/dialog_responder.h"
#include "quillmere/handheld/handheld_dialogs.h"
#include "quillmere/handheld/handheld_session.h"
#include "quillmere/handheld/handheld_texts.h"
#include "quillmere/handheld/install_tree_dialog.h"
#include "quillmere/handheld/palm_user_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::testing::SyncTreeFixture;
using quillmere::CPalmUserDialog;
using quillmere::HandheldSession;
namespace texts = quillmere::handheld_texts;

// Collects the row texts of lstUsers in display order. The dialog must have a QListWidget with
// that object name.
QStringList listed(CPalmUserDialog &dialog)
{
    QStringList names;
    auto *list = dialog.findChild<QListWidget *>("lstUsers");
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

class PalmUserDialogTest : public ::testing::Test {
protected:
    void SetUp() override { quillmere::testing::clearHandheldRegistry(); }
    void load(HandheldSession &session) { ASSERT_TRUE(session.ensureLoaded()); }
};

TEST_F(PalmUserDialogTest, EmptyNameIsLeftOutButLaterNamesKeepTheirUser)
{
    // Users sit at indexes 0, 1 and 2, and index 1 has an empty name, so the list shows two rows
    // and row 1 stands for user 2.
    SyncTreeFixture tree({"Ann", "", "Cleo"});
    ASSERT_TRUE(tree.isValid());
    HandheldSession session;
    load(session);
    // Stored user 2 (Cleo) must map back to list row 1, not row 2, because the empty name takes no
    // row.
    session.settings().setUserId("2");

    CPalmUserDialog dialog(session.api(), session.settings());
    EXPECT_EQ(dialog.windowTitle(), "Palm User List");
    EXPECT_EQ(listed(dialog), (QStringList {"Ann", "Cleo"}));
    auto *list = dialog.findChild<QListWidget *>("lstUsers");
    EXPECT_EQ(list->currentRow(), 1) << "the stored user Cleo is selected";

    // Choosing row 0 and accepting stores the user index, not the row, as the settings' user id
    // string.
    list->setCurrentRow(0);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenUser(), 0);
    EXPECT_EQ(session.settings().userId(), "0");

    // A second dialog reads the updated id "0". Picking row 1 must give user 2, so the row-to-user
    // mapping skips the empty entry in both directions.
    CPalmUserDialog again(session.api(), session.settings());
    again.findChild<QListWidget *>("lstUsers")->setCurrentRow(1);
    again.accept();
    EXPECT_EQ(again.chosenUser(), 2);
    EXPECT_EQ(session.settings().userId(), "2");
}

TEST_F(PalmUserDialogTest, OkWithoutSelectionAsksForOneAndStaysOpen)
{
    SyncTreeFixture tree({"Ann", "", "Cleo"});
    ASSERT_TRUE(tree.isValid());
    HandheldSession session;
    load(session);
    session.settings().setUserId("1"); // the user without a name: nothing selected

    CPalmUserDialog dialog(session.api(), session.settings());
    // -1 means no current row, since user 1 has no row in the list.
    EXPECT_EQ(dialog.findChild<QListWidget *>("lstUsers")->currentRow(), -1);
    // The Ok answer must be queued before accept, because accept opens the modal box that asks for
    // a selection.
    platform::testing::DialogResponder answers;
    answers.press(QMessageBox::Ok);
    // Showing the dialog first lets isVisible tell whether accept closed it.
    dialog.show();
    dialog.accept();
    EXPECT_EQ(answers.messages, QStringList {texts::kMakeSelection});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(session.settings().userId(), "1");

    // Cancel keeps the stored user, which is also what the caller gets.
    dialog.reject();
    EXPECT_EQ(dialog.chosenUser(), 1);
    EXPECT_EQ(session.settings().userId(), "1");
}

TEST_F(PalmUserDialogTest, FailingNameIsReportedAndTheListGoesOn)
{
    SyncTreeFixture tree({"Ann", "Cleo"});
    ASSERT_TRUE(tree.isValid());
    // A name too long for the 1024-byte buffer makes that call fail.
    tree.writeUserList("# handheld users 1\nAnn\tAnn\n" + QByteArray(1100, 'x') + "\tAnn\nCleo\tCleo\n");
    HandheldSession session;
    load(session);
    // The error box appears while the dialog is being constructed, so the answer is queued before
    // the constructor runs.
    platform::testing::DialogResponder answers;
    answers.press(QMessageBox::Ok);
    CPalmUserDialog dialog(session.api(), session.settings());
    EXPECT_EQ(answers.messages, QStringList {texts::kErrorGettingUser});
    // The failing entry gets no row, yet Cleo keeps index 2, as chosenUser shows after row 1 is
    // picked.
    EXPECT_EQ(listed(dialog), (QStringList {"Ann", "Cleo"}));
    dialog.findChild<QListWidget *>("lstUsers")->setCurrentRow(1);
    dialog.accept();
    EXPECT_EQ(dialog.chosenUser(), 2);
}

TEST(InstallTreeDialog, OffersInstallAndDontInstall)
{
    // Opens the same question once per button, checks its texts each time and then clicks that
    // button.
    for (const char *button : {"btnInstall", "btnDontInstall"}) {
        platform::testing::DialogResponder answers;
        // The callback runs while the modal is open, and askInstall only returns after the click
        // closes it.
        answers.then([&](QWidget *modal) {
            EXPECT_EQ(modal->windowTitle(), "Install Tree On Handheld?");
            QStringList labels;
            for (QLabel *label : modal->findChildren<QLabel *>())
                labels << label->text();
            EXPECT_TRUE(labels.contains("This tree can be automatically installed on your handheld."));
            EXPECT_EQ(modal->findChild<QPushButton *>("btnInstall")->text(), "Install");
            EXPECT_EQ(modal->findChild<QPushButton *>("btnDontInstall")->text(), "Don't Install");
            modal->findChild<QPushButton *>(button)->click();
        });
        quillmere::HandheldDialogs dialogs(nullptr);
        // askInstall must return true only for btnInstall.
        EXPECT_EQ(dialogs.askInstall(), QString(button) == "btnInstall") << button;
    }
}

TEST(HandheldDialogs, BackupFileDialogStartsInTheFolderWithTheTreeFilter)
{
    QTemporaryDir dir;
    // An existing QM_ file gives the file dialog something to pick that matches the tree filter.
    QFile file(dir.path() + "/QM_Old.pdb");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList filters;
    QString folder;
    platform::testing::DialogResponder answers;
    // chooseFile answers the file dialog with that name, and the callback reads the dialog's
    // filters and start folder before it closes.
    answers.chooseFile("QM_Old.pdb", [&](QFileDialog *dialog) {
        filters = dialog->nameFilters();
        folder = dialog->directory().absolutePath();
    });
    quillmere::HandheldDialogs dialogs(nullptr);
    // The returned path is the chosen name joined to the folder passed in.
    EXPECT_EQ(dialogs.chooseBackupFile(dir.path()), dir.path() + "/QM_Old.pdb");
    EXPECT_EQ(filters, (QStringList {"Tree Files (QM_*.pdb)", "All Files (*)"}));
    EXPECT_EQ(folder, dir.path());
}

} // namespace
