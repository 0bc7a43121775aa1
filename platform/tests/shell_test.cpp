/*
 * Checks that Shell starts openers and programs without a shell reinterpreting their arguments. A
 * small sh script is written into a temporary directory. It writes each argument it receives, one
 * per line, to a file named opened beside itself. Each test points the opener or program at that
 * script and compares the file's contents with what was passed.
 */
#include "platform/core/shell.h"
#include "platform/testing/test_environment.h"

#include <QFile>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A stand-in for the desktop's opener that records its arguments.
QString writeRecorder(const QString &dir)
{
    const QString script = dir + "/opener";
    QFile file(script);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/opened\"\n");
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner);
    return script;
}

QString waitForFile(const QString &path)
{
    (void)QTest::qWaitFor([&] { return QFile::exists(path) && QFile(path).size() > 0; }, 5000);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}
} // namespace

TEST(Shell, OpenPassesTheTargetAsOneArgument)
{
    QTemporaryDir dir;
    qputenv("SUITE_OPEN_COMMAND", writeRecorder(dir.path()).toUtf8());
    // The name holds spaces and a semicolon. The recorder must log it as a single line, so any
    // splitting or shell parsing fails the comparison.
    const QString doc = dir.path() + "/a file; rm -rf x.txt";
    QFile(doc).open(QIODevice::WriteOnly);
    ASSERT_TRUE(platform::Shell::open(doc));
    EXPECT_EQ(waitForFile(dir.path() + "/opened"), doc + "\n");
    // Removed so the next waitForFile cannot return the first run's output.
    QFile::remove(dir.path() + "/opened");
    ASSERT_TRUE(platform::Shell::open("https://example.org/?a=1&b=2"));
    EXPECT_EQ(waitForFile(dir.path() + "/opened"), "https://example.org/?a=1&b=2\n");
    qunsetenv("SUITE_OPEN_COMMAND");
}

TEST(Shell, MissingDocumentFailsAndProgramsStartDirectly)
{
    QTemporaryDir dir;
    EXPECT_FALSE(platform::Shell::open(dir.path() + "/missing.txt"));
    EXPECT_FALSE(platform::Shell::open(""));
    const QString program = writeRecorder(dir.path());
    // An argument with a space and one with a dollar sign must come back unchanged, one per line.
    ASSERT_TRUE(platform::Shell::startProgram(program, {"one two", "$x"}));
    EXPECT_EQ(waitForFile(dir.path() + "/opened"), "one two\n$x\n");
    EXPECT_TRUE(platform::Shell::isExecutable(program));
    EXPECT_FALSE(platform::Shell::startProgram(dir.path() + "/no-such-program"));
}
