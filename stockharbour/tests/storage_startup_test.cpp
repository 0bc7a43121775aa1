/*
 * Drives the startup sequence end to end inside a throwaway folder tree. It first tests the
 * command-line parser on its own, then runs runStartup with a fresh settings store, data model and
 * data file for each simulated launch. The fixture points every settings location into one
 * temporary directory and supplies a question callback that counts how often the user is asked and
 * gives a fixed answer. Tests seed the folders with files made by the real data file writer,
 * launch, and then inspect the result, the model and the files left on disk.
 */
#include "model_test_support.h"

#include "stockharbour/storage/data_file_format.h"
#include "stockharbour/storage/startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace stockharbour;
using namespace stockharbour::testing;

TEST(StartupCommandLine, SwitchesAndFileArgument)
{
    struct Case {
        QStringList args;
        bool ns, fr;
        const char *file;
    };
    // Switches match with a dash or a slash in any case. Every word that is not exactly a switch
    // is joined back with single spaces, so a path split at its spaces comes out whole, a path
    // starting with a slash is not taken for a switch, and "-nsx" becomes a file name rather than
    // -ns.
    const Case cases[] = {
        {{}, false, false, ""},
        {{"-ns"}, true, false, ""},
        {{"/NS", "-Fr"}, true, true, ""},
        {{"/home/me/My", "Files/a", "b.shd"}, false, false, "/home/me/My Files/a b.shd"},
        {{"-ns", "/home/me/a", "b.shs"}, true, false, "/home/me/a b.shs"},
        {{"/fr", "-ns", "x.shd"}, true, true, "x.shd"},
        {{"-nsx"}, false, false, "-nsx"},
    };
    for (const Case &c : cases) {
        const StartupCommandLine r = parseStartupCommandLine(c.args);
        EXPECT_EQ(r.noSplash, c.ns) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.helpOnStart, c.fr) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.fileArgument, QString::fromLatin1(c.file)) << c.args.join(' ').toStdString();
    }
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        env.registryRoot = dir.filePath(QStringLiteral("registry"));
        // The trailing slash is kept because file names are appended to this folder directly, as
        // in programFolder + "Default.shd".
        env.programFolder = dir.filePath(QStringLiteral("prog")) + QLatin1Char('/');
        QDir().mkpath(env.programFolder);
        env.documentsFolder = dir.filePath(QStringLiteral("docs"));
        env.autostartDir = dir.filePath(QStringLiteral("autostart"));
        // The proxy query returns an empty proxy instead of reading the desktop setting, so a
        // launch does not depend on the machine.
        env.proxyQuery = [] { return std::optional<SystemProxy>(SystemProxy {}); };
        dataPath = env.documentsFolder + QStringLiteral("/Stockharbour Data/Stocks.shd");
    }
    // Each call builds a new store, model and data file, so it acts like a fresh program start
    // that sees only what earlier calls left on disk. The callback fails the test on any question
    // but the default-file one, and `asked` is cleared first so it counts only this launch's
    // questions.
    StartupResult start(const QStringList &args, bool answer = true)
    {
        settings = std::make_unique<TSettingsStore>(env);
        data = std::make_unique<TStockData>();
        file = std::make_unique<TDataFile>(*data);
        asked = 0;
        return runStartup(*settings, *file, parseStartupCommandLine(args), [&](const QString &question) {
            EXPECT_EQ(question, StartupMessages::kAskDefault);
            ++asked;
            return answer;
        });
    }
    // Marks the written file by its first portfolio's name so a test can tell afterwards which
    // file was loaded; parent folders are created as needed.
    void writeContent(const QString &path, const QString &name)
    {
        TStockData content;
        content.resetToDefault();
        content.portfolios.rename(0, name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(DataFileFormat::write(content));
    }

    QTemporaryDir dir;
    SettingsEnvironment env;
    QString dataPath;
    std::unique_ptr<TSettingsStore> settings;
    std::unique_ptr<TStockData> data;
    std::unique_ptr<TDataFile> file;
    int asked = 0;
};

TEST_F(StartupTest, FirstRunBuildsDefaultContentWithoutAsking)
{
    const StartupResult r = start({});
    ASSERT_TRUE(r.proceed) << r.message.toStdString();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(data->portfolios.name(0), QStringLiteral("Main Portfolio"));
    EXPECT_EQ(data->indexes->count(), 4);
    EXPECT_TRUE(QFile::exists(dataPath));
    EXPECT_TRUE(file->isHeld());
}

TEST_F(StartupTest, DefaultFileFromTheProgramFolderIsCopiedIn)
{
    // A Default.shd in the program folder replaces the built-in content and is copied to the
    // documents path rather than used in place.
    writeContent(env.programFolder + QStringLiteral("Default.shd"), QStringLiteral("Shipped"));
    ASSERT_TRUE(start({}).proceed);
    EXPECT_EQ(data->portfolios.name(0), QStringLiteral("Shipped"));
    EXPECT_TRUE(file->isHeld());
    EXPECT_EQ(file->path(), dataPath);
}

TEST_F(StartupTest, UnreadableDataFileAsksAndKeepsTheDamagedCopy)
{
    // Saving the settings lets the next launch find the file, and resetting `file` lets go of it
    // before it is overwritten with garbage.
    ASSERT_TRUE(start({}).proceed);
    settings->save();
    file.reset();
    QFile f(dataPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a data file");
    f.close();

    // Declining stops startup with an empty message, since there is no error to report.
    const StartupResult no = start({}, false);
    EXPECT_FALSE(no.proceed);
    EXPECT_TRUE(no.message.isEmpty());
    EXPECT_EQ(asked, 1);

    // Accepting goes on with fresh content and keeps the unreadable bytes beside it under a
    // .damaged suffix.
    const StartupResult yes = start({}, true);
    EXPECT_TRUE(yes.proceed);
    EXPECT_EQ(asked, 1);
    QFile damaged(dataPath + QStringLiteral(".damaged"));
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    EXPECT_EQ(damaged.readAll(), QByteArray("not a data file"));
}

TEST_F(StartupTest, FileArgumentOpensDataFilesAndSnapshots)
{
    // The path is split at its space below, as an unquoted argument would be, and the parser must
    // join it back.
    const QString spaced = dir.filePath(QStringLiteral("My Files/a b.shd"));
    writeContent(spaced, QStringLiteral("Spaced"));
    const StartupResult r = start(spaced.split(QLatin1Char(' ')));
    ASSERT_TRUE(r.proceed);
    EXPECT_EQ(data->portfolios.name(0), QStringLiteral("Spaced"));
    EXPECT_FALSE(file->readOnlyMode());
    file.reset();

    // The mixed-case extension shows that .shs is recognised in any case and opened read-only.
    const QString snapshot = dir.filePath(QStringLiteral("Mar-03-2000.sHs"));
    writeContent(snapshot, QStringLiteral("Snap"));
    ASSERT_TRUE(start({QStringLiteral("-ns"), snapshot}).proceed);
    EXPECT_TRUE(file->readOnlyMode());
    EXPECT_EQ(data->portfolios.name(0), QStringLiteral("Snap"));

    // A missing file fails with the open-data message and leaves the stored data file name at the
    // default path; a missing snapshot gets its own message.
    const StartupResult missing = start({dir.filePath(QStringLiteral("none.shd"))});
    EXPECT_FALSE(missing.proceed);
    EXPECT_EQ(missing.message, StartupMessages::kOpenData);
    EXPECT_EQ(settings->DataFileName, dataPath);
    const StartupResult badSnapshot = start({dir.filePath(QStringLiteral("none.shs"))});
    EXPECT_EQ(badSnapshot.message, StartupMessages::kLoadSnapshot);
}

TEST_F(StartupTest, RegistryThatCannotBeOpenedAborts)
{
    // A plain file at the registry root keeps the store from creating its folder there, which
    // aborts startup.
    QFile blocker(env.registryRoot);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the store's folder should be
    blocker.close();
    const StartupResult r = start({});
    EXPECT_FALSE(r.proceed);
    EXPECT_EQ(r.message, StartupMessages::kRegistry);
}
