// The hot key to the pop-up list on the screen, with 10,000 items in the
// current category: from the key press the X server delivers (an XTEST press
// of Ctrl+V) to the list mapped and drawn, both read as X server timestamps.
// Runs on an X display (Xvfb).
#include "config_bench_folder.h"

#include "clipsheaf/model/paste_list.h"
#include "clipsheaf/ui/frm_config.h"
#include "clipsheaf/ui/frm_lb.h"
#include "platform/x11/global_hot_key.h"
#include "platform/x11/synthetic_input.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

using namespace clipsheaf;

namespace {

// 10,000 items in the one category, which is current.
PasteList snippets()
{
    PasteList list;
    list.appendCategory(QStringLiteral("Snippets"));
    for (int i = 0; i < 10000; ++i) {
        TItemRec item;
        item.Text = QStringLiteral("Snippet %1: a copied text of an ordinary length\r\nand a second line").arg(i);
        item.Alias = textAlias(item.Text);
        list.appendItem(0, std::move(item));
    }
    list.setCurrentCategory(0);
    return list;
}

xcb_connection_t *connection()
{
    return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Keeps the server times of the hot key's press and of the marker property
// written once the list has been drawn.
struct Times : QAbstractNativeEventFilter {
    xcb_atom_t marker = 0;
    xcb_timestamp_t pressed = 0, drawn = 0;
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        auto *e = static_cast<xcb_generic_event_t *>(message);
        const uint8_t kind = e->response_type & 0x7f;
        if (kind == XCB_KEY_PRESS && !pressed) {
            const auto *press = reinterpret_cast<xcb_key_press_event_t *>(e);
            if (press->state & XCB_MOD_MASK_CONTROL) // the V of Ctrl+V
                pressed = press->time;
        } else if (kind == XCB_PROPERTY_NOTIFY && reinterpret_cast<xcb_property_notify_event_t *>(e)->atom == marker)
            drawn = reinterpret_cast<xcb_property_notify_event_t *>(e)->time;
        return false;
    }
};

// Marks the moment the list's rows were painted and flushed to the server.
struct PaintWatch : QObject {
    QWidget *window;
    xcb_atom_t marker;
    bool done = false;
    PaintWatch(QWidget *w, xcb_atom_t m) : window(w), marker(m) { }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only a paint of the mapped window counts: one before the server
        // shows the window draws nothing on the screen.
        if (event->type() == QEvent::Paint && !done && window->windowHandle() && window->windowHandle()->isExposed()) {
            done = true;
            // After this paint the backing store goes to the server; the
            // property change queues behind it.
            QTimer::singleShot(0, window, [w = window, m = marker] {
                const uint32_t value = 1;
                xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(w->winId()), m, XCB_ATOM_CARDINAL,
                                    32, 1, &value);
                xcb_flush(connection());
            });
        }
        return false;
    }
};

bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

void BM_HotKeyToDrawnList(benchmark::State &state)
{
    static const ConfigBenchFolder folder(snippets());
    TfrmConfig window(folder.services());
    window.minimiseProgram();
    if (!window.hotKey() || !window.hotKey()->isActive()) {
        state.SkipWithError("the hot key could not be grabbed");
        return;
    }
    Times times;
    const QByteArray name("CLIPSHEAF_BENCH_DRAWN");
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection(), xcb_intern_atom(connection(), 0, uint16_t(name.size()), name.constData()), nullptr);
    times.marker = atom->atom;
    free(atom);
    qApp->installNativeEventFilter(&times);
    std::unique_ptr<PaintWatch> watch;
    QObject::connect(window.hotKey(), &platform::GlobalHotKey::activated, &window, [&] {
        if (Tfrmlb *list = window.quickList()) {
            watch = std::make_unique<PaintWatch>(list, times.marker);
            list->list()->viewport()->installEventFilter(watch.get());
        }
    });
    for (auto _ : state) {
        times.pressed = times.drawn = 0;
        platform::SyntheticInput::keyDown(Qt::Key_Control);
        platform::SyntheticInput::pressKey(Qt::Key_V);
        platform::SyntheticInput::keyUp(Qt::Key_Control);
        if (!waitUntil([&] { return times.drawn != 0; })) {
            state.SkipWithError("the list was not drawn");
            break;
        }
        state.SetIterationTime(double(times.drawn - times.pressed) / 1000.0);
        if (Tfrmlb *list = window.quickList()) // it may have closed on losing the focus
            list->closeList();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        watch.reset();
        waitUntil([&] { return window.hotKey()->isActive(); });
    }
    qApp->removeNativeEventFilter(&times);
}
BENCHMARK(BM_HotKeyToDrawnList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
