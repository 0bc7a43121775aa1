#include "leafwise/store/note_database.h"

#include "platform/testing/test_environment.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace leafwise;

namespace {

// Runs the writer until it has reported `atLeast` puts, kills it without
// warning and returns every key it reported as done.
QStringList runAndKill(const QString &database, long first, int atLeast)
{
    QProcess writer;
    writer.start(platform::testing::builtExecutable("leafwise_put_stream"), {database, QString::number(first)});
    if (!writer.waitForStarted())
        return {};
    QStringList done;
    QByteArray pending;
    while (done.size() < atLeast && writer.state() == QProcess::Running) {
        writer.waitForReadyRead(5000);
        pending += writer.readAllStandardOutput();
        qsizetype nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            done << QString::fromUtf8(pending.left(nl));
            pending.remove(0, nl + 1);
        }
    }
    writer.kill(); // SIGKILL: no clean-up of any kind
    writer.waitForFinished();
    pending += writer.readAllStandardOutput();
    for (const QByteArray &line : pending.split('\n'))
        if (!line.isEmpty())
            done << QString::fromUtf8(line);
    return done;
}

TEST(Durability, EveryReportedPutSurvivesAKill)
{
    QTemporaryDir dir;
    const QString database = dir.filePath("kill.isd");
    QStringList reported;
    long next = 0;
    for (int atLeast : {40, 173, 311}) {
        const QStringList done = runAndKill(database, next, atLeast);
        ASSERT_GE(done.size(), atLeast);
        reported += done;
        next += done.size() + 1; // the put in flight may or may not be there

        NoteDatabase db;
        ASSERT_EQ(db.openDatabaseFiles(database), StoreResult::Ok) << db.openError().toStdString();
        for (const QString &key : std::as_const(reported)) {
            ASSERT_EQ(db.get(key), NoteDatabase::kFound) << key.toStdString();
            EXPECT_EQ(db.record().title, "note " + key.mid(1));
        }
    }
}

} // namespace
