// Converts a clipsheaf data file to JSON and back.
//   cliptool dump FILE        prints the JSON on standard output
//   cliptool build JSON FILE  writes FILE (and its bitmap files) from JSON
#include "group_list_json.h"

#include "clipsheaf/model/regular_file.h"
#include "tools/common/format_tool.h"

namespace {

int dump(const QString &path)
{
    QByteArray json;
    const auto outcome = cliptool::dumpToJson(path, &json);
    if (!outcome.ok)
        return formattool::fail(outcome.error);
    return formattool::printOutput(json);
}

int build(const QString &jsonPath, const QString &path)
{
    const auto in = clipsheaf::RegularFile::read(jsonPath, clipsheaf::RegularFile::kMaximumBitmapFileSize * 2);
    if (!in.ok())
        return formattool::fail(in.error);
    const auto outcome = cliptool::buildFromJson(in.bytes, path);
    return outcome.ok ? 0 : formattool::fail(outcome.error);
}

} // namespace

int main(int argc, char **argv)
{
    const platform::ToolHelp help = formattool::help(
        QStringLiteral("cliptool"), QStringLiteral("clipsheaf paste-list data files as JSON, and back"),
        QStringLiteral("dump prints the paste-list data file FILE (with its image files FILE.bN) as JSON on standard "
                       "output. build writes FILE and its image files from the JSON file JSON.\n\nA fault exits with "
                       "status 1 and one line saying what is wrong."));
    return formattool::run(argc, argv, help, {dump, build});
}
