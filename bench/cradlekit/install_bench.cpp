// The install library as the installer calls it: filling the user list
// (every call reads the sync tree's user list anew) and queuing a file.

#include "platform/handheld_install/install_client.h"
#include "platform/handheld_install/sync_tree.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Builds a sync tree with the given number of users, copies the built library into its root and
// loads it from there; ok is false when the copy or the load fails, and the benchmarks then skip.
struct Tree {
    QTemporaryDir dir;
    platform::HandheldInstallClient library;
    bool ok = false;

    explicit Tree(int users)
    {
        const QString root = dir.path() + "/sync";
        instaide::SyncTree tree(QFile::encodeName(root).toStdString());
        for (int i = 0; i < users; ++i)
            tree.addUser("Handheld User " + std::to_string(i));
        ok = QFile::copy(INSTAIDE_BUILT_LIBRARY, root + "/libinstaide.so") && library.load(root);
    }
};

void BM_FillUserList(benchmark::State &state)
{
    Tree tree(int(state.range(0)));
    if (!tree.ok) {
        state.SkipWithError("no sync tree");
        return;
    }
    // Each iteration reads the count and then every name, as filling the list does, so time grows
    // with the user count (1, 10 or 200).
    for (auto _ : state) {
        const int count = tree.library.userCount();
        for (int i = 0; i < count; ++i) {
            QByteArray name;
            tree.library.getUser(i, &name);
            benchmark::DoNotOptimize(name);
        }
    }
}
BENCHMARK(BM_FillUserList)->Arg(1)->Arg(10)->Arg(200);

void BM_InstallFile(benchmark::State &state)
{
    Tree tree(3);
    if (!tree.ok) {
        state.SkipWithError("no sync tree");
        return;
    }
    const QString source = tree.dir.path() + "/QM_Bench.pdb";
    QFile file(source);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(int(state.range(0)), 'x'));
    file.close();
    QByteArray user;
    // Queues for user index 1 of three; that user's directory gives the Install path cleared after
    // each iteration.
    tree.library.getUser(1, &user);
    QByteArray folder;
    tree.library.userDirectory(user, &folder);
    const QString waiting = QFile::decodeName(folder) + "/Install/QM_Bench.pdb";
    const QByteArray path = QFile::encodeName(source);
    for (auto _ : state) {
        if (tree.library.installFile(user, path) != 0)
            state.SkipWithError("install failed");
        // Removing the queued copy stays out of the timing.
        state.PauseTiming();
        QFile::remove(waiting);
        state.ResumeTiming();
    }
    // Bytes per second: the file size, 64 KB or 4 MB, times the iterations.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InstallFile)->Arg(64 << 10)->Arg(4 << 20);

} // namespace

BENCHMARK_MAIN();
