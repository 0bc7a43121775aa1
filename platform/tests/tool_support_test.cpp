// The pieces that let tools and programs describe and find themselves: the
// tools' --help/--version answer and the program manual's location.
#include "platform/core/program_manual.h"
#include "platform/core/suite_version.h"
#include "platform/core/tool_help.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// One tool description shared by the ToolHelp tests: a name, a summary, two usage forms, a
// two-paragraph description and one option line.
const platform::ToolHelp kHelp {QStringLiteral("sometool"),
                                QStringLiteral("does one thing"),
                                {QStringLiteral("dump FILE"), QStringLiteral("build JSON FILE")},
                                QStringLiteral("First paragraph.\n\nSecond paragraph."),
                                {QStringLiteral("  -q             say less")}};

TEST(ToolHelp, HelpTextNamesEveryFormSummaryAndOptions)
{
    const QString text = platform::helpText(kHelp);
    // The first form follows "Usage:" and each further form gets an "or:" line, both with the tool
    // name in front.
    EXPECT_TRUE(text.startsWith("Usage: sometool dump FILE\n  or:  sometool build JSON FILE\n"));
    // --help and --version must appear although kHelp lists only -q, so helpText adds them itself.
    for (const char *part : {"does one thing", "Second paragraph.", "-q", "--help", "--version"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part;
}

TEST(ToolHelp, VersionLineCarriesTheSuiteVersion)
{
    // SUITE_VERSION is a string-literal macro, joined into the expected line at compile time.
    EXPECT_EQ(platform::versionText(kHelp), QStringLiteral("sometool " SUITE_VERSION "\n"));
}

TEST(ToolHelp, OnlyALoneHelpOrVersionArgumentIsAnswered)
{
    struct Case {
        QStringList arguments;
        bool answered;
    };
    // Only a list holding exactly one recognised argument is answered. Extra arguments, a longer
    // word starting with --help, or a different first word all give no value.
    const Case cases[] = {
        {{}, false},           {{"dump", "--help"}, false}, {{"--help", "x"}, false},
        {{"--helpme"}, false}, {{"dump"}, false},           {{"--version"}, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::answerHelpOrVersion(c.arguments, kHelp).has_value(), c.answered)
            << c.arguments.join(' ').toStdString();
}

TEST(ProgramManual, PageIsFoundBesideTheProgramWithItsAnchor)
{
    // The process id makes the program name unique, so no page from an earlier run can already
    // exist.
    const QString program = QStringLiteral("manualtest%1").arg(QCoreApplication::applicationPid());
    const QString folder = platform::ProgramManual::folder(program);
    EXPECT_TRUE(platform::ProgramManual::page(program, "index.html").isEmpty());
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile page(folder + "/index.html");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    const QUrl url = platform::ProgramManual::page(program, "index.html", "context-10010");
    // Removed before the checks, so a failing expectation cannot leave the folder behind.
    QDir(folder).removeRecursively();
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_TRUE(url.toLocalFile().endsWith("/share/doc/" + program + "/index.html"));
    EXPECT_EQ(url.fragment(), QStringLiteral("context-10010"));
    // With the folder gone, any page request again gives an empty URL.
    EXPECT_TRUE(platform::ProgramManual::page(program, "missing.html").isEmpty());
}

} // namespace
