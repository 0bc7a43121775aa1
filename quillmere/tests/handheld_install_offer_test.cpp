/*
 * Tests offerInstall, confirmSaveTarget and openFromBackupFolder against a sync tree fixture with
 * the users Ann and Bob. SetUp clears the stored handheld values, lets a ScriptedUi pick user
 * index 1 (Bob) through session.detectUser, and creates an outline file outside the user folders.
 * Each test then calls the function under test with the fixture's ScriptedUi or a fresh one. Its
 * recorded messages and counters show what was asked, and the test checks the files in Bob's
 * Install folder. Unscripted confirmations and the install answer default to yes, so a test
 * scripts an answer only where it needs a no.
 */
#include "handheld_test_tree.h"
#include "quillmere/handheld/backup_folder.h"
#include "quillmere/handheld/handheld_session.h"
#include "quillmere/handheld/handheld_texts.h"
#include "quillmere/handheld/install_offer.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using platform::testing::SyncTreeFixture;
using quillmere::HandheldSession;
using quillmere::InstallOfferResult;
using quillmere::testing::ScriptedUi;
namespace texts = quillmere::handheld_texts;

// One handheld user "Ann" detected, and an outline saved outside the tree.
class InstallOfferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        quillmere::testing::clearHandheldRegistry();
        // Index 0 is Ann and index 1 is Bob.
        tree = std::make_unique<SyncTreeFixture>(QStringList {"Ann", "Bob"});
        ASSERT_TRUE(tree->isValid());
        ScriptedUi detection;
        // Detection must pick index 1, so every install in these tests targets Bob and never Ann.
        detection.chosenUsers = {1};
        session.detectUser(detection);
        ASSERT_EQ(session.settings().userId(), "1");
        // The saved outline lives under Trees in the fixture, outside every Install folder.
        saved = tree->makeFile("Trees/QM_Garden.pdb", "garden");
    }
    // Path where a queued copy for Bob is expected. The name defaults to the saved outline's file
    // name.
    QString installed(const QString &name = "QM_Garden.pdb") const
    {
        return tree->userFolder("Bob") + "/Install/" + name;
    }
    // Expected overwrite question: the saved path fills the first placeholder and the user name
    // the second.
    QString overwriteQuestion() const { return QString(texts::kAlreadyWaiting).arg(saved, "Bob"); }
    // Puts a file with the given bytes where the install would go, so a copy is already waiting.
    void makeWaiting(const QByteArray &content)
    {
        QFile file(installed());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    std::unique_ptr<SyncTreeFixture> tree;
    HandheldSession session;
    ScriptedUi ui;
    QString saved;
};

TEST_F(InstallOfferTest, InstallQueuesTheSavedFileForTheChosenUser)
{
    // With the default yes, the outline is copied byte for byte into Bob's Install folder after
    // one question and no message.
    EXPECT_EQ(quillmere::offerInstall(session, ui, saved), InstallOfferResult::Installed);
    EXPECT_EQ(ui.installQuestions, 1);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(SyncTreeFixture::contents(installed()), "garden");
    EXPECT_FALSE(QFile::exists(tree->userFolder("Ann") + "/Install/QM_Garden.pdb"));
}

TEST_F(InstallOfferTest, NoOfferWhenSwitchedOffOrWithoutUser)
{
    // Each condition alone stops the offer: first the setting switched off, then setStateAndUser
    // with an empty user.
    session.settings().setInstallOffer(false);
    EXPECT_EQ(quillmere::offerInstall(session, ui, saved), InstallOfferResult::NotOffered);
    session.settings().setInstallOffer(true);
    session.settings().setStateAndUser("1", "");
    EXPECT_EQ(quillmere::offerInstall(session, ui, saved), InstallOfferResult::NotOffered);
    // No question is asked in either case, so installQuestions stays 0.
    EXPECT_EQ(ui.installQuestions, 0);
    EXPECT_FALSE(QFile::exists(installed()));
}

TEST_F(InstallOfferTest, DontInstallInstallsNothing)
{
    // Answering Don't Install returns Declined and writes nothing.
    ui.installAnswer = false;
    EXPECT_EQ(quillmere::offerInstall(session, ui, saved), InstallOfferResult::Declined);
    EXPECT_FALSE(QFile::exists(installed()));
}

TEST_F(InstallOfferTest, SavingIntoTheInstallFolderIsReportedNotInstalled)
{
    // A file saved straight into Bob's Install folder is reported with a message and is neither
    // copied nor changed.
    const QString inInstall = installed("QM_Direct.pdb");
    QFile file(inInstall);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("direct");
    file.close();
    EXPECT_EQ(quillmere::offerInstall(session, ui, inInstall), InstallOfferResult::SavedIntoInstall);
    EXPECT_EQ(ui.messages, QStringList {texts::kSavingIntoInstall});
    EXPECT_EQ(SyncTreeFixture::contents(inInstall), "direct");
}

TEST_F(InstallOfferTest, OverwriteOkReplacesTheWaitingCopy)
{
    // The waiting copy triggers the overwrite question, and the default yes replaces "old" with
    // the new content.
    makeWaiting("old");
    EXPECT_EQ(quillmere::offerInstall(session, ui, saved), InstallOfferResult::Installed);
    EXPECT_EQ(ui.messages, QStringList {overwriteQuestion()});
    EXPECT_EQ(SyncTreeFixture::contents(installed()), "garden");
}

TEST_F(InstallOfferTest, OverwriteCancelLeavesTheWaitingCopy)
{
    makeWaiting("old");
    // A single scripted no to the overwrite question keeps the old copy.
    ui.confirmations = {false};
    EXPECT_EQ(quillmere::offerInstall(session, ui, saved), InstallOfferResult::OverwriteCancelled);
    EXPECT_EQ(SyncTreeFixture::contents(installed()), "old");
}

TEST_F(InstallOfferTest, WaitingCopyThatCannotBeDeleted)
{
    // Making the target a directory with content makes its removal fail, so after the default yes
    // the cannot-delete message follows the question.
    ASSERT_TRUE(QDir().mkpath(installed() + "/keep"));
    EXPECT_EQ(quillmere::offerInstall(session, ui, saved), InstallOfferResult::Failed);
    EXPECT_EQ(ui.messages, (QStringList {overwriteQuestion(), texts::kCannotDelete}));
}

TEST_F(InstallOfferTest, LibraryFailureIsReported)
{
    // Removing Bob's whole folder makes the install call fail. The error is shown and the saved
    // outline stays in place.
    ASSERT_TRUE(QDir(tree->userFolder("Bob")).removeRecursively());
    EXPECT_EQ(quillmere::offerInstall(session, ui, saved), InstallOfferResult::Failed);
    EXPECT_EQ(ui.messages, QStringList {texts::kInstallError});
    EXPECT_TRUE(QFile::exists(saved));
}

TEST_F(InstallOfferTest, BackupFolderWarningBeforeSaving)
{
    // The backup folder is BackUp inside the chosen user's folder.
    const QString backup = tree->userFolder("Bob") + "/BackUp";
    ASSERT_EQ(session.settings().backupDir(), backup);

    // Each case holds the target path, the warn setting, the scripted answer, whether the warning
    // must appear and the expected result.
    struct Case {
        QString target;
        bool warnSave;
        bool answer;
        bool asked;
        bool proceed;
    };
    // Cases: warned and declined; warned and accepted; a path with .. that resolves into the
    // backup folder still warns; warning off proceeds silently; a path outside the folder and one
    // in a subfolder of it are not warned about.
    for (const Case &c : {Case {backup + "/QM_Garden.pdb", true, false, true, false},
                          Case {backup + "/QM_Garden.pdb", true, true, true, true},
                          Case {backup + "/../BackUp/QM_Garden.pdb", true, false, true, false},
                          Case {backup + "/QM_Garden.pdb", false, false, false, true},
                          Case {tree->work() + "/Trees/QM_Garden.pdb", true, false, false, true},
                          Case {backup + "/sub/QM_Garden.pdb", true, false, false, true}}) {
        // A fresh ScriptedUi per case keeps messages from piling up across cases.
        ScriptedUi prompts;
        prompts.confirmations = {c.answer};
        session.settings().setWarnSave(c.warnSave);
        EXPECT_EQ(quillmere::confirmSaveTarget(session.settings(), prompts, c.target), c.proceed)
            << c.target.toStdString();
        EXPECT_EQ(prompts.messages, c.asked ? QStringList {texts::kBackupWarning} : QStringList {})
            << c.target.toStdString();
    }
}

TEST_F(InstallOfferTest, OpenFromBackupFolder)
{
    const QString backup = tree->userFolder("Bob") + "/BackUp";
    // The scripted file answer is returned unchanged, and the dialog is asked to start in the
    // backup folder.
    ui.backupFileAnswer = backup + "/QM_Old.pdb";
    EXPECT_EQ(quillmere::openFromBackupFolder(session, ui), backup + "/QM_Old.pdb");
    EXPECT_EQ(ui.backupFolderAsked, backup);

    // A missing folder is offered for creation, and nothing is opened.
    ASSERT_TRUE(QDir(backup).removeRecursively());
    ScriptedUi declined;
    // Declining creation returns an empty path and leaves the folder missing.
    declined.confirmations = {false};
    EXPECT_EQ(quillmere::openFromBackupFolder(session, declined), "");
    EXPECT_EQ(declined.messages, QStringList {texts::kCreateBackupFolder});
    EXPECT_FALSE(QFileInfo::exists(backup));
    ScriptedUi accepted;
    // With the default yes the folder is created, but no file dialog opens in that call, so the
    // result is still empty.
    EXPECT_EQ(quillmere::openFromBackupFolder(session, accepted), "");
    EXPECT_TRUE(QFileInfo(backup).isDir());
    EXPECT_TRUE(accepted.backupFolderAsked.isEmpty());

    // Without a usable handheld user nothing happens.
    session.settings().setStateAndUser("1", "");
    ScriptedUi none;
    EXPECT_EQ(quillmere::openFromBackupFolder(session, none), "");
    // Neither a message nor the file dialog is used.
    EXPECT_TRUE(none.messages.isEmpty() && none.backupFolderAsked.isEmpty());
}

} // namespace
