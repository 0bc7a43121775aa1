// Converts a clipsheaf data file to JSON and back.
//   cliptool dump FILE        prints the JSON on standard output
//   cliptool build JSON FILE  writes FILE (and its bitmap files) from JSON
#include "group_list_json.h"

#include "clipsheaf/model/regular_file.h"
#include "platform/core/tool_help.h"

#include <QCoreApplication>

#include <cstdio>

namespace {
int fail(const QString &message)
{
    std::fprintf(stderr, "cliptool: %s\n", message.toLocal8Bit().constData());
    return 1;
}
} // namespace

namespace {

const platform::ToolHelp &toolHelp()
{
    static const platform::ToolHelp help {
        QStringLiteral("cliptool"),
        QStringLiteral("clipsheaf paste-list data files as JSON, and back"),
        {QStringLiteral("dump FILE"), QStringLiteral("build JSON FILE")},
        QStringLiteral("dump prints the paste-list data file FILE (with its image files FILE.bN) as JSON on standard "
                       "output. build writes FILE and its image files from the JSON file JSON.\n\nA fault exits with "
                       "status 1 and one line saying what is wrong."),
        {}};
    return help;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (const auto answered = platform::answerHelpOrVersion(app.arguments().mid(1), toolHelp()))
        return *answered;
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("dump")) {
        QByteArray json;
        const auto outcome = cliptool::dumpToJson(args[2], &json);
        if (!outcome.ok)
            return fail(outcome.error);
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (args.size() == 4 && args[1] == QLatin1String("build")) {
        const auto in = clipsheaf::RegularFile::read(args[2], clipsheaf::RegularFile::kMaximumBitmapFileSize * 2);
        if (!in.ok())
            return fail(in.error);
        const auto outcome = cliptool::buildFromJson(in.bytes, args[3]);
        return outcome.ok ? 0 : fail(outcome.error);
    }
    return fail(QStringLiteral("usage: cliptool dump FILE | cliptool build JSON FILE"));
}
