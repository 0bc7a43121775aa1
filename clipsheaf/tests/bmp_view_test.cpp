// The image editor: crop with the rubber band, undo, paste, alias, writing the
// picture back into the item and out to files.
#include "clipsheaf/model/group_list_loader.h"
#include "clipsheaf/tests/window_fixture.h"
#include "platform/testing/dialog_responder.h"
#include "clipsheaf/ui/config_tree_model.h"
#include "clipsheaf/ui/frm_bmp_view.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace clipsheaf;
using namespace clipsheaf::testing;

namespace {

// A picture whose every pixel tells where it came from.
QImage gradient(int w, int h)
{
    // Red is x and green is y, so each pixel names its own source coordinate. Every picture here
    // is at most 240 wide, below 256.
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x, y, 99));
    return img;
}

TItemRec imageItem(const QImage &img)
{
    // The custom alias lets the tests see when the title switches to a size-based one.
    TItemRec item = capturedImageItem(img, QStringLiteral("Work"));
    item.Alias = QStringLiteral("holiday");
    return item;
}

} // namespace

TEST(BmpView, RubberBandCropsAndUndoRestores)
{
    const QImage original = gradient(200, 100);
    TfrmBmpView view(imageItem(original));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // A fresh view shows the alias as its title, with Save and Undo both off.
    EXPECT_EQ(view.windowTitle(), "holiday");
    EXPECT_FALSE(view.saveEnabled());
    EXPECT_FALSE(view.action("mnuUndo")->isEnabled());

    // From (150, 80) back to (50, 20) with the mouse, as the user draws it.
    view.action("mnuCrop")->trigger();
    ASSERT_TRUE(view.cropMode());
    QWidget *canvas = view.findChild<QWidget *>("imgPicture");
    ASSERT_NE(canvas, nullptr);
    // The drag runs from the bottom-right to the top-left corner. The rectangle panel shows the
    // start point and a size of 100 x 60.
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(150, 80));
    QTest::mouseMove(canvas, QPoint(50, 20));
    EXPECT_EQ(view.mousePanel(), "(50, 20)");
    EXPECT_EQ(view.rectPanel(), "(150 80) - (100, 60)");
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(50, 20));

    EXPECT_FALSE(view.cropMode());
    EXPECT_EQ(view.picture().size(), QSize(100, 60));
    // The crop keeps columns 50 to 149 and rows 20 to 79 of the original, so the end corner at
    // (150, 80) is not included.
    EXPECT_EQ(view.picture().pixel(0, 0), original.pixel(50, 20));
    EXPECT_EQ(view.picture().pixel(99, 59), original.pixel(149, 79));
    // A crop replaces the custom alias with the size alias and enables Save.
    EXPECT_EQ(view.windowTitle(), "Image: 100 x 60");
    EXPECT_TRUE(view.saveEnabled());
    // The canvas takes the picture's new size, so the picture shows at its natural size.
    EXPECT_EQ(canvas->size(), QSize(100, 60));

    view.action("mnuUndo")->trigger();
    // One undo restores the picture and empties the undo history. The title stays size-based
    // rather than going back to "holiday".
    EXPECT_EQ(view.picture(), original);
    EXPECT_EQ(view.windowTitle(), "Image: 200 x 100");
    EXPECT_FALSE(view.hasUndo());
    EXPECT_FALSE(view.action("mnuUndo")->isEnabled());
}

TEST(BmpView, PasteTakesTheClipboardPictureAndOneUndoBringsTheOldBack)
{
    const QImage original = gradient(40, 30);
    TfrmBmpView view(imageItem(original));
    const QImage pasted = gradient(64, 16);
    QApplication::clipboard()->setImage(pasted);
    // Paste enablement follows clipboard changes, so the test polls until the action turns on.
    ASSERT_TRUE(waitFor([&] { return view.action("mnuPaste")->isEnabled(); }));
    view.action("mnuPaste")->trigger();
    EXPECT_EQ(view.picture().size(), QSize(64, 16));
    EXPECT_EQ(view.windowTitle(), "Image: 64 x 16");
    view.undo();
    EXPECT_EQ(view.picture(), original);
    view.undo(); // nothing left to undo
    EXPECT_EQ(view.picture(), original);

    QApplication::clipboard()->setText("no picture");
    // Once the clipboard holds text and no picture, Paste turns off again.
    ASSERT_TRUE(waitFor([&] { return !view.action("mnuPaste")->isEnabled(); }));
}

TEST(BmpView, CustomAliasEnablesSaveAndSaveHandsBackTheItem)
{
    TfrmBmpView view(imageItem(gradient(20, 10)));
    // Save stays off until a custom alias is set, and turns off again after saving.
    EXPECT_FALSE(view.action("mnuSave")->isEnabled());
    view.setCustomAlias("my picture");
    EXPECT_TRUE(view.action("mnuSave")->isEnabled());

    std::optional<TItemRec> saved;
    QObject::connect(&view, &TfrmBmpView::itemSaved, [&](const TItemRec &item) { saved = item; });
    view.action("mnuSave")->trigger();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Alias, "my picture");
    EXPECT_EQ(saved->Text, " "); // a new bitmap file at the next save
    EXPECT_EQ(saved->Picture.size(), QSize(20, 10));
    EXPECT_FALSE(view.action("mnuSave")->isEnabled());

    // The default alias is built from the picture's size.
    view.setDefaultAlias();
    EXPECT_EQ(view.windowTitle(), "Image: 20 x 10");
}

TEST(BmpView, SaveAsWritesBitmapAndJpegFilesQtReadsBack)
{
    QTemporaryDir dir;
    const QImage original = gradient(120, 80);
    TfrmBmpView view(imageItem(original));

    // With no extension, false gives a ".bmp" file and true a ".jpg" one.
    ASSERT_TRUE(view.saveAs(dir.filePath("plain"), false));
    QImageReader bmp(dir.filePath("plain.bmp"));
    EXPECT_EQ(bmp.format(), "bmp");
    EXPECT_EQ(bmp.read(), original.convertToFormat(QImage::Format_RGB32));

    ASSERT_TRUE(view.saveAs(dir.filePath("photo"), true));
    QImageReader jpg(dir.filePath("photo.jpg"));
    EXPECT_EQ(jpg.format(), "jpeg");
    const QImage back = jpg.read();
    EXPECT_EQ(back.size(), original.size());
    // Lossy, but close: the middle pixel within a few steps.
    const QRgb a = back.pixel(60, 40), b = original.pixel(60, 40);
    // JPEG is lossy, so the summed channel difference of the middle pixel may be up to 24.
    EXPECT_LE(std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)), 24);

    // A name with an extension keeps it; a folder that does not exist is reported.
    ASSERT_TRUE(view.saveAs(dir.filePath("named.dib"), false));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("named.dib")));
    // Messages records the message shown for the missing folder, so exactly one is expected.
    Messages messages;
    EXPECT_FALSE(view.saveAs(dir.filePath("missing/x.bmp"), false));
    EXPECT_EQ(messages.seen.size(), 1u);
}

TEST(BmpView, CropSavedFromTheConfigurationWindowSurvivesTheDataFile)
{
    WindowFixture fx;
    // The category Work starts with one text item, so the image added next makes two items.
    fx.writeDataFile("Work\r\n0\r\n0\r\n1\r\nnote\r\n1\r\nnote\r\n0000\r\nCS: 2.0\r\n");
    auto w = fx.window();
    const QImage original = gradient(200, 100);
    // addItem places the image at row 0, as the next line asserts.
    w->model()->addItem(capturedImageItem(original, "Work"), false);
    ASSERT_TRUE(w->list().item(0, 0).isImage());

    // The responder acts on the editor once editImageItem opens it. It crops with the same corners
    // as the first test and saves and closes.
    platform::testing::DialogResponder dialogs;
    dialogs.then<TfrmBmpView>([](TfrmBmpView *view) {
        view->crop(QPoint(150, 80), QPoint(50, 20));
        view->action("mnuSaveClose")->trigger();
    });
    w->editImageItem(0, 0);
    EXPECT_EQ(w->list().item(0, 0).Picture.size(), QSize(100, 60));
    EXPECT_EQ(w->list().item(0, 0).Alias, "Image: 100 x 60");
    // The edit marks the list as changed, so saveData writes the cropped picture to a bitmap file.
    EXPECT_TRUE(w->list().changedWhileOpen());
    ASSERT_TRUE(w->saveData());

    // Quiet drops the loader's messages; this test checks only the reloaded data.
    struct Quiet : LoadFeedback {
        void notify(const QString &, const QString &) override { }
    } quiet;
    PasteList reloaded;
    GroupListLoader(quiet, QFileInfo(fx.dataFile()).absolutePath(), false).load(reloaded, fx.dataFile());
    ASSERT_EQ(reloaded.category(0).itemCount(), 2);
    const TItemRec &item = reloaded.item(0, 0);
    ASSERT_TRUE(item.isImage());
    EXPECT_EQ(item.Picture.size(), QSize(100, 60));
    EXPECT_EQ(item.Picture.pixel(0, 0), original.pixel(50, 20));
    EXPECT_EQ(item.Alias, "Image: 100 x 60");

    // Opening it again shows the cropped picture; closing without saving keeps it.
    dialogs.then<TfrmBmpView>([](TfrmBmpView *view) {
        EXPECT_EQ(view->picture().size(), QSize(100, 60));
        view->action("mnuClose")->trigger();
    });
    w->editImageItem(0, 0);
    EXPECT_EQ(w->list().item(0, 0).Picture.size(), QSize(100, 60));
}

TEST(BmpView, PictureAtNaturalSizeInACentredWindow)
{
    QImage img = gradient(240, 160);
    TfrmBmpView view(imageItem(img));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.action("mnuCrop")->trigger();
    QWidget *canvas = view.findChild<QWidget *>("imgPicture");
    // The button stays held through the checks and the optional screenshot, so the rubber band
    // shows in the picture.
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(canvas, QPoint(120, 90));
    EXPECT_EQ(canvas->size(), QSize(240, 160));
    EXPECT_TRUE(view.testAttribute(Qt::WA_ShowModal) || view.isModal());
    EXPECT_TRUE(view.windowFlags() & Qt::WindowStaysOnTopHint);
    const QRect screen = view.screen()->availableGeometry();
    // The frame's centre must lie within 2 px of the available screen's centre.
    EXPECT_LE(std::abs(view.frameGeometry().center().x() - screen.center().x()), 2);
    const QString folder = qEnvironmentVariable("CLIPSHEAF_SHOTS");
    if (!folder.isEmpty())
        view.grab().save(QDir(folder).filePath("image_editor.png"));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(120, 90));
    // Dragging from (20, 20) to (120, 90) crops to 100 x 70.
    EXPECT_EQ(view.picture().size(), QSize(100, 70));
}
