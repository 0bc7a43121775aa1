// Any bytes must decode to whole entries or stop with an error; what
// decodes must survive an encode and decode unchanged.
#include "leafwise/store/branch_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const leafwise::BranchReadResult result = leafwise::decodeBranch(bytes);
    const auto again = leafwise::encodeBranch(result.entries);
    if (!again)
        return 0; // invalid UTF-8 may grow past the limit when re-encoded
    const leafwise::BranchReadResult back = leafwise::decodeBranch(*again);
    if (!back.error.isEmpty() || back.entries != result.entries)
        std::abort();
    return 0;
}
