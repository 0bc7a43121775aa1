// Typing speed of the keystroke method on a real X server: a 1,000-character
// text (letters, symbols, and characters the layout has no key for) typed
// into a line edit, timed until the edit holds all of it; the paste run's
// per-character pauses are left out.
#include "clipsheaf/paste/paste_run.h"
#include "platform/x11/window_focus.h"
#include "platform/x11/x11_desktop_input.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace clipsheaf;

namespace {
// A host whose pauses take no time, so only the typing is measured.
class NoWaits : public PasteRunHost {
public:
    void putTextOnClipboard(const QString &) override { }
    void putImageOnClipboard(const QImage &) override { }
    void wait(int) override { }
};

QString thousandCharacters(bool withUnmapped)
{
    const QString pattern =
        withUnmapped ? QStringLiteral("Grüße, € and ✓ $;\"~ ") : QStringLiteral("Hello, World $;\"~ 42 ");
    QString text;
    while (text.size() < 1000)
        text += pattern;
    return text.left(1000);
}

void typeThousand(benchmark::State &state)
{
    QLineEdit edit;
    edit.setMaxLength(100000);
    edit.resize(600, 30);
    edit.show();
    if (!QTest::qWaitForWindowExposed(&edit)) {
        state.SkipWithError("no window");
        return;
    }
    platform::WindowFocus::activate(edit.winId());
    if (!QTest::qWaitFor([&] { return platform::WindowFocus::activeWindow() == edit.winId(); }, 5000)) {
        state.SkipWithError("the line edit did not become active");
        return;
    }
    platform::X11DesktopInput input;
    NoWaits host;
    PasteRun run(input, host);
    const QString text = thousandCharacters(state.range(0) != 0);
    for (auto _ : state) {
        edit.clear();
        run.typeText(edit.winId(), text);
        // The line edit lives in this process: it reads the keys (and the
        // temporary key mappings) only now, so the mappings stay until then.
        const bool arrived = QTest::qWaitFor([&] { return edit.text() == text; }, 60000);
        input.finishTyping();
        if (!arrived) {
            state.SkipWithError("the text did not arrive");
            return;
        }
    }
    state.counters["chars_per_s"] =
        benchmark::Counter(double(text.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(typeThousand)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"unmapped"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
