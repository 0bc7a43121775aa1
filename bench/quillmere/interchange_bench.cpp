// Export of a 65,000-item outline as text, HTML and a custom table, and
// import of its text export.
#include "big_outline.h"

#include "quillmere/interchange/custom_export.h"
#include "quillmere/interchange/html_export.h"
#include "quillmere/interchange/text_export.h"
#include "quillmere/interchange/text_import.h"
#include "quillmere/model/outline.h"

#include <benchmark/benchmark.h>

using namespace quillmere;

namespace {

const Outline &bigOutline()
{
    // The outline is built once, on the first call, and all four benchmarks share it. Its title
    // tail holds <, > and &, which have meaning in HTML. Top items are collapsed, and leaves carry
    // dates.
    static const Outline o = [] {
        bench::BigOutlineOptions options;
        options.titleTail = " with a <title> & more";
        options.topsExpanded = false;
        options.dates = true;
        return bench::bigOutline(options);
    }();
    return o;
}

void BM_ExportText(benchmark::State &state)
{
    const Outline &o = bigOutline();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextExport::build(o, ExportOptions()));
}
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond);

void BM_ExportHtml(benchmark::State &state)
{
    const Outline &o = bigOutline();
    for (auto _ : state)
        benchmark::DoNotOptimize(HtmlExport::build(o, ExportOptions()));
}
BENCHMARK(BM_ExportHtml)->Unit(benchmark::kMillisecond);

void BM_ExportCustom(benchmark::State &state)
{
    const Outline &o = bigOutline();
    CustomExport::Format format;
    // The table uses every field name, a comma separator and double-quote delimiters.
    format.fields = CustomExport::fieldNames();
    format.separator = QStringLiteral("Comma");
    format.delimiter = CustomExport::doubleQuoteEntry();
    for (auto _ : state)
        benchmark::DoNotOptimize(CustomExport::build(o, format));
}
BENCHMARK(BM_ExportCustom)->Unit(benchmark::kMillisecond);

void BM_ImportTextExport(benchmark::State &state)
{
    ExportOptions options;
    // The source text is exported once, outside the loop, with priorities, completion, due dates
    // and notes turned off. Only the import of these bytes is timed.
    options.priorities = options.completion = options.dueDates = options.notes = false;
    const QByteArray text = TextExport::build(bigOutline(), options);
    for (auto _ : state) {
        Outline o;
        benchmark::DoNotOptimize(TextImport::importBytes(o, text, TextImport::Options()));
        // Clearing the imported outline is untimed, so the end-of-iteration destruction of o only
        // frees an empty outline.
        state.PauseTiming();
        o.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportTextExport)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
