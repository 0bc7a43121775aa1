// Feeds arbitrary bytes to the data file reader: it must never crash, and
// whatever it reads must write back to a file that reads the same.
#include "clipsheaf/model/group_list_reader.h"
#include "clipsheaf/model/group_list_writer.h"
#include "clipsheaf/model/old_format_reader.h"
#include "clipsheaf/model/stored_group_list.h"
#include "platform/core/text_codec.h"

#include <cstdint>
#include <cstdlib>

namespace {
class Silent : public clipsheaf::LoadFeedback {
public:
    void notify(const QString &, const QString &) override { }
};

void require(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace clipsheaf;
    const QString content = platform::Cp1252::toUnicode(reinterpret_cast<const char *>(data), qsizetype(size));
    Silent silent;
    auto noBitmaps = [](const QString &) { return std::optional<QImage>(); };

    const StoredParse parsed = parseStoredGroupList(content);
    const bool loadable = parsed.list.categories.isEmpty() || !parsed.list.categories[0].name.trimmed().isEmpty();
    if (parsed.ok && loadable) {
        // The stored form is exact: written out and read again it is the same.
        require(!storedGroupListProblem(parsed.list).has_value());
        const QString written = serializeStoredGroupList(parsed.list);
        const StoredParse again = parseStoredGroupList(written);
        require(again.ok && again.list == parsed.list);
    }
    PasteList list;
    GroupListReader reader(silent, qint64(size));
    reader.setBitmapLoader(noBitmaps);
    reader.fill(list, StoredGroupList(parsed.list));

    // What the model holds is written in a form that reads back as it is.
    const StoredGroupList stored = GroupListWriter::storedFormOf(list);
    const StoredParse reread = parseStoredGroupList(serializeStoredGroupList(stored));
    require(reread.ok && reread.list == stored);
    require(GroupListWriter::encode(list) == GroupListWriter::encode(stored));

    PasteList old;
    OldFormatReader oldReader(silent);
    oldReader.setBitmapLoader(noBitmaps);
    oldReader.read(old, content, QStringLiteral("/nonexistent/data.db"));
    return 0;
}
