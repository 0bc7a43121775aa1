// The note store at the size of a large collection: 100,000 notes of about
// 2 KB of RTF each, made by the benchmark itself in a temporary folder.
#include "bench/leafwise/note_corpus.h"
#include "leafwise/store/date_text.h"
#include "leafwise/store/note_database.h"
#include "leafwise/store/rtf_document.h"
#include "leafwise/store/rtf_plain_text.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <random>

using namespace leafwise;
using leafwise::bench::kNotes;

namespace {

QString noteKey(int n)
{
    static const QDateTime start(QDate(2020, 1, 1), QTime(8, 0));
    return dateSerialKey(start.addSecs(n), QLocale::c());
}

struct Collection {
    QTemporaryDir dir;
    QString path;
    QStringList keys; // made once, so the timed loops measure the store only
    QStringList bodies; // a few different bodies to write

    Collection()
    {
        path = dir.filePath("Bench.isd");
        for (int n = 0; n < kNotes; ++n)
            keys << noteKey(n);
        for (int n = 0; n < 64; ++n)
            bodies << bench::noteBody(kNotes + n);
        QElapsedTimer timer;
        timer.start();
        NoteDatabase db;
        db.openDatabaseFiles(path);
        NoteStore::Batch batch(*db.store());
        for (int n = 0; n < kNotes; ++n) {
            NoteRecord r;
            r.kindTag = "LFW1A2B3C4D";
            r.title = bench::noteTitle(n);
            r.body = bench::noteBody(n);
            r.createdOn = r.modifiedOn =
                dateSerialText(QDateTime(QDate(2020, 1, 1), QTime(8, 0)).addSecs(n), QLocale::c());
            db.store()->put(keys[n], r);
        }
        batch.commit();
        std::fprintf(stderr, "made %d notes in %.1f s\n", kNotes, double(timer.elapsed()) / 1000.0);
    }
};

Collection &collection()
{
    static Collection c;
    return c;
}

void BM_Get(benchmark::State &state)
{
    const Collection &c = collection();
    NoteDatabase db;
    db.openDatabaseFiles(c.path);
    std::mt19937 rng(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(db.get(c.keys[int(rng() % kNotes)]));
}
BENCHMARK(BM_Get);

void BM_PutFlush(benchmark::State &state)
{
    const Collection &c = collection();
    NoteDatabase db;
    db.openDatabaseFiles(c.path);
    std::mt19937 rng(2);
    db.get(c.keys[0]);
    for (auto _ : state) {
        db.record().body = c.bodies[int(rng() % 64)];
        benchmark::DoNotOptimize(db.put(c.keys[int(rng() % kNotes)]));
    }
}
BENCHMARK(BM_PutFlush);

// SQLite's own figure for the same write on the same file, in the same
// journal and sync modes as the store's put + flush: one insert-or-replace
// of a record row and its commit, without the store's text conversions and
// plain-text copy.
void BM_SqliteInsertCommit(benchmark::State &state)
{
    const Collection &c = collection();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(c.path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT OR REPLACE INTO records(key, kindtag, title, body, links, indexvalue, createdon,"
        " modifiedon, duedate, reserved1, reserved2, reserved3)"
        " VALUES(?1, 'LFW1A2B3C4D', 'A title', ?2, '', '', '43831.3333333', '43831.3333333', '', '', '', '')",
        -1, &insert, nullptr);
    QList<QByteArray> keys;
    QList<QByteArray> bodies;
    for (int n = 0; n < 4096; ++n)
        keys << c.keys[n * (kNotes / 4096)].toUtf8();
    for (const QString &body : c.bodies)
        bodies << body.toUtf8();
    std::mt19937 rng(5);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        const QByteArray &key = keys[int(rng() % 4096)];
        const QByteArray &body = bodies[int(rng() % 64)];
        sqlite3_bind_text(insert, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, body.constData(), int(body.size()), SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        benchmark::DoNotOptimize(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}
BENCHMARK(BM_SqliteInsertCommit);

// The same put when each one is also synced to the disk.
void BM_PutFlushDiskSync(benchmark::State &state)
{
    const Collection &c = collection();
    StoreResult result;
    auto store = NoteStore::open(c.path, StoreOpenMode::ReadWrite, &result, nullptr, SyncMode::Disk);
    NoteRecord record;
    store->get(c.keys[0], record);
    std::mt19937 rng(3);
    for (auto _ : state) {
        record.body = c.bodies[int(rng() % 64)];
        store->put(c.keys[int(rng() % kNotes)], record);
        benchmark::DoNotOptimize(store->flush());
    }
}
BENCHMARK(BM_PutFlushDiskSync)->Iterations(300);

void BM_OpenDatabase(benchmark::State &state)
{
    for (auto _ : state) {
        NoteDatabase db;
        benchmark::DoNotOptimize(db.openDatabaseFiles(collection().path));
        db.close();
    }
}
BENCHMARK(BM_OpenDatabase);

// What a search over everything reads: every note's displayed text.
void BM_ReadAllPlainText(benchmark::State &state)
{
    NoteDatabase db;
    db.openDatabaseFiles(collection().path);
    for (auto _ : state) {
        qsizetype chars = 0;
        int notes = 0;
        db.store()->forEachPlainText([&](const QString &, const QString &text) {
            chars += text.size();
            ++notes;
            return true;
        });
        benchmark::DoNotOptimize(chars);
        state.counters["notes"] = notes;
    }
}
BENCHMARK(BM_ReadAllPlainText)->Unit(benchmark::kMillisecond);

// What search does per node of a section: one note's displayed text.
void BM_PlainTextOfOneNote(benchmark::State &state)
{
    const Collection &c = collection();
    NoteDatabase db;
    db.openDatabaseFiles(c.path);
    std::mt19937 rng(4);
    for (auto _ : state)
        benchmark::DoNotOptimize(db.store()->plainText(c.keys[int(rng() % kNotes)]));
}
BENCHMARK(BM_PlainTextOfOneNote);

// What the editor does when a note is selected: the body into a document.
void BM_ReadRtfIntoDocument(benchmark::State &state)
{
    const QString body = bench::noteBody(7);
    for (auto _ : state) {
        QTextDocument doc;
        benchmark::DoNotOptimize(readRtf(body, doc).complete);
    }
}
BENCHMARK(BM_ReadRtfIntoDocument);

// A note of 144 KB whose one paragraph switches bold on and off every few
// characters, as pasted tables of figures come out: reading must stay
// linear in the number of formatting changes.
QString alternatingBoldRtf(int bytes)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    for (int n = 0; rtf.size() < bytes - 16; ++n)
        rtf += QStringLiteral("\\b %1\\b0  figure %2 ").arg(n % 1000).arg(n % 20);
    rtf += QStringLiteral("\\par }");
    return rtf;
}

void BM_ReadRtfAlternatingBold(benchmark::State &state)
{
    const QString body = alternatingBoldRtf(int(state.range(0)) * 1024);
    for (auto _ : state) {
        QTextDocument doc;
        benchmark::DoNotOptimize(readRtf(body, doc).complete);
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_ReadRtfAlternatingBold)->Arg(36)->Arg(144)->Unit(benchmark::kMillisecond);

// The same as the editor shows it: a document with a layout and a page
// width, read and then laid out in full.
void BM_ReadRtfAlternatingBoldAndLayOut(benchmark::State &state)
{
    const QString body = alternatingBoldRtf(int(state.range(0)) * 1024);
    for (auto _ : state) {
        QTextDocument doc;
        doc.setTextWidth(600);
        doc.documentLayout();
        benchmark::DoNotOptimize(readRtf(body, doc).complete);
        benchmark::DoNotOptimize(doc.size());
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_ReadRtfAlternatingBoldAndLayOut)->Arg(36)->Arg(144)->Unit(benchmark::kMillisecond);

void BM_WriteDocumentAsRtf(benchmark::State &state)
{
    QTextDocument doc;
    readRtf(bench::noteBody(7), doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(writeRtf(doc));
}
BENCHMARK(BM_WriteDocumentAsRtf);

void BM_RtfToPlainText(benchmark::State &state)
{
    const QString body = bench::noteBody(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(rtfToPlainText(body));
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_RtfToPlainText);

} // namespace
