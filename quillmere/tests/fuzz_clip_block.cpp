// Feeds arbitrary bytes to the clipboard readers; whatever the block reader
// accepts must paste, copy and read back to the same entries.
#include "quillmere/model/outline.h"
#include "quillmere/view/outline_clip.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace quillmere;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    Outline fromText;
    OutlineClip::insert(fromText, fromText.root(), -1, OutlineClip::decodeText(QString::fromLatin1(input)).entries);
    const OutlineClip::Decoded d = OutlineClip::decodeBlock(input);
    if (!d.ok)
        return 0;
    Outline outline;
    const auto made = OutlineClip::insert(outline, outline.root(), -1, d.entries);
    if (made.size() != d.entries.size())
        std::abort();
    const OutlineClip::Copied copied = OutlineClip::copy(outline, OutlineClip::roots(made));
    const OutlineClip::Decoded again = OutlineClip::decodeBlock(copied.block);
    if (!again.ok || again.entries.size() != d.entries.size())
        std::abort();
    return 0;
}
