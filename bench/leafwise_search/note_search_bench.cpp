// Searching one section of 100,000 notes of about 2 KB of RTF each, made by
// the benchmark itself in a temporary folder: a text found in few notes
// (every note's title and plain text is read), a text found in titles, and
// a date filter.
#include "bench/leafwise/note_corpus.h"
#include "leafwise/search/note_search.h"
#include "leafwise/store/date_text.h"
#include "leafwise/store/note_store.h"
#include "leafwise/store/record_keys.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace leafwise;
using leafwise::bench::kNotes;

namespace {

struct Section {
    QTemporaryDir dir;
    std::unique_ptr<NoteStore> store;
    QStringList nodeKeys;

    Section()
    {
        const QString path = dir.filePath(QStringLiteral("Bench.isd"));
        NoteStore::create(path);
        StoreResult result;
        store = NoteStore::open(path, StoreOpenMode::ReadWrite, &result);
        QElapsedTimer timer;
        timer.start();
        const QDateTime start(QDate(2020, 1, 1), QTime(8, 0));
        // Every put in the loop falls between the batch's construction and its commit() after the
        // loop.
        NoteStore::Batch batch(*store);
        // The root node key comes first, then one note node key per note in creation order; every
        // search walks this list.
        nodeKeys << RecordKeys::rootNodeKey(QStringLiteral("S1"));
        for (int n = 0; n < kNotes; ++n) {
            const QString key = dateSerialKey(start.addSecs(n * 600), QLocale::c());
            NoteRecord r;
            // Each note's time is 2020-01-01 08:00 plus n × 600 s, so there are six notes an hour
            // and 144 a day. The same time gives both the key and the created/modified text, so
            // keys and dates stay in the same order.
            r.kindTag = QStringLiteral("S1");
            r.title = bench::noteTitle(n);
            r.body = bench::noteBody(n);
            r.createdOn = r.modifiedOn = dateSerialText(start.addSecs(n * 600), QLocale::c());
            store->put(key, r);
            nodeKeys << RecordKeys::noteNodeKey(key);
        }
        batch.commit();
        std::fprintf(stderr, "made %d notes in %.1f s\n", kNotes, double(timer.elapsed()) / 1000.0);
    }
};

// The function-local static builds the store on the first call only, and the three benchmarks
// share it. runSearch calls this before its timing loop, so building the store is never timed.
Section &section()
{
    static Section s;
    return s;
}

void runSearch(benchmark::State &state, const SearchCriteria &criteria, int expected)
{
    Section &s = section();
    for (auto _ : state) {
        const SearchResult r = runNoteSearch(*s.store, s.nodeKeys, criteria, QLocale::c());
        // A wrong count marks the run as failed instead of reporting a time for a search that
        // returned the wrong result.
        if (r.count() != expected)
            state.SkipWithError("unexpected hit count");
        benchmark::DoNotOptimize(r);
    }
}

void BM_TextInFewBodies(benchmark::State &state)
{
    SearchCriteria c;
    c.text = QStringLiteral("CRÈME");
    // With 100,000 notes, 100 notes should match.
    runSearch(state, c, kNotes / 1000);
}
BENCHMARK(BM_TextInFewBodies)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TextInTitles(benchmark::State &state)
{
    SearchCriteria c;
    c.text = QStringLiteral("ABOUT GARDEN");
    // With 100,000 notes, 5,000 titles should match.
    runSearch(state, c, kNotes / 20);
}
BENCHMARK(BM_TextInTitles)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ModifiedBetween(benchmark::State &state)
{
    SearchCriteria c;
    c.modified.type = QStringLiteral("Between");
    c.modified.start = longDateText(QDate(2020, 1, 1), QLocale::c());
    c.modified.end = longDateText(QDate(2020, 1, 10), QLocale::c());
    // Day 1 runs from 08:00 to midnight, 57,600 s / 600 = 96 notes. Days 2 to 10 give 9 × 144 =
    // 1,296 notes, for 1,392 in all. The count assumes the end date includes its whole day.
    runSearch(state, c, 96 + 9 * 144); // from 08:00 on the first day, 144 notes a day after
}
BENCHMARK(BM_ModifiedBetween)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
