/*
 * Converts note bodies between RTF text and a QTextDocument. readRtf puts plain text straight into
 * the document and hands RTF to parseRtf, whose callbacks DocumentSink turns into blocks and
 * character runs through one cursor. writeRtf walks the document's blocks and fragments with
 * Writer, which writes control words only where a run's state differs from the previous one.
 * Writer collects the font and color tables as it meets new values, so the RTF header is assembled
 * after the body. Lengths convert at 15 twips per pixel.
 */
#include "leafwise/store/rtf_document.h"

#include "platform/core/text_codec.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace leafwise {

namespace {

// Lengths in the document are screen pixels at 96 dots per inch.
constexpr double kTwipsPerPixel = 15.0;

// The first paragraph goes into the document's existing empty block. Each later block is opened
// lazily by the next text or paragraph end, so no empty block trails the final paragraph end.
class DocumentSink : public RtfSink {
public:
    // The edit block opened here is closed only in the destructor, so layout waits until the whole
    // parse is done.
    explicit DocumentSink(QTextDocument &doc) : m_cursor(&doc) { m_cursor.beginEditBlock(); }
    ~DocumentSink() override { m_cursor.endEditBlock(); }

    void text(const QString &text, const RtfCharState &chars, const RtfTables &tables) override
    {
        startBlockIfNeeded();
        m_cursor.insertText(text, charFormat(chars, tables));
        m_blockEmpty = false;
    }

    void paragraphEnd(const RtfParaState &para, const RtfCharState &chars, const RtfTables &tables) override
    {
        startBlockIfNeeded();
        m_cursor.setBlockFormat(blockFormat(para));
        // An empty paragraph has no run to carry a font, so the character state at its end becomes
        // the block's char format. Writer reads this format back for blocks that have no text.
        if (m_blockEmpty)
            m_cursor.setBlockCharFormat(charFormat(chars, tables));
        m_needBlock = true;
    }

private:
    void startBlockIfNeeded()
    {
        if (m_needBlock) {
            m_cursor.insertBlock();
            m_needBlock = false;
            m_blockEmpty = true;
        }
    }

    static QTextCharFormat charFormat(const RtfCharState &chars, const RtfTables &tables)
    {
        QTextCharFormat f;
        const QString family = tables.fontName(chars.font);
        if (!family.isEmpty())
            f.setFontFamilies(QStringList {family});
        // halfPoints counts half points, so \fs24 gives 12 pt.
        f.setFontPointSize(chars.halfPoints / 2.0);
        f.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(chars.italic);
        f.setFontUnderline(chars.underline);
        f.setFontStrikeOut(chars.strike);
        if (const auto c = tables.color(chars.color))
            f.setForeground(QColor(c->red, c->green, c->blue));
        // A link index outside the link table is ignored, and the run stays ordinary text.
        if (chars.link >= 0 && chars.link < tables.links.size()) {
            f.setAnchor(true);
            f.setAnchorHref(tables.links.at(chars.link));
        }
        return f;
    }

    static QTextBlockFormat blockFormat(const RtfParaState &para)
    {
        QTextBlockFormat f;
        switch (para.align) {
        case RtfParaState::Align::Left:
            f.setAlignment(Qt::AlignLeft);
            break;
        case RtfParaState::Align::Center:
            f.setAlignment(Qt::AlignHCenter);
            break;
        case RtfParaState::Align::Right:
            f.setAlignment(Qt::AlignRight);
            break;
        case RtfParaState::Align::Justify:
            f.setAlignment(Qt::AlignJustify);
            break;
        }
        // Zero indents are left unset. Indents and tab stops arrive in twips, so 720 twips gives a
        // 48-pixel margin.
        if (para.leftIndent)
            f.setLeftMargin(para.leftIndent / kTwipsPerPixel);
        if (para.rightIndent)
            f.setRightMargin(para.rightIndent / kTwipsPerPixel);
        if (para.firstIndent)
            f.setTextIndent(para.firstIndent / kTwipsPerPixel);
        if (!para.tabStops.isEmpty()) {
            QList<QTextOption::Tab> tabs;
            for (int t : para.tabStops)
                tabs.append(QTextOption::Tab(t / kTwipsPerPixel, QTextOption::LeftTab));
            f.setTabPositions(tabs);
        }
        return f;
    }

    QTextCursor m_cursor;
    bool m_needBlock = false;
    bool m_blockEmpty = true;
};

int twips(double pixels)
{
    // For example, 48 pixels gives 720 twips. Rounding to the nearest twip turns 0.02 pixels into
    // 0, and callers then write no control word.
    return int(std::lround(pixels * kTwipsPerPixel));
}

class Writer {
public:
    // Font 0 is the document's default family, or Arial when it has none, matching the \f0 before
    // the body. The default size is the default point size doubled, or 24 half points when
    // pointSizeF is not positive.
    explicit Writer(const QTextDocument &doc) : m_doc(doc)
    {
        m_defaultFamily = doc.defaultFont().family();
        if (m_defaultFamily.isEmpty())
            m_defaultFamily = QStringLiteral("Arial");
        const double size = doc.defaultFont().pointSizeF();
        m_defaultHalfPoints = size > 0 ? int(std::lround(size * 2)) : 24;
        m_fonts.append(m_defaultFamily);
    }

    QString write()
    {
        // The state starts as RtfCharState's defaults with font 0, so the first switchTo writes
        // only what differs from that.
        RtfCharState current; // what the reader assumes before the first word
        current.font = 0;
        QString body;
        for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
            // Every block opens with \pard, so paragraph settings never carry over from the
            // previous paragraph.
            paragraphWords(block.blockFormat(), body);
            bool any = false;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // Empty or invalid fragments are skipped, so they write no state changes and do
                // not count as text.
                if (!fragment.isValid() || fragment.text().isEmpty())
                    continue;
                const QTextCharFormat format = fragment.charFormat();
                // A fragment becomes a link only when it is an anchor with a non-empty href. An
                // anchor without an href is written as ordinary text.
                const QString href = format.isAnchor() ? format.anchorHref() : QString();
                if (href.isEmpty()) {
                    switchTo(stateOf(format), current, body);
                    escape(fragment.text(), body);
                } else {
                    // A hyperlink field; its groups keep the formatting
                    // outside unchanged.
                    body += QLatin1String("{\\field{\\*\\fldinst HYPERLINK \"");
                    // Quotes in the href become %22, because the href sits inside the quoted field
                    // instruction.
                    escape(QString(href).replace(QLatin1Char('"'), QLatin1String("%22")), body);
                    body += QLatin1String("\"}{\\fldrslt ");
                    // The link's formatting is switched from a copy, inside the \fldrslt group.
                    // After the group closes, the reader is back at `current`, so `current` must
                    // stay unchanged.
                    RtfCharState inner = current;
                    switchTo(stateOf(format), inner, body);
                    escape(fragment.text(), body);
                    body += QLatin1String("}}");
                }
                any = true;
            }
            // A block with no text still has its block char format written, so an empty line keeps
            // its font and size when DocumentSink reads it back.
            if (!any)
                switchTo(stateOf(block.charFormat()), current, body);
            body += QLatin1String("\\par\r\n");
        }
        QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
        for (int i = 0; i < m_fonts.size(); ++i) {
            out += QStringLiteral("{\\f%1\\fnil\\fcharset0 ").arg(i);
            escape(m_fonts[i], out);
            out += QLatin1String(";}");
        }
        out += QLatin1String("}\r\n");
        // The lone ";" makes table entry 0 empty, which is why stateOf numbers colors from 1 and
        // keeps 0 for the default color.
        if (!m_colors.isEmpty()) {
            out += QLatin1String("{\\colortbl ;");
            for (const QColor &c : m_colors)
                out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
            out += QLatin1String("}\r\n");
        }
        out += QStringLiteral("\\pard\\plain\\f0\\fs24 ");
        out += body;
        out += QLatin1String("}\r\n");
        return out;
    }

private:
    RtfCharState stateOf(const QTextCharFormat &f)
    {
        RtfCharState s;
        QString family;
        // The family comes from the first of fontFamilies, then the FontFamily property, then the
        // default. A new family is appended to the table, and its position becomes its \f number.
        const QStringList families = f.fontFamilies().toStringList();
        if (!families.isEmpty())
            family = families.first();
        if (family.isEmpty())
            family = f.property(QTextFormat::FontFamily).toString(); // set by older code
        if (family.isEmpty())
            family = m_defaultFamily;
        s.font = int(m_fonts.indexOf(family));
        if (s.font < 0) {
            s.font = int(m_fonts.size());
            m_fonts.append(family);
        }
        double size = f.fontPointSize();
        // Pixel sizes convert at 0.75 points per pixel, so 16 px gives 12 pt and 24 half points.
        // Results are clamped to 2 to 3276 half points.
        if (size <= 0 && f.hasProperty(QTextFormat::FontPixelSize))
            size = f.intProperty(QTextFormat::FontPixelSize) * 0.75; // pixels at 96 dots per inch
        s.halfPoints = size > 0 ? std::clamp(int(std::lround(size * 2)), 2, 3276) : m_defaultHalfPoints;
        // A run is bold only when a weight is set and it is at least DemiBold, so Medium stays
        // plain.
        s.bold = f.hasProperty(QTextFormat::FontWeight) && f.fontWeight() >= QFont::DemiBold;
        s.italic = f.fontItalic();
        s.underline = f.fontUnderline();
        s.strike = f.fontStrikeOut();
        s.color = 0;
        // Alpha is dropped, so colors with the same RGB share one table entry.
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
            const QColor c = f.foreground().color();
            const QColor rgb = QColor(c.red(), c.green(), c.blue());
            qsizetype index = m_colors.indexOf(rgb);
            if (index < 0) {
                index = m_colors.size();
                m_colors.append(rgb);
            }
            s.color = int(index) + 1;
        }
        return s;
    }

    static void switchTo(const RtfCharState &next, RtfCharState &current, QString &out)
    {
        // A space is added only when some control word was written, ending that word so the text
        // after it is not read as part of it.
        const qsizetype before = out.size();
        if (next.font != current.font)
            out += QStringLiteral("\\f%1").arg(next.font);
        if (next.halfPoints != current.halfPoints)
            out += QStringLiteral("\\fs%1").arg(next.halfPoints);
        if (next.bold != current.bold)
            out += next.bold ? QLatin1String("\\b") : QLatin1String("\\b0");
        if (next.italic != current.italic)
            out += next.italic ? QLatin1String("\\i") : QLatin1String("\\i0");
        if (next.underline != current.underline)
            out += next.underline ? QLatin1String("\\ul") : QLatin1String("\\ulnone");
        if (next.strike != current.strike)
            out += next.strike ? QLatin1String("\\strike") : QLatin1String("\\strike0");
        if (next.color != current.color)
            out += QStringLiteral("\\cf%1").arg(next.color);
        if (out.size() != before)
            out += ' ';
        current = next;
    }

    static void paragraphWords(const QTextBlockFormat &f, QString &out)
    {
        out += QLatin1String("\\pard");
        const Qt::Alignment a = f.alignment();
        // Center is checked first. Left alignment writes nothing, because \pard already resets it.
        if (a & Qt::AlignHCenter)
            out += QLatin1String("\\qc");
        else if (a & Qt::AlignJustify)
            out += QLatin1String("\\qj");
        else if (a & Qt::AlignRight)
            out += QLatin1String("\\qr");
        if (const int li = twips(f.leftMargin()))
            out += QStringLiteral("\\li%1").arg(li);
        if (const int ri = twips(f.rightMargin()))
            out += QStringLiteral("\\ri%1").arg(ri);
        if (const int fi = twips(f.textIndent()))
            out += QStringLiteral("\\fi%1").arg(fi);
        // Every tab stop is written as a plain \tx position, so tab types are not kept.
        for (const QTextOption::Tab &tab : f.tabPositions())
            out += QStringLiteral("\\tx%1").arg(twips(tab.position));
        out += ' ';
    }

    static void escape(const QString &text, QString &out)
    {
        for (QChar c : text) {
            const char16_t u = c.unicode();
            switch (u) {
            case '\\':
                out += QLatin1String("\\\\");
                continue;
            case '{':
                out += QLatin1String("\\{");
                continue;
            case '}':
                out += QLatin1String("\\}");
                continue;
            case '\t':
                out += QLatin1String("\\tab ");
                continue;
            // Qt's line separator, its soft break inside a block, becomes \line. A non-breaking
            // space becomes \~.
            case 0x2028:
                out += QLatin1String("\\line ");
                continue;
            case 0x00A0:
                out += QLatin1String("\\~");
                continue;
            default:
                break;
            }
            // Printable ASCII is copied as is. Other characters use their code page 1252 byte when
            // it is 0x80 or above, so a byte of 0xE9 is written as \'e9.
            if (u >= 0x20 && u < 0x7F) {
                out += c;
                continue;
            }
            const int byte = platform::Cp1252::charToByte(c);
            if (byte >= 0x80) {
                out += QStringLiteral("\\'%1").arg(byte, 2, 16, QChar('0'));
                continue;
            }
            const int code = u > 32767 ? int(u) - 65536 : int(u);
            out += QStringLiteral("\\u%1?").arg(code);
        }
    }

    const QTextDocument &m_doc;
    QString m_defaultFamily;
    int m_defaultHalfPoints = 24;
    QStringList m_fonts;
    QList<QColor> m_colors;
};

} // namespace

RtfParseResult readRtf(const QString &rtf, QTextDocument &document)
{
    document.clear();
    // Text that is not RTF is loaded as plain text, with CRLF turned into LF so no stray carriage
    // returns remain.
    if (!looksLikeRtf(rtf)) {
        QString text = rtf;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        document.setPlainText(text);
        return {};
    }
    // One edit block, so the document is laid out once at the end instead of
    // after every run (which made long paragraphs load in quadratic time),
    // and no undo steps: loading a note is not an edit.
    const bool undo = document.isUndoRedoEnabled();
    // Undo is off only during the parse and is then put back to its earlier setting.
    document.setUndoRedoEnabled(false);
    RtfParseResult result;
    {
        // The sink's scope ends here, so its destructor closes the edit block before undo is
        // restored.
        DocumentSink sink(document);
        result = parseRtf(rtf, sink);
    }
    document.setUndoRedoEnabled(undo);
    return result;
}

QString writeRtf(const QTextDocument &document)
{
    // Each call uses a fresh Writer, so the font and color tables start over every time.
    return Writer(document).write();
}

} // namespace leafwise
