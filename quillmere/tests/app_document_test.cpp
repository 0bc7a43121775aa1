/*
 * Checks saving and opening documents, start-up argument and window-placement rules, and stored
 * application settings. Each test builds its own document, frame-free settings object or temporary
 * directory, so no state carries between tests. Saves are read back from disk with PdbFile::load,
 * and what is checked is the database name, the title and the modified flag that the save leaves
 * behind.
 */
#include "quillmere/app/app_settings.h"
#include "quillmere/app/quillmere_document.h"
#include "quillmere/app/startup.h"
#include "quillmere/pdb/pdb_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillmere;

namespace {

// Loads the file into a fresh Outline and returns its stored database name up to the first NUL
// byte. If there is no NUL, indexOf gives -1 and left(-1) returns the whole array. EXPECT_TRUE is
// used rather than ASSERT_TRUE because gtest's fatal assertions only compile in functions
// returning void.
QByteArray nameInFile(const QString &path)
{
    Outline outline;
    EXPECT_TRUE(PdbFile::load(path, outline).ok);
    const QByteArray name = outline.settings().databaseName();
    return name.left(name.indexOf('\0'));
}

} // namespace

TEST(DocumentSave, DatabaseNameComesFromTheFileName)
{
    // Forty characters, so the third case shows the cap. Only the first 28 characters of the base
    // name are kept, which gives "QM_" plus 28, or 31 bytes in the file.
    const QString forty = QStringLiteral("A123456789B123456789C123456789D123456789");
    struct Case {
        QString file;
        QByteArray name;
        QString title;
    };
    const Case cases[] = {
        {QStringLiteral("Groceries.pdb"), "QM_Groceries", QStringLiteral("Groceries")},
        {QStringLiteral("QM_Work.pdb"), "QM_Work", QStringLiteral("Work")}, // no second prefix
        {forty + QStringLiteral(".pdb"), "QM_" + forty.left(28).toLatin1(), forty.left(28)},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        // A new document is made for each case so that a title set by one save cannot leak into
        // the next case's "Untitled" check.
        CQuillmereDoc doc;
        EXPECT_EQ(doc.title(), QStringLiteral("Untitled"));
        const QString path = dir.filePath(c.file);
        ASSERT_TRUE(doc.save(path, nullptr, nullptr).ok) << c.file.toStdString();
        EXPECT_EQ(nameInFile(path), c.name) << c.file.toStdString();
        EXPECT_EQ(doc.title(), c.title);
        // A successful save clears the modified flag.
        EXPECT_FALSE(doc.isModified());
    }
}

TEST(DocumentSave, AnOutlineWithANameKeepsIt)
{
    QTemporaryDir dir;
    CQuillmereDoc doc;
    // A tree name set before the first save takes the place of the file name "other", both in the
    // stored name and in the title.
    doc.outline().settings().setTreeName("Plans");
    ASSERT_TRUE(doc.save(dir.filePath("other.pdb"), nullptr, nullptr).ok);
    EXPECT_EQ(nameInFile(dir.filePath("other.pdb")), QByteArray("QM_Plans"));
    EXPECT_EQ(doc.title(), QStringLiteral("Plans"));
}

TEST(DocumentSave, ReadOnlyTargetIsReportedAndKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("locked.pdb");
    CQuillmereDoc first;
    ASSERT_TRUE(first.save(path, nullptr, nullptr).ok);
    // Only read permission is left on the existing file, so the second save cannot replace it.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    CQuillmereDoc doc;
    doc.setModified(true);
    const CQuillmereDoc::Result r = doc.save(path, nullptr, nullptr);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("Cannot overwrite the file as it is Read-Only."));
    EXPECT_TRUE(doc.isModified());
}

TEST(DocumentOpen, NotAnOutlineIsRefused)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("text.pdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Two hundred 'x' bytes are not a recognisable outline. The open must fail and leave the
    // document with no path.
    f.write(QByteArray(200, 'x'));
    f.close();
    CQuillmereDoc doc;
    const CQuillmereDoc::Result r = doc.open(f.fileName());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("Unexpected file format."));
    EXPECT_TRUE(doc.path().isEmpty());
}

TEST(Startup, EveryFileArgumentIsOpenedInOrder)
{
    EXPECT_EQ(Startup::filesFromArguments({"one.pdb", "two.pdb"}), QStringList({"one.pdb", "two.pdb"}));
    // "-style" is dropped on its own, so the path after it is still taken as a file. "--" ends the
    // options, so "-odd.pdb" is kept as a file name.
    EXPECT_EQ(Startup::filesFromArguments({"-style", "/tmp/a.pdb", "--", "-odd.pdb"}),
              QStringList({"/tmp/a.pdb", "-odd.pdb"}));
    EXPECT_TRUE(Startup::filesFromArguments({}).isEmpty());
}

TEST(Startup, MainWindowPlacement)
{
    using P = Startup::MainPlacement;
    struct Case {
        AppSettings::Placement stored;
        P::Kind kind;
    };
    auto placement = [](bool zoomed, int top, int left, int width, int height) {
        AppSettings::Placement p;
        p.appZoomed = zoomed;
        p.top = top;
        p.left = left;
        p.width = width;
        p.height = height;
        return p;
    };
    // Zoomed wins over any size. A stored 160 by 30 restores without moving. All four values
    // non-zero moves the window, and any single zero falls back to Default.
    const Case cases[] = {
        {placement(true, 10, 10, 500, 400), P::Maximised},
        {placement(false, 300, 400, 160, 30), P::RestoreOnly}, // a minimised window's size: no move
        {placement(false, 20, 30, 700, 500), P::MoveTo},
        {placement(false, 0, 30, 700, 500), P::Default}, // any zero: leave the window where it is
        {placement(false, 0, 0, 0, 0), P::Default},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Startup::mainPlacement(c.stored).kind, c.kind);
    // The rect takes left as x and top as y: stored top 20 and left 30 become QRect(30, 20, 700,
    // 500).
    EXPECT_EQ(Startup::mainPlacement(placement(false, 20, 30, 700, 500)).rect, QRect(30, 20, 700, 500));
}

TEST(AppSettings, RecentFilesKeepFourNewestFirst)
{
    AppSettings settings;
    // "/c.pdb" is added a second time last. It moves to the front rather than appearing twice, and
    // the oldest entry, "/a.pdb", falls off the four-entry list.
    for (const char *f : {"/a.pdb", "/b.pdb", "/c.pdb", "/d.pdb", "/e.pdb", "/c.pdb"})
        settings.addRecentFile(QString::fromLatin1(f));
    EXPECT_EQ(settings.recentFiles(), QStringList({"/c.pdb", "/e.pdb", "/d.pdb", "/b.pdb"}));
}

TEST(AppSettings, PlacementAndDefaults)
{
    AppSettings settings;
    EXPECT_TRUE(settings.showSplash());
    EXPECT_TRUE(settings.warnSave());
    EXPECT_TRUE(settings.installOffer());
    EXPECT_FALSE(settings.associate().has_value());
    // The arguments are zoomed, top, left, width and height, in the order that the Placement
    // fields are read back below.
    settings.storeMainPlacement(false, 11, 22, 640, 480);
    settings.storeWindowsZoomed(true);
    const AppSettings::Placement p = settings.placement();
    EXPECT_EQ(p.top, 11);
    EXPECT_EQ(p.left, 22);
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.height, 480);
    EXPECT_TRUE(p.windowsZoomed);
    // Storing the main placement leaves the VWIDTH value under the Settings key at 0.
    EXPECT_EQ(settings.store().openKey("Software\\Vellandt\\Quillmere Professional\\Settings").readInt("VWIDTH"), 0);
    // The backup folder is never remembered as the last folder.
    settings.rememberOpenedDir("/home/u/Sync/BackUp", "/home/u/sync/backup");
    EXPECT_TRUE(settings.lastOpenedDir().isEmpty());
    settings.rememberOpenedDir("/home/u/outlines", "/home/u/sync/backup");
    EXPECT_EQ(settings.lastOpenedDir(), QStringLiteral("/home/u/outlines"));
}
