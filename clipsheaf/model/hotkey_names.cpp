/*
 * Builds, once, the fixed list of key names that the hot-key setting indexes into, and finds the
 * default key's place in it. The order of the appends is the order of the indexes, so a name
 * inserted anywhere shifts every later stored index.
 */
#include "clipsheaf/model/hotkey_names.h"

namespace clipsheaf {

const QStringList &hotkeyNames()
{
    // The lambda runs on the first call only, and later calls return the same list. It holds 18
    // named keys, 10 digits, 26 letters, Num 0 to 9, five Num operators, F1 to F24 and two lock
    // keys: 95 entries.
    static const QStringList names = [] {
        QStringList n = {"Backspace", "Tab",         "Return",     "Pause",       "Caps Lock", "Escape",
                         "Space",     "PgUp",        "PgDn",       "Home",        "End",       "Left Arrow",
                         "Up Arrow",  "Right Arrow", "Down Arrow", "PrintScreen", "Insert",    "Delete"};
        for (char c = '0'; c <= '9'; ++c)
            n.append(QString(QLatin1Char(c)));
        for (char c = 'A'; c <= 'Z'; ++c)
            n.append(QString(QLatin1Char(c)));
        for (int d = 0; d <= 9; ++d)
            n.append(QStringLiteral("Num %1").arg(d));
        n << "Num *"
          << "Num +"
          << "Num -"
          << "Num ."
          << "Num /";
        for (int f = 1; f <= 24; ++f)
            n.append(QStringLiteral("F%1").arg(f));
        n << "Numlock"
          << "Scrolllock";
        return n;
    }();
    return names;
}

int defaultHotkeyIndex()
{
    // "V" comes after the 18 named keys, the 10 digits and 21 letters, so the result is 49. If the
    // name were absent, indexOf would give -1.
    return int(hotkeyNames().indexOf(QStringLiteral("V")));
}

} // namespace clipsheaf
