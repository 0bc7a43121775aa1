/*
 * Exercises mail header decoding and parsing and the Maildir store that reads folders and messages
 * from disk. Each store test builds a fresh temporary Maildir++ tree through Store, with dotted
 * folders, a nested plain directory tree, and message files that are encoded, folded, malformed,
 * empty or lack a Message-ID. The tests check the folder tree the store derives, item counts
 * against the items that actually parse, the order of subjects, finding a message file by its id,
 * and the text format of folder and item links together with their parsing back into parts.
 */
#include "leafwise/services/mail_headers.h"
#include "leafwise/services/mail_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace leafwise;

namespace {

// Creates any missing parent directories, then writes the bytes, replacing any existing file.
void write(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Creates the cur, new and tmp subdirectories of a Maildir folder.
void maildir(const QString &dir)
{
    for (const char *sub : {"cur", "new", "tmp"})
        QDir().mkpath(dir + QLatin1Char('/') + QLatin1String(sub));
}

// Builds a CRLF header block; a null subject or id leaves that header out, which is how a message
// without Message-ID is made, and the body after the blank line holds colons and a semicolon that
// must not be read as headers.
QByteArray message(const QByteArray &subject, const QByteArray &id)
{
    QByteArray m = "Return-Path: <a@example.org>\r\nFrom: A <a@example.org>\r\n";
    if (!subject.isNull())
        m += "Subject: " + subject + "\r\n";
    if (!id.isNull())
        m += "Message-ID: " + id + "\r\n";
    return m + "Date: Mon, 14 Dec 2026 02:00:00 +0000\r\n\r\nBody; with: colons\r\n";
}

// ~/Maildir in Maildir++ form with a nested folder as well.
struct Store {
    // The temporary directory removes the whole tree when the Store is destroyed; root is the
    // Maildir inside it.
    QTemporaryDir dir;
    QString root;
    Store()
    {
        root = dir.filePath(QStringLiteral("Maildir"));
        maildir(root);
        // Dotted names are Maildir++ subfolders, so .Lists becomes Lists and .Lists.qt-dev becomes
        // qt-dev under it, while Archive/2026 is a plain nested directory.
        maildir(root + "/.Lists");
        maildir(root + "/.Lists.qt-dev");
        maildir(root + "/Archive/2026");
        // The inbox gets five files across cur and new: three parse as messages, and the two
        // without usable headers are counted but not listed.
        write(root + "/cur/1.a:2,S", message("=?UTF-8?B?Q2Fmw6kgbWVldGluZw==?=", "<1@x>"));
        // A folded header: CRLF followed by blanks continues the subject, which reads alpha folded
        // once unfolded.
        write(root + "/new/2.b", message("alpha\r\n  folded", "<2@x>"));
        write(root + "/cur/3.c:2,", "\x00\x01garbage without headers");
        write(root + "/cur/4.d:2,", "");
        write(root + "/cur/5.e:2,S", message("Zebra", QByteArray()));
        write(root + "/.Lists.qt-dev/cur/6.f:2,",
              message("=?iso-8859-1?Q?R=E9sum=E9?= =?iso-8859-1?Q?_now?=", "<6@x>"));
        // The semicolon and tab in this subject show how item links rewrite separators.
        write(root + "/Archive/2026/cur/7.g:2,", message("Old; and\ttabbed", "<7@x>"));
    }
};

// Folder names in the order the store returns them.
QStringList names(const QList<MailFolder> &folders)
{
    QStringList out;
    for (const MailFolder &f : folders)
        out << f.name;
    return out;
}

} // namespace

TEST(MailHeaders, EncodedWordsAreDecoded)
{
    // Each case pairs raw header bytes with the decoded text; encoded words that cannot be decoded
    // come back unchanged.
    struct Case {
        QByteArray raw;
        QString expected;
    } cases[] = {
        {"=?UTF-8?B?Q2Fmw6k=?=", QStringLiteral("Café")},
        {"=?utf-8?q?a=C3=A9_b?=", QStringLiteral("aé b")},
        {"=?ISO-8859-1?Q?a?= =?ISO-8859-1?Q?b?=", QStringLiteral("ab")}, // blank between words dropped
        {"Re: =?ISO-8859-2?Q?=B1?= x", QStringLiteral("Re: ą x")}, // a charset only iconv knows
        {"=?KOI8-R?B?8NLJ18XU?=", QStringLiteral("Привет")},
        {"=?bogus-charset?Q?x?=", QStringLiteral("=?bogus-charset?Q?x?=")},
        {"=?UTF-8?B?!!!?=", QStringLiteral("=?UTF-8?B?!!!?=")},
        {"plain caf\xc3\xa9", QStringLiteral("plain café")},
        {"latin caf\xe9", QStringLiteral("latin café")},
    };
    // Raw bytes outside encoded words are read as UTF-8 when valid and as Latin-1 otherwise, as
    // the last two cases show; a failure prints the raw header.
    for (const Case &c : cases)
        EXPECT_EQ(decodeHeaderText(c.raw), c.expected) << c.raw.constData();
}

TEST(MailHeaders, MalformedBlocksAreNotMessages)
{
    // Rejected: an empty block, a line without a colon, a continuation before any header, a NUL
    // inside a value, a block with only unrecognised headers, and a header name containing a
    // space.
    for (const QByteArray &bad :
         {QByteArray(), QByteArray("no colon here\r\n\r\n"), QByteArray(" continuation first\r\nSubject: x\r\n\r\n"),
          QByteArray("Subject: a\0b\r\n\r\n", 16), QByteArray("X-Only: unknown\r\n\r\n"),
          QByteArray("Bad Name: x\r\n\r\n")})
        EXPECT_FALSE(parseMailHeaders(bad)) << bad.constData();
    // Accepted despite a leading mbox From line and LF-only endings; Message-Id matches regardless
    // of case, and only the angle-bracketed part of its value is kept.
    const auto h = parseMailHeaders("From x@y Mon\nSubject: s\nMessage-Id: junk <id@h> junk\n\nbody");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->subject, QStringLiteral("s"));
    EXPECT_EQ(h->messageId, QStringLiteral("<id@h>"));
}

TEST(MailStore, FoldersOfMaildirPlusPlusAndNestedTrees)
{
    Store s;
    MailStore store(s.root);
    ASSERT_TRUE(store.isAvailable());
    // The root itself is the single top folder, named after its directory; its own cur and new
    // become the Inbox child, listed in name order between Archive and Lists.
    const QList<MailFolder> top = store.topFolders();
    ASSERT_EQ(names(top), QStringList {"Maildir"});
    EXPECT_EQ(names(top[0].children), (QStringList {"Archive", "Inbox", "Lists"}));
    EXPECT_EQ(names(top[0].children[2].children), QStringList {"qt-dev"});
    // Folder paths are names joined with slashes, starting from the top folder; an unknown name
    // yields an empty result.
    const auto sub = store.folderAt(QStringLiteral("Maildir/Archive/2026"));
    ASSERT_TRUE(sub);
    EXPECT_EQ(MailStore::itemCount(*sub), 1);
    EXPECT_FALSE(store.folderAt(QStringLiteral("Maildir/Nope")));
    EXPECT_FALSE(MailStore("/no/such/folder").isAvailable());

    // A root of account folders (one maildir tree each).
    MailStore accounts(s.dir.path());
    EXPECT_EQ(names(accounts.topFolders()), QStringList {"Maildir"});
}

TEST(MailStore, ItemsSortedBySubjectSkippingMalformedFiles)
{
    Store s;
    MailStore store(s.root);
    const auto inbox = store.folderAt(QStringLiteral("Maildir/Inbox"));
    ASSERT_TRUE(inbox);
    // itemCount counts all five files, while items lists only the three that parse.
    EXPECT_EQ(MailStore::itemCount(*inbox), 5);
    const QList<MailItem> items = MailStore::items(*inbox);
    QStringList subjects;
    for (const MailItem &i : items)
        subjects << i.subject;
    // Subjects sort without regard to case: alpha comes before Café and Zebra, although byte order
    // would put it after both.
    EXPECT_EQ(subjects, (QStringList {"alpha folded", "Café meeting", "Zebra"}));
    EXPECT_EQ(items[1].id, QStringLiteral("<1@x>"));
    EXPECT_EQ(items[2].id, QStringLiteral("5.e")); // no Message-ID: its file name

    const auto qt = store.folderAt(QStringLiteral("Maildir/Lists/qt-dev"));
    ASSERT_TRUE(qt);
    // Two Q-encoded Latin-1 words are joined, and the underscore becomes a space.
    EXPECT_EQ(MailStore::items(*qt).value(0).subject, QStringLiteral("Résumé now"));

    // messageFile searches every folder, nested ones included, and matches either a Message-ID or
    // a file-name id; an unknown id gives an empty path.
    EXPECT_EQ(store.messageFile(QStringLiteral("<7@x>")), s.root + "/Archive/2026/cur/7.g:2,");
    EXPECT_EQ(store.messageFile(QStringLiteral("5.e")), s.root + "/cur/5.e:2,S");
    EXPECT_TRUE(store.messageFile(QStringLiteral("<missing@x>")).isEmpty());
}

TEST(MailStore, LinkValuesAndTheirParts)
{
    // A folder link is its path followed by a pilcrow, which parseMailLink uses to tell folders
    // from items.
    EXPECT_EQ(mailFolderLinkValue(QStringLiteral("Maildir/Lists")), QStringLiteral("Maildir/Lists\u00B6"));
    // An item link is the folder path, a slash, the subject with semicolon and tab turned into
    // spaces, then a tab, the store id, a bar and the message id, so Old; and\ttabbed becomes Old
    // and tabbed; semicolons separate several links in the browser's link value.
    const QString item = mailItemLinkValue(QStringLiteral("Maildir/Archive/2026"), QStringLiteral("Old; and\ttabbed"),
                                           QStringLiteral("/m"), "<7@x>");
    EXPECT_EQ(item, QStringLiteral("Maildir/Archive/2026/Old  and tabbed\t/m|<7@x>"));
    const auto parsed = parseMailLink(item);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->isItem);
    EXPECT_EQ(parsed->storeId, QStringLiteral("/m"));
    EXPECT_EQ(parsed->id, QStringLiteral("<7@x>"));
    const auto folder = parseMailLink(QStringLiteral("Maildir/Lists\u00B6"));
    ASSERT_TRUE(folder);
    EXPECT_FALSE(folder->isItem);
    EXPECT_EQ(folder->folderPath, QStringLiteral("Maildir/Lists"));
    // A text in neither form is not a mail link.
    EXPECT_FALSE(parseMailLink(QStringLiteral("https://example.org")));
}
