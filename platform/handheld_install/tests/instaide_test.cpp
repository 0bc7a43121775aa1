/*
 * Tests the install library's four entry points through a copy of the built library placed in the
 * sync root, which the library then takes as its tree. Each test builds the user list with
 * SyncTree::addUser or as raw text, then binds the calls by name with QLibrary. The tests cover
 * counts, name and folder lookups, buffer limits, the -512 waiting result and the failure results
 * of unreadable lists and failed installs.
 */
#include "platform/handheld_install/sync_tree.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using GetUserCount = int (*)();
using GetUser = int (*)(unsigned int, char *, short *);
using GetUserDirectory = int (*)(const char *, char *, int *);
using InstallFile = int (*)(const char *, const char *);

// A sync tree in a temporary folder with its own copy of the library, loaded
// the way the programs load it.
class SyncTreeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        root = m_dir.path() + "/sync";
        ASSERT_TRUE(QDir().mkpath(root));
        // The library finds its tree through its own file's folder, so it must be loaded from the
        // root, not from the build folder.
        ASSERT_TRUE(QFile::copy(INSTAIDE_BUILT_LIBRARY, root + "/libinstaide.so"));
    }
    void TearDown() override
    {
        // TearDown runs before member destructors, so the library is unloaded before its temporary
        // folder is deleted.
        if (m_library)
            m_library->unload();
    }

    void writeList(const QByteArray &text)
    {
        QFile file(root + "/users.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    void addUsers(std::initializer_list<const char *> names)
    {
        // encodeName gives the path's local 8-bit bytes, the form std::filesystem paths take here.
        instaide::SyncTree tree(QFile::encodeName(root).toStdString());
        for (const char *name : names)
            ASSERT_TRUE(tree.addUser(name));
    }
    void load()
    {
        m_library = std::make_unique<QLibrary>(root + "/libinstaide.so");
        ASSERT_TRUE(m_library->load()) << m_library->errorString().toStdString();
        count = reinterpret_cast<GetUserCount>(m_library->resolve("PltGetUserCount"));
        user = reinterpret_cast<GetUser>(m_library->resolve("PltGetUser"));
        directory = reinterpret_cast<GetUserDirectory>(m_library->resolve("PltGetUserDirectory"));
        install = reinterpret_cast<InstallFile>(m_library->resolve("PltInstallFile"));
        ASSERT_TRUE(count && user && directory && install);
    }
    std::string userName(unsigned index, int *result = nullptr)
    {
        char buffer[1024];
        std::memset(buffer, 0, sizeof buffer);
        short size = 1024;
        const int r = user(index, buffer, &size);
        if (result)
            *result = r;
        // The "<failed>" marker keeps a failed call apart from an empty name, which is a valid
        // user.
        return r > 0 ? std::string(buffer) : std::string("<failed>");
    }
    std::string userFolder(const char *name)
    {
        char buffer[1024] = {};
        int size = 1024;
        return directory(name, buffer, &size) ? std::string(buffer) : std::string("<failed>");
    }
    QString makeFile(const QString &name, const QByteArray &content)
    {
        const QString path = m_dir.path() + '/' + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QString root;
    GetUserCount count = nullptr;
    GetUser user = nullptr;
    GetUserDirectory directory = nullptr;
    InstallFile install = nullptr;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QLibrary> m_library;
};

TEST_F(SyncTreeFixture, NoUsers)
{
    writeList("# handheld users 1\n");
    load();
    EXPECT_EQ(count(), 0);
    // result starts at 1 so only the call itself can make it 0.
    int result = 1;
    userName(0, &result);
    EXPECT_EQ(result, 0);
}

TEST_F(SyncTreeFixture, OneUserInstallsIntoItsInstallFolder)
{
    addUsers({"Ann Smith"});
    load();
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(userName(0), "Ann Smith");
    const std::string folder = userFolder("Ann Smith");
    EXPECT_EQ(folder, QFile::encodeName(root + "/Ann Smith").toStdString());
    EXPECT_TRUE(QDir(root + "/Ann Smith/BackUp").exists());

    const QString source = makeFile("QM_List.pdb", "outline");
    EXPECT_EQ(install("Ann Smith", QFile::encodeName(source).constData()), 0);
    EXPECT_EQ(contents(root + "/Ann Smith/Install/QM_List.pdb"), "outline");
    // Hidden files are counted too, so a leftover ".instaide-" temporary would fail the test.
    EXPECT_EQ(QDir(root + "/Ann Smith/Install").entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(SyncTreeFixture, SeveralUsersKeepAnEmptyNameInItsPlace)
{
    addUsers({"Ann", "", "Cleo"});
    load();
    ASSERT_EQ(count(), 3);
    EXPECT_EQ(userName(0), "Ann");
    int result = 0;
    EXPECT_EQ(userName(1, &result), "");
    EXPECT_EQ(result, 1); // the NUL alone
    EXPECT_EQ(userName(2), "Cleo");
    userName(3, &result);
    EXPECT_EQ(result, 0);
    // The empty name still gets its own folder, named "User" by addUser.
    EXPECT_NE(userFolder(""), userFolder("Cleo"));
}

TEST_F(SyncTreeFixture, WaitingFileGivesMinus512AndStaysUntouched)
{
    addUsers({"Ann"});
    load();
    const QString first = makeFile("QM_A.pdb", "first");
    ASSERT_EQ(install("Ann", QFile::encodeName(first).constData()), 0);
    const QString second = makeFile("again/QM_A.pdb", "second");
    QDir().mkpath(QFileInfo(second).path());
    makeFile("again/QM_A.pdb", "second");
    // -512 comes from the exists check before any copy is made, so the first copy keeps its
    // content.
    EXPECT_EQ(install("Ann", QFile::encodeName(second).constData()), -512);
    EXPECT_EQ(contents(root + "/Ann/Install/QM_A.pdb"), "first");

    // Once the waiting copy is gone the install goes through.
    QFile::remove(root + "/Ann/Install/QM_A.pdb");
    EXPECT_EQ(install("Ann", QFile::encodeName(second).constData()), 0);
    EXPECT_EQ(contents(root + "/Ann/Install/QM_A.pdb"), "second");
}

TEST_F(SyncTreeFixture, FileAlreadyInTheInstallFolderCountsAsQueued)
{
    addUsers({"Ann"});
    load();
    const QString inPlace = root + "/Ann/Install/QM_Here.pdb";
    QFile file(inPlace);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("here");
    file.close();
    EXPECT_EQ(install("Ann", QFile::encodeName(inPlace).constData()), 0);
    // fs::equivalent sees source and target as one file, so the call returns 0 without copying the
    // file onto itself.
    EXPECT_EQ(contents(inPlace), "here");
}

TEST_F(SyncTreeFixture, NamesThatDoNotFitFailWithoutOverrun)
{
    const std::string longName(40, 'x');
    addUsers({longName.c_str()});
    load();
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    short size = 16;
    // Size 16 cannot hold 40 bytes plus the NUL; the '#' fill shows the buffer was not written.
    EXPECT_LT(user(0, buffer, &size), 0) << "too small is a failure, not \"no such user\"";
    EXPECT_EQ(buffer[0], '#');

    // 41 is exactly the name plus its NUL, the smallest size that succeeds.
    size = 41;
    EXPECT_EQ(user(0, buffer, &size), 41);
    EXPECT_EQ(size, 41);
    EXPECT_EQ(std::string(buffer), longName);

    char folder[8];
    std::memset(folder, '#', sizeof folder);
    int folderSize = sizeof folder;
    // An 8-byte buffer cannot hold the absolute folder path, so the call gives 0 and leaves the
    // buffer unwritten.
    EXPECT_EQ(directory(longName.c_str(), folder, &folderSize), 0);
    EXPECT_EQ(folder[0], '#');

    short zero = 0;
    EXPECT_LT(user(0, buffer, &zero), 0);
    EXPECT_LT(user(0, nullptr, &size), 0);
    EXPECT_EQ(directory(nullptr, folder, &folderSize), 0);
    EXPECT_NE(install(nullptr, "x"), 0);
    EXPECT_NE(install("x", nullptr), 0);
}

struct BadTree {
    const char *label;
    QByteArray list; // empty: no list at all
};

class BadTreeTest : public SyncTreeFixture, public ::testing::WithParamInterface<BadTree> { };

TEST_P(BadTreeTest, UnreadableListGivesFailureResults)
{
    // An empty list in the parameter means no users.txt is written at all, the "missing" case.
    if (!GetParam().list.isEmpty())
        writeList(GetParam().list);
    load();
    EXPECT_EQ(count(), -1);
    int result = 1;
    userName(0, &result);
    EXPECT_LT(result, 0);
    EXPECT_EQ(userFolder("Ann"), "<failed>");
    const QString source = makeFile("QM_A.pdb", "x");
    const int installed = install("Ann", QFile::encodeName(source).constData());
    EXPECT_NE(installed, 0);
    // Every failure must differ from -512, which callers take as a file already waiting.
    EXPECT_NE(installed, -512);
}

INSTANTIATE_TEST_SUITE_P(Lists, BadTreeTest,
                         ::testing::Values(BadTree {"missing", {}}, BadTree {"no format line", "Ann\tAnn\n"},
                                           BadTree {"line without folder", "# handheld users 1\nAnn\n"},
                                           BadTree {"empty folder", "# handheld users 1\nAnn\t\n"}),
                         [](const auto &suiteInfo) {
                             // Spaces become underscores, as gtest parameter names may hold only
                             // letters, digits and underscores.
                             std::string name = suiteInfo.param.label;
                             for (char &c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

TEST_F(SyncTreeFixture, InstallFailuresAreNeitherSuccessNorWaiting)
{
    addUsers({"Ann", "Bob"});
    load();
    const QString source = makeFile("QM_A.pdb", "x");
    const QByteArray path = QFile::encodeName(source);
    struct Case {
        const char *user;
        QByteArray path;
    };
    // Removing Bob's folder after addUser leaves him in the list without a folder.
    QDir(root + "/Bob").removeRecursively();
    // The cases are an unknown user, a user without a folder, a missing source, a folder as source
    // and an empty path.
    for (const Case &c :
         {Case {"Nobody", path}, Case {"Bob", path}, Case {"Ann", QFile::encodeName(source + ".missing")},
          Case {"Ann", QFile::encodeName(root)}, Case {"Ann", ""}}) {
        const int result = install(c.user, c.path.constData());
        EXPECT_NE(result, 0) << c.user << ' ' << c.path.constData();
        EXPECT_NE(result, -512) << c.user << ' ' << c.path.constData();
    }
    // No failed case may leave a copy or a temporary in Ann's Install folder.
    EXPECT_TRUE(QDir(root + "/Ann/Install").entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
