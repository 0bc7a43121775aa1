/*
 * Pins the byte layout of the data file and how the reader treats hand-written variants. Lists are
 * either built in memory, saved with GroupListWriter through saveList and read back with loadFile,
 * or raw bytes are written into a temporary directory and loaded through loadBytes. Each test then
 * compares bytes, the describe() summary of the list, single item fields, or the messages and
 * progress figures gathered in the loader's feedback. Every file lives in its own QTemporaryDir,
 * so no test sees another's output.
 */
#include "clipsheaf/model/group_list_loader.h"
#include "clipsheaf/model/group_list_writer.h"
#include "clipsheaf/model/messages.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clipsheaf;
using namespace clipsheaf::testing;

namespace {
// Writes the raw bytes to data.db inside dir and loads that file, so reader rules can be fed bytes
// the writer would never produce; the result bundles the list, the feedback and the loader result.
std::unique_ptr<LoadedList> loadBytes(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath("data.db");
    writeBytes(path, bytes);
    return loadFile(path);
}

// Saves through GroupListWriter, records a failure if the save is not ok, and returns the bytes
// actually on disk, so layout checks see exactly what a later load will read.
QByteArray saveList(PasteList &list, const QString &path)
{
    GroupListWriter writer;
    EXPECT_TRUE(writer.save(list, path).ok);
    return readBytes(path);
}
} // namespace

TEST(DataFile, WritesTheDocumentedLayout)
{
    QTemporaryDir dir;
    PasteList list;
    list.appendCategory("Work", {5, 1});
    TItemRec first = textItem("line one\r\nline two", "greeting");
    first.Action = ItemAction::ExtraText;
    first.ExtraText = "after";
    first.PasteMethod = PasteKeystrokes;
    first.RepeatCount = 3;
    list.appendItem(0, first);
    list.appendItem(0, textItem("", "<blank>"));
    list.appendCategory("Empty");
    // Per category: name, the two numbers given to appendCategory, item count. Per item: alias,
    // line count, the text lines, then a flags field of action, paste method, kind and repeat
    // count, one digit each here (5103 is action 5, method 1, kind 0, count 3), then the extra
    // text because the action is ExtraText. The empty text still writes one empty line under a
    // count of 0, and the file ends with the CS: 2.0 trailer.
    const QByteArray expected = "Work\r\n5\r\n1\r\n2\r\n"
                                "greeting\r\n2\r\nline one\r\nline two\r\n5103\r\nafter\r\n"
                                "<blank>\r\n0\r\n\r\n0000\r\n"
                                "Empty\r\n0\r\n0\r\n0\r\n"
                                "CS: 2.0\r\n";
    EXPECT_EQ(saveList(list, dir.filePath("data.db")), expected);

    // Reading the same file back must rebuild an equal list with no messages, so the layout holds
    // in both directions.
    const auto loaded = loadFile(dir.filePath("data.db"));
    EXPECT_EQ(loaded->result.outcome, GroupListLoader::Outcome::Loaded);
    EXPECT_EQ(describe(loaded->list), describe(list));
    EXPECT_TRUE(loaded->feedback.messages.isEmpty());
}

TEST(DataFile, TextsSurviveSaveAndLoad)
{
    struct Case {
        QString text;
        QString reloaded;
    };
    // Each pair is the text as saved and as reloaded. Only CR LF breaks lines, so lone CR and LF
    // stay inside a line; only a trailing CR LF is lost, one of them when there are two.
    const Case cases[] = {
        {"a\nb", "a\nb"}, // lone LF stays inside the line
        {"a\rb\r", "a\rb\r"}, // lone CR too, also at the end
        {"\nstart", "\nstart"},
        {"one\r\ntwo\r\nthree", "one\r\ntwo\r\nthree"},
        {"", ""},
        {"ends with break\r\n", "ends with break"}, // the final CR LF is lost
        {"two breaks\r\n\r\n", "two breaks\r\n"},
        {"\r\n", ""},
        {"caf\u00e9 \u20ac 5", "caf\u00e9 \u20ac 5"}, // code page characters
        {"0000", "0000"},
        {"1234\r\n5678", "1234\r\n5678"},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        PasteList list;
        list.appendCategory("C");
        list.appendItem(0, textItem(c.text, "alias"));
        // A second item after the tested one shows that the text's lines neither spilled into nor
        // swallowed the next record.
        list.appendItem(0, textItem("after", "next"));
        saveList(list, dir.filePath("data.db"));
        const auto loaded = loadFile(dir.filePath("data.db"));
        ASSERT_EQ(loaded->list.categoryCount(), 1) << c.text.toStdString();
        ASSERT_EQ(loaded->list.category(0).itemCount(), 2) << c.text.toStdString();
        EXPECT_EQ(loaded->list.item(0, 0).Text, c.reloaded) << c.text.toStdString();
        EXPECT_EQ(loaded->list.item(0, 1).Text, QString("after"));
        EXPECT_TRUE(loaded->feedback.messages.isEmpty());
    }
}

TEST(DataFile, RepeatCountsAndActionsRoundTrip)
{
    QTemporaryDir dir;
    PasteList list;
    list.appendCategory("C");
    // Counts from 0 to 500 plus a negative one, all on the Tab action, so both the one-digit and
    // the longer count encodings are written and read.
    for (int count : {0, 1, 9, 10, 12, 500, -2}) {
        TItemRec item = textItem(QString("count %1").arg(count));
        item.Action = ItemAction::Tab;
        item.RepeatCount = count;
        list.appendItem(0, item);
    }
    TItemRec extra = textItem("x");
    extra.Action = ItemAction::ExtraText;
    extra.RepeatCount = 25;
    extra.ExtraText = "typed\r\nafter"; // one-line field: the pair becomes a lone CR
    list.appendItem(0, extra);
    const QByteArray bytes = saveList(list, dir.filePath("data.db"));
    // A single-digit count sits in the flags field itself: Tab is stored as action 1, so count 9
    // gives 1009.
    EXPECT_TRUE(bytes.contains("count 9\r\n1009\r\n"));
    // For 12 the flags end in + and the count follows on a line of its own.
    EXPECT_TRUE(bytes.contains("count 12\r\n100+\r\n12\r\n"));
    // With ExtraText the extra text comes after the separate count line, here 25.
    EXPECT_TRUE(bytes.contains("x\r\n500+\r\n25\r\ntyped\rafter\r\n"));

    const auto loaded = loadFile(dir.filePath("data.db"));
    ASSERT_EQ(loaded->list.category(0).itemCount(), 8);
    const int expected[] = {0, 1, 9, 10, 12, 500, -2};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(loaded->list.item(0, i).RepeatCount, expected[i]);
    EXPECT_EQ(loaded->list.item(0, 7).ExtraText, QString("typed\rafter"));
    EXPECT_EQ(loaded->list.item(0, 7).RepeatCount, 25);
}

TEST(DataFile, ActionNumbersOfNoActionAreWrittenBackUnchanged)
{
    QTemporaryDir dir;
    // Action 9 and action 6 match no known action; the second item also uses the + count form with
    // 12.
    const QByteArray bytes = "C\r\n0\r\n0\r\n2\r\na\r\n1\r\nt\r\n9104\r\nb\r\n1\r\nu\r\n600+\r\n12\r\nCS: 2.0\r\n";
    const auto loaded = loadBytes(dir, bytes);
    ASSERT_EQ(loaded->list.category(0).itemCount(), 2);
    EXPECT_FALSE(isKnownAction(loaded->list.item(0, 0).Action));
    // Saving the loaded list must give the input back byte for byte, so an unknown action number
    // is kept as read.
    EXPECT_EQ(saveList(loaded->list, dir.filePath("again.db")), bytes);
}

TEST(DataFile, ReaderRulesForHandWrittenFiles)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QStringList items; // alias|text|flags of every item read
        int discarded;
    };
    // Every case must still load with outcome Loaded; only the items kept and the number of
    // discard messages differ.
    const Case cases[] = {
        {"alias 0 stands for the text",
         "C\r\n0\r\n0\r\n1\r\n0\r\n1\r\nthe text\r\n0000\r\n",
         {"the text|the text|0000"},
         0},
        {"other trailer version", "C\r\n0\r\n0\r\n1\r\na\r\n1\r\nt\r\n2100\r\nCS: 9.9\r\n", {"a|t|2100"}, 0},
        {"no trailer", "C\r\n0\r\n0\r\n1\r\na\r\n1\r\nt\r\n2100", {"a|t|2100"}, 0},
        {"flags on the second candidate",
         "C\r\n0\r\n0\r\n2\r\na\r\n1\r\nt\r\nlonger\r\n1003\r\nb\r\n1\r\nu\r\n0000\r\n",
         {"a|t|1003", "b|u|0000"},
         0},
        {"third candidate taken whatever its length",
         "C\r\n0\r\n0\r\n1\r\na\r\n1\r\nt\r\nxx\r\nyyyyy\r\n10000\r\n",
         {"a|t|1000"},
         0},
        {"bad flags drop only that item",
         "C\r\n0\r\n0\r\n2\r\na\r\n1\r\nt\r\nab12\r\nb\r\n1\r\nu\r\n0001\r\n",
         {"b|u|0001"},
         1},
        {"negative flags drop the item", "C\r\n0\r\n0\r\n1\r\na\r\n1\r\nt\r\n-123\r\n", {}, 1},
        {"extra text follows action 5", "C\r\n0\r\n0\r\n1\r\na\r\n1\r\nt\r\n5001\r\nxtra\r\n", {"a|t|5001|xtra"}, 0},
        {"an action number no action has is kept", "C\r\n0\r\n0\r\n1\r\na\r\n1\r\nt\r\n7003\r\n", {"a|t|7003"}, 0},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const auto loaded = loadBytes(dir, c.bytes);
        EXPECT_EQ(loaded->result.outcome, GroupListLoader::Outcome::Loaded) << c.name;
        QStringList items;
        for (int r = 0; r < loaded->list.category(0).itemCount(); ++r) {
            const TItemRec &item = loaded->list.item(0, r);
            // Builds alias|text|flags with the four flag parts run together, so 5001 reads as
            // action 5, method 0, kind 0, count 1; for ExtraText the extra text is added after
            // another bar.
            QString d = QString("%1|%2|%3%4%5%6")
                            .arg(item.Alias, item.Text)
                            .arg(storedAction(item.Action))
                            .arg(item.PasteMethod)
                            .arg(item.Kind)
                            .arg(item.RepeatCount);
            if (item.Action == ItemAction::ExtraText)
                d += "|" + item.ExtraText;
            items.append(d);
        }
        EXPECT_EQ(items, c.items) << c.name;
        // Each dropped item must give exactly one Error message with the discard text, so the
        // message count equals the number of items skipped.
        EXPECT_EQ(loaded->feedback.messages.size(), c.discarded) << c.name;
        for (const auto &m : loaded->feedback.messages) {
            EXPECT_EQ(m.first, QString("Error"));
            EXPECT_EQ(m.second, QString::fromLatin1(msg::kItemDiscarded));
        }
    }
}

TEST(DataFile, ProgressFollowsTheItemsRead)
{
    QTemporaryDir dir;
    PasteList list;
    fillSample(list, 1, 3, 40, 0);
    saveList(list, dir.filePath("data.db"));
    const auto loaded = loadFile(dir.filePath("data.db"));
    ASSERT_FALSE(loaded->feedback.figures.isEmpty());
    // The progress figures reported while loading must never go down.
    EXPECT_TRUE(std::is_sorted(loaded->feedback.figures.begin(), loaded->feedback.figures.end()));
    // The last figure must land between 80 and 100 inclusive.
    EXPECT_GE(loaded->feedback.figures.last(), 80);
    EXPECT_LE(loaded->feedback.figures.last(), 100);
}
