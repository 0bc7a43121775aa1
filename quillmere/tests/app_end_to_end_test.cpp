#include "program_test_support.h"
#include "view_test_support.h"

#include "platform/testing/test_environment.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::testing;

namespace {

QJsonObject dump(const QString &path)
{
    QProcess p;
    p.start(platform::testing::builtExecutable("pdbtool"), {"dump", path});
    EXPECT_TRUE(p.waitForFinished(20000));
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

} // namespace

// Starts the real program on a file as a user would, edits by keyboard,
// saves, and reads the file back with the format tool.
TEST(EndToEnd, EditAndSaveAFile)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X server";
    QTemporaryDir dir;
    Outline outline = outlineFrom("Bread Cheese");
    outline.settings().setTreeName("Shopping");
    const QString path = dir.filePath("shopping.pdb");
    writeOutline(path, outline);
    const QByteArray before = fileBytes(path);

    settingsForAQuietStart();

    QProcess program;
    program.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    program.start(platform::testing::builtExecutable("quillmere"), {path});
    ASSERT_TRUE(program.waitForStarted());
    const QString window = windowOfTree("Shopping");
    const qint64 shownAfter = clock.elapsed();
    ASSERT_FALSE(window.isEmpty());
    // The start-up wait holds without the splash too.
    EXPECT_GE(shownAfter, 2500);

    ASSERT_TRUE(activateWindow(window));
    xdotool({"windowfocus", "--sync", window});
    // First item, a new item after it, typed, then indented below it; then
    // the second item gets priority-free completion by Toggle Action.
    xdotool({"key", "--delay", "80", "Down", "Home", "Return"});
    xdotool({"type", "--delay", "60", "Milk"});
    xdotool({"key", "--delay", "80", "Escape", "Tab", "Down", "ctrl+t", "ctrl+s"});
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(path) != before, 15000);

    const QJsonObject saved = dump(path);
    const QJsonArray items = saved.value("items").toArray();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].toObject().value("title").toString(), QStringLiteral("Bread"));
    const QJsonArray children = items[0].toObject().value("children").toArray();
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children[0].toObject().value("title").toString(), QStringLiteral("Milk"));
    EXPECT_EQ(items[1].toObject().value("title").toString(), QStringLiteral("Cheese"));
    EXPECT_TRUE(items[1].toObject().value("action").toBool());
    EXPECT_EQ(saved.value("name").toString(), QStringLiteral("QM_Shopping"));

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    // A normal run prints nothing.
    EXPECT_TRUE(program.readAllStandardError().isEmpty());
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}
