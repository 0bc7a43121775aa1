/*
 * Drives a real CMainFrame in-process: opening files, reporting bad files, asking to save on
 * close, Save As, restoring and storing the window placement, recovery copies and toolbar icons.
 * Modal message boxes are answered by a DialogResponder that is set up before the action that
 * raises them, so the test never blocks. Files are made with makeFile and checked afterwards as
 * shape strings read back from disk.
 */
#include "view_test_support.h"

#include "platform/testing/dialog_responder.h"

#include "quillmere/app/app_settings.h"
#include "quillmere/app/main_frame.h"
#include "quillmere/app/quillmere_document.h"
#include "quillmere/view/quillmere_view.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::testing;

namespace {

// Writes an outline built from a shape string, such as "A B" for two top-level items, to the
// temporary directory under the given tree name, and returns its path.
QString makeFile(const QTemporaryDir &dir, const QString &name, const QString &shape, const QByteArray &treeName)
{
    Outline outline = outlineFrom(shape);
    outline.settings().setTreeName(treeName);
    const QString path = dir.filePath(name);
    writeOutline(path, outline);
    return path;
}

} // namespace

TEST(MainWindow, OpensEveryFileAndNamesWindowsByTree)
{
    QTemporaryDir dir;
    CMainFrame frame;
    frame.showAsStored();
    // The main window must already be shown (showAsStored) before files are opened, so that the
    // child windows have a place to appear.
    ASSERT_TRUE(frame.openFile(makeFile(dir, "one.pdb", "A B", "Shopping")));
    // The first child window of a run is maximised.
    EXPECT_TRUE(frame.frames()[0]->isMaximized());
    ASSERT_TRUE(frame.openFile(makeFile(dir, "two.pdb", "C", "Garden")));
    ASSERT_EQ(frame.frames().size(), 2);
    EXPECT_EQ(frame.frames()[0]->document()->title(), QStringLiteral("Shopping"));
    // The main caption names the active outline, the one opened last, in brackets after the
    // application's name.
    EXPECT_TRUE(frame.windowTitle().startsWith(QStringLiteral("Quillmere Professional - [Garden")));
    // The most recently opened file heads the recent-files list.
    EXPECT_EQ(frame.settings().recentFiles().first(), dir.filePath("two.pdb"));
    // Opening an open file again only brings its window forward.
    ASSERT_TRUE(frame.openFile(dir.filePath("one.pdb")));
    EXPECT_EQ(frame.frames().size(), 2);
    // Reopening "one.pdb" makes its window active without adding a third frame.
    EXPECT_EQ(frame.activeFrame()->document()->title(), QStringLiteral("Shopping"));
}

TEST(MainWindow, ABadFileIsReportedAndNotOpened)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("bad.pdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 120 NUL bytes are refused in the same way as any file in an unknown format.
    f.write(QByteArray(120, '\0'));
    f.close();
    CMainFrame frame;
    frame.showAsStored();
    QString shown;
    platform::testing::DialogResponder dialogs;
    // The handler records the box's text and accepts it. Without it, the modal box would stop
    // openFile from returning.
    dialogs.then<QMessageBox>([&shown](QMessageBox *box) {
        shown = box->text();
        box->accept();
    });
    EXPECT_FALSE(frame.openFile(f.fileName()));
    EXPECT_EQ(shown, QStringLiteral("Unexpected file format."));
    EXPECT_TRUE(frame.frames().isEmpty());
}

TEST(MainWindow, ClosingAModifiedOutlineAsksToSave)
{
    QTemporaryDir dir;
    const QString path = makeFile(dir, "tree.pdb", "A B", "Tree");
    CMainFrame frame;
    frame.showAsStored();
    ASSERT_TRUE(frame.openFile(path));
    CQuillmereView *view = frame.activeView();
    view->selectItems({findItem(view->document()->outline(), "B")});
    // Deleting a branch marks the document as modified, which enables Save. Its undo entry is
    // labelled "Clear".
    frame.action("mnuDeleteBranch")->trigger();
    EXPECT_TRUE(frame.action("mnuSave")->isEnabled());
    EXPECT_EQ(frame.action("mnuUndo")->text(), QStringLiteral("Undo Clear\tCtrl+Z"));

    // Cancel keeps the window; Yes saves and closes.
    QString question;
    platform::testing::DialogResponder dialogs;
    dialogs.then<QMessageBox>([&question](QMessageBox *box) {
        question = box->text();
        // Cancel is clicked, so the close is abandoned and the frame count stays at 1.
        box->button(QMessageBox::Cancel)->click();
    });
    frame.action("mnuClose")->trigger();
    EXPECT_EQ(question, QStringLiteral("Save changes to Tree?"));
    EXPECT_EQ(frame.frames().size(), 1);
    // The next message box is answered with Yes, which saves "A" back to the file before the
    // window closes.
    dialogs.press(QMessageBox::Yes);
    frame.action("mnuClose")->trigger();
    // QTRY_VERIFY polls because the child window may only go away after further event processing.
    QTRY_VERIFY(frame.frames().isEmpty());
    EXPECT_EQ(shapeOfFile(path), QStringLiteral("A"));
}

TEST(MainWindow, SaveAsNamesANewOutline)
{
    QTemporaryDir dir;
    CMainFrame frame;
    frame.showAsStored();
    CChildFrame *child = frame.newDocument();
    EXPECT_EQ(child->document()->title(), QStringLiteral("Untitled"));
    // Save is off for an untouched new document.
    EXPECT_FALSE(frame.action("mnuSave")->isEnabled());
    child->view()->newBranch();
    ASSERT_TRUE(frame.saveAs(child, dir.filePath("Errands.pdb")));
    EXPECT_EQ(child->document()->title(), QStringLiteral("Errands"));
    EXPECT_TRUE(frame.windowTitle().startsWith(QStringLiteral("Quillmere Professional - [Errands")));
    // The branch added by newBranch has an empty title, which the shape shows as "-". The tree
    // name "Errands" comes from the file name.
    EXPECT_EQ(shapeOfFile(dir.filePath("Errands.pdb")), QStringLiteral("-"));
}

TEST(MainWindow, StoredWidthOf160RestoresWithoutMoving)
{
    AppSettings settings;
    settings.storeMainPlacement(false, 300, 400, 160, 30);
    CMainFrame frame(settings);
    frame.showAsStored();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Neither the stored width of 160 nor the stored position at left 400 and top 300 is applied.
    EXPECT_NE(frame.width(), 160);
    EXPECT_NE(frame.geometry().topLeft(), QPoint(400, 300));

    settings.storeMainPlacement(false, 40, 50, 700, 500);
    CMainFrame moved(settings);
    moved.showAsStored();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&moved));
    // normalGeometry is checked rather than geometry, since it is the restored, non-maximised size
    // that must match the stored 700 by 500.
    EXPECT_EQ(moved.normalGeometry().size(), QSize(700, 500));
}

TEST(MainWindow, ClosingStoresThePlacement)
{
    AppSettings settings;
    // All zeros give the Default placement, so the window starts wherever the system puts it.
    settings.storeMainPlacement(false, 0, 0, 0, 0);
    {
        CMainFrame frame(settings);
        frame.showAsStored();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        frame.resize(720, 530);
        QTRY_COMPARE(frame.size(), QSize(720, 530));
        frame.close();
    }
    const AppSettings::Placement p = settings.placement();
    EXPECT_EQ(p.width, 720);
    EXPECT_EQ(p.height, 530);
    EXPECT_FALSE(p.appZoomed);
}

TEST(MainWindow, AnEndedSessionKeepsRecoveryCopies)
{
    QTemporaryDir dir;
    const QString path = makeFile(dir, "tree.pdb", "A B", "Tree");
    {
        CMainFrame frame;
        frame.showAsStored();
        ASSERT_TRUE(frame.openFile(path));
        CQuillmereView *view = frame.activeView();
        view->selectItems({findItem(view->document()->outline(), "A")});
        view->deleteSelected();
        // Writing recovery copies leaves the document unmodified, while the file on disk still
        // holds both items.
        frame.writeRecoveryCopies();
        EXPECT_FALSE(view->document()->isModified());
    }
    EXPECT_EQ(shapeOfFile(path), QStringLiteral("A B")); // the file itself is untouched
    CMainFrame next;
    next.showAsStored();
    platform::testing::DialogResponder dialogs;
    dialogs.press(QMessageBox::Yes);
    // Yes restores the copy as a modified document at the original path with only "B" left, and
    // the recovery folder is then removed.
    next.offerRecovery();
    ASSERT_EQ(next.frames().size(), 1);
    CQuillmereDoc *doc = next.frames()[0]->document();
    EXPECT_TRUE(doc->isModified());
    EXPECT_EQ(doc->path(), path);
    EXPECT_EQ(shapeOf(doc->outline()), QStringLiteral("B"));
    EXPECT_FALSE(QDir(CMainFrame::recoveryFolder()).exists());
}

TEST(MainWindow, ToolBarShowsAPictureForEveryCommand)
{
    CMainFrame frame;
    auto *bar = frame.findChild<QToolBar *>(QStringLiteral("toolBar"));
    ASSERT_TRUE(bar);
    // Every toolbar action except separators must give a non-null 16 by 16 pixmap with at least
    // one pixel whose alpha is above zero.
    for (QAction *a : bar->actions()) {
        if (a->isSeparator())
            continue;
        SCOPED_TRACE(a->objectName().toStdString());
        const QImage picture = a->icon().pixmap(16, 16).toImage();
        ASSERT_FALSE(picture.isNull());
        // Something is drawn: not a blank square.
        bool drawn = false;
        for (int y = 0; y < picture.height() && !drawn; ++y)
            for (int x = 0; x < picture.width() && !drawn; ++x)
                drawn = qAlpha(picture.pixel(x, y)) > 0;
        EXPECT_TRUE(drawn);
    }
    // Cut, Copy and Paste each have their own picture.
    const auto iconOf = [&](const char *name) {
        return frame.findChild<QAction *>(QLatin1String(name))->icon().pixmap(16, 16).toImage();
    };
    EXPECT_NE(iconOf("mnuCut"), iconOf("mnuCopy"));
    EXPECT_NE(iconOf("mnuCopy"), iconOf("mnuPaste"));
    EXPECT_NE(iconOf("mnuCut"), iconOf("mnuPaste"));
}
