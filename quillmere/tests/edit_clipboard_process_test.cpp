/*
 * Runs two copies of the program as separate processes under X and drives them with key presses.
 * It checks that a subtree copied in one copy pastes with its note into the other, and that plain
 * text placed on the clipboard by xclip pastes as tab-nested items. Each step waits until the
 * clipboard or the saved file changes before checking, because the keys act in another process.
 */
#include "program_test_support.h"
#include "view_test_support.h"

#include "platform/testing/test_environment.h"
#include "quillmere/pdb/pdb_file.h"
#include "quillmere/view/outline_clip.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::testing;

namespace {

// A running copy of the program on one file, its window found by caption.
class Running {
public:
    // The program starts at construction. shown must be called before keys, since it is shown that
    // finds the window id.
    Running(const QString &path, const QString &treeName) : m_tree(treeName)
    {
        m_process.start(platform::testing::builtExecutable("quillmere"), {path});
    }
    // terminate asks the process to quit; kill follows only if it has not finished within 10
    // seconds.
    ~Running()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished();
    }
    bool shown()
    {
        if (!m_process.waitForStarted())
            return false;
        // The window is looked up by a caption that contains the tree name, so each running copy
        // must have an outline with a distinct tree name.
        m_window = windowOfTree(m_tree);
        return !m_window.isEmpty();
    }
    void keys(const QStringList &keys)
    {
        // The window is activated and then focused with --sync, so the keys that follow go to this
        // copy and not to the last one focused.
        activateWindow(m_window);
        xdotool({"windowfocus", "--sync", m_window});
        xdotool(QStringList {"key", "--delay", "80"} + keys);
    }
    QByteArray errors() { return m_process.readAllStandardError(); }

private:
    QString m_tree;
    QString m_window;
    QProcess m_process;
};

bool clipboardHas(const QString &type)
{
    // mimeData may be null, for example while the clipboard has no owner.
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    return mime && mime->hasFormat(type);
}

} // namespace

// A subtree copied in one running copy is pasted in another; then text
// offered by another program is pasted as items.
TEST(ClipboardProcesses, SubtreesMoveBetweenTwoRunningCopiesAndTextComesIn)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X server";
    QTemporaryDir dir;
    Outline source = outlineFrom("Alpha(Beta) Gamma");
    source.settings().setTreeName("Source");
    findItem(source, "Beta")->setNoteText("a note that travels");
    const QString sourcePath = dir.filePath("source.pdb");
    writeOutline(sourcePath, source);
    Outline target = outlineFrom("Target");
    target.settings().setTreeName("Goal");
    const QString targetPath = dir.filePath("goal.pdb");
    writeOutline(targetPath, target);

    settingsForAQuietStart();

    Running first(sourcePath, "Source");
    ASSERT_TRUE(first.shown());
    // Clearing first means the wait below can only pass on data from this copy's Ctrl+C.
    QApplication::clipboard()->clear();
    first.keys({"Down", "Home", "ctrl+a", "ctrl+c"});
    QTRY_VERIFY_WITH_TIMEOUT(clipboardHas(OutlineClip::MimeType), 15000);
    // The plain-text form of the copied items uses CRLF line ends and one tab per level.
    EXPECT_EQ(QApplication::clipboard()->text(), "Alpha\r\n\tBeta\r\nGamma\r\n");

    Running second(targetPath, "Goal");
    ASSERT_TRUE(second.shown());
    // Each save is detected by the file's bytes changing from this snapshot.
    QByteArray before = fileBytes(targetPath);
    second.keys({"Down", "Home", "ctrl+v", "ctrl+s"});
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(targetPath) != before, 15000);
    EXPECT_EQ(shapeOfFile(targetPath), "Target Alpha(Beta) Gamma");
    Outline goal;
    ASSERT_TRUE(PdbFile::load(targetPath, goal).ok);
    EXPECT_EQ(findItem(goal, "Beta")->noteText(), "a note that travels");

    // Text from another program: one item per line, nested by tabs, below
    // the first selected item (Alpha, selected by the paste).
    QProcess xclip;
    // -quiet keeps xclip in the foreground, serving the clipboard until it is terminated at the
    // end.
    xclip.start("xclip", {"-quiet", "-selection", "clipboard", "-i"});
    ASSERT_TRUE(xclip.waitForStarted());
    xclip.write("Delta\n\tEpsilon\n");
    // Closing the input gives xclip end of input, after which it takes over the clipboard.
    xclip.closeWriteChannel();
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::clipboard()->text() == "Delta\n\tEpsilon\n", 15000);
    before = fileBytes(targetPath);
    second.keys({"ctrl+v", "ctrl+s"});
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(targetPath) != before, 15000);
    EXPECT_EQ(shapeOfFile(targetPath), "Target Alpha(Beta Delta(Epsilon)) Gamma");
    xclip.terminate();
    xclip.waitForFinished(5000);

    EXPECT_TRUE(first.errors().isEmpty());
    EXPECT_TRUE(second.errors().isEmpty());
}
