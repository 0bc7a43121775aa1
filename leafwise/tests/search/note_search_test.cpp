/*
 * Runs runNoteSearch over a real NoteStore. Section creates a store in a temporary folder, puts
 * each note as a record, and builds the node key list as the tree passes it: the root key R…
 * first, K plus the record key for each note, and a key with no record at the end. Hits are
 * indexes into that list, and titles() maps them back through the store in hit order. sample()
 * builds one section that every test reads and none changes. The date-entry helpers and
 * OccurrenceStepper are checked at the end.
 */
#include "leafwise/search/note_search.h"
#include "leafwise/search/search_criteria.h"
#include "leafwise/store/date_text.h"
#include "leafwise/store/note_store.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace leafwise;

namespace {

// A fixed US English locale makes the long and serial date texts the same on every machine, so
// stored dates and filter dates agree.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);

// Wraps plain text in a minimal one-font RTF body. Note 1 passes hex escapes, so the search has to
// match the decoded letters, not the escapes.
QString rtf(const QString &text)
{
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 ") + text +
        QStringLiteral("\\par\r\n}");
}

// Gives the long date text, the form used for due dates and for filter start and end dates.
QString day(int y, int m, int d)
{
    return longDateText(QDate(y, m, d), kUs);
}

struct Note {
    QString key;
    QString title;
    QString body;
    QString index;
    QString due;
    QDateTime modified;
    QDateTime created;
};

// A section of notes in a real store, with the node keys as the tree has them.
struct Section {
    QTemporaryDir dir;
    std::unique_ptr<NoteStore> store;
    QStringList nodeKeys;

    // EXPECT is used here, so a failed create or put is recorded while construction still goes on.
    explicit Section(const QList<Note> &notes)
    {
        const QString path = dir.filePath(QStringLiteral("s.isd"));
        EXPECT_EQ(NoteStore::create(path), StoreResult::Ok);
        StoreResult r;
        store = NoteStore::open(path, StoreOpenMode::ReadWrite, &r);
        nodeKeys << QStringLiteral("RS1"); // the root has no record: never a hit
        for (const Note &n : notes) {
            NoteRecord rec;
            rec.kindTag = QStringLiteral("S1");
            rec.title = n.title;
            rec.body = n.body;
            rec.indexValue = n.index;
            rec.dueDate = n.due;
            // An invalid QDateTime is stored as an empty string, so note 4 has no modified or
            // created date.
            rec.modifiedOn = n.modified.isValid() ? dateSerialText(n.modified, kUs) : QString();
            rec.createdOn = n.created.isValid() ? dateSerialText(n.created, kUs) : QString();
            EXPECT_EQ(store->put(n.key, rec), StoreResult::Ok);
            nodeKeys << QStringLiteral("K") + n.key;
        }
        nodeKeys << QStringLiteral("Kgone"); // a node whose record went missing
    }
    QStringList titles(const SearchCriteria &c) const
    {
        QStringList out;
        NoteRecord rec;
        for (int i : runNoteSearch(*store, nodeKeys, c, kUs).hits) {
            // mid(1) strips the K prefix to get the record key.
            store->get(nodeKeys.at(i).mid(1), rec);
            out << rec.title;
        }
        return out;
    }
};

QDateTime at(int y, int m, int d, int h = 12, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

Section &sample()
{
    // Static, so it is built once on first use and shared by every test here. Note 4's body is not
    // RTF and its due text is not a date.
    static Section s({
        {"1", "Shopping List", rtf("Buy bread and CAF\\'c9 cr\\'e8me"), "Home", day(2026, 3, 10), at(2026, 3, 1),
         at(2025, 12, 31, 23, 59)},
        {"2", "Café plans", rtf("Meet at noon"), "home", day(2026, 3, 11), at(2026, 3, 2, 23, 59),
         at(2026, 1, 1, 0, 0)},
        {"3", "Budget", rtf("The \\b quarterly\\b0  review of costs"), "Work-Home", "", at(2026, 3, 3), at(2026, 1, 2)},
        {"4", "Plain body", "not rtf at all: Quarterly numbers", "", "not a date", {}, {}},
    });
    return s;
}

} // namespace

TEST(NoteSearch, TextFindsTitlesAndBodiesInAnyLetterCaseWithAccents)
{
    struct Case {
        const char *text;
        QStringList expected;
    } cases[] = {
        {"café", {"Shopping List", "Café plans"}}, // body "CAFÉ" and title "Café"
        {"CRÈME", {"Shopping List"}},
        {"quarterly", {"Budget", "Plain body"}}, // formatting codes are not text
        {"PLANS", {"Café plans"}}, // title only, body does not have it
        {"\\b", {}}, // RTF codes are never searched
        {"nowhere", {}},
    };
    for (const Case &c : cases) {
        SearchCriteria criteria;
        criteria.text = QString::fromUtf8(c.text);
        EXPECT_EQ(sample().titles(criteria), c.expected) << c.text;
    }
}

TEST(NoteSearch, IndexValueIsContainedWithTheSameLetterCase)
{
    // Containment with matching letter case: "Home" is found in Home and Work-Home but not in
    // home.
    SearchCriteria criteria;
    criteria.indexValue = QStringLiteral("Home");
    EXPECT_EQ(sample().titles(criteria), (QStringList {"Shopping List", "Budget"}));
    criteria.indexValue = QStringLiteral("home");
    EXPECT_EQ(sample().titles(criteria), (QStringList {"Café plans"}));
}

TEST(NoteSearch, DateFiltersOnEachFieldWithInclusiveBetween)
{
    struct Case {
        const char *field;
        const char *type;
        QString start;
        QString end;
        QStringList expected;
    } cases[] = {
        {"due", "On", day(2026, 3, 10), {}, {"Shopping List"}},
        {"due", "Prior To", day(2026, 3, 11), {}, {"Shopping List"}}, // excludes the day itself
        {"due", "After", day(2026, 3, 10), {}, {"Café plans"}},
        {"due", "Between", day(2026, 3, 10), day(2026, 3, 11), {"Shopping List", "Café plans"}},
        {"modified", "Between", day(2026, 3, 2), day(2026, 3, 2), {"Café plans"}}, // 23:59 of the end day
        {"modified", "After", day(2026, 3, 1), {}, {"Café plans", "Budget"}},
        {"created", "Prior To", day(2026, 1, 1), {}, {"Shopping List"}},
        {"created", "On", day(2026, 1, 1), {}, {"Café plans"}},
    };
    for (const Case &c : cases) {
        SearchCriteria criteria;
        // Picks which of the three filters the row sets; the other two stay inactive.
        DateFilter &f = QLatin1String(c.field) == QLatin1String("due") ? criteria.due
            : QLatin1String(c.field) == QLatin1String("modified")      ? criteria.modified
                                                                       : criteria.created;
        f.type = QLatin1String(c.type);
        f.start = c.start;
        f.end = c.end;
        EXPECT_EQ(sample().titles(criteria), c.expected) << c.field << " " << c.type;
    }
}

TEST(NoteSearch, EveryActiveCriterionMustHoldAndInactiveOnesAreIgnored)
{
    SearchCriteria criteria;
    // Criteria are combined: "a" matches several notes, Home narrows them to Shopping List and
    // Budget, and the due date leaves Shopping List.
    criteria.text = QStringLiteral("a");
    criteria.indexValue = QStringLiteral("Home");
    criteria.due.type = QStringLiteral("On");
    criteria.due.start = day(2026, 3, 10);
    EXPECT_EQ(sample().titles(criteria), (QStringList {"Shopping List"}));

    SearchCriteria typeOnly; // a type without a start date is not a criterion
    typeOnly.due.type = QStringLiteral("After");
    EXPECT_FALSE(typeOnly.anyActive());
    // With nothing active the search gives no hits, not every note.
    EXPECT_TRUE(sample().titles(typeOnly).isEmpty());
    typeOnly.text = QStringLiteral("budget");
    EXPECT_EQ(sample().titles(typeOnly), (QStringList {"Budget"}));
}

TEST(NoteSearch, ResultKeepsNodeOrderWithFirstAndLastHit)
{
    SearchCriteria criteria;
    criteria.text = QStringLiteral("e");
    const SearchResult r = runNoteSearch(*sample().store, sample().nodeKeys, criteria, kUs);
    // "e" occurs in all four notes (bread, Meet, review, numbers). Index 0 is the root and index 5
    // is Kgone, so the hits are 1 to 4.
    EXPECT_EQ(r.hits, (QList<int> {1, 2, 3, 4}));
    EXPECT_EQ(r.first(), 1);
    EXPECT_EQ(r.last(), 4);
}

TEST(DateFilter, NextDaysTypesAndDateEntry)
{
    // nextDays reads N from "Next N Days" and gives 0 for any other type.
    EXPECT_EQ(DateFilter::nextDays(QStringLiteral("Next 15 Days")), 15);
    EXPECT_EQ(DateFilter::nextDays(QStringLiteral("Between")), 0);
    EXPECT_EQ(DateFilter::dueTypeTexts().size(), 8);
    const QDate today(2026, 12, 14);
    // "today" in any letter case and ISO dates become the long date text. A blank entry gives an
    // empty string, while unreadable text gives no value at all.
    EXPECT_EQ(normalisedDateEntry(QStringLiteral("ToDaY"), today, kUs), day(2026, 12, 14));
    EXPECT_EQ(normalisedDateEntry(QStringLiteral("2026-02-03"), today, kUs), day(2026, 2, 3));
    EXPECT_EQ(normalisedDateEntry(QStringLiteral("  "), today, kUs), QString());
    EXPECT_FALSE(normalisedDateEntry(QStringLiteral("31st of Smarch"), today, kUs));
}

TEST(OccurrenceStepper, StepsForwardAndBackThroughOccurrences)
{
    const QString text = QStringLiteral("Tea, then tea again; TEA!");
    // Matches are case-blind, at 0, 10 and 21.
    OccurrenceStepper s(QStringLiteral("tea"), text);
    EXPECT_EQ(s.current(), 0);
    EXPECT_EQ(s.next(), 10);
    EXPECT_EQ(s.next(), 21);
    // Stepping past the last gives -1 but stays on the last, while stepping before the first gives
    // the first again, not -1.
    EXPECT_EQ(s.next(), -1); // no more: stays on the last
    EXPECT_EQ(s.current(), 21);
    EXPECT_EQ(s.previous(), 10);
    EXPECT_EQ(s.previous(), 0);
    EXPECT_EQ(s.previous(), 0); // never before the first
    EXPECT_EQ(s.next(), 10); // a known one is revisited, not added again
    EXPECT_EQ(s.next(), 21);
    EXPECT_EQ(s.previous(), 10);

    OccurrenceStepper none(QStringLiteral("coffee"), text);
    // With no occurrence, all three return -1.
    EXPECT_EQ(none.current(), -1);
    EXPECT_EQ(none.next(), -1);
    EXPECT_EQ(none.previous(), -1);
}

TEST(NoteSearch, LargeSectionsGiveTheSameHitsInNodeOrder)
{
    // Enough notes for the search to read the store in passes; the node
    // order differs from the key order, and some nodes have no record.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.isd"));
    ASSERT_EQ(NoteStore::create(path), StoreResult::Ok);
    StoreResult r;
    auto store = NoteStore::open(path, StoreOpenMode::ReadWrite, &r);
    QStringList nodeKeys;
    QList<int> expected;
    {
        // All 1200 puts go through one batch that is committed once. Keys are zero-padded to five
        // digits (42 becomes 00042), so key order is numeric order.
        NoteStore::Batch batch(*store);
        for (int n = 0; n < 1200; ++n) {
            NoteRecord rec;
            const QString key = QStringLiteral("%1").arg(n, 5, 10, QChar('0'));
            // The title holds "Needle" on every 97th note and the body holds "NEEDLE" on every
            // 89th; even-numbered notes get the index value even.
            rec.title = n % 97 == 0 ? QStringLiteral("Needle in title %1").arg(n) : QStringLiteral("Note %1").arg(n);
            rec.body = rtf(n % 89 == 0 ? QStringLiteral("a NEEDLE here") : QStringLiteral("hay"));
            rec.indexValue = n % 2 ? QStringLiteral("odd") : QStringLiteral("even");
            ASSERT_EQ(store->put(key, rec), StoreResult::Ok);
        }
        ASSERT_EQ(batch.commit(), StoreResult::Ok);
    }
    for (int n = 1199; n >= 0; --n) { // reversed: node order is not key order
        nodeKeys << QStringLiteral("K%1").arg(n, 5, 10, QChar('0'));
        // A note is a hit when it has the needle in its title or body and its number is even, and
        // its index is the position just appended. For example, 1164 is 97 times 12 and even, so
        // it is a hit. A missing key after every hundredth node shifts later positions, which is
        // why the index is taken from the size.
        if ((n % 97 == 0 || n % 89 == 0) && n % 2 == 0)
            expected << int(nodeKeys.size() - 1);
        if (n % 100 == 0)
            nodeKeys << QStringLiteral("Kmissing%1").arg(n);
    }
    SearchCriteria criteria;
    criteria.text = QStringLiteral("needle");
    criteria.indexValue = QStringLiteral("even");
    EXPECT_EQ(runNoteSearch(*store, nodeKeys, criteria, kUs).hits, expected);
}
