/*
 * Checks that a paste killed partway through never loses a record it has already reported as
 * written. A large branch file is written, then a separate probe process pastes it into a new
 * database and prints each record key as its write returns. The test collects at least 300 keys,
 * kills the probe with SIGKILL, reopens the database, and requires every reported record to be
 * whole.
 */
#include "leafwise/store/branch_file.h"
#include "leafwise/store/note_store.h"

#include "platform/testing/test_environment.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

using namespace leafwise;

// A paste killed half way leaves every record it had reported written, whole.
TEST(PasteKill, EveryRecordReportedWrittenSurvivesAKill)
{
    QTemporaryDir dir;
    const QString branch = dir.filePath(QStringLiteral("big.Itv"));
    QList<BranchEntry> entries;
    for (int i = 0; i < 5000; ++i) {
        BranchEntry e;
        // This builds a tree in which every node has up to ten children. Entry 0 hangs under
        // "Kparent", entries 1 to 10 under K100000, and entries 11 to 20 under K100001.
        e.parentKey = i == 0 ? QStringLiteral("Kparent") : QStringLiteral("K%1").arg(100000 + (i - 1) / 10);
        e.recordKey = QString::number(100000 + i);
        e.record.kindTag = QStringLiteral("LFWX");
        e.record.title = QStringLiteral("note %1").arg(i);
        // The body of about 400 characters makes the paste of 5000 records take long enough to be
        // killed in the middle.
        e.record.body = QStringLiteral("{\\rtf1 body %1 %2}").arg(i).arg(QString(400, QChar('x')));
        entries.append(e);
    }
    ASSERT_TRUE(writeBranchFile(branch, entries));
    const QString database = dir.filePath(QStringLiteral("kill.isd"));

    QProcess probe;
    probe.start(platform::testing::builtExecutable(QStringLiteral("leafwise_paste_probe")), {database, branch});
    ASSERT_TRUE(probe.waitForStarted());
    QStringList reported;
    QByteArray pending;
    // Output arrives in arbitrary chunks, so bytes are buffered until a full line is present. The
    // loop stops at 300 keys, when the probe exits, or after a 20-second wait with no output.
    while (reported.size() < 300 && probe.state() == QProcess::Running) {
        if (!probe.waitForReadyRead(20000))
            break;
        pending += probe.readAllStandardOutput();
        while (pending.contains('\n')) {
            const qsizetype end = pending.indexOf('\n');
            const QString line = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            // "ready" only means the probe has set up its tree; it is not a record key.
            if (line != QStringLiteral("ready"))
                reported << line;
        }
    }
    ::kill(pid_t(probe.processId()), SIGKILL);
    // The kill leaves no time for any cleanup, so the database is left exactly as the interrupted
    // writes left it.
    probe.waitForFinished();
    ASSERT_GE(reported.size(), 300);
    // If all 5000 entries were reported, the kill came after the paste was done and the test
    // proves nothing.
    ASSERT_LT(reported.size(), 5000) << "the paste ended before it could be killed";

    StoreResult result;
    auto store = NoteStore::open(database, StoreOpenMode::ReadWrite, &result);
    ASSERT_TRUE(store) << int(result);
    for (const QString &key : reported) {
        NoteRecord r;
        ASSERT_EQ(store->get(key, r), StoreResult::Ok) << key.toStdString();
        EXPECT_TRUE(r.title.startsWith(QStringLiteral("note "))) << key.toStdString();
        // A body that ends in "x}" was stored in full, not cut off partway.
        EXPECT_TRUE(r.body.endsWith(QStringLiteral("x}")));
    }
}
