// Clipboard changes turned into items by the capture rules.
#include "clipsheaf/capture/clipboard_capture.h"
#include "clipsheaf/capture/clipboard_text.h"
#include "clipsheaf/model/group_list_item_model.h"

#include <gtest/gtest.h>

using namespace clipsheaf;
using Outcome = ClipboardCapture::Outcome;

namespace {
ClipboardOffer text(const QString &t)
{
    // A text-only offer; the other kinds of data stay unset.
    ClipboardOffer o;
    o.hasText = true;
    o.text = t;
    return o;
}

ClipboardOffer image(int w, int h, bool withText = false)
{
    ClipboardOffer o;
    o.hasImage = true;
    o.image = QImage(w, h, QImage::Format_RGB32);
    o.image.fill(Qt::red);
    // The optional text beside the picture is what the text-versus-picture rules below decide
    // between.
    if (withText) {
        o.hasText = true;
        o.text = QStringLiteral("caption");
    }
    return o;
}

struct Lists {
    // Declared before model and capture because both take it by reference in their initialisers,
    // and members are built in declaration order.
    PasteList list;
    GroupListItemModel model {list};
    ClipSettings settings;
    ClipboardCapture capture {model, settings};

    Lists()
    {
        list.appendCategory(QStringLiteral("Current"));
        list.appendCategory(QStringLiteral("Other"));
        list.appendCategory(QStringLiteral("Third"));
        // Category 0, "Current", is where the default rules put new items.
        list.setCurrentCategory(0);
        capture.setEnabled(true);
    }
    // The true argument stands for a change that arrived while the window was not open, as the
    // last test shows by passing false.
    Outcome copy(const ClipboardOffer &offer) { return capture.clipboardChanged(offer, true); }
    QStringList texts(int category) const
    {
        QStringList out;
        for (int i = 0; i < list.category(category).itemCount(); ++i)
            out += list.item(category, i).Text;
        return out;
    }
    void lockFull(int category, int limit)
    {
        // The second field 1 marks the category locked, as the unlocked case below resets it with
        // 0; then limit old items fill it exactly.
        list.setCategoryRec(category, TCategoryRec {limit, 1});
        for (int i = 0; i < limit; ++i)
            list.addItemTo(category, capturedTextItem(QStringLiteral("old %1").arg(i), QString()));
    }
};

struct CaptureTest : ::testing::Test, Lists { };
} // namespace

TEST(ClipboardText, LinuxBreaksBecomeCrLfAndGoBackAsLf)
{
    const struct {
        QString clipboard, item;
    } cases[] = {{"a\nb", "a\r\nb"}, {"a\r\nb", "a\r\nb"}, {"\n\n", "\r\n\r\n"}, {"a\rb", "a\rb"}, {"", ""}};
    for (const auto &c : cases) {
        EXPECT_EQ(textFromClipboard(c.clipboard), c.item);
        // Going back, each CRLF becomes LF, so only a clipboard that already held CRLF returns
        // changed, as "a\nb".
        EXPECT_EQ(textForClipboard(c.item), c.clipboard == "a\r\nb" ? QStringLiteral("a\nb") : c.clipboard);
    }
}

TEST_F(CaptureTest, ACopiedTextBecomesTheNewestItemWithItsAliasFromTheFirstLine)
{
    // Leading spaces stay in the text but not in the alias, which is the first line trimmed and
    // followed by "...".
    EXPECT_EQ(copy(text("  first line\nsecond")), Outcome::Added);
    ASSERT_EQ(list.currentList().size(), 1u);
    const TItemRec &item = list.item(0, 0);
    EXPECT_EQ(item.Text, QStringLiteral("  first line\r\nsecond"));
    EXPECT_EQ(item.Alias, QStringLiteral("first line..."));
    EXPECT_EQ(item.CategoryName, QStringLiteral("Current"));
    EXPECT_EQ(item.RepeatCount, 0);
    EXPECT_EQ(list.currentList().front().alias, item.Alias);
    EXPECT_TRUE(list.unsavedChanges());
    EXPECT_FALSE(list.changedWhileOpen()); // captured while minimised
    // A new item means the copy menu has to be rebuilt.
    EXPECT_TRUE(capture.copyMenuStale());
}

TEST_F(CaptureTest, DuplicatesAreComparedWithTheNewestItemOnly)
{
    for (const char *t : {"A", "A", "B", "A"})
        copy(text(t));
    EXPECT_EQ(texts(0), (QStringList {"A", "B", "A"}));
    settings.dup = false;
    // With dup off the same "A" as the newest is added anyway, making four items.
    copy(text("A"));
    EXPECT_EQ(texts(0).size(), 4);
}

TEST_F(CaptureTest, FileListsBecomeTheirPathsOnePerLine)
{
    ClipboardOffer files;
    files.hasFiles = true;
    files.hasText = true;
    // When files are offered their text form is ignored and the items are built from filePaths
    // only.
    files.text = QStringLiteral("file:///ignored");
    // The third path has 301 characters: a slash and 300 letters.
    files.filePaths = {"/home/u/a.txt", "/home/u/b c.txt", "/" + QString(300, QLatin1Char('x'))};
    copy(files);
    const TItemRec &item = list.item(0, 0);
    // That long path is stored as its first 254 characters, and the paths are joined by CRLF with
    // none after the last.
    EXPECT_EQ(item.Text, "/home/u/a.txt\r\n/home/u/b c.txt\r\n/" + QString(253, QLatin1Char('x')));
    EXPECT_EQ(item.Alias, QStringLiteral("/home/u/a.txt..."));
}

TEST_F(CaptureTest, BlanksAndEmptyTexts)
{
    EXPECT_EQ(copy(text("   ")), Outcome::Added);
    // A text of blanks only is still added, and its alias counts the spaces instead of showing
    // them.
    EXPECT_EQ(list.item(0, 0).Alias, QStringLiteral("<3 spaces>"));
    // An empty text ends the change: the picture beside it is not taken either.
    ClipboardOffer empty = image(2, 2, true);
    // The text is emptied while hasText stays set: the change ends as Ignored and the picture is
    // dropped too.
    empty.text.clear();
    EXPECT_EQ(copy(empty), Outcome::Ignored);
    EXPECT_EQ(list.category(0).itemCount(), 1);
}

TEST_F(CaptureTest, PicturesAreTakenWhenNoTextIsCapturedAndNeverComparedForDuplicates)
{
    EXPECT_EQ(copy(image(30, 20)), Outcome::Added);
    // The same 30 x 20 picture is added twice, since duplicates are checked only for texts.
    EXPECT_EQ(copy(image(30, 20)), Outcome::Added);
    EXPECT_EQ(list.item(0, 0).Alias, QStringLiteral("Image: 30 x 20"));
    EXPECT_TRUE(list.item(0, 0).isImage());
    // A picture item holds a single space as its text.
    EXPECT_EQ(list.item(0, 0).Text, QStringLiteral(" "));

    copy(image(5, 5, true)); // text capture on: the text wins
    EXPECT_EQ(list.item(0, 0).Text, QStringLiteral("caption"));
    settings.autoText = false;
    // With text capture off, the picture of the same offer is taken instead of its caption.
    copy(image(5, 5, true));
    EXPECT_EQ(list.item(0, 0).Alias, QStringLiteral("Image: 5 x 5"));
    settings.autobmp = false;
    // With both text and picture capture off, nothing in the offer is taken.
    EXPECT_EQ(copy(image(5, 5)), Outcome::Ignored);
}

TEST_F(CaptureTest, DestinationsLocksAndLimits)
{
    struct Case {
        const char *name;
        std::function<void(Lists &)> setUp;
        Outcome outcome;
        QList<int> counts; // items per category afterwards
    };
    // Each case gives its settings, the expected outcome and the item counts of the three
    // categories afterwards.
    const Case cases[] = {
        {"specific category",
         [](Lists &f) { f.settings.txtcurr = false, f.settings.txtspec = true, f.settings.catcombo3 = 1; },
         Outcome::Added,
         {0, 1, 0}},
        {"specific category locked and full",
         [](Lists &f) {
             // The comma operator chains the assignments inside one statement.
             f.settings.txtspec = true, f.settings.catcombo3 = 1;
             f.lockFull(1, 2);
         },
         Outcome::Ignored,
         {0, 2, 0}},
        {"specific category that is the current one",
         [](Lists &f) { f.settings.txtspec = true, f.settings.catcombo3 = 0; },
         Outcome::Added,
         {1, 0, 0}},
        {"every category", [](Lists &f) { f.settings.txtcat = true; }, Outcome::Added, {1, 1, 1}},
        {"every category, current locked and full: no sound",
         [](Lists &f) {
             f.settings.txtcat = true;
             // The current category is full and locked, so only the other two take the item, and
             // the outcome says to add without a sound.
             f.lockFull(0, 1);
         },
         Outcome::AddedSilently,
         {1, 1, 1}},
        {"current locked and full", [](Lists &f) { f.lockFull(0, 1); }, Outcome::Ignored, {1, 0, 0}},
        {"current at its unlocked limit drops its oldest",
         [](Lists &f) {
             // Filled to a limit of 2 and then unlocked: the new item goes in and the oldest
             // leaves, keeping the count at 2.
             f.lockFull(0, 2);
             f.list.setCategoryRec(0, TCategoryRec {2, 0});
         },
         Outcome::Added,
         {2, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Lists per case, so settings and locks do not leak from one case into the next.
        Lists f;
        c.setUp(f);
        EXPECT_EQ(f.copy(text("new")), c.outcome);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f.list.category(i).itemCount(), c.counts[i]) << i;
        // The current list mirrors category 0 in each case.
        EXPECT_EQ(int(f.list.currentList().size()), f.list.category(0).itemCount());
    }
}

TEST_F(CaptureTest, PicturesGoToTheirSpecificCategoryUnlessItIsLockedAndFull)
{
    settings.bmpcurr = false;
    settings.bmpspec = true;
    // Category 2 is "Third", the name the item records below.
    settings.catcombo2 = 2;
    copy(image(3, 3));
    EXPECT_EQ(list.category(2).itemCount(), 1);
    EXPECT_EQ(list.item(2, 0).CategoryName, QStringLiteral("Third"));
    EXPECT_TRUE(list.currentList().empty());
    // This adds one old item to the one already there, with a limit of 1, so the category is
    // locked and over full.
    lockFull(2, 1);
    EXPECT_EQ(copy(image(3, 3)), Outcome::Ignored);
}

TEST_F(CaptureTest, TheProgramsOwnWritesAreNotCapturedBackAndCaptureResumesAfterThem)
{
    // Suspending ignores the next change while capture stays enabled.
    capture.suspend();
    EXPECT_EQ(copy(text("own")), Outcome::Ignored);
    EXPECT_TRUE(capture.enabled());
    // The change after the ignored one is captured, so the suspension covered one change here.
    EXPECT_EQ(copy(text("theirs")), Outcome::Added);
    EXPECT_EQ(texts(0), QStringList {"theirs"});
}

TEST_F(CaptureTest, ACaptureWhileTheWindowIsOpenMarksItChangedWhileOpen)
{
    capture.clipboardChanged(text("x"), false);
    EXPECT_TRUE(list.changedWhileOpen());
}
