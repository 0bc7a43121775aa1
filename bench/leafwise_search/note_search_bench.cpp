// Searching one section of 100,000 notes of about 2 KB of RTF each, made by
// the benchmark itself in a temporary folder: a text found in few notes
// (every note's title and plain text is read), a text found in titles, and
// a date filter.
#include "leafwise/search/note_search.h"
#include "leafwise/store/date_text.h"
#include "leafwise/store/note_store.h"
#include "leafwise/store/record_keys.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>

using namespace leafwise;

namespace {

constexpr int kNotes = 100000;

const char *const kWords[] = {"meeting", "project", "invoice", "garden", "holiday", "review", "budget",
                              "call",    "letter",  "recipe",  "travel", "doctor",  "school", "report",
                              "weekend", "plans",   "notes",   "ideas",  "reading", "friends"};

QString noteBody(int n)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
                                 "{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 ");
    std::mt19937 rng {unsigned(n)};
    int word = 0;
    while (rtf.size() < 1990) {
        const char *w = kWords[rng() % 20];
        if (word % 7 == 3)
            rtf += QStringLiteral("\\b %1\\b0 ").arg(QLatin1String(w));
        else if (word % 17 == 16)
            rtf += QStringLiteral("%1\\par\r\n").arg(QLatin1String(w));
        else
            rtf += QLatin1String(w) + QLatin1Char(' ');
        ++word;
    }
    if (n % 1000 == 0)
        rtf += QStringLiteral("caf\\'e9 cr\\'e8me ");
    return rtf + QStringLiteral("\\par\r\n}\r\n");
}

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
        NoteStore::Batch batch(*store);
        nodeKeys << RecordKeys::rootNodeKey(QStringLiteral("S1"));
        for (int n = 0; n < kNotes; ++n) {
            const QString key = dateSerialKey(start.addSecs(n * 600), QLocale::c());
            NoteRecord r;
            r.kindTag = QStringLiteral("S1");
            r.title = QStringLiteral("Note %1 about %2").arg(n).arg(QLatin1String(kWords[n % 20]));
            r.body = noteBody(n);
            r.createdOn = r.modifiedOn = dateSerialText(start.addSecs(n * 600), QLocale::c());
            store->put(key, r);
            nodeKeys << RecordKeys::noteNodeKey(key);
        }
        batch.commit();
        std::fprintf(stderr, "made %d notes in %.1f s\n", kNotes, double(timer.elapsed()) / 1000.0);
    }
};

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
        if (r.count() != expected)
            state.SkipWithError("unexpected hit count");
        benchmark::DoNotOptimize(r);
    }
}

void BM_TextInFewBodies(benchmark::State &state)
{
    SearchCriteria c;
    c.text = QStringLiteral("CRÈME");
    runSearch(state, c, kNotes / 1000);
}
BENCHMARK(BM_TextInFewBodies)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TextInTitles(benchmark::State &state)
{
    SearchCriteria c;
    c.text = QStringLiteral("ABOUT GARDEN");
    runSearch(state, c, kNotes / 20);
}
BENCHMARK(BM_TextInTitles)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ModifiedBetween(benchmark::State &state)
{
    SearchCriteria c;
    c.modified.type = QStringLiteral("Between");
    c.modified.start = longDateText(QDate(2020, 1, 1), QLocale::c());
    c.modified.end = longDateText(QDate(2020, 1, 10), QLocale::c());
    runSearch(state, c, 96 + 9 * 144); // from 08:00 on the first day, 144 notes a day after
}
BENCHMARK(BM_ModifiedBetween)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
