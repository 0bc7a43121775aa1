/*
 * Checks the pieces that build a quote request and read its answer. encodeUrlText and
 * quoteRequestUrl make the request address, and QuoteServerAddress normalizes and stores the
 * server base. splitCommaText cuts an answer line into fields, and parseQuoteLine turns the fields
 * into a QuoteLine. Money fields are raw integers in units of 0.0001, with -10000 for not
 * available; dates are day serials, with -1 for not available; parsing does not depend on the
 * default locale.
 */
#include "stockharbour/quotes/comma_text.h"
#include "stockharbour/quotes/quote_line.h"
#include "stockharbour/quotes/quote_request.h"
#include "stockharbour/quotes/url_encoder.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace stockharbour;

TEST(QuoteEncoder, EncodesBlanksAndOtherBytes)
{
    // Blanks become '+', and every other byte that is not a letter or digit, including '.',
    // becomes a %XX escape.
    EXPECT_EQ(encodeUrlText(QStringLiteral("^DJI ^IXIC")), QByteArray("%5EDJI+%5EIXIC"));
    EXPECT_EQ(encodeUrlText(QStringLiteral("BRK.B msft 7203.T")), QByteArray("BRK%2EB+msft+7203%2ET"));
    EXPECT_EQ(encodeUrlText(QStringLiteral("A&B=C")), QByteArray("A%26B%3DC"));
    // 8-bit text: one escape per byte of the code page.
    EXPECT_EQ(encodeUrlText(QString::fromUtf8("\xC3\xA9")), QByteArray("%E9"));
}

TEST(QuoteRequest, BuildsFixedPathAndSkipsEmptySymbols)
{
    // Empty symbols are skipped, so no doubled '+' appears.
    EXPECT_EQ(quoteRequestUrl(QStringLiteral("http://127.0.0.1:8080"), {"^DJI", "", "^IXIC"}),
              QStringLiteral("http://127.0.0.1:8080/d/quotes.csv?s=%5EDJI+%5EIXIC&f=nsabd1t1mwl1vop&e=.csv"));
    // A list with no symbols still makes a request.
    EXPECT_EQ(quoteRequestUrl(QStringLiteral("http://h"), {"", ""}),
              QStringLiteral("http://h/d/quotes.csv?s=&f=nsabd1t1mwl1vop&e=.csv"));
}

TEST(QuoteRequest, BaseAddressSettingKeepsOnlySchemeAndAuthority)
{
    // Only http and https bases made of scheme and authority survive, with a trailing slash and
    // surrounding blanks removed. Any path or query beyond that makes the result empty.
    EXPECT_EQ(QuoteServerAddress::normalize("http://quotes.example:8080/"), "http://quotes.example:8080");
    EXPECT_EQ(QuoteServerAddress::normalize("  https://q.example "), "https://q.example");
    EXPECT_EQ(QuoteServerAddress::normalize("ftp://q.example"), "");
    EXPECT_EQ(QuoteServerAddress::normalize("http://q.example/other?x=1"), "");
    EXPECT_EQ(QuoteServerAddress::normalize("not a url"), "");

    // With nothing saved, the default base is loaded. A rejected save leaves the stored value as
    // it was, and a directory argument keeps a separate setting.
    EXPECT_EQ(QuoteServerAddress::load(), QuoteServerAddress::defaultBase());
    EXPECT_FALSE(QuoteServerAddress::save("gopher://x"));
    EXPECT_EQ(QuoteServerAddress::load(), QuoteServerAddress::defaultBase());
    ASSERT_TRUE(QuoteServerAddress::save("http://127.0.0.1:9/"));
    EXPECT_EQ(QuoteServerAddress::load(), "http://127.0.0.1:9");

    QTemporaryDir other;
    EXPECT_EQ(QuoteServerAddress::load(other.path()), QuoteServerAddress::defaultBase());
    ASSERT_TRUE(QuoteServerAddress::save("https://q.example", other.path()));
    EXPECT_EQ(QuoteServerAddress::load(other.path()), "https://q.example");
    EXPECT_EQ(QuoteServerAddress::load(), "http://127.0.0.1:9");
}

// Fields split on commas or blanks outside quotes, are trimmed and lose their quotes, with a
// doubled quote standing for one. A trailing comma adds no empty field, and an unterminated quote
// runs to the end of the line.
TEST(CommaText, SplitsLikeTheServiceWritesIt)
{
    struct Case {
        const char *line;
        QStringList fields;
    };
    const Case cases[] = {
        {"\"Microsoft\",\"MSFT\",26.5", {"Microsoft", "MSFT", "26.5"}},
        {"a,,b", {"a", "", "b"}},
        {"  a , b\r", {"a", "b"}},
        {"a b", {"a", "b"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"\"26.50 - 27.00\",1", {"26.50 - 27.00", "1"}},
        {"a,", {"a"}},
        {"", {}},
        {"\"open", {"open"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(splitCommaText(QString::fromLatin1(c.line)), c.fields) << c.line;
}

namespace {
// Builds a 12-field answer line with the given date, time, price and symbol; the other fields are
// fixed.
QString line(const char *date, const char *time, const char *price = "12.50", const char *symbol = "ABC")
{
    return QStringLiteral("\"Abc Corp\",\"%1\",12.6,12.4,\"%2\",\"%3\",\"12.00 - 13.00\",\"9.50 - 20.25\",%4,"
                          "1234567,12.10,12.30")
        .arg(QLatin1String(symbol), QLatin1String(date), QLatin1String(time), QLatin1String(price));
}
} // namespace

TEST(QuoteLineParser, ReadsEveryField)
{
    const QuoteLine q = parseQuoteLine(line("3/7/2001", "4:00pm"));
    ASSERT_TRUE(q.isComplete());
    EXPECT_FALSE(q.updateError());
    EXPECT_EQ(q.name, "Abc Corp");
    EXPECT_EQ(q.symbol, "ABC");
    // 12.6 is kept as 126000 raw units.
    EXPECT_EQ(q.ask, 126000);
    EXPECT_EQ(q.bid, 124000);
    EXPECT_DOUBLE_EQ(q.dateTime, toDaySerial(2001, 3, 7, 16, 0));
    EXPECT_EQ(q.dayLow, 120000);
    EXPECT_EQ(q.dayHigh, 130000);
    EXPECT_EQ(q.yearLow, 95000);
    EXPECT_EQ(q.yearHigh, 202500);
    EXPECT_EQ(q.price, 125000);
    EXPECT_EQ(q.volume, 1234567.0);
    EXPECT_EQ(q.open, 121000);
    EXPECT_EQ(q.yesterday, 123000);
}

// Noon and midnight follow 12-hour rules, and am and pm are read in any case. A malformed date or
// time gives -1 without making the line incomplete.
TEST(QuoteLineParser, TimesAndDates)
{
    struct Case {
        const char *date;
        const char *time;
        double expected;
    };
    const Case cases[] = {
        {"1/2/2001", "12:05pm", toDaySerial(2001, 1, 2, 12, 5)},
        {"1/2/2001", "12:05am", toDaySerial(2001, 1, 2, 0, 5)},
        {"1/2/2001", "4:00pm", toDaySerial(2001, 1, 2, 16, 0)},
        {"1/2/2001", "9:30AM", toDaySerial(2001, 1, 2, 9, 30)},
        {"12/31/1999", "11:59Pm", toDaySerial(1999, 12, 31, 23, 59)},
        {"N/A", "4:00pm", -1},
        {"1/2/2001", "N/A", -1},
        {"1-2-2001", "4:00pm", -1},
        {"1/2/2001", "400pm", -1},
        {"a/2/2001", "4:00pm", -1},
        {"13/2/2001", "4:00pm", -1},
        {"1/2/2001", "13:00pm", -1},
    };
    for (const Case &c : cases) {
        const QuoteLine q = parseQuoteLine(line(c.date, c.time));
        EXPECT_TRUE(q.isComplete()) << c.date << " " << c.time;
        EXPECT_DOUBLE_EQ(q.dateTime, c.expected) << c.date << " " << c.time;
    }
}

TEST(QuoteLineParser, RangesNotAvailableAndMissingDash)
{
    QString text = line("1/2/2001", "4:00pm");
    text.replace("\"12.00 - 13.00\"", "\"N/A - N/A\"").replace("\"9.50 - 20.25\"", "26.50");
    const QuoteLine q = parseQuoteLine(text);
    ASSERT_TRUE(q.isComplete());
    // Both halves of an N/A range are -10000, and a range with no dash leaves both year bounds not
    // available too.
    EXPECT_EQ(q.dayLow, -10000);
    EXPECT_EQ(q.dayHigh, -10000);
    EXPECT_EQ(q.yearLow, -10000);
    EXPECT_EQ(q.yearHigh, -10000);
}

TEST(QuoteLineParser, BondYieldIsDividedByTen)
{
    const QuoteLine q = parseQuoteLine(line("1/2/2001", "4:00pm", "52.13", "^TYX"));
    // For ^TYX the price and previous close are divided by ten, so 52.13 becomes 5.213 and 12.30
    // becomes 1.23; other fields stay as sent.
    EXPECT_EQ(q.price, 52130); // 5.2130
    EXPECT_EQ(q.yesterday, 12300);
    EXPECT_EQ(q.ask, 126000); // only price and previous close
    const QuoteLine na = parseQuoteLine(line("1/2/2001", "4:00pm", "N/A", "^TYX"));
    EXPECT_EQ(na.price, -10000);
    EXPECT_FALSE(na.updateError()); // "N/A" is not an error, zero is
    EXPECT_TRUE(parseQuoteLine(line("1/2/2001", "4:00pm", "0.00")).updateError());
}

TEST(QuoteLineParser, NumbersIgnoreTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The German locale uses a decimal comma, yet 1234.5678 is still read with a point.
    const QuoteLine q = parseQuoteLine(line("1/2/2001", "4:00pm", "1234.5678"));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(q.price, 12345678);
}

TEST(QuoteLineParser, VolumeIsA32BitWholeNumber)
{
    // The largest signed 32-bit value is accepted; one more, a fraction or N/A gives -1.
    EXPECT_EQ(parseQuoteVolume(u"2147483647"), 2147483647.0);
    EXPECT_EQ(parseQuoteVolume(u"2147483648"), -1.0);
    EXPECT_EQ(parseQuoteVolume(u"N/A"), -1.0);
    EXPECT_EQ(parseQuoteVolume(u"12.5"), -1.0);
    EXPECT_EQ(parseQuoteVolume(u"0"), 0.0);
}

TEST(QuoteLineParser, ShortAndBrokenLines)
{
    // Fewer than 12 fields: nothing stored, update error.
    const QuoteLine shortLine = parseQuoteLine(u"\"Abc\",\"ABC\",12.6,12.4,\"1/2/2001\"");
    // Five fields are too few, but the second one is there, so the symbol is still recorded.
    EXPECT_TRUE(shortLine.hasSymbol);
    EXPECT_EQ(shortLine.validSteps, 0);
    EXPECT_TRUE(shortLine.updateError());

    // A bad number stops at its step; the steps before it still count.
    QString text = line("1/2/2001", "4:00pm", "abc");
    const QuoteLine broken = parseQuoteLine(text);
    // validSteps stops at the Price step, so the fields before it, such as the year high, were
    // stored.
    EXPECT_EQ(broken.validSteps, QuoteLine::Price);
    EXPECT_TRUE(broken.updateError());
    EXPECT_EQ(broken.yearHigh, 202500);

    // A symbol needs a second field.
    EXPECT_FALSE(parseQuoteLine(u"").hasSymbol);
    EXPECT_FALSE(parseQuoteLine(u"\"only a name\"").hasSymbol);

    struct Number {
        const char16_t *text;
        bool ok;
        qint64 raw;
    };
    // Values round to four decimals with ties to even: 0.00005 gives 0, 0.00015 and 0.00025 give
    // 2, and -0.00035 gives -4. Overflow, commas, doubled signs, empty text and nan fail, while
    // N/A succeeds as -10000.
    const Number numbers[] = {
        {u"1e300", false, 0},     {u"26.5", true, 265000}, {u" 26.5 ", true, 265000}, {u"+3", true, 30000},
        {u"-1.25", true, -12500}, {u".5", true, 5000},     {u"1e2", true, 1000000},   {u"0.00005", true, 0},
        {u"0.00015", true, 2},    {u"0.00025", true, 2},   {u"-0.00035", true, -4},   {u"12.345678", true, 123457},
        {u"1,5", false, 0},       {u"+-1", false, 0},      {u"", false, 0},           {u"nan", false, 0},
        {u"N/A", true, -10000},
    };
    for (const Number &n : numbers) {
        // ok starts opposite to the expected value, so the check proves that parseQuoteCurrency
        // writes it.
        bool ok = !n.ok;
        const qint64 raw = parseQuoteCurrency(QStringView(n.text), &ok);
        EXPECT_EQ(ok, n.ok) << QString::fromUtf16(n.text).toStdString();
        if (n.ok) {
            EXPECT_EQ(raw, n.raw) << QString::fromUtf16(n.text).toStdString();
        }
    }
}
