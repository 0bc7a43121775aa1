#include "clipsheaf/capture/clipboard_text.h"

namespace clipsheaf {

QString textFromClipboard(const QString &text)
{
    // A break that already is CR LF stays one break.
    QString out;
    out.reserve(text.size() + text.size() / 16);
    QChar previous;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') && previous != QLatin1Char('\r'))
            out += QLatin1Char('\r');
        out += c;
        previous = c;
    }
    return out;
}

QString textForClipboard(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

} // namespace clipsheaf
