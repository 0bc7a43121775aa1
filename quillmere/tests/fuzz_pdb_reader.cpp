// Feeds arbitrary bytes to the outline reader and the category reader;
// whatever loads as an outline must also write and read back to the same
// image.
#include "quillmere/model/outline.h"
#include "quillmere/pdb/category_database.h"
#include "quillmere/pdb/pdb_reader.h"
#include "quillmere/pdb/pdb_writer.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace quillmere;
    Outline outline;
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const CategoryDatabase::Names categories = CategoryDatabase::parse(input);
    if (categories.names.size() > CategoryDatabase::NameCount)
        std::abort();
    if (!PdbReader::read(input, outline).ok)
        return 0;
    const PdbWriter::Result first = PdbWriter::write(outline);
    if (!first.ok)
        std::abort();
    Outline again;
    if (!PdbReader::read(first.image, again).ok)
        std::abort();
    if (PdbWriter::write(again).image != first.image)
        std::abort();
    return 0;
}
