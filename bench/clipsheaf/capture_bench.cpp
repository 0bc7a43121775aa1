// From a clipboard change to the item stored in the current category, with a
// 100,000-item list (unlimited, and at its limit so that every capture also
// drops the oldest item).
#include "clipsheaf/capture/clipboard_capture.h"
#include "clipsheaf/model/group_list_item_model.h"

#include <benchmark/benchmark.h>

using namespace clipsheaf;

namespace {
constexpr int kItems = 100000;

void captureIntoLargeList(benchmark::State &state)
{
    PasteList list;
    GroupListItemModel model(list);
    list.appendCategory(QStringLiteral("Current"), TCategoryRec {state.range(0) ? kItems : 0, 0});
    list.reserveItems(0, kItems + 1);
    for (int i = 0; i < kItems; ++i)
        list.appendItem(0,
                        capturedTextItem(QStringLiteral("item %1\r\nsecond line").arg(i), QStringLiteral("Current")));
    list.setCurrentCategory(0);
    ClipSettings settings;
    ClipboardCapture capture(model, settings);
    ClipboardOffer offer;
    offer.hasText = true;
    int n = 0;
    for (auto _ : state) {
        offer.text = QStringLiteral("copied text %1\nwith a second line").arg(++n);
        capture.clipboardChanged(offer, true);
    }
    state.counters["items"] = list.category(0).itemCount();
}
} // namespace

BENCHMARK(captureIntoLargeList)->Arg(0)->Arg(1)->ArgNames({"atLimit"})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
