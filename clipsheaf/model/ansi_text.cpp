/*
 * Finds CR LF pairs by jumping from one LF to the next and checking the character before it.
 */
#include "clipsheaf/model/ansi_text.h"

namespace clipsheaf {

qsizetype nextCrLf(QStringView text, qsizetype from)
{
    // Starting at from + 1 keeps lf - 1 at zero or above. Example: "a\r\nb\r\n" counts 2.
    for (qsizetype at = from + 1; at < text.size();) {
        const qsizetype lf = text.indexOf(QLatin1Char('\n'), at);
        if (lf < 0)
            return -1;
        if (text[lf - 1] == QLatin1Char('\r'))
            return lf - 1;
        at = lf + 1;
    }
    return -1;
}

qsizetype countCrLf(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype at = nextCrLf(text, 0); at >= 0; at = nextCrLf(text, at + 2))
        ++count;
    return count;
}

} // namespace clipsheaf
