/*
 * Tests the component stream encoding and the data file format built on it, from single values up
 * to whole files. Low-level cases check exact bytes for extended floats, integers of each width,
 * and short versus long strings, reading them back through StreamReader. File-level cases compare
 * DataFileFormat::write output with fixed header bytes and check that write, read, write gives
 * identical bytes. Other cases feed the reader hand-built files of older layouts, truncated or
 * randomly damaged data, and oversized counts and lengths, to see which it accepts and which it
 * refuses.
 */
#include "model_test_support.h"
#include "storage_test_sample.h"

#include "stockharbour/storage/component_stream.h"
#include "stockharbour/storage/data_file_format.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>

using namespace stockharbour;
using namespace stockharbour::testing;

namespace {

// Lets expected encodings be written compactly as hex text.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Writes a whole file by hand: header and version optional, the schedule
// list optional, one portfolio with one position per name.
QByteArray handMade(std::optional<long double> version, bool scheduleList, const QStringList &portfolios,
                    bool orderNumbers = false)
{
    // The writer appends to `out` as each call is made, so the order of calls below is the byte
    // layout of the file.
    QByteArray out;
    StreamWriter w(out);
    // Without a version no header string is written at all, which gives the reader a file in the
    // oldest layout.
    if (version) {
        w.string(QString::fromLatin1(DataFileFormat::kHeaderText));
        w.extended(*version);
    }
    w.signature();
    w.tag(vaList);
    // Each name becomes a portfolio holding one position with ID 4, symbol IBM and a quote price
    // of 101.25, which LenientReading then checks for.
    for (const QString &name : portfolios) {
        w.string(name);
        w.tag(vaCollection);
        w.tag(vaList);
        w.tag(vaNull);
        // The optional order number is written just before the position's property list.
        if (orderNumbers)
            w.integer(0);
        w.tag(vaList);
        w.propertyName("ID");
        w.integer(4);
        w.propertyName("Symbol");
        w.string(QStringLiteral("IBM"));
        w.propertyName("QuotePrice");
        w.extended(101.25L);
        w.tag(vaNull);
        w.tag(vaNull);
    }
    w.tag(vaNull);
    // The schedule list is optional because the version cases below are accepted or refused
    // depending on whether it is present.
    if (scheduleList) {
        w.tag(vaCollection);
        w.tag(vaList);
        w.tag(vaNull);
        w.tag(vaList);
        w.propertyName("ID");
        w.integer(0);
        w.propertyName("Name");
        w.string(QStringLiteral("Every 15 minutes"));
        w.propertyName("Mode");
        w.ident(QStringLiteral("schMinutes"));
        w.propertyName("Value");
        w.integer(15);
        w.propertyName("UpdateHour");
        w.integer(-1);
        w.tag(vaNull);
        w.tag(vaNull);
    }
    // groups: one, with ID 5
    w.tag(vaCollection);
    w.tag(vaList);
    w.tag(vaNull);
    w.tag(vaList);
    w.propertyName("ID");
    w.integer(5);
    w.propertyName("Name");
    w.string(QStringLiteral("Old"));
    w.tag(vaNull);
    w.tag(vaNull);
    // indexes: none
    w.tag(vaCollection);
    w.tag(vaList);
    w.tag(vaNull);
    w.tag(vaNull);
    // A trailing integer follows the collections, and the same signature call as at the start
    // closes the file.
    w.integer(0);
    w.signature();
    return out;
}

} // namespace

TEST(ComponentStream, ExtendedFloatsExact)
{
    unsigned char bytes[10];
    // Two values are checked byte for byte. The loop then round-trips values that are easy to get
    // wrong: both zeros, a fraction with no finite binary form, magnitudes near both ends of the
    // range, and numbers with fractional parts.
    encodeExtended(1.2L, bytes);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(bytes), 10), hex("9A99999999999999FF3F"));
    encodeExtended(12.5L, bytes);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(bytes), 10), hex("00000000000000C80240")); // 1.5625 * 2^3
    const long double values[] = {0.0L, -0.0L, 1.0L, -2.5L, 1.0L / 3.0L, 1e-4940L, 1.18e4932L, 0.0001L, 36892.75L};
    for (long double v : values) {
        encodeExtended(v, bytes);
        const long double back = decodeExtended(bytes);
        EXPECT_EQ(back, v);
        // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign bit is compared separately to catch
        // a lost negative zero.
        EXPECT_EQ(std::signbit(back), std::signbit(v));
    }
}

TEST(ComponentStream, IntegerWidthAndStringKinds)
{
    // The cases pair the ends of the 8-bit and 16-bit signed ranges with the first value past
    // each, and the expected byte strings grow longer at each step.
    const std::pair<qint32, const char *> cases[] = {
        {0, "0200"},        {127, "027F"},     {-128, "0280"},        {128, "038000"},
        {-32768, "030080"}, {32767, "03FF7F"}, {32768, "0400800000"}, {-32769, "04FF7FFFFF"},
    };
    for (const auto &[value, expected] : cases) {
        QByteArray out;
        StreamWriter(out).integer(value);
        EXPECT_EQ(out, hex(expected)) << value;
        StreamReader r(out);
        EXPECT_EQ(r.readInteger(), value);
        // atEnd confirms the reader consumed exactly the bytes that were written.
        EXPECT_TRUE(r.atEnd());
    }
    QByteArray out;
    StreamWriter w(out);
    // 255 characters still fit the short string form; 256 need the long form.
    w.string(QString(255, QLatin1Char('a')));
    w.string(QString(256, QLatin1Char('b')));
    EXPECT_EQ(out.at(0), char(vaString));
    EXPECT_EQ(static_cast<unsigned char>(out.at(1)), 255);
    // The long string starts at offset 257: one tag byte, one length byte and 255 characters for
    // the first string. Its four-byte length field starts at 258.
    EXPECT_EQ(out.at(257), char(vaLString));
    EXPECT_EQ(out.mid(258, 4), hex("00010000"));
    StreamReader r(out);
    EXPECT_EQ(r.readString().size(), 255);
    EXPECT_EQ(r.readString().size(), 256);
}

TEST(DataFileFormat, HeaderVersionAndSignature)
{
    TStockData data;
    data.resetToDefault();
    // Default content is enough here, since only the fixed leading and trailing bytes are checked.
    const QByteArray bytes = DataFileFormat::write(data);
    EXPECT_EQ(bytes.left(2), hex("0618"));
    EXPECT_EQ(bytes.mid(2, 24), QByteArray("Stock Harbour Data File\x1a"));
    // The version field is a one-byte prefix followed by the same ten bytes that
    // ExtendedFloatsExact expects for 1.2.
    EXPECT_EQ(bytes.mid(26, 11), hex("059A99999999999999FF3F"));
    // The signature appears right after the header and again as the last four bytes.
    EXPECT_EQ(bytes.mid(37, 4), QByteArray("TPF0"));
    EXPECT_EQ(bytes.right(4), QByteArray("TPF0"));
}

TEST(DataFileFormat, RoundTripIsExact)
{
    TStockData data;
    fillSample(data);
    // Writing the read-back model must reproduce the first bytes exactly, so any field lost or
    // altered on either side shows up as a difference.
    const QByteArray first = DataFileFormat::write(data);
    TStockData back;
    const auto result = DataFileFormat::read(first, back);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(DataFileFormat::write(back), first);

    // Spot checks on values that easily lose precision or characters: a name with a character
    // outside ASCII, 1/3, a date with many fractional digits, large raw currency values and a
    // 300-character symbol.
    const TStockItem *s = back.portfolios.portfolio(0)->stock(0);
    EXPECT_EQ(s->StockName, QStringLiteral("Acme \u20ac Corp"));
    EXPECT_EQ(s->Amount, 1.0 / 3.0);
    EXPECT_EQ(s->BuyDate, 36000.123456789);
    EXPECT_EQ(s->Quote52WHigh.raw, 9000000000001234);
    EXPECT_EQ(s->Quote52WLow.raw, -9000000000004321);
    EXPECT_EQ(s->QuoteYesterday, money(-3));
    EXPECT_TRUE(s->ErrorReported);
    EXPECT_EQ(back.portfolios.portfolio(0)->CashReserve, money(1234.5678));
    EXPECT_EQ(back.portfolios.portfolio(0)->columns()[1].width, 100000);
    EXPECT_EQ(back.currentPortfolio, 1);
    EXPECT_EQ(back.indexes->UpdMode, updManual);
    EXPECT_EQ(indexItem(*back.indexes, 2)->IndexId, idiSP500);
    EXPECT_EQ(back.portfolios.portfolio(1)->stock(0)->Symbol.size(), 300);
}

TEST(DataFileFormat, LongNamesUseLongStrings)
{
    TStockData data;
    data.resetToDefault();
    const QString longName(300, QLatin1Char('P'));
    data.addPortfolio(longName);
    const QByteArray bytes = DataFileFormat::write(data);
    // A long string is its tag, a four-byte length and the Latin-1 characters; finding them
    // together shows the writer chose the long form for the 300-character name.
    const QByteArray expected = QByteArray(1, char(vaLString)) + hex("2C010000") + longName.toLatin1();
    EXPECT_TRUE(bytes.contains(expected));
    TStockData back;
    ASSERT_TRUE(DataFileFormat::read(bytes, back).ok);
    EXPECT_EQ(back.portfolios.indexOfName(longName), 1);
}

TEST(DataFileFormat, ZeroPricesAreNotWrittenAndReadBackNotAvailable)
{
    TStockData data;
    data.resetToDefault();
    TStockItem *s = data.portfolios.portfolio(0)->addStock();
    // Both a zero ask price and a zero split ratio are left out of the written position.
    s->QuoteAsk = Currency();
    s->SplitRatio = 0;
    const QByteArray bytes = DataFileFormat::write(data);
    // Only the four market indexes still carry them.
    EXPECT_EQ(bytes.count("QuoteAsk"), 4);
    EXPECT_EQ(bytes.count("SplitRatio"), 4);
    TStockData back;
    ASSERT_TRUE(DataFileFormat::read(bytes, back).ok);
    // On reading, an absent ask price comes back as not available rather than zero, and an absent
    // split ratio becomes 1.
    EXPECT_TRUE(back.portfolios.portfolio(0)->stock(0)->QuoteAsk.isNotAvailable());
    EXPECT_EQ(back.portfolios.portfolio(0)->stock(0)->SplitRatio, 1.0);
}

TEST(DataFileFormat, LenientReading)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        bool ok;
    };
    // A file with no header or with version 1.1 must carry the schedule list, and 1.2 is read
    // without it. 1.20001 still passes while 1.3 is refused, and so are portfolio names that
    // differ only in case.
    const Case cases[] = {
        {"no header (version 1.0, schedule list)", handMade(std::nullopt, true, {QStringLiteral("A")}), true},
        {"version 1.1 with schedule list", handMade(1.1L, true, {QStringLiteral("A"), QStringLiteral("B")}), true},
        {"version 1.2 with order numbers", handMade(1.2L, false, {QStringLiteral("A")}, true), true},
        {"version 1.20001", handMade(1.20001L, false, {QStringLiteral("A")}), true},
        {"version 1.3", handMade(1.3L, false, {QStringLiteral("A")}), false},
        {"version 1.1 without schedule list", handMade(1.1L, false, {QStringLiteral("A")}), false},
        {"case duplicate names", handMade(1.2L, false, {QStringLiteral("Main"), QStringLiteral("MAIN")}), false},
    };
    for (const Case &c : cases) {
        TStockData data;
        data.resetToDefault();
        const auto result = DataFileFormat::read(c.bytes, data);
        EXPECT_EQ(result.ok, c.ok) << c.what << ": " << result.error.toStdString();
        if (!c.ok) {
            // A refused file leaves the model as it was.
            EXPECT_EQ(data.portfolios.name(0), QStringLiteral("Main Portfolio")) << c.what;
            continue;
        }
        const TStockItem *s = data.portfolios.portfolio(0)->stock(0);
        EXPECT_EQ(s->ID, 4) << c.what;
        EXPECT_EQ(s->QuotePrice, money(101.25)) << c.what;
        EXPECT_TRUE(s->QuoteAsk.isNotAvailable()) << c.what; // absent: constructor default
        // handMade writes no UpdateError, so true here is the value a loaded position starts with.
        EXPECT_TRUE(s->UpdateError) << c.what;
        EXPECT_EQ(data.groups.group(0)->Name, QStringLiteral("Old")) << c.what;
    }
}

TEST(DataFileFormat, IdCounterContinuesPastLoadedIds)
{
    TStockData data;
    // The file holds group ID 5 and position ID 4, so the next IDs handed out are 6 and 5.
    ASSERT_TRUE(DataFileFormat::read(handMade(1.2L, false, {QStringLiteral("A")}), data).ok);
    EXPECT_EQ(data.groups.addGroup(QStringLiteral("New"))->ID, 6);
    EXPECT_EQ(data.portfolios.portfolio(0)->addStock()->ID, 5);

    // A position still naming a deleted group keeps that ID from reuse.
    TStockData orphaned;
    orphaned.resetToDefault();
    // ID 9 exists on no group, only on the position. Reading must still count it, so the next
    // group gets 10.
    orphaned.portfolios.portfolio(0)->addStock()->Group = 9;
    TStockData back;
    ASSERT_TRUE(DataFileFormat::read(DataFileFormat::write(orphaned), back).ok);
    EXPECT_EQ(back.groups.addGroup(QStringLiteral("Next"))->ID, 10);
}

TEST(DataFileFormat, TruncatedAndCorruptedFilesFailCleanly)
{
    TStockData sample;
    fillSample(sample);
    const QByteArray good = DataFileFormat::write(sample);
    // Every proper prefix of a valid file, from empty to one byte short, must be refused.
    for (qsizetype length = 0; length < good.size(); ++length) {
        TStockData data;
        EXPECT_FALSE(DataFileFormat::read(good.left(length), data).ok) << length;
    }
    // The fixed seed makes the 3000 damaged variants the same on every run, so a failure can be
    // reproduced.
    QRandomGenerator random(4711);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bad = good;
        // One to four bytes per round get random values. The read result is not checked; the test
        // only requires that reading returns.
        const int flips = 1 + random.bounded(4);
        for (int i = 0; i < flips; ++i)
            bad[random.bounded(bad.size())] = static_cast<char>(random.bounded(256));
        TStockData data;
        DataFileFormat::read(bad, data); // must neither crash nor hang
    }
    // Millions of empty positions are refused before they fill memory.
    QByteArray many = handMade(1.2L, false, {QStringLiteral("A")});
    // An empty item is a list tag closed at once. kMaxObjects + 1 of them are inserted just before
    // the first position's list, found by the ID property name that opens it.
    const QByteArray emptyItem = QByteArray(1, char(vaList)) + QByteArray(1, char(vaNull));
    const qsizetype at = many.indexOf(QByteArray(1, char(vaList)) + QByteArray("\x02ID"));
    ASSERT_GT(at, 0);
    many.insert(at, emptyItem.repeated(DataFileFormat::kMaxObjects + 1));
    TStockData flooded;
    const auto floodResult = DataFileFormat::read(many, flooded);
    EXPECT_FALSE(floodResult.ok);
    EXPECT_EQ(floodResult.error, QStringLiteral("Too many items in the file"));

    // A huge long-string length does not allocate beyond the file.
    QByteArray hostile = handMade(1.2L, false, {});
    // indexOf finds the first signature. Skipping its four bytes and the list tag that opens the
    // portfolios puts the long-string tag where the first portfolio name would be, with a length
    // far beyond the file.
    hostile.insert(hostile.indexOf("TPF0") + 5, QByteArray(1, char(vaLString)) + hex("FFFFFF7F"));
    TStockData data;
    EXPECT_FALSE(DataFileFormat::read(hostile, data).ok);
}
