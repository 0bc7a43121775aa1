// The built program as a new user meets it: a fresh home, notes made by
// keyboard, the program ended as a session ends, and the notes found in the
// database it made.
#include "leafwise/store/note_store.h"
#include "leafwise/store/record_keys.h"
#include "leafwise/store/record_lists.h"
#include "leafwise/store/tree_blob.h"

#include "platform/testing/test_environment.h"
#include "platform/testing/xdotool.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace leafwise;

namespace {

using platform::testing::activateWindow;
using platform::testing::waitForWindow;
using platform::testing::xdotool;

// Waits until no visible window has this name any more.
bool waitForWindowGone(const QString &name)
{
    // Each check passes a wait of 0, and up to 200 checks are made before giving up.
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (!waitForWindow(name, 0))
            return true;
    }
    return false;
}

void typeTitle(const QString &dialogCaption, const QString &title)
{
    // typeTitle answers a title dialog from the keyboard. It waits for the dialog, focuses it,
    // types the title, presses Return, and then waits for the dialog to close, so the next
    // keystroke goes to the main window.
    const auto dialog = waitForWindow(dialogCaption);
    ASSERT_TRUE(dialog) << dialogCaption.toStdString();
    ASSERT_TRUE(activateWindow(*dialog));
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), title});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(waitForWindowGone(dialogCaption)) << dialogCaption.toStdString();
}

} // namespace

TEST(Program, NewUserMakesNotesThatAreInTheDatabaseAfterTheSessionEnds)
{
    // xdotool needs an X display, so the test is skipped rather than failed when there is none.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs the test X server";
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), home.filePath(QStringLiteral("Documents")));
    // Every data and config folder points into an empty temporary home, so the program starts as
    // it would on its first run. Removing QT_QPA_PLATFORM keeps an inherited platform choice from
    // hiding the windows that xdotool must find.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(platform::testing::builtExecutable(QStringLiteral("leafwise")), {});
    ASSERT_TRUE(program.waitForStarted());

    const auto window = waitForWindow(QStringLiteral("Leafwise v1.0 - My Notes"));
    ASSERT_TRUE(window);
    ASSERT_TRUE(activateWindow(*window));
    // F11 asks for a new child of the current note. Going by the tree checked below, after
    // "Groceries" the second F11 makes "Milk" its child, and F12 then makes "Bread" a sibling of
    // "Milk".
    xdotool({QStringLiteral("key"), QStringLiteral("F11")});
    typeTitle(QStringLiteral("New Child Note"), QStringLiteral("Groceries"));
    ASSERT_TRUE(activateWindow(*window));
    xdotool({QStringLiteral("key"), QStringLiteral("F11")});
    typeTitle(QStringLiteral("New Child Note"), QStringLiteral("Milk"));
    ASSERT_TRUE(activateWindow(*window));
    xdotool({QStringLiteral("key"), QStringLiteral("F12")});
    typeTitle(QStringLiteral("New Sibling Note"), QStringLiteral("Bread"));

    // terminate sends a termination request, not a kill, so the notes must be saved by the
    // program's normal shutdown path.
    program.terminate(); // as logging out does
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // Any warning printed during the run fails the test.
    EXPECT_EQ(program.readAllStandardError(), QByteArray()); // a normal run prints nothing
    EXPECT_EQ(program.readAllStandardOutput(), QByteArray());

    StoreResult result;
    // The database path follows from the redirected documents folder, so a missing file means the
    // program saved somewhere else or not at all.
    auto store = NoteStore::open(home.filePath(QStringLiteral("Documents/Leafwise/My Notes.isd")),
                                 StoreOpenMode::ReadOnly, &result);
    ASSERT_TRUE(store);
    NoteRecord sections;
    ASSERT_EQ(store->get(RecordKeys::kSections, sections), StoreResult::Ok);
    const QList<SectionEntry> list = decodeSectionList(sections.body).sections;
    ASSERT_EQ(list.size(), 1);
    NoteRecord treeRecord;
    ASSERT_EQ(store->get(RecordKeys::treeKey(list.first().key), treeRecord), StoreResult::Ok);
    const QList<TreeBlobEntry> tree = decodeTreeBlob(treeRecord.body).entries;
    // Four entries are the section root plus the three notes. "Bread" is listed before "Milk" even
    // though "Milk" was made first.
    ASSERT_EQ(tree.size(), 4);
    EXPECT_EQ(tree[1].title, QStringLiteral("Groceries"));
    EXPECT_EQ(tree[2].title, QStringLiteral("Bread"));
    EXPECT_EQ(tree[3].title, QStringLiteral("Milk"));
    EXPECT_EQ(tree[2].parentKey, tree[1].nodeKey);
    EXPECT_EQ(tree[3].parentKey, tree[1].nodeKey);
    for (const TreeBlobEntry &entry : tree.mid(1)) {
        NoteRecord note;
        // The record key of a note is its node key without the first character. The record's kind
        // tag is the key of the section that holds it.
        ASSERT_EQ(store->get(entry.nodeKey.mid(1), note), StoreResult::Ok) << entry.title.toStdString();
        EXPECT_EQ(note.title, entry.title);
        EXPECT_EQ(note.kindTag, list.first().key);
        EXPECT_FALSE(note.createdOn.isEmpty());
    }
}
