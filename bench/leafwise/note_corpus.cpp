/*
 * Produces repeatable notes: noteTitle picks its word by n modulo the 20-word list, and noteBody
 * seeds a Mersenne Twister with n, so one n always gives the same title and body.
 */
#include "bench/leafwise/note_corpus.h"

#include <random>

namespace leafwise::bench {

namespace {
const char *const kWords[] = {"meeting", "project", "invoice", "garden", "holiday", "review", "budget",
                              "call",    "letter",  "recipe",  "travel", "doctor",  "school", "report",
                              "weekend", "plans",   "notes",   "ideas",  "reading", "friends"};
constexpr int kWordCount = int(sizeof kWords / sizeof kWords[0]);
} // namespace

QString noteTitle(int n)
{
    return QStringLiteral("Note %1 about %2").arg(n).arg(QLatin1String(kWords[n % kWordCount]));
}

QString noteBody(int n)
{
    QString rtf =
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                       "{\\f1\\froman\\fcharset0 Times New Roman;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
                       "\\viewkind4\\uc1\\pard\\f0\\fs20 ");
    std::mt19937 rng {unsigned(n)};
    int word = 0;
    // Stops after the first append reaching 1990 characters, so the body overshoots by at most one
    // chunk before the ending.
    while (rtf.size() < 1990) {
        const char *w = kWords[rng() % kWordCount];
        // In each 17 words the 6th is bold, the 12th italic in colour 1 of the table, and the 17th
        // ends a paragraph followed by n.
        switch (word % 17) {
        case 5:
            rtf += QStringLiteral("\\b %1\\b0 ").arg(QLatin1String(w));
            break;
        case 11:
            rtf += QStringLiteral("\\cf1\\i %1\\cf0\\i0 ").arg(QLatin1String(w));
            break;
        case 16:
            rtf += QStringLiteral("%1 %2\\par\r\n").arg(QLatin1String(w)).arg(n);
            break;
        default:
            rtf += QLatin1String(w);
            rtf += ' ';
        }
        ++word;
    }
    rtf += QStringLiteral("caf\\'e9 ");
    if (n % 1000 == 0)
        rtf += QStringLiteral("cr\\'e8me ");
    return rtf + QStringLiteral("\\par\r\n}\r\n");
}

} // namespace leafwise::bench
