/*
 * Checks how link values, the strings stored for each link of a note, are classified, encoded into
 * a blob, split for launching and built from a user's choice. Pure functions are checked from
 * tables of value and expected result, and each failure prints the value it failed on. LinkRequest
 * tests make real files in a fresh temporary folder per test. The mail tests build a small maildir
 * tree on disk, so MailStore resolves folder paths and message IDs against real files.
 */
#include "leafwise/links/link_request.h"
#include "leafwise/links/link_value.h"
#include "leafwise/services/mail_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace leafwise;

namespace {
// The pilcrow as a string; in a value it marks a mail folder, and together with a tab it marks a
// mail item.
const QString P = QString(kPilcrow);
}

TEST(LinkValue, KindByValue)
{
    // A tab plus a pilcrow makes an item, and a pilcrow alone makes a folder. An .exe path counts
    // as a program with parameters only when more text follows, even a single trailing space, and
    // the ending matches in any letter case. A bare .exe, URLs, mailto and plain files are all
    // Other.
    const struct {
        QString value;
        LinkKind kind;
    } cases[] = {
        {"Inbox/Hello\t/home/u/Maildir|<a@b>", LinkKind::MailItem},
        {"Inbox/Sub" + P + "/x\t/store|id", LinkKind::MailItem}, // tab and pilcrow: an item
        {"Inbox/Sub" + P, LinkKind::MailFolder},
        {"C:\\Tools\\edit.exe notes.txt", LinkKind::ProgramWithParameters},
        {"/opt/x/RUN.EXE ", LinkKind::ProgramWithParameters},
        {"C:\\Tools\\edit.exe", LinkKind::Other},
        {"http://www.example.org", LinkKind::Other},
        {"mailto:someone@example.org", LinkKind::Other},
        {"/home/u/report.txt", LinkKind::Other},
    };
    for (const auto &c : cases)
        EXPECT_EQ(linkKindOf(c.value), c.kind) << c.value.toStdString();
}

// Earlier rules beat the file ending: the URL ending in .txt gets 6, not the 27 of a .txt file.
// The .EXE command with parameters gets 23, not the 25 of a program with parameters. Endings match
// in any letter case (XLS, Bmp, WRI).
TEST(LinkValue, PictureByValueFirstMatchWins)
{
    const struct {
        QString value;
        int picture;
    } cases[] = {
        {"Inbox" + P, 14},
        {"mailto:a@b.org", 24},
        {"http://www.x.org/a.txt", 6},
        {"C:\\Windows\\EXPLORER.EXE /n,/e,C:\\x\\", 23},
        {"/a/b.XLS", 30},
        {"/a/b.mdb", 33},
        {"/a/b.gif", 29},
        {"/a/b.Bmp", 29},
        {"/a/b.ico", 29},
        {"/a/b.wmf", 29},
        {"/a/b.html", 28},
        {"/a/b.txt", 27},
        {"/a/b.doc", 5},
        {"/a/b.WRI", 5},
        {"/a/b.exe x", 25},
        {"/a/b", 26},
    };
    for (const auto &c : cases)
        EXPECT_EQ(linkIconOf(c.value), c.picture) << c.value.toStdString();
}

TEST(LinkValue, BlobRoundTripAndLimits)
{
    // The third entry holds a tab and a pilcrow, which shows that the blob does not use them as
    // separators.
    const QList<LinkEntry> links {{"Report", "/home/u/r.txt"}, {"", "mailto:x@y.z"}, {"Tab\tand" + P, "v"}};
    const std::optional<QString> blob = encodeLinkBlob(links);
    ASSERT_TRUE(blob);
    EXPECT_TRUE(blob->startsWith("006Report013/home/u/r.txt000012mailto:x@y.z"));
    EXPECT_EQ(decodeLinkBlob(*blob), links);
    // An empty list encodes to a present but empty string, not to nullopt, and an empty string
    // decodes to no links.
    EXPECT_TRUE(encodeLinkBlob({}).value().isEmpty());
    EXPECT_TRUE(decodeLinkBlob(QString()).isEmpty());

    QString error;
    // Three digits cap a length at 999, so a 1000-character value fails and fills the error, while
    // 999 still fits.
    EXPECT_FALSE(encodeLinkBlob({{"d", QString(1000, 'x')}}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(encodeLinkBlob({{"d", QString(999, 'x')}}));

    // A damaged blob gives the links before the damage.
    const QList<LinkEntry> read = decodeLinkBlob(QStringLiteral("001a001b009short"), &error);
    EXPECT_EQ(read, (QList<LinkEntry> {{"a", "b"}}));
    EXPECT_FALSE(error.isEmpty());
}

TEST(LinkValue, LaunchTargetSplitsAfterTheProgram)
{
    // The split falls just after ".exe" and its following space. The file keeps that trailing
    // space, and the parameters get the rest.
    LaunchTarget t = launchTargetOf("C:\\Tools\\edit.exe notes.txt -x");
    EXPECT_EQ(t.file, "C:\\Tools\\edit.exe ");
    EXPECT_EQ(t.parameters, "notes.txt -x");
    t = launchTargetOf("C:\\Tools\\edit.EXE");
    EXPECT_EQ(t.file, "C:\\Tools\\edit.EXE");
    EXPECT_TRUE(t.parameters.isEmpty());
    // A value that is not a program stays whole as the file, even though it contains a space.
    t = launchTargetOf("/home/u/a file.txt");
    EXPECT_EQ(t.file, "/home/u/a file.txt");
    // A program of this system, without the ending, when it is one.
    const auto isProgram = [](const QString &path) { return path == "/usr/bin/my tool"; };
    t = launchTargetOf("/usr/bin/my tool --open \"a b\"", isProgram);
    EXPECT_EQ(t.file, "/usr/bin/my tool ");
    EXPECT_EQ(t.parameters, "--open \"a b\"");
    t = launchTargetOf("/usr/bin/my tool", isProgram);
    EXPECT_EQ(t.file, "/usr/bin/my tool");
    EXPECT_TRUE(t.parameters.isEmpty());
}

TEST(LinkValue, ParametersSplitLikeTheOriginalPlatform)
{
    // Whitespace separates and runs of it collapse; quotes group; a doubled quote inside quotes is
    // a literal quote. Backslashes stay literal unless a quote follows: 2n backslashes become n
    // and the quote acts, while 2n+1 become n plus a literal quote. For example, a\\\"b has three
    // backslashes, giving a\"b. "$HOME;rm" shows that $ and ; are kept as plain text.
    const struct {
        QString text;
        QStringList arguments;
    } cases[] = {
        {"a b", {"a", "b"}},
        {"  a   b  ", {"a", "b"}},
        {"\"one two\" three", {"one two", "three"}},
        {"say \\\"hi\\\"", {"say", "\"hi\""}},
        {"\"a \"\"quoted\"\" word\"", {"a \"quoted\" word"}},
        {"C:\\dir\\ x", {"C:\\dir\\", "x"}},
        {"\"C:\\dir\\\\\" y", {"C:\\dir\\", "y"}},
        {"a\\\\\\\"b", {"a\\\"b"}},
        {"ab\"c d\"e", {"abc de"}},
        {"\"\"", {""}},
        {"x \"\" y", {"x", "", "y"}},
        {"$HOME;rm -rf /", {"$HOME;rm", "-rf", "/"}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitParameters(c.text), c.arguments) << c.text.toStdString();
}

TEST(LinkValue, RunOpenText)
{
    const struct {
        QString typed;
        QString launched;
    } cases[] = {
        {"someone@example.org", "mailto:someone@example.org"},
        {"MAILTO:someone@example.org", "MAILTO:someone@example.org"},
        {"example.org", "www.example.org"},
        {"report.doc", "www.report.doc"},
        {"WWW.example.org", "WWW.example.org"},
        {"C:\\tools\\x.exe", "C:\\tools\\x.exe"},
        {"run.EXE now", "run.EXE now"},
        {"docs\\a.txt", "docs\\a.txt"},
        {"/usr/bin/xterm", "/usr/bin/xterm"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(runOpenLaunchText(c.typed), c.launched) << c.typed.toStdString();
}

TEST(LinkValue, RunOpenHistory)
{
    QStringList entries;
    // With 30 entries, the encoding uses a two-digit length and then the text ("entry 0" is 7
    // characters, giving 07entry 0), and decoding keeps only the first 25.
    for (int i = 0; i < 30; ++i)
        entries << QString("entry %1").arg(i);
    const QString text = encodeRunOpenList(entries);
    EXPECT_TRUE(text.startsWith("07entry 007entry 1"));
    EXPECT_EQ(decodeRunOpenList(text), entries.mid(0, 25));
    // An entry of length 00 is dropped rather than kept as an empty string.
    EXPECT_EQ(decodeRunOpenList(QStringLiteral("00") + "01a"), QStringList {"a"}); // empty entries skipped
}

TEST(LinkValue, ExplorerCommand)
{
    // A command made by explorerCommandFor gives its folder back. The explorer.exe part matches in
    // lower case too, and a file merely named explorer gives no folder.
    EXPECT_EQ(explorerFolderOf(explorerCommandFor("/home/u/")), QString("/home/u/"));
    EXPECT_EQ(explorerFolderOf("c:\\windows\\explorer.exe /n,/e,C:\\x\\"), QString("C:\\x\\"));
    EXPECT_FALSE(explorerFolderOf("/home/u/explorer.txt"));
}

// Each test gets its own temporary folder; folder() ends in a slash, and touch creates an empty
// file by opening it for writing.
class LinkRequestTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder() const { return dir.path() + "/"; }
    void touch(const QString &name) { QFile(dir.filePath(name)).open(QIODevice::WriteOnly); }
};

TEST_F(LinkRequestTest, EachRuleMakesItsLinks)
{
    bool reload = false;
    // For a mailto value, the description and value pass through unchanged while the "ignored"
    // text and the txt filter have no effect, and reload comes back true.
    LinkRequest mail {"mailto:a@b.org", "Write", "ignored", true, "txt", true};
    EXPECT_EQ(mail.linksToAdd(&reload), (QList<LinkEntry> {{"Write", "mailto:a@b.org"}}));
    EXPECT_TRUE(reload);

    // A file value in this request yields a folder link for its containing folder, made by
    // explorerCommandFor, not a link to the file itself, and reload stays false.
    LinkRequest folderLink {folder() + "a.txt", "Here", {}, false, {}, true};
    EXPECT_EQ(folderLink.linksToAdd(&reload), (QList<LinkEntry> {{"Here", explorerCommandFor(folder())}}));
    EXPECT_FALSE(reload);

    // The third field's text is appended to the program path after one space.
    LinkRequest program {"/opt/tool.exe", "Tool", "-v \"a b\"", false, {}, false};
    EXPECT_EQ(program.linksToAdd(), (QList<LinkEntry> {{"Tool", "/opt/tool.exe -v \"a b\""}}));

    // NUL characters separate the parts: the first is the directory and each later part is a file
    // name. Each link is described by its file's base name, which replaces the given description.
    LinkRequest several {
        dir.path() + QChar(0) + "one.txt" + QChar(0) + "two.pdf", "Multiple Files Chosen", {}, false, {}, false};
    EXPECT_EQ(several.linksToAdd(),
              (QList<LinkEntry> {{"one", dir.path() + "/one.txt"}, {"two", dir.path() + "/two.pdf"}}));

    // Semicolons separate mail items, and each item's description is its text before the tab.
    LinkRequest items {"In/A\tS|1;In/B\tS|2", "x", {}, false, {}, false};
    EXPECT_EQ(items.linksToAdd(), (QList<LinkEntry> {{"In/A", "In/A\tS|1"}, {"In/B", "In/B\tS|2"}}));

    // A plain path stays one link despite its semicolon; the semicolon split of the previous case
    // is not applied to it.
    LinkRequest plain {"/home/u/a;b.txt", "Semicolon", {}, false, {}, false};
    EXPECT_EQ(plain.linksToAdd(&reload), (QList<LinkEntry> {{"Semicolon", "/home/u/a;b.txt"}}));
    EXPECT_TRUE(reload);

    // A default request yields no links but still sets reload to true.
    LinkRequest none;
    EXPECT_TRUE(none.linksToAdd(&reload).isEmpty());
    EXPECT_TRUE(reload);
}

// The chosen file's folder is scanned for its other files. The filter matches endings exactly, so
// beta.TXT and delta.doc are left out. The links are sorted because directory order is not fixed,
// and an empty filter yields nothing.
TEST_F(LinkRequestTest, AllFilesOfTheFolderMatchTheFilterExactly)
{
    touch("alpha.txt");
    touch("beta.TXT");
    touch("gamma.txt");
    touch("delta.doc");
    LinkRequest all {folder() + "alpha.txt", "ignored", {}, true, "txt", false};
    QList<LinkEntry> links = all.linksToAdd();
    std::sort(links.begin(), links.end(), [](const LinkEntry &a, const LinkEntry &b) { return a.value < b.value; });
    EXPECT_EQ(links, (QList<LinkEntry> {{"alpha", folder() + "alpha.txt"}, {"gamma", folder() + "gamma.txt"}}));
    all.filter.clear();
    EXPECT_TRUE(all.linksToAdd().isEmpty());
}

namespace {
// The cur, new and tmp subfolders make dir a maildir. The Message-ID header is folded onto a
// continuation line, and a second, decoy Message-ID sits in the body after the blank line.
void writeMessage(const QString &dir, const QString &name, const QString &id)
{
    QDir().mkpath(dir + "/cur");
    QDir().mkpath(dir + "/new");
    QDir().mkpath(dir + "/tmp");
    QFile file(dir + "/cur/" + name);
    file.open(QIODevice::WriteOnly);
    file.write(("Return-Path: <a@b>\nSubject: s\nMessage-ID:\n <" + id + ">\n\nMessage-ID: <decoy@x>\n").toUtf8());
}
} // namespace

TEST(MailStore, FoldersAndItems)
{
    // The root is itself a maildir (its Inbox). .Work and .Work.Projects are dot-named folders
    // nested by the dot, and Archive is a plain subdirectory that is a maildir.
    QTemporaryDir root;
    writeMessage(root.path(), "1.host:2,S", "top@x");
    writeMessage(root.path() + "/.Work", "2.host:2,S", "work@x");
    writeMessage(root.path() + "/.Work.Projects", "3.host:2,S", "proj@x");
    writeMessage(root.path() + "/Archive", "4.host:2,", "arch@x");
    const MailStore store(root.path());
    // A root that is itself a maildir is one top-level folder named after it.
    const QString top = QFileInfo(root.path()).fileName();
    const QList<MailFolder> tops = store.topFolders();
    ASSERT_EQ(tops.size(), 1);
    QStringList names;
    // Projects is nested under Work, so only three names appear among the top folder's children.
    for (const MailFolder &f : tops.first().children)
        names << f.name;
    EXPECT_EQ(names, (QStringList {"Archive", "Inbox", "Work"}));
    const auto messagesOf = [&](const QString &path) {
        const std::optional<MailFolder> folder = store.folderAt(top + "/" + path);
        return folder ? std::optional<QString>(folder->messagesPath) : std::nullopt;
    };
    // The Inbox's messages live in the root itself, not in a subfolder.
    EXPECT_EQ(messagesOf("Inbox"), root.path());
    EXPECT_EQ(messagesOf("Work/Projects"), root.path() + "/.Work.Projects");
    EXPECT_EQ(messagesOf("Archive"), root.path() + "/Archive");
    EXPECT_FALSE(messagesOf("Nowhere"));
    // IDs are found with or without angle brackets, and the folded header is read.
    EXPECT_EQ(store.messageFile("<proj@x>"), root.path() + "/.Work.Projects/cur/3.host:2,S");
    EXPECT_EQ(store.messageFile("arch@x"), root.path() + "/Archive/cur/4.host:2,");
    EXPECT_TRUE(store.messageFile("decoy@x").isEmpty()); // only the header counts
    // An item value is folder/subject, then a tab, the store path, a bar and the message ID.
    EXPECT_EQ(mailItemLinkValue("Work", "Hi", root.path(), "<a@b>"), "Work/Hi\t" + root.path() + "|<a@b>");
    EXPECT_EQ(linkKindOf(mailFolderLinkValue("Work")), LinkKind::MailFolder);
}
