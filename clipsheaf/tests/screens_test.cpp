// Every window of the program laid out at its opening size: nothing may be
// cut off. With CLIPSHEAF_SHOTS naming a folder, pictures of them go there.
#include "clipsheaf/tests/window_fixture.h"
#include "clipsheaf/ui/category_tree_view.h"
#include "clipsheaf/ui/frm_catprops.h"
#include "clipsheaf/ui/frm_item_text.h"
#include "clipsheaf/ui/frm_new_version.h"
#include "clipsheaf/ui/frm_ptv.h"
#include "clipsheaf/ui/frm_quick_add.h"
#include "clipsheaf/ui/frm_totd.h"

#include <QDir>
#include <QLayout>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace clipsheaf;
using namespace clipsheaf::testing;

namespace {
// Shows a window, waits for it and lets layouts settle. It then requires the layout's minimum size
// (or the minimum size hint when there is no layout) to fit the current size, and the frame to fit
// within 1024×768.
void check(QWidget *w, const QString &name)
{
    w->show();
    ASSERT_TRUE(waitFor([&] { return w->isVisible(); }));
    QCoreApplication::processEvents();
    const QSize hint = w->layout() ? w->layout()->minimumSize() : w->minimumSizeHint();
    EXPECT_LE(hint.width(), w->width()) << name.toStdString() << " is cut off";
    EXPECT_LE(hint.height(), w->height()) << name.toStdString() << " is cut off";
    EXPECT_LE(w->frameGeometry().width(), 1024) << name.toStdString();
    EXPECT_LE(w->frameGeometry().height(), 768) << name.toStdString();
    const QString folder = qEnvironmentVariable("CLIPSHEAF_SHOTS");
    if (!folder.isEmpty())
        w->grab().save(QDir(folder).filePath(name + ".png"));
}
} // namespace

TEST(Screens, EveryPageAndWindowFits)
{
    WindowFixture fx;
    // Gives the tree a Work category with two items and an empty Personal category, so the windows
    // have content to lay out.
    fx.writeDataFile("Work\r\n100\r\n1\r\n2\r\nhello\r\n1\r\nhello world\r\n0000\r\n"
                     "form\r\n2\r\nname\r\naddress\r\n2103\r\nPersonal\r\n0\r\n0\r\n0\r\nCS: 2.0\r\n");
    auto w = fx.window();
    w->tree()->expandAll();
    // Node {0, -1} selects the first category itself rather than one of its items.
    w->selectNode({0, -1});
    const char *pages[] = {"list_setup", "popup_list", "clipboard", "general"};
    // Each of the four pages has a tab widget found by its object name; every tab is checked and
    // named config_<page>_<tab>.
    for (int page = 0; page < 4; ++page) {
        w->showPage(page);
        auto *tabs = qobject_cast<QTabWidget *>(
            w->findChild<QWidget *>(QStringList {"ListSetup", "PopupList", "Clipboard", "Miscellaneous"}[page]));
        ASSERT_NE(tabs, nullptr);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            check(w.get(), QStringLiteral("config_%1_%2").arg(pages[page]).arg(tab));
        }
    }
    TfrmCatprops props(w->list(), 0, true);
    check(&props, "catprops");
    // The editor is opened on copies of Work's two items, with the second one current.
    std::vector<TItemRec> items {w->list().item(0, 0), w->list().item(0, 1)};
    TfrmItemText editor(items, 1);
    check(&editor, "item_editor");
    // Expanding the editor shows its items window, which is then checked on its own.
    editor.toggleEditMore();
    check(editor.itemsWindow(), "category_items");
    TfrmQuickAdd quick;
    check(&quick, "quick_add");
    TfrmTotd tip(3, true);
    check(&tip, "tip_of_the_day");
    // Created on the heap and closed at the end instead of being kept as a stack object.
    auto *update = new TfrmNewVersion(QUrl("http://127.0.0.1:1"));
    check(update, "update_check");
    update->close();
}
