// Fuzz target for the data-file reader: any input is read or refused without
// a fault, whatever is read writes back to a file that reads again, and from
// then on saving and loading change nothing. (The first save may still
// change the content: a value that reads as zero is not written and comes
// back as its default, as the format wants.)
#include "stockharbour/storage/data_file_format.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
// The failing input, so it can be replayed.
[[noreturn]] void fail(const char *what, const QByteArray &input)
{
    std::fprintf(stderr, "%s\ninput (base64): %s\n", what, input.toBase64().constData());
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace stockharbour;
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TStockData first;
    if (!DataFileFormat::read(input, first).ok)
        return 0;
    const QByteArray written = DataFileFormat::write(first);
    TStockData second;
    const auto again = DataFileFormat::read(written, second);
    if (!again.ok)
        fail("written content does not read back", input);
    const QByteArray rewritten = DataFileFormat::write(second);
    TStockData third;
    if (!DataFileFormat::read(rewritten, third).ok)
        fail("rewritten content does not read back", input);
    if (DataFileFormat::write(third) != rewritten)
        fail("content keeps changing from save to save", input);
    return 0;
}
