#include "clipsheaf/model/group_list_loader.h"
#include "clipsheaf/model/group_list_writer.h"
#include "platform/core/durable_file.h"
#include "platform/testing/test_environment.h"
#include "test_support.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <random>

using namespace clipsheaf;
using namespace clipsheaf::testing;

namespace {
QString probe()
{
    return platform::testing::builtExecutable("clipsheaf_save_probe");
}

// Runs the probe to its end or to its self-inflicted kill.
bool runProbe(const QString &path, int variant, const QString &stage)
{
    QProcess p;
    p.start(probe(), {path, QString::number(variant), stage});
    p.waitForFinished(60000);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

std::unique_ptr<PasteList> load(const QString &path, RecordingFeedback &feedback)
{
    auto list = std::make_unique<PasteList>();
    GroupListLoader(feedback, QFileInfo(path).absolutePath(), false).load(*list, path);
    return list;
}

QStringList sampleDescription(int variant)
{
    PasteList list;
    fillSample(list, variant, 3, 50, 2);
    return describe(list);
}
} // namespace

TEST(InterruptedSave, AKilledSaveLeavesTheOldFileWhole)
{
    ASSERT_FALSE(probe().isEmpty());
    for (const char *stage : {"bitmaps", "ready"}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("data.db");
        ASSERT_TRUE(runProbe(path, 1, "none"));
        const QByteArray before = readBytes(path);
        EXPECT_FALSE(runProbe(path, 2, stage)) << stage;
        EXPECT_EQ(readBytes(path), before) << stage;

        RecordingFeedback feedback;
        auto list = load(path, feedback);
        EXPECT_TRUE(feedback.messages.isEmpty()) << stage;
        EXPECT_EQ(describe(*list), sampleDescription(1)) << stage;

        // The next save goes through and clears what the killed one left.
        ASSERT_TRUE(GroupListWriter().save(*list, path).ok);
        EXPECT_FALSE(QFileInfo::exists(platform::DurableFile::temporaryPathFor(path)));
        EXPECT_EQ(QDir(dir.path()).entryList({"data.db.b*"}, QDir::Files).size(), 2) << stage;
    }
}

TEST(InterruptedSave, KilledAfterTheReplaceLeavesTheNewFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.db");
    ASSERT_TRUE(runProbe(path, 1, "none"));
    EXPECT_FALSE(runProbe(path, 2, "replaced"));
    RecordingFeedback feedback;
    auto list = load(path, feedback);
    EXPECT_TRUE(feedback.messages.isEmpty());
    EXPECT_EQ(describe(*list), sampleDescription(2));
    // The first save's bitmaps were not swept yet; the next save does it.
    EXPECT_EQ(QDir(dir.path()).entryList({"data.db.b*"}, QDir::Files).size(), 4);
    const auto saved = GroupListWriter().save(*list, path);
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(saved.sweptFiles.size(), 2);
}

TEST(InterruptedSave, KillsAtRandomMomentsNeverLeaveAPartFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.db");
    // Three variants in turn, so that the file after a kill tells whether a
    // save the probe had reported done was lost.
    QByteArray whole[3];
    for (int v = 0; v < 3; ++v) {
        PasteList list;
        fillSample(list, v + 1, 4, 2000, 0);
        whole[v] = GroupListWriter::encode(GroupListWriter::storedFormOf(list));
    }
    std::mt19937 random(42);
    for (int round = 0; round < 12; ++round) {
        QProcess p;
        p.start(probe(), {path, "0", "loop"});
        ASSERT_TRUE(p.waitForStarted());
        // Let it finish one save so that a file exists, then kill it at a
        // random moment of a later one.
        ASSERT_TRUE(p.waitForReadyRead(30000));
        QThread::usleep(std::uniform_int_distribution<int>(0, 60000)(random));
        p.kill();
        p.waitForFinished();
        // The last save reported done, or the one after it if the kill came
        // between its replace and its report.
        const int reported = int(p.readAllStandardOutput().count("saved\n"));
        ASSERT_GE(reported, 1);
        const QByteArray &last = whole[(reported - 1) % 3], &next = whole[reported % 3];
        const QByteArray now = readBytes(path);
        EXPECT_TRUE(now == last || now == next)
            << "round " << round << ": " << now.size() << " bytes after " << reported << " saves";
    }
}
