/*
 * Reduces a note body to plain text: parseRtf drives a sink that keeps only text runs and one
 * newline per paragraph end, ignoring every formatting state, and result() then tidies the
 * collected string.
 */
#include "leafwise/store/rtf_plain_text.h"

#include "leafwise/store/rtf_parser.h"

namespace leafwise {

namespace {

class PlainSink : public RtfSink {
public:
    void text(const QString &text, const RtfCharState &, const RtfTables &) override { m_out += text; }
    void paragraphEnd(const RtfParaState &, const RtfCharState &, const RtfTables &) override { m_out += '\n'; }

    QString result()
    {
        // Only the last paragraph's newline is dropped: paragraphs "a" and "b" collect "a\nb\n"
        // and give "a\nb".
        if (m_out.endsWith('\n'))
            m_out.chop(1);
        m_out.replace(QChar(0x2028), QChar('\n'));
        m_out.replace(QChar(0x00A0), QChar(' '));
        return m_out;
    }

private:
    QString m_out;
};

} // namespace

QString rtfToPlainText(const QString &body)
{
    if (!looksLikeRtf(body))
        return body;
    PlainSink sink;
    parseRtf(body, sink);
    return sink.result();
}

} // namespace leafwise
