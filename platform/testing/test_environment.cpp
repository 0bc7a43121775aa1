/*
 * Prepares a test process: it gives one process-wide temporary sandbox that the home and XDG
 * folder variables point into, finds built executables of the suite, and waits on a condition
 * while pumping the Qt event loop. The sandbox lives in a function-local static, so
 * isolateUserFolders builds it once and every later call returns the same path. sandboxRoot only
 * reports that sandbox and gives an empty string if isolateUserFolders has not run yet.
 */
#include "test_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <memory>

// The double quotes keep empty and space-padded strings visible in a failure message.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace platform::testing {

namespace {
std::unique_ptr<QTemporaryDir> &sandbox()
{
    // The static lasts until static destruction at exit, when QTemporaryDir removes the folder and
    // everything made under it.
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

void setEnv(const char *name, const QString &value)
{
    // QFile::encodeName gives the local 8-bit file name encoding, so non-ASCII paths reach child
    // programs in the form the file system uses.
    qputenv(name, QFile::encodeName(value));
}
} // namespace

QString isolateUserFolders()
{
    auto &dir = sandbox();
    // Only the first call makes folders and sets variables, so calling it again from another test
    // is harmless.
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/suite-test-XXXXXX");
        const QString root = dir->path();
        for (const char *sub : {"home", "config", "data", "cache", "runtime", "home/Documents"})
            QDir().mkpath(root + "/" + sub);
        QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setEnv("HOME", root + "/home");
        setEnv("XDG_CONFIG_HOME", root + "/config");
        setEnv("XDG_DATA_HOME", root + "/data");
        setEnv("XDG_CACHE_HOME", root + "/cache");
        setEnv("XDG_RUNTIME_DIR", root + "/runtime");
        setEnv("XDG_DOCUMENTS_DIR", root + "/home/Documents");
    }
    return dir->path();
}

QString sandboxRoot()
{
    return sandbox() ? sandbox()->path() : QString();
}

QString builtExecutable(const QString &name)
{
    // Without SUITE_BUILD_DIR the folder above the test binary is taken as the build tree.
    QString buildDir = qEnvironmentVariable("SUITE_BUILD_DIR");
    if (buildDir.isEmpty())
        buildDir = QCoreApplication::applicationDirPath() + "/..";
    const QFileInfo inBin(buildDir + "/bin/" + name);
    if (inBin.isExecutable())
        return inBin.absoluteFilePath();
    // A file directly in bin/ wins; otherwise the first executable with that exact name found
    // anywhere below is used, skipping copies inside CMake's intermediate folders.
    QDirIterator it(buildDir, {name}, QDir::Files | QDir::Executable, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains("/CMakeFiles/"))
            return QFileInfo(path).absoluteFilePath();
    }
    return {};
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        // Each round processes events for up to 20 ms and then sleeps 2 ms. The timeout is checked
        // only after a failed check, so a condition that holds at the deadline still counts as
        // met.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

} // namespace platform::testing
