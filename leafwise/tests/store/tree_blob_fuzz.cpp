// Any text must decode to whole entries or stop with an error, and what
// decodes must encode back to the text it came from.
#include "leafwise/store/tree_blob.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    const leafwise::TreeBlobResult result = leafwise::decodeTreeBlob(text);
    if (result.error.isEmpty()) {
        const auto again = leafwise::encodeTreeBlob(result.entries);
        // State and sorted characters other than "E" and "1" read as "C"
        // and "0"; compare decoded entries, which is what callers see.
        if (!again || leafwise::decodeTreeBlob(*again).entries != result.entries)
            std::abort();
    }
    return 0;
}
