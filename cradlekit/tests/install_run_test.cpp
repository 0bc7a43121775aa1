/*
 * Tests installFiles against a scripted library and scripted prompts. FakeApi takes the results
 * for each file path from a queue and records every install call. ScriptedPrompts records every
 * text shown and answers questions from its own queue. Each test gets a fresh temporary folder as
 * user Ann's folder, with an Install subfolder for waiting copies, so deletions are checked on
 * disk.
 */
#include "cradlekit/install_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace {

using cradlekit::InstallOutcome;
using platform::HandheldInstallApi;
namespace texts = cradlekit::texts;

// A library with scripted install results per file; the user's folder is a
// real temporary folder so deletions of waiting copies really happen.
class FakeApi : public HandheldInstallApi {
public:
    QStringList users {"Ann", "Bob"};
    QString folder;
    // A path with no queued results, or whose queue has run out, installs with result 0.
    std::map<QByteArray, std::deque<int>> results; // per path; default 0
    QList<QPair<QByteArray, QByteArray>> installs;

    int userCount() override { return int(users.size()); }
    int getUser(int index, QByteArray *name) override
    {
        *name = index < users.size() ? users[index].toLocal8Bit() : QByteArray();
        // For a known index it returns the name's length plus one; past the end it returns 0 with
        // an empty name.
        return index < users.size() ? int(name->size()) + 1 : 0;
    }
    bool userDirectory(const QByteArray &, QByteArray *out) override
    {
        *out = QFile::encodeName(folder);
        // An empty folder makes the lookup fail, which the run treats as a refused deletion.
        return !folder.isEmpty();
    }
    int installFile(const QByteArray &user, const QByteArray &path) override
    {
        installs.append({user, path});
        auto &queue = results[path];
        if (queue.empty())
            return 0;
        const int result = queue.front();
        queue.pop_front();
        return result;
    }
};

class ScriptedPrompts : public cradlekit::InstallPrompts {
public:
    std::deque<bool> answers;
    QStringList shown;
    bool confirm(const QString &text) override
    {
        shown << text;
        // Any question beyond the scripted answers gets OK.
        const bool answer = answers.empty() ? true : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return answer;
    }
    void inform(const QString &text) override { shown << text; }
};

class InstallRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only Ann has a folder, and userDirectory returns it whichever user is asked about.
        api.folder = dir.path() + "/Ann";
        QDir().mkpath(api.folder + "/Install");
    }
    QString waiting(const QString &name) const { return api.folder + "/Install/" + name; }
    void makeWaiting(const QString &name)
    {
        QFile file(waiting(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    QString overwriteQuestion(const QString &file) const { return QString(texts::kAlreadyWaiting).arg(file, "Ann"); }

    QTemporaryDir dir;
    FakeApi api;
    ScriptedPrompts prompts;
};

TEST_F(InstallRunTest, SecondFileFailingMarksAnError)
{
    // QM_A has no script and installs with 0, while QM_B fails with -3. That gives one success,
    // one error message and the error mark.
    api.results["/data/QM_B.pdb"] = {-3};
    const InstallOutcome outcome = cradlekit::installFiles(api, 0, {"/data/QM_A.pdb", "/data/QM_B.pdb"}, prompts);
    EXPECT_EQ(outcome.succeeded, 1);
    EXPECT_TRUE(outcome.errorMarked);
    EXPECT_EQ(prompts.shown, QStringList {texts::kInstallError});
    ASSERT_EQ(api.installs.size(), 2);
    EXPECT_EQ(api.installs[0].first, "Ann");
}

TEST_F(InstallRunTest, UsesTheUserAtTheSelectedPosition)
{
    cradlekit::installFiles(api, 1, {"/data/QM_A.pdb"}, prompts);
    ASSERT_EQ(api.installs.size(), 1);
    // Index 1 selects Bob, the second name in the list.
    EXPECT_EQ(api.installs[0].first, "Bob");
}

TEST_F(InstallRunTest, OverwriteOkDeletesTheWaitingCopyAndInstallsAgain)
{
    makeWaiting("QM_A.pdb");
    // The first call reports a waiting copy and the retry after deletion succeeds: two install
    // calls and one success.
    api.results["/data/QM_A.pdb"] = {HandheldInstallApi::kAlreadyWaiting, 0};
    const InstallOutcome outcome = cradlekit::installFiles(api, 0, {"/data/QM_A.pdb"}, prompts);
    EXPECT_EQ(outcome.succeeded, 1);
    EXPECT_FALSE(outcome.errorMarked);
    EXPECT_EQ(prompts.shown, QStringList {overwriteQuestion("/data/QM_A.pdb")});
    EXPECT_FALSE(QFile::exists(waiting("QM_A.pdb")));
    EXPECT_EQ(api.installs.size(), 2);
}

TEST_F(InstallRunTest, OverwriteCancelKeepsTheWaitingCopy)
{
    makeWaiting("QM_A.pdb");
    api.results["/data/QM_A.pdb"] = {HandheldInstallApi::kAlreadyWaiting};
    // After Cancel only the first install call is made, and nothing is counted.
    prompts.answers = {false};
    const InstallOutcome outcome = cradlekit::installFiles(api, 0, {"/data/QM_A.pdb"}, prompts);
    EXPECT_EQ(outcome.succeeded, 0);
    EXPECT_FALSE(outcome.errorMarked);
    EXPECT_TRUE(QFile::exists(waiting("QM_A.pdb")));
    EXPECT_EQ(api.installs.size(), 1);
}

TEST_F(InstallRunTest, RefusedDeletionSkipsTheFileWithoutErrorMark)
{
    // A folder of that name cannot be removed as a file.
    ASSERT_TRUE(QDir().mkpath(waiting("QM_A.pdb") + "/inside"));
    // The second file still installs, so one failed deletion does not stop the run.
    api.results["/data/QM_A.pdb"] = {HandheldInstallApi::kAlreadyWaiting};
    const InstallOutcome outcome = cradlekit::installFiles(api, 0, {"/data/QM_A.pdb", "/data/QM_B.pdb"}, prompts);
    EXPECT_EQ(outcome.succeeded, 1);
    EXPECT_FALSE(outcome.errorMarked);
    // The question comes first, then the deletion message, with no install error after them.
    EXPECT_EQ(prompts.shown, (QStringList {overwriteQuestion("/data/QM_A.pdb"), texts::kCannotDelete}));
}

TEST_F(InstallRunTest, UnknownUserFolderCountsAsRefusedDeletion)
{
    // With no folder, the waiting copy is never looked for and the file is skipped.
    api.folder.clear();
    api.results["/data/QM_A.pdb"] = {HandheldInstallApi::kAlreadyWaiting};
    const InstallOutcome outcome = cradlekit::installFiles(api, 0, {"/data/QM_A.pdb"}, prompts);
    EXPECT_EQ(outcome.succeeded, 0);
    EXPECT_EQ(prompts.shown.last(), texts::kCannotDelete);
}

TEST_F(InstallRunTest, EmptyFileListDoesNothing)
{
    // No files means no install calls, no prompts and no error mark.
    const InstallOutcome outcome = cradlekit::installFiles(api, 0, {}, prompts);
    EXPECT_EQ(outcome.succeeded, 0);
    EXPECT_FALSE(outcome.errorMarked);
    EXPECT_TRUE(api.installs.isEmpty());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST(WaitingCopyPath, TakesThePartAfterTheLastSlash)
{
    struct Case {
        const char *file;
        const char *expected;
    };
    for (const Case &c :
         {Case {"/home/a/QM_List.pdb", "/sync/Ann/Install/QM_List.pdb"},
          Case {"QM_List.pdb", "/sync/Ann/Install/QM_List.pdb"}, Case {"rel/dir/x.pdb", "/sync/Ann/Install/x.pdb"}})
        EXPECT_EQ(cradlekit::waitingCopyPath("/sync/Ann", c.file), c.expected) << c.file;
}

} // namespace
