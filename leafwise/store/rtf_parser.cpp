/*
 * Reads RTF in one pass, one character at a time, with a GroupState for the current group and a
 * vector of saved states that '{' pushes and '}' pops. Ordinary characters gather in a buffer that
 * goes to the RtfSink whenever the character formatting changes, a group opens or closes, or a
 * paragraph ends; paragraph ends are reported with the paragraph properties in force at that
 * point. Font, colour and HYPERLINK field text is routed by the group's destination into
 * RtfTables, which is passed to the sink on every call. Runs of \'hh bytes in code pages other
 * than 1252 are buffered and decoded together by one cached decoder per code page. Reading stops
 * once the outermost group closes, and the result keeps only the first problem found.
 */
#include "leafwise/store/rtf_parser.h"

#include <QRegularExpression>

#include "platform/core/text_codec.h"

#include <QByteArray>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <vector>

namespace leafwise {

// A negative number means the default font; a number missing from the table falls back to the
// default font's name, and to an empty string when that is missing too.
QString RtfTables::fontName(int font) const
{
    const auto it = fonts.constFind(font < 0 ? defaultFont : font);
    if (it != fonts.constEnd())
        return *it;
    const auto def = fonts.constFind(defaultFont);
    return def != fonts.constEnd() ? *def : QString();
}

// Index 0 and any out-of-range index give nullopt (automatic colour); an entry inside the range
// can itself be nullopt when its table entry named no component.
std::optional<RtfColor> RtfTables::color(int index) const
{
    if (index <= 0 || index >= colors.size())
        return std::nullopt;
    return colors[index];
}

// Skips leading QChar::isSpace characters, then compares the prefix case-sensitively.
bool looksLikeRtf(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return text.mid(i).startsWith(u"{\\rtf");
}

namespace {

// Where the characters of the current group go: shown text, nowhere, a font name, the colour table
// (only ';' matters) or a field instruction read for its link target.
enum class Destination { Text, Skip, FontTable, ColorTable, FieldInstruction };

// Everything a closing brace restores; the whole struct is copied when a group opens.
struct GroupState {
    Destination dest = Destination::Text;
    RtfCharState chars;
    RtfParaState para;
    int unicodeSkip = 1; // \ucN
};

// Deeper groups are counted, not stacked, so a hostile nesting costs nothing.
constexpr int kMaxDepth = 4096;
// Control words are matched on at most this many letters, which is also the size of the buffer in
// isOneOf.
constexpr int kMaxWordLength = 32;
constexpr int kMaxTabStops = 64;
// Field instructions, link targets and tab stops are capped so that input size alone cannot grow
// them without bound.
constexpr qsizetype kMaxFieldInstruction = 4096;
constexpr qsizetype kMaxLinks = 10000;

// Whether `word` (ASCII letters) is one of the sorted `words`.
template <size_t N> bool isOneOf(QStringView word, const std::array<const char *, N> &words)
{
    // Letters are narrowed to char, which is exact for the ASCII words produced by control().
    // binary_search with strcmp needs `words` sorted in byte order, where uppercase sorts before
    // lowercase.
    char buffer[kMaxWordLength + 1];
    const qsizetype n = std::min<qsizetype>(word.size(), kMaxWordLength);
    for (qsizetype i = 0; i < n; ++i)
        buffer[i] = char(word[i].unicode());
    buffer[n] = '\0';
    return std::binary_search(words.begin(), words.end(), static_cast<const char *>(buffer),
                              [](const char *a, const char *b) { return std::strcmp(a, b) < 0; });
}

// Destinations whose text is never shown (sorted). The \* ones are skipped anyway.
bool isSkippedDestination(QStringView word)
{
    // The array size must equal the number of names and the list must stay in strcmp order, or
    // binary_search misses words. \fldinst is reached here only when the destination is not Text,
    // because keyword() handles it earlier in Text.
    static const std::array<const char *, 72> words = {
        "aftncn",
        "aftnsep",
        "aftnsepc",
        "annotation",
        "atnauthor",
        "atnid",
        "author",
        "bkmkend",
        "bkmkstart",
        "buptim",
        "colorschememapping",
        "comment",
        "company",
        "creatim",
        "datastore",
        "doccomm",
        "docvar",
        "falt",
        "filetbl",
        "fldinst",
        "footer",
        "footerf",
        "footerl",
        "footerr",
        "footnote",
        "ftncn",
        "ftnsep",
        "ftnsepc",
        "generator",
        "header",
        "headerf",
        "headerl",
        "headerr",
        "info",
        "keywords",
        "latentstyles",
        "listoverridetable",
        "listtable",
        "manager",
        "mmathPr",
        "nonshppict",
        "objclass",
        "objdata",
        "object",
        "objname",
        "operator",
        "panose",
        "pgdsctbl",
        "pict",
        "pn",
        "printim",
        "private",
        "protusertbl",
        "revtbl",
        "revtim",
        "rsidtbl",
        "shp",
        "shpinst",
        "sn",
        "sp",
        "stylesheet",
        "subject",
        "sv",
        "tc",
        "template",
        "themedata",
        "title",
        "txe",
        "userprops",
        "xe",
        "xmlnstbl",
        "xmlopen",
    };
    return isOneOf(word, words);
}

bool isUnderlineWord(QStringView word)
{
    static const std::array<const char *, 17> words = {
        "ul",    "uld",      "uldash",    "uldashd",    "uldashdd",  "uldb",       "ulhwave", "ulldash", "ulth",
        "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",     "ulwave"};
    return isOneOf(word, words);
}

// The code page of a font's character set; 0 for the document's own.
int codePageOfCharset(int charset)
{
    switch (charset) {
    case 2:
        return 1252; // symbol fonts: the bytes stand for themselves
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return 0;
    }
}

// Names handed to QStringDecoder; any other page becomes "windows-N", e.g. 1251 gives
// "windows-1251". A name Qt does not know yields an invalid decoder, and flushBytes then decodes
// as 1252.
QByteArray codecName(int codePage)
{
    switch (codePage) {
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 10000:
        return "macintosh";
    case 437:
        return "IBM437";
    default:
        return "windows-" + QByteArray::number(codePage);
    }
}

// -1 for anything that is not an ASCII hex digit, which makes symbol() reject the escape.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Single use: run() is called once on a fresh instance, because its position, stack and tables are
// never reset.
class Parser {
public:
    Parser(QStringView rtf, RtfSink &sink) : m_in(rtf), m_sink(sink) { }

    RtfParseResult run()
    {
        m_stack.reserve(16);
        while (m_pos < m_in.size() && !m_done) {
            const QChar c = m_in[m_pos++];
            // Bytes of consecutive \'hh escapes decode together (double-byte
            // code pages); anything else ends the run.
            if (!m_bytes.isEmpty() && c != '\r' && c != '\n' &&
                !(c == '\\' && m_pos < m_in.size() && m_in[m_pos] == '\''))
                flushBytes();
            switch (c.unicode()) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                control();
                break;
            case '\r':
            case '\n':
                break;
            default:
                if (m_state.dest == Destination::Text && m_skipFallback == 0) {
                    // A run of ordinary characters goes in at once.
                    const qsizetype start = m_pos - 1;
                    while (m_pos < m_in.size() && !isSpecial(m_in[m_pos]))
                        ++m_pos;
                    m_text += m_in.mid(start, m_pos - start);
                    m_paragraphOpen = true;
                } else {
                    character(c);
                }
                break;
            }
        }
        // Pending bytes and text are flushed and an open last paragraph is closed. Input that
        // never opened a group stays marked complete, while a started document whose outer group
        // never closed does not.
        flushBytes();
        flushText();
        if (m_paragraphOpen)
            m_sink.paragraphEnd(m_state.para, m_state.chars, m_tables);
        if (!m_done && m_started) {
            m_result.complete = false;
            if (m_result.problem.isEmpty())
                m_result.problem = QStringLiteral("the text ends inside a group");
        }
        return m_result;
    }

private:
    static bool isSpecial(QChar c)
    {
        const char16_t u = c.unicode();
        return u == '{' || u == '}' || u == '\\' || u == '\r' || u == '\n';
    }

    void openGroup()
    {
        flushText();
        if (int(m_stack.size()) >= kMaxDepth) {
            ++m_overflow;
            return;
        }
        m_stack.push_back(m_state);
        m_started = true;
        m_skipFallback = 0;
    }

    // The font entry is committed before the state is restored, so a last entry without ';' is
    // still stored. The field instruction is committed only when the whole instruction group is
    // left, not its inner groups. Closing the outermost group sets m_done and ends reading;
    // anything after it is ignored.
    void closeGroup()
    {
        flushText();
        m_skipFallback = 0;
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        if (m_stack.empty()) {
            // A stray closing brace: ignore it and read on.
            if (m_result.problem.isEmpty())
                m_result.problem = QStringLiteral("unbalanced closing brace");
            return;
        }
        if (m_state.dest == Destination::FontTable)
            commitFont();
        const Destination leaving = m_state.dest;
        m_state = m_stack.back();
        m_stack.pop_back();
        if (leaving == Destination::FieldInstruction && m_state.dest != Destination::FieldInstruction)
            commitFieldInstruction();
        if (leaving == Destination::FontTable && m_state.dest == Destination::FontTable)
            m_fontNumber = -1;
        if (m_stack.empty())
            m_done = true;
    }

    // Handles one character outside the fast path: it counts down a pending fallback, ends a font
    // or colour entry at ';', and caps field instructions at kMaxFieldInstruction characters.
    void character(QChar c)
    {
        if (m_skipFallback > 0) {
            --m_skipFallback;
            return;
        }
        switch (m_state.dest) {
        case Destination::Text:
            m_text += c;
            m_paragraphOpen = true;
            break;
        case Destination::FontTable:
            if (c == ';')
                commitFont();
            else
                m_fontText += c;
            break;
        case Destination::ColorTable:
            if (c == ';')
                commitColor();
            break;
        case Destination::FieldInstruction:
            if (m_fieldText.size() < kMaxFieldInstruction)
                m_fieldText += c;
            break;
        case Destination::Skip:
            break;
        }
    }

    // A HYPERLINK field's target applies to the field's result text.
    void commitFieldInstruction()
    {
        // Takes a quoted target (group 1) or else the first unquoted word (group 2): ` HYPERLINK
        // "a b" \o x` gives "a b". The target's index in links becomes m_fieldLink, which a later
        // \fldrslt attaches to its text; past kMaxLinks or with no target the result carries no
        // link.
        static const QRegularExpression hyperlink(QStringLiteral("^\\s*HYPERLINK\\s+(?:\"([^\"]*)\"|(\\S+))"));
        const QRegularExpressionMatch match = hyperlink.match(m_fieldText);
        m_fieldText.clear();
        m_fieldLink = -1;
        if (!match.hasMatch() || m_tables.links.size() >= kMaxLinks)
            return;
        const QString target = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
        if (target.isEmpty())
            return;
        m_fieldLink = int(m_tables.links.size());
        m_tables.links.append(target);
    }

    // Needs a number from \f and a non-empty trimmed name; the first definition of a number wins.
    // The code page is kept only when \fcharset or \cpg named one.
    void commitFont()
    {
        const QString name = m_fontText.trimmed();
        if (m_fontNumber >= 0 && !name.isEmpty() && !m_tables.fonts.contains(m_fontNumber)) {
            m_tables.fonts.insert(m_fontNumber, name);
            if (m_fontCodePage > 0)
                m_fontCodePages.insert(m_fontNumber, m_fontCodePage);
        }
        m_fontText.clear();
    }

    // Inside the font table the bytes belong to a font name, so they use the code page of the font
    // being defined; elsewhere the current font's recorded page, else \ansicpg's.
    int currentCodePage() const
    {
        if (m_state.dest == Destination::FontTable)
            return m_fontCodePage > 0 ? m_fontCodePage : m_documentCodePage;
        const int font = m_state.chars.font < 0 ? m_tables.defaultFont : m_state.chars.font;
        return m_fontCodePages.value(font, m_documentCodePage);
    }

    // Decoders are created lazily, one per code page, and reused. Each decode is stateless, so
    // every flush must hold complete byte sequences, which the run-joining logic in run()
    // provides. The decoded characters go through insert() to the current destination.
    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        auto it = m_decoders.find(m_bytesCodePage);
        if (it == m_decoders.end())
            it = m_decoders
                     .emplace(m_bytesCodePage,
                              QStringDecoder(codecName(m_bytesCodePage).constData(), QStringConverter::Flag::Stateless))
                     .first;
        QString decoded;
        if (it->second.isValid())
            decoded = it->second.decode(m_bytes);
        else
            decoded = platform::Cp1252::toUnicode(m_bytes);
        m_bytes.clear();
        for (QChar c : std::as_const(decoded))
            insert(c);
    }

    // Every ';' appends one entry, so entry positions match \cfN:
    // "{\colortbl;\red255\green0\blue0;}" gives colors[0] = nullopt and colors[1] = (255,0,0), and
    // \cf1 means red.
    void commitColor()
    {
        if (m_colorSet)
            m_tables.colors.append(m_color);
        else
            m_tables.colors.append(std::nullopt);
        m_color = RtfColor();
        m_colorSet = false;
    }

    // Sends the text with the current character state, so it must run before that state changes.
    void flushText()
    {
        if (m_text.isEmpty())
            return;
        m_sink.text(m_text, m_state.chars, m_tables);
        m_text.clear();
    }

    // The paragraph takes the properties in force at its end, so a \qc anywhere before \par
    // centres the whole paragraph.
    void endParagraph()
    {
        flushText();
        m_sink.paragraphEnd(m_state.para, m_state.chars, m_tables);
        m_paragraphOpen = false;
    }

    // Characters for the Skip and ColorTable destinations are dropped.
    void insert(QChar c)
    {
        if (m_state.dest == Destination::Text) {
            m_text += c;
            m_paragraphOpen = true;
        } else if (m_state.dest == Destination::FontTable) {
            m_fontText += c;
        } else if (m_state.dest == Destination::FieldInstruction && m_fieldText.size() < kMaxFieldInstruction) {
            m_fieldText += c;
        }
    }

    // Reads the rest of a control word or symbol after the backslash.
    void control()
    {
        if (m_pos >= m_in.size())
            return;
        const QChar first = m_in[m_pos];
        if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) {
            ++m_pos;
            symbol(first);
            return;
        }
        const qsizetype wordStart = m_pos;
        while (m_pos < m_in.size() && m_pos - wordStart < kMaxWordLength &&
               ((m_in[m_pos] >= 'a' && m_in[m_pos] <= 'z') || (m_in[m_pos] >= 'A' && m_in[m_pos] <= 'Z')))
            ++m_pos;
        const QStringView word = m_in.mid(wordStart, m_pos - wordStart);
        // Overlong words are read to their end and ignored.
        while (m_pos < m_in.size() &&
               ((m_in[m_pos] >= 'a' && m_in[m_pos] <= 'z') || (m_in[m_pos] >= 'A' && m_in[m_pos] <= 'Z')))
            ++m_pos;
        bool hasParam = false;
        bool negative = false;
        long long param = 0;
        if (m_pos < m_in.size() && m_in[m_pos] == '-' && m_pos + 1 < m_in.size() && m_in[m_pos + 1].isDigit()) {
            negative = true;
            ++m_pos;
        }
        int digits = 0;
        while (m_pos < m_in.size() && m_in[m_pos] >= '0' && m_in[m_pos] <= '9') {
            if (digits < 10)
                param = param * 10 + (m_in[m_pos].unicode() - '0');
            ++digits;
            ++m_pos;
        }
        hasParam = digits > 0;
        if (negative)
            param = -param;
        param = std::clamp<long long>(param, -2147483647LL, 2147483647LL);
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos;
        keyword(word, hasParam, int(param));
    }

    void symbol(QChar c)
    {
        switch (c.unicode()) {
        case '\'': {
            int value = -1;
            if (m_pos + 1 < m_in.size()) {
                const int hi = hexValue(m_in[m_pos]);
                const int lo = hexValue(m_in[m_pos + 1]);
                if (hi >= 0 && lo >= 0)
                    value = hi * 16 + lo;
            }
            if (value < 0) {
                if (m_result.problem.isEmpty())
                    m_result.problem = QStringLiteral("malformed \\' escape");
                return;
            }
            m_pos += 2;
            if (m_skipFallback > 0) {
                --m_skipFallback;
                return;
            }
            const int codePage = currentCodePage();
            if (codePage == 1252) {
                insert(platform::Cp1252::byteToChar(static_cast<unsigned char>(value)));
            } else {
                if (!m_bytes.isEmpty() && codePage != m_bytesCodePage)
                    flushBytes();
                m_bytesCodePage = codePage;
                m_bytes.append(char(value));
            }
            return;
        }
        // Records the depth at which \* appeared so keyword() can tell a \fldinst that opens this
        // same starred group.
        case '*':
            flushText();
            m_starDepth = m_stack.size();
            m_state.dest = Destination::Skip;
            return;
        case '\\':
        case '{':
        case '}':
            character(c);
            return;
        case '~':
            special(QChar(0x00A0));
            return;
        case '-':
            special(QChar(0x00AD));
            return;
        case '_':
            special(QChar(0x2011));
            return;
        // A backslash before a line break ends a paragraph like \par.
        case '\r':
        case '\n':
            if (m_state.dest == Destination::Text)
                endParagraph();
            return;
        case '\t':
            special(QChar('\t'));
            return;
        default:
            return; // \| \: and unknown symbols carry nothing to show
        }
    }

    void special(QChar c)
    {
        if (m_skipFallback > 0) {
            --m_skipFallback;
            return;
        }
        insert(c);
    }

    // Text is flushed only on a real change, which keeps runs long.
    void setChars(const RtfCharState &next)
    {
        if (next == m_state.chars)
            return;
        flushText();
        m_state.chars = next;
    }

    // A word with no parameter, or a non-zero one, is "on": \b and \b1 set bold and \b0 clears it.
    // \bin is handled before the Skip check because its data must be skipped in every destination.
    void keyword(QStringView word, bool hasParam, int param)
    {
        const bool on = !hasParam || param != 0;
        if (word == u"bin") {
            // Binary data: skip it unread.
            const qsizetype n = hasParam && param > 0 ? param : 0;
            m_pos = std::min(m_in.size(), m_pos + n);
            return;
        }
        // A starred field instruction inside shown text is read for its target.
        if (word == u"fldinst" && m_state.dest == Destination::Skip && m_starDepth == m_stack.size() &&
            !m_stack.empty() && m_stack.back().dest == Destination::Text) {
            m_state.dest = Destination::FieldInstruction;
            m_fieldText.clear();
            return;
        }
        if (m_state.dest == Destination::Skip)
            return;
        if (word == u"fldinst" && m_state.dest == Destination::Text) {
            flushText();
            m_state.dest = Destination::FieldInstruction;
            m_fieldText.clear();
            return;
        }
        // A new field forgets the last target, so a field without HYPERLINK does not reuse it.
        if (word == u"field" && m_state.dest == Destination::Text) {
            m_fieldLink = -1;
            return;
        }
        if (word == u"fldrslt" && m_state.dest == Destination::Text) {
            RtfCharState next = m_state.chars;
            next.link = m_fieldLink;
            setChars(next);
            return;
        }
        // Destinations first: they change how the rest of the group reads.
        if (word == u"rtf")
            return;
        if (word == u"fonttbl") {
            flushText();
            m_state.dest = Destination::FontTable;
            m_fontNumber = -1;
            return;
        }
        if (word == u"colortbl") {
            flushText();
            m_state.dest = Destination::ColorTable;
            return;
        }
        // In the colour table only \red, \green and \blue count, clamped to 0..255; any other word
        // is ignored.
        if (m_state.dest == Destination::ColorTable) {
            const int v = std::clamp(param, 0, 255);
            if (word == u"red") {
                m_color.red = v;
                m_colorSet = true;
            } else if (word == u"green") {
                m_color.green = v;
                m_colorSet = true;
            } else if (word == u"blue") {
                m_color.blue = v;
                m_colorSet = true;
            }
            return;
        }
        if (m_state.dest == Destination::FontTable) {
            if (word == u"f") {
                commitFont();
                m_fontNumber = hasParam ? param : -1;
                m_fontCodePage = 0;
            } else if (word == u"fcharset") {
                m_fontCodePage = codePageOfCharset(param);
            } else if (word == u"cpg" && hasParam && param > 0) {
                m_fontCodePage = param;
            } else if (word == u"u" && hasParam) {
                insertUnicode(param);
            }
            return;
        }
        // Words not known to the text destination and not in the skip list are ignored without
        // changing the destination.
        if (textKeyword(word, hasParam, param, on))
            return;
        if (isSkippedDestination(word)) {
            flushText();
            m_state.dest = Destination::Skip;
        }
    }

    void insertUnicode(int param)
    {
        const int code = param < 0 ? param + 65536 : param;
        if (code >= 0 && code <= 0xFFFF)
            insert(QChar(char16_t(code)));
        m_skipFallback = m_state.unicodeSkip;
    }

    // True when the word was one of the words of the text destination.
    bool textKeyword(QStringView word, bool hasParam, int param, bool on)
    {
        return charKeyword(word, hasParam, param, on) || paragraphKeyword(word, hasParam, param) ||
            specialKeyword(word) || documentKeyword(word, hasParam, param);
    }

    // Character formatting: bold, italic, font, size, colour, strike, underline.
    bool charKeyword(QStringView word, bool hasParam, int param, bool on)
    {
        RtfCharState chars = m_state.chars;
        if (word == u"b") {
            chars.bold = on;
        } else if (word == u"i") {
            chars.italic = on;
        } else if (word == u"f") {
            chars.font = hasParam ? param : -1;
        } else if (word == u"fs") {
            if (!hasParam || param <= 0)
                return true;
            chars.halfPoints = std::clamp(param, 2, 3276);
        } else if (word == u"cf") {
            chars.color = hasParam ? std::max(param, 0) : 0;
        } else if (word == u"strike" || word == u"striked") {
            chars.strike = on;
        } else if (word == u"ulnone") {
            chars.underline = false;
        } else if (word.startsWith(u"ul") && isUnderlineWord(word)) {
            chars.underline = on;
        } else if (word == u"plain") {
            chars = RtfCharState();
        } else {
            return false;
        }
        setChars(chars);
        return true;
    }

    // Paragraph breaks and paragraph formatting: alignment, indents, tab stops.
    bool paragraphKeyword(QStringView word, bool hasParam, int param)
    {
        if (word == u"par" || word == u"sect" || word == u"page" || word == u"row") {
            if (m_state.dest == Destination::Text)
                endParagraph();
        } else if (word == u"pard") {
            m_state.para = RtfParaState();
        } else if (word == u"ql") {
            m_state.para.align = RtfParaState::Align::Left;
        } else if (word == u"qc") {
            m_state.para.align = RtfParaState::Align::Center;
        } else if (word == u"qr") {
            m_state.para.align = RtfParaState::Align::Right;
        } else if (word == u"qj") {
            m_state.para.align = RtfParaState::Align::Justify;
        } else if (word == u"li") {
            m_state.para.leftIndent = std::clamp(param, -31680, 31680);
        } else if (word == u"ri") {
            m_state.para.rightIndent = std::clamp(param, -31680, 31680);
        } else if (word == u"fi") {
            m_state.para.firstIndent = std::clamp(param, -31680, 31680);
        } else if (word == u"tx" || word == u"tb") {
            if (hasParam && param >= 0 && m_state.para.tabStops.size() < kMaxTabStops)
                m_state.para.tabStops.append(std::min(param, 31680));
        } else {
            return false;
        }
        return true;
    }

    // The words that stand for one character.
    bool specialKeyword(QStringView word)
    {
        struct SpecialCharacter {
            const char16_t *word;
            char16_t character;
        };
        static constexpr SpecialCharacter kSpecial[] = {
            {u"tab", u'\t'},        {u"cell", u'\t'},     {u"line", 0x2028},    {u"emdash", 0x2014},
            {u"endash", 0x2013},    {u"emspace", 0x2003}, {u"enspace", 0x2002}, {u"qmspace", 0x2005},
            {u"bullet", 0x2022},    {u"lquote", 0x2018},  {u"rquote", 0x2019},  {u"ldblquote", 0x201C},
            {u"rdblquote", 0x201D},
        };
        for (const SpecialCharacter &s : kSpecial) {
            if (word == QStringView(s.word)) {
                special(QChar(s.character));
                return true;
            }
        }
        return false;
    }

    // Unicode characters and the document's code page and default font.
    bool documentKeyword(QStringView word, bool hasParam, int param)
    {
        if (word == u"u") {
            if (hasParam)
                insertUnicode(param);
        } else if (word == u"uc") {
            m_state.unicodeSkip = hasParam ? std::clamp(param, 0, 16) : 1;
        } else if (word == u"ansicpg") {
            if (hasParam && param > 0)
                m_documentCodePage = param;
        } else if (word == u"deff") {
            if (hasParam)
                m_tables.defaultFont = param;
        } else {
            return false;
        }
        return true;
    }

    QStringView m_in;
    RtfSink &m_sink;
    qsizetype m_pos = 0;
    std::vector<GroupState> m_stack;
    GroupState m_state;
    // Groups opened past kMaxDepth and not yet closed.
    int m_overflow = 0;
    // Set by the first '{'; m_done by the close of the outermost group.
    bool m_started = false;
    bool m_done = false;
    bool m_paragraphOpen = false;
    int m_skipFallback = 0;
    QString m_text;
    RtfTables m_tables;
    int m_fontNumber = -1;
    int m_fontCodePage = 0; // of the font being defined; 0 for the document's
    QHash<int, int> m_fontCodePages;
    int m_documentCodePage = 1252;
    QByteArray m_bytes; // \'hh bytes not yet decoded
    int m_bytesCodePage = 1252;
    std::map<int, QStringDecoder> m_decoders;
    QString m_fontText;
    QString m_fieldText; // instruction of the field being read
    int m_fieldLink = -1; // its hyperlink target, for the field's result
    // Starts at a value no stack size can equal, so no \fldinst matches before a \*.
    size_t m_starDepth = size_t(-1); // group depth of the last \\*
    RtfColor m_color;
    bool m_colorSet = false;
    RtfParseResult m_result;
};

} // namespace

// Each call reads with a new Parser; the sink receives its calls in document order.
RtfParseResult parseRtf(QStringView rtf, RtfSink &sink)
{
    return Parser(rtf, sink).run();
}

} // namespace leafwise
