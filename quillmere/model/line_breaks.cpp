#include "quillmere/model/line_breaks.h"

namespace quillmere::LineBreaks {

QByteArray toMemory(QByteArrayView stored)
{
    QByteArray out;
    out.reserve(stored.size() + stored.count('\n'));
    for (const char c : stored) {
        if (c == '\n')
            out.append('\r');
        out.append(c);
    }
    return out;
}

QByteArray toStorage(QByteArrayView memory)
{
    QByteArray out;
    out.reserve(memory.size());
    const qsizetype n = memory.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (memory[i] == '\r' && i + 1 < n && memory[i + 1] == '\n')
            continue;
        out.append(memory[i]);
    }
    return out;
}

} // namespace quillmere::LineBreaks
