// Feeds arbitrary bytes to the text import with each indentation choice;
// whatever it makes must stay within the item limit and export again.
#include "quillmere/interchange/html_export.h"
#include "quillmere/interchange/text_export.h"
#include "quillmere/interchange/text_import.h"
#include "quillmere/model/outline.h"
#include "quillmere/pdb/pdb_writer.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace quillmere;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const char indentation : {'\t', ' ', '\0'}) {
        Outline outline;
        const TextImport::Result r = TextImport::importBytes(outline, input, {indentation, true});
        if (r.itemsAdded != outline.itemCount() || outline.itemCount() > PdbWriter::MaxItems)
            std::abort();
        if (r.itemsAdded > 0 && TextExport::build(outline, ExportOptions()).isEmpty())
            std::abort();
        (void)HtmlExport::build(outline, ExportOptions());
    }
    return 0;
}
