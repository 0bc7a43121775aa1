/*
 * Checks AutostartEntry: setting an entry writes a desktop file whose Exec line quotes the program
 * and each argument, the command line reads back unchanged, removing is idempotent, and malformed
 * Exec values give no command line.
 */
#include "platform/core/autostart_entry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::AutostartEntry;

TEST(AutostartEntry, AppearsWithTheCommandLineAndDisappears)
{
    QTemporaryDir dir;
    AutostartEntry entry("Ramsweep Pro", dir.path() + "/autostart");
    EXPECT_FALSE(entry.exists());
    // The space in the path needs quoting; the Exec line checked below shows each word in double
    // quotes.
    ASSERT_TRUE(entry.set("/opt/my apps/ramsweep", {"Startup"}));
    ASSERT_TRUE(entry.exists());
    QFile file(entry.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("Exec=\"/opt/my apps/ramsweep\" \"Startup\"\n")) << text.constData();
    EXPECT_TRUE(text.contains("Type=Application"));
    EXPECT_EQ(entry.commandLine(), (QStringList {"/opt/my apps/ramsweep", "Startup"}));
    EXPECT_TRUE(entry.remove());
    EXPECT_FALSE(entry.exists());
    EXPECT_TRUE(entry.remove()); // removing twice is not an error
    EXPECT_FALSE(entry.commandLine().has_value());
}

TEST(AutostartEntry, SpecialCharactersSurviveTheExecQuoting)
{
    // Each list is a program plus its arguments and must survive execLine and splitExecLine
    // unchanged. The cases hold quotes, a dollar sign, a backslash, a percent sign, backticks, one
    // empty argument, and no arguments at all.
    const QStringList hard[] = {
        {"/usr/bin/prog", "a \"quoted\" word", "$HOME", "back\\slash", "50%", "`tick`"},
        {"/p", ""},
        {"/tmp/x y/z"},
    };
    for (const QStringList &args : hard) {
        const QString exec = AutostartEntry::execLine(args.first(), args.mid(1));
        EXPECT_EQ(AutostartEntry::splitExecLine(exec), args) << qPrintable(exec);
    }
    QTemporaryDir dir;
    AutostartEntry entry("x", dir.path());
    ASSERT_TRUE(entry.set(hard[0].first(), hard[0].mid(1)));
    EXPECT_EQ(entry.commandLine(), hard[0]);
}

TEST(AutostartEntry, MalformedExecIsRefused)
{
    EXPECT_FALSE(AutostartEntry::splitExecLine("\"unterminated").has_value());
    // A blank Exec line names no program, so it gives nothing rather than an empty list.
    EXPECT_FALSE(AutostartEntry::splitExecLine("   ").has_value());
}
