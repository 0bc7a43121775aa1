/*
 * Converts text between the stored LF form and the in-memory CR LF form. Each direction returns a
 * plain copy when there is nothing to convert.
 */
#include "quillmere/model/line_breaks.h"

#include <cstring>

namespace quillmere::LineBreaks {

QByteArray toMemory(QByteArrayView stored)
{
    // Each LF adds exactly one byte, so the output is sized once: "a\nb" (3 bytes) becomes
    // "a\r\nb" (4 bytes).
    const qsizetype breaks = stored.count('\n');
    if (breaks == 0)
        return stored.toByteArray();
    QByteArray out(stored.size() + breaks, Qt::Uninitialized);
    char *dst = out.data();
    const char *src = stored.data();
    const char *end = src + stored.size();
    while (src < end) {
        // memchr jumps from LF to LF so the runs between them are copied in bulk.
        const char *lf = static_cast<const char *>(std::memchr(src, '\n', size_t(end - src)));
        const char *stop = lf ? lf : end;
        std::memcpy(dst, src, size_t(stop - src));
        dst += stop - src;
        // The last run has no LF after it and ends the loop.
        if (!lf)
            break;
        *dst++ = '\r';
        *dst++ = '\n';
        src = lf + 1;
    }
    return out;
}

QByteArray toStorage(QByteArrayView memory)
{
    if (!memory.contains('\r'))
        return memory.toByteArray();
    QByteArray out(memory.size(), Qt::Uninitialized);
    char *dst = out.data();
    const qsizetype n = memory.size();
    const char *src = memory.data();
    for (qsizetype i = 0; i < n; ++i) {
        // Only a CR directly before an LF is dropped; a lone CR stays. For example "a\r\r\nb"
        // becomes "a\r\nb".
        if (src[i] == '\r' && i + 1 < n && src[i + 1] == '\n')
            continue;
        *dst++ = src[i];
    }
    // The output can only shrink, so it is cut to the bytes written.
    out.truncate(dst - out.data());
    return out;
}

} // namespace quillmere::LineBreaks
