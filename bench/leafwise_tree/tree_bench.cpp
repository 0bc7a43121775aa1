// The main window over a section of 100,000 notes: switching to the section
// until its tree is filled and scrolled through, and clicking a note until
// its text is shown. The database is made by the benchmark itself.
#include "leafwise/store/date_text.h"
#include "leafwise/store/note_database.h"
#include "leafwise/store/record_keys.h"
#include "leafwise/store/record_lists.h"
#include "leafwise/store/tree_blob.h"
#include "leafwise/ui/frm_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>

using namespace leafwise;

namespace {

// With kPerTablet, this makes 1,000 tablets of 100 notes each.
constexpr int kNotes = 100000;
constexpr int kPerTablet = 100;

QString body(int n)
{
    // Builds an RTF header, then appends pieces until the text reaches 1,990 characters. Every
    // seventh piece (i % 7 == 3) is a bold "note n" run. The closing brace is added last, so each
    // body is just over 1,990 characters.
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                                 "{\\colortbl ;\\red255\\green0\\blue0;}\\viewkind4\\uc1\\pard\\f0\\fs20 ");
    for (int i = 0; rtf.size() < 1990; ++i)
        rtf += (i % 7 == 3) ? QStringLiteral("\\b note %1\\b0 ").arg(n) : QStringLiteral("words of the note\\par ");
    return rtf + QStringLiteral("}");
}

// Two sections: "Small" with one note, "Large" with 1,000 tablets of 100.
struct Collection {
    QTemporaryDir dir;
    // Window hands this directory to RegistryStore, so the program's settings are written here and
    // not to the user's.
    QTemporaryDir registry;
    QString path;
    QStringList keys;
    QString large = QStringLiteral("LFWLARGE");
    QString small = QStringLiteral("LFWSMALL");

    Collection()
    {
        path = dir.filePath(QStringLiteral("Large.isd"));
        QElapsedTimer timer;
        timer.start();
        NoteDatabase db;
        db.openDatabaseFiles(path);
        NoteStore::Batch batch(*db.store());
        QList<TreeBlobEntry> tree;
        tree.append(
            {QStringLiteral("Root"), RecordKeys::rootNodeKey(large), QStringLiteral("\u00B6 Large"), true, 2, true});
        QString tablet;
        for (int n = 0; n < kNotes; ++n) {
            // The keys are eight digits, from 11111111 to 11211110. They are kept in keys so the
            // click benchmark can pick them by index.
            const QString key = QString::number(11111111 + n);
            keys << key;
            NoteRecord r;
            r.kindTag = large;
            r.title = QStringLiteral("Note %1").arg(n, 6, 10, QChar('0'));
            r.body = body(n);
            r.createdOn = r.modifiedOn = QStringLiteral("43831.5");
            db.store()->put(key, r);
            // Every 100th note (n = 0, 100, …) hangs directly under the section root. The next 99
            // notes hang under it. The fourth value is true only for the first five of these
            // notes, n = 0 to 400.
            const bool top = n % kPerTablet == 0;
            tree.append({top ? RecordKeys::rootNodeKey(large) : tablet, RecordKeys::noteNodeKey(key), r.title,
                         n < 5 * kPerTablet && top, top ? 3 : 5, true});
            // tablet is updated after the append, so the top note's own entry still names the root
            // as its parent, not itself.
            if (top)
                tablet = RecordKeys::noteNodeKey(key);
        }
        NoteRecord treeRecord;
        treeRecord.kindTag = RecordKeys::kKindSectionTree;
        treeRecord.body = *encodeTreeBlob(tree);
        db.store()->put(RecordKeys::treeKey(large), treeRecord);
        NoteRecord sections;
        sections.kindTag = RecordKeys::kKindSections;
        // Small is listed before Large. The benchmarks use tab index 1 to reach Large and tab 0 to
        // leave it.
        sections.body = *encodeSectionList({{small, QStringLiteral("Small")}, {large, QStringLiteral("Large")}});
        db.store()->put(RecordKeys::kSections, sections);
        batch.commit();
        // The database is closed before any Window opens the same file with openDesiredDB.
        db.close();
        std::fprintf(stderr, "made %d notes in %.1f s\n", kNotes, double(timer.elapsed()) / 1000.0);
    }
};

Collection &collection()
{
    static Collection c;
    return c;
}

struct Window {
    LeafwiseSettings settings;
    frmMain window;
    // Members are built in declaration order, so settings exists before window receives it.
    explicit Window(const Collection &c) : settings(platform::RegistryStore(c.registry.path())), window(settings)
    {
        window.resize(1000, 700);
        window.show();
        window.openDesiredDB(c.path);
    }
};

void BM_SwitchToLargeSection(benchmark::State &state)
{
    Collection &c = collection();
    Window w(c);
    for (auto _ : state) {
        // Going back to tab 0 is untimed, so each timed switch to tab 1 starts from the small
        // section and must fill the large tree again.
        state.PauseTiming();
        w.window.sectionTabs()->setCurrentIndex(0);
        QApplication::processEvents();
        state.ResumeTiming();
        w.window.sectionTabs()->setCurrentIndex(1);
        // Filled and laid out: the view can scroll to its last row.
        w.window.tree()->scrollToBottom();
        QApplication::processEvents();
    }
    // The node count is read after the loop, from the tree as the last switch left it.
    state.counters["nodes"] = double(w.window.treeModel().nodeCount());
}
BENCHMARK(BM_SwitchToLargeSection)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ClickNoteInLargeSection(benchmark::State &state)
{
    Collection &c = collection();
    Window w(c);
    w.window.sectionTabs()->setCurrentIndex(1);
    // A click lands on a note the user can see: every tablet open.
    w.window.tree()->expandAll();
    QApplication::processEvents();
    // The fixed seed gives the same sequence of clicks on every run. rng() % kNotes picks an index
    // from 0 to 99,999 in keys.
    std::mt19937 rng(7);
    for (auto _ : state) {
        TreeNode *node = w.window.treeModel().find(RecordKeys::noteNodeKey(c.keys[int(rng() % kNotes)]));
        w.window.selectNode(node);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ClickNoteInLargeSection)->Unit(benchmark::kMicrosecond);

} // namespace
