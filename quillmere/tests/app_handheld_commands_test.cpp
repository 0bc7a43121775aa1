#include "handheld_test_tree.h"
#include "view_test_support.h"

#include "quillmere/app/app_settings.h"
#include "quillmere/app/main_frame.h"
#include "quillmere/app/quillmere_document.h"
#include "quillmere/handheld/handheld_texts.h"
#include "quillmere/view/quillmere_view.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::testing;
using platform::testing::SyncTreeFixture;

// The handheld commands of the main window over a sync tree with two users:
// detection at the first idle moment, the menu states, the backup-folder
// warning and the install offer after a save.
TEST(HandheldCommands, DetectionMenuStatesAndInstallAfterSave)
{
    clearHandheldRegistry();
    SyncTreeFixture tree({"Ann", "Bob"});
    ASSERT_TRUE(tree.isValid());
    AppSettings settings;
    settings.setAssociate(false);
    CMainFrame frame(settings);
    ScriptedUi ui;
    ui.chosenUsers = {1};
    frame.setHandheldUi(&ui);
    frame.showAsStored();
    frame.firstIdleChecks();
    EXPECT_EQ(ui.chooserCalls, 1);
    EXPECT_TRUE(frame.action("mnuSelectUser")->isEnabled());
    EXPECT_TRUE(frame.action("mnuOpenFromBackup")->isEnabled());

    // A save into the backup folder warns first; Cancel abandons it.
    CChildFrame *child = frame.newDocument();
    child->view()->newBranch();
    const QString backup = tree.userFolder("Bob") + "/BackUp";
    QDir().mkpath(backup);
    ui.confirmations = {false};
    EXPECT_FALSE(frame.saveAs(child, backup + "/QM_List.pdb"));
    EXPECT_EQ(ui.messages.value(0), QString::fromUtf8(handheld_texts::kBackupWarning));
    EXPECT_FALSE(QFile::exists(backup + "/QM_List.pdb"));

    // Elsewhere: saved, then offered and queued for Bob.
    ui.installAnswer = true;
    const QString target = tree.work() + "/List.pdb";
    ASSERT_TRUE(frame.saveAs(child, target));
    EXPECT_EQ(ui.installQuestions, 1);
    EXPECT_EQ(SyncTreeFixture::contents(tree.userFolder("Bob") + "/Install/List.pdb"),
              SyncTreeFixture::contents(target));

    // Without a handheld user nothing is offered and the commands are off.
    clearHandheldRegistry();
    settings.setAssociate(false);
    CMainFrame plain(settings);
    ScriptedUi quiet;
    plain.setHandheldUi(&quiet);
    plain.firstIdleChecks();
    EXPECT_FALSE(plain.action("mnuSelectUser")->isEnabled());
    EXPECT_FALSE(plain.action("mnuOpenFromBackup")->isEnabled());
    CChildFrame *other = plain.newDocument();
    ASSERT_TRUE(plain.saveAs(other, tree.work() + "/Other.pdb"));
    EXPECT_EQ(quiet.installQuestions, 0);
}
