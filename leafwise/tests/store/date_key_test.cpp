/*
 * Tests the date text helpers, note key generation and temporary file names. The stripWeekday
 * table pins its exact output, including odd inputs. dateSerialText and parseDateSerial turn times
 * into day counts where day 0 is 30 December 1899, using the locale's decimal separator.
 * longDateText and storedDateAsLongDate render dates in the locale's long format with the weekday
 * removed. NoteDatabase::newNoteKey is checked to avoid keys already taken in the same second,
 * both in memory and in the store. newkey, newlinkkey, newSectionKey and branchFileName are
 * checked for their ranges, forms and the temporary files they leave.
 */
#include "leafwise/store/date_text.h"
#include "leafwise/store/key_generator.h"
#include "leafwise/store/note_database.h"

#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace leafwise;

namespace {

// The US locale writes '.' as decimal separator and the German locale writes ',', so the cases
// cover both forms.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

// A QDateTime built from a date and a time is in local time.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
}

TEST(StripWeekday, Table)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"Monday, January 1, 2001", "January 1, 2001"},
        {"Tuesday, March 5, 2002", "March 5, 2002"},
        {"Montag, 1. Januar 2001", " 1  Januar 2001"}, // part after the comma: first full stop made a blank
        {"Monday, 1 January 2001", "Monday, 1 January 2001"},
        {"lundi 1 janvier 2001", "lundi 1 janvier 2001"},
        {"1.2.2001", "1 2.2001"}, // neither comma nor blank: p is 0
        {"a,b,c", ",c"}, // p + 1 characters go, whatever they are
        {"Friday 5. March, 2002", "Friday 5. March, 2002"},
        {"", ""},
    };
    // Each case is checked independently; the input text is attached to any failure.
    for (const auto &c : cases)
        EXPECT_EQ(stripWeekday(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(DateSerialText, PatternKeepsTheSeparatorAndDropsTrailingZeros)
{
    const struct {
        QDateTime when;
        const QLocale &locale;
        const char *text;
    } cases[] = {
        {at(2001, 1, 1), kUs, "36892."},
        {at(2001, 1, 1), kGerman, "36892,"},
        {at(2001, 1, 1, 12), kUs, "36892.5"},
        {at(2001, 1, 1, 6), kUs, "36892.25"},
        {at(2001, 1, 1, 0, 0, 1), kUs, "36892.0000116"},
        {at(2001, 1, 1, 23, 59, 59, 999), kUs, "36893."}, // rounds into the next day
        {at(1899, 12, 30), kUs, "0."},
        {at(1899, 12, 29, 6), kUs, "-1.25"},
    };
    // Six in the morning is a quarter day, giving ".25". One second is 1/86400 of a day, about
    // 0.0000115741, shown to seven places as .0000116. At 23:59:59.999 the fraction rounds to a
    // whole day, giving 36893. A time on the day before day 0 keeps -1 and appends the positive
    // fraction, so it reads "-1.25", not "-0.75".
    for (const auto &c : cases)
        EXPECT_EQ(dateSerialText(c.when, c.locale), QLatin1String(c.text)) << c.text;
}

TEST(DateSerialText, ReadsBackToTheSameSecond)
{
    for (const QDateTime &when : {at(2001, 1, 1), at(2026, 12, 13, 19, 33, 7), at(1899, 12, 29, 6)}) {
        for (const QLocale &locale : {kUs, kGerman}) {
            const auto back = parseDateSerial(dateSerialText(when, locale), locale);
            ASSERT_TRUE(back.has_value());
            // Seven decimals of a day resolve to about 8.64 ms, so a few milliseconds of
            // difference are allowed.
            EXPECT_LE(std::abs(back->msecsTo(when)), 10) << dateSerialText(when, locale).toStdString();
        }
    }
    // Empty text, a trailing letter, two separators and a very large day count must all be
    // refused.
    EXPECT_FALSE(parseDateSerial(u"", kUs));
    EXPECT_FALSE(parseDateSerial(u"12a", kUs));
    EXPECT_FALSE(parseDateSerial(u"1.2.3", kUs));
    EXPECT_FALSE(parseDateSerial(u"99999999999", kUs));
}

TEST(StoredDates, ReadAsLongDateWithoutWeekday)
{
    EXPECT_EQ(longDateText(QDate(2001, 1, 2), kUs), "January 2, 2001");
    EXPECT_EQ(storedDateAsLongDate("36892.", kUs), "January 1, 2001");
    // The fraction of the day is dropped, so the time of day never changes the date shown.
    EXPECT_EQ(storedDateAsLongDate("36892.75", kUs), "January 1, 2001");
    EXPECT_EQ(storedDateAsLongDate("January 2, 2001", kUs), "January 2, 2001");
    EXPECT_EQ(storedDateAsLongDate("Tuesday, January 2, 2001", kUs), "January 2, 2001");
    // An ISO date and a date with a leading weekday are also read and rewritten in the long form.
    EXPECT_EQ(storedDateAsLongDate("2001-01-02", kUs), "January 2, 2001");
    EXPECT_EQ(storedDateAsLongDate(longDateText(QDate(2001, 1, 2), kGerman), kGerman),
              longDateText(QDate(2001, 1, 2), kGerman));
    // Text that reads as no date gives an empty result instead of an error.
    EXPECT_EQ(storedDateAsLongDate("", kUs), "");
    EXPECT_EQ(storedDateAsLongDate("soon", kUs), "");
}

// The weekday comes out of the locale's own pattern, whatever its place and
// punctuation; the day's own marks ("5.", "5日") stay.
TEST(StoredDates, LongDateWithoutWeekdayInManyLocales)
{
    struct Case {
        const char *locale;
        const char *text; // 5 March 2024, a Tuesday
    };
    const Case cases[] = {
        {"en_US", "March 5, 2024"},
        {"en_GB", "5 March 2024"},
        {"fr_FR", "5 mars 2024"},
        {"de_DE", "5. M\u00e4rz 2024"},
        {"es_ES", "5 de marzo de 2024"},
        {"da_DK", "5. marts 2024"},
        {"hu_HU", "2024. m\u00e1rcius 5."},
        {"tr_TR", "5 Mart 2024"},
        {"C", "5 March 2024"},
        {"ja_JP", "2024\u5e743\u67085\u65e5"},
        {"ko_KR", "2024\ub144 3\uc6d4 5\uc77c"},
    };
    for (const Case &c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        SCOPED_TRACE(c.locale);
        // The pattern is printed on failure, so a changed locale shows what it now uses.
        EXPECT_EQ(longDateText(QDate(2024, 3, 5), locale).toStdString(), QString::fromUtf8(c.text).toStdString())
            << locale.dateFormat(QLocale::LongFormat).toStdString();
        // Every day of a week: no weekday name, no stray blanks, and the text
        // reads back as the same date.
        for (int d = 4; d <= 10; ++d) {
            // 4 to 10 March 2024 run from Monday to Sunday, so every weekday name is tried once.
            const QDate date(2024, 3, d);
            const QString text = longDateText(date, locale);
            EXPECT_FALSE(text.contains(locale.dayName(date.dayOfWeek(), QLocale::LongFormat))) << text.toStdString();
            // simplified() collapses and trims blanks, so equality means removing the weekday left
            // no stray spaces.
            EXPECT_EQ(text.toStdString(), text.simplified().toStdString());
            EXPECT_EQ(parseStoredDate(text, locale), date) << text.toStdString();
        }
    }
}

TEST(StoredDates, WeekdayFieldLeavesPatternsWithTheirQuotedText)
{
    // Danish: the words between weekday and date belong to the weekday.
    EXPECT_EQ(longDatePatternWithoutWeekday(QLocale("da_DK")), "d. MMMM yyyy");
    // Quoted literals after the date stay, quotes and all.
    EXPECT_EQ(longDatePatternWithoutWeekday(QLocale("es_ES")), "d 'de' MMMM 'de' yyyy");
    // Lithuanian keeps its quoted marks after the year and after the day.
    EXPECT_EQ(longDatePatternWithoutWeekday(QLocale("lt_LT")), "yyyy 'm'. MMMM d 'd'.");
}

TEST(NoteKeys, DateSerialToTheWholeSecond)
{
    // The 700 ms are dropped, so noon gives exactly "36892.5". A whole day has no separator at
    // all, unlike dateSerialText.
    EXPECT_EQ(dateSerialKey(at(2001, 1, 1, 12, 0, 0, 700), kUs), "36892.5");
    EXPECT_EQ(dateSerialKey(at(2001, 1, 1), kUs), "36892");
    EXPECT_EQ(dateSerialKey(at(2001, 1, 1, 12), kGerman), "36892,5");
    // A key keeps ten decimals, where dateSerialText keeps seven.
    EXPECT_EQ(dateSerialKey(at(2001, 1, 1, 0, 0, 1), kUs), "36892.0000115741");
}

TEST(NoteKeys, TwoNotesInOneSecondGetDifferentKeys)
{
    QTemporaryDir dir;
    const QDateTime now = at(2026, 12, 13, 19, 0, 0, 250);
    QSet<QString> keys;
    {
        NoteDatabase db;
        ASSERT_EQ(db.openDatabaseFiles(dir.filePath("k.isd")), StoreResult::Ok);
        for (int i = 0; i < 5; ++i) {
            const QString key = db.newNoteKey(now, kUs);
            EXPECT_FALSE(keys.contains(key)) << key.toStdString();
            keys.insert(key);
            // Only the first three keys are stored, so the last two must still differ from keys
            // handed out earlier in this session.
            if (i < 3) {
                ASSERT_EQ(db.put(key, NoteRecord()), StoreResult::Ok);
            }
        }
    }
    // A later session in the same second does not reuse a stored key.
    NoteDatabase db;
    ASSERT_EQ(db.openDatabaseFiles(dir.filePath("k.isd")), StoreResult::Ok);
    // After reopening, the key for the same second must avoid the stored keys and still parse as a
    // day count.
    const QString key = db.newNoteKey(now, kUs);
    EXPECT_FALSE(db.store()->contains(key));
    EXPECT_TRUE(parseDateSerial(key, kUs).has_value());
    // An hour later nothing collides, so the key is the plain dateSerialKey.
    EXPECT_EQ(db.newNoteKey(now.addSecs(3600), kUs), dateSerialKey(now.addSecs(3600), kUs));
}

TEST(RandomKeys, RangesAndForms)
{
    // Each of 2000 draws must parse as a whole number within the bounds; link keys carry a leading
    // 'K'.
    for (int i = 0; i < 2000; ++i) {
        bool ok = false;
        const qint64 k = newkey().toLongLong(&ok);
        ASSERT_TRUE(ok);
        EXPECT_GE(k, 11111111);
        EXPECT_LE(k, 111111110);
        const QString link = newlinkkey();
        ASSERT_TRUE(link.startsWith('K'));
        const qint64 l = link.mid(1).toLongLong(&ok);
        ASSERT_TRUE(ok);
        EXPECT_GE(l, 22222222);
        EXPECT_LE(l, 122222221);
    }
}

TEST(TempNames, SectionKeyIsAnLfwTempFileLeftInPlace)
{
    QSet<QString> keys;
    for (int i = 0; i < 20; ++i) {
        const QString key = newSectionKey();
        ASSERT_TRUE(key.startsWith("LFW")) << key.toStdString();
        EXPECT_LE(key.size(), 11);
        EXPECT_FALSE(keys.contains(key));
        keys.insert(key);
        // newSectionKey leaves an empty ".tmp" file of that name in the temp folder; it is removed
        // here so runs do not pile files up.
        EXPECT_TRUE(QFileInfo::exists(QDir::tempPath() + '/' + key + ".tmp"));
        QFile::remove(QDir::tempPath() + '/' + key + ".tmp");
    }
}

TEST(TempNames, BranchFileNameEndsInItvAndDoesNotExistYet)
{
    const QString path = branchFileName();
    ASSERT_TRUE(path.endsWith(".Itv"));
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("ii"));
    EXPECT_FALSE(QFileInfo::exists(path));
    // Replacing "Itv" with "tmp" gives the temporary file that branchFileName left, which is
    // removed afterwards.
    const QString temp = path.left(path.size() - 3) + "tmp";
    EXPECT_TRUE(QFileInfo::exists(temp));
    QFile::remove(temp);
}

} // namespace
