// Saves a sample group list and, when asked, ends itself with SIGKILL at one
// moment of the save, as a crash or a power cut would.
//   clipsheaf_save_probe FILE VARIANT STAGE
//   STAGE: none, bitmaps, ready, replaced; or "loop" to save variants 1, 2
//   and 3 in turn until killed, with a line on standard output after each.
#include "clipsheaf/model/group_list_writer.h"
#include "test_support.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

using namespace clipsheaf;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: clipsheaf_save_probe FILE VARIANT STAGE\n");
        return 2;
    }
    const QString path = args[1];
    const int variant = args[2].toInt();
    const QString stage = args[3];
    if (stage == QLatin1String("loop")) {
        for (int round = 0;; ++round) {
            PasteList list;
            clipsheaf::testing::fillSample(list, 1 + round % 3, 4, 2000, 0);
            GroupListWriter().save(list, path);
            std::printf("saved\n");
            std::fflush(stdout);
        }
    }
    PasteList list;
    clipsheaf::testing::fillSample(list, variant, 3, 50, 2);
    GroupListWriter writer;
    writer.stageHook = [&](GroupListWriter::Stage reached) {
        const bool stop = (stage == QLatin1String("bitmaps") && reached == GroupListWriter::Stage::BitmapsWritten) ||
            (stage == QLatin1String("ready") && reached == GroupListWriter::Stage::DataFileReady) ||
            (stage == QLatin1String("replaced") && reached == GroupListWriter::Stage::DataFileReplaced);
        if (stop)
            std::raise(SIGKILL);
    };
    return writer.save(list, path).ok ? 0 : 1;
}
