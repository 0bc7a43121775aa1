/*
 * Converts the group list data file between its CR LF separated lines and StoredGroupList, keeping
 * every line as read so that writing the list back gives the same file. parseStoredGroupList
 * splits the content, sets aside a last line holding the trailer mark, and has GroupListReader
 * take a category header and then that many items, in turn, until the first fault.
 * serializeStoredGroupList writes the same fields in the same order. storedGroupListProblem checks
 * that a list built elsewhere would read back unchanged. storedItemFor makes the stored form of an
 * edited item, and the unicode line functions carry fields the code page cannot hold.
 */
#include "clipsheaf/model/stored_group_list.h"

#include "clipsheaf/model/ansi_text.h"
#include "clipsheaf/model/category_name.h"
#include "clipsheaf/model/item_rec.h"
#include "platform/core/text_codec.h"

#include <algorithm>

namespace clipsheaf {

namespace {
constexpr QStringView kCrLf = u"\r\n";

// Only the ASCII digits 0 to 9 count, not other Unicode digits.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Meaningful only for a character that isDigit accepts.
int digit(QChar c)
{
    return c.unicode() - u'0';
}

// Only a CR LF pair counts, since splitLines breaks at nothing else; a lone CR or LF is no break.
bool hasLineBreak(const QString &s)
{
    return nextCrLf(s, 0) >= 0;
}
} // namespace

bool isWideFlags(QStringView flags)
{
    if (flags.size() < 5 || flags.size() > 7)
        return false;
    for (const QChar c : flags) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

bool isLongFlags(QStringView flags)
{
    return flags.size() == 4 && isDigit(flags[0]) && isDigit(flags[1]) && isDigit(flags[2]) &&
        flags[3] == QLatin1Char('+');
}

// Three forms are tried in order: long "ddd+" takes the count from the repeat line; wide takes
// digits four onward, so "12015" gives 15; any other line must be integer text whose fourth
// character is a digit, so "1203" gives 3. In each form the first three characters must be digits,
// giving action, method and kind.
std::optional<ItemFlags> interpretFlags(const QString &flags, const std::optional<QString> &repeatLine)
{
    ItemFlags f;
    if (isLongFlags(flags)) {
        const auto count = repeatLine ? parseIntegerText(*repeatLine) : std::nullopt;
        if (!count)
            return std::nullopt;
        f.repeatCount = *count;
    } else if (isWideFlags(flags)) {
        f.repeatCount = flags.mid(3).toInt();
    } else {
        // Wide lines were tried first, so this branch reads only the fourth character; any
        // characters after it are not read.
        if (!isIntegerText(flags) || flags.size() < 4 || !isDigit(flags[3]))
            return std::nullopt;
        f.repeatCount = digit(flags[3]);
    }
    for (int i = 0; i < 3; ++i) {
        if (!isDigit(flags[i]))
            return std::nullopt;
    }
    f.action = actionFromStored(std::uint8_t(digit(flags[0])));
    f.pasteMethod = std::uint8_t(digit(flags[1]));
    f.kind = std::uint8_t(digit(flags[2]));
    return f;
}

// Each of the first three values is clamped to one digit. A repeat count of 12, or of -1, falls
// outside 0 to 9 and so takes the long form, "ddd+" with "12" or "-1" on the repeat line.
QString composeFlags(const ItemFlags &flags, std::optional<QString> *repeatLine)
{
    QString line;
    line.reserve(4);
    for (int v : {int(storedAction(flags.action)), int(flags.pasteMethod), int(flags.kind)})
        line += QChar(u'0' + std::clamp(v, 0, 9));
    if (flags.repeatCount >= 0 && flags.repeatCount <= 9) {
        line += QChar(u'0' + flags.repeatCount);
        // Clears any repeat line left from an earlier long form, so the short form is never
        // followed by one.
        repeatLine->reset();
    } else {
        line += QLatin1Char('+');
        *repeatLine = QString::number(flags.repeatCount);
    }
    return line;
}

// The lines are views into content, so content must outlive them. "a\r\nb\r\n" gives "a" and "b"
// with a final break; "a\r\n\r\n" gives "a" and "". Empty content gives no lines.
QList<QStringView> splitLines(QStringView content, bool *finalLineBreak)
{
    QList<QStringView> lines;
    // Assumes about one line per 16 characters; this only sizes the list.
    lines.reserve(content.size() / 16 + 1);
    qsizetype start = 0;
    while (start < content.size()) {
        const qsizetype at = nextCrLf(content, start);
        if (at < 0) {
            lines.append(content.mid(start));
            start = content.size();
            break;
        }
        lines.append(content.mid(start, at - start));
        start = at + 2;
    }
    if (finalLineBreak)
        *finalLineBreak = content.endsWith(kCrLf);
    return lines;
}

namespace {

// Reads a stored group list part by part: a category header, then its items.
// A part that does not fit records where it went wrong and reads no further.
class GroupListReader {
public:
    // Holds a reference to the lines, which must outlive the reader. end stops before the trailer
    // line.
    GroupListReader(const QList<QStringView> &lines, qsizetype end) : m_lines(lines), m_end(end) { }

    bool atEnd() const { return m_i >= m_end; }
    const QString &fault() const { return m_fault; }

    // Name, item limit, lock state and the number of items that follow.
    bool readCategory(StoredCategory *category, qint32 *count)
    {
        // When lines run short, the position moves to the end, so the fault names the line just
        // past the last one read.
        if (m_end - m_i < 4) {
            m_i = m_end;
            return fail("category header cut short");
        }
        category->name = m_lines[m_i].toString();
        const auto limit = parseIntegerText(m_lines[m_i + 1]);
        const auto locked = parseIntegerText(m_lines[m_i + 2]);
        const auto items = parseIntegerText(m_lines[m_i + 3]);
        if (!limit || !locked || !items) {
            // Moves to the first number that failed, so the fault names its line; a bad lock line
            // is two lines after the name.
            m_i += !limit ? 1 : !locked ? 2 : 3;
            return fail("category header number is not an integer");
        }
        category->limit = *limit;
        // The lock value is kept as the integer read, not narrowed to 0 or 1, so it is written
        // back the same.
        category->locked = *locked;
        *count = *items;
        m_i += 4;
        return true;
    }

    // Alias, text lines, flags (after up to two lines that are not flags),
    // the repeat count of long flags and the extra text of the extra-text action.
    bool readItem(StoredItem *item)
    {
        if (m_end - m_i < 2) {
            m_i = m_end;
            return fail("item cut short");
        }
        item->alias = m_lines[m_i].toString();
        const auto n = parseIntegerText(m_lines[m_i + 1]);
        if (!n) {
            ++m_i;
            return fail("text line count is not an integer");
        }
        item->lineCount = *n;
        m_i += 2;
        // A count of zero or less reads no text lines, and a negative count is kept as read.
        if (*n > 0) {
            if (m_end - m_i < *n) {
                m_i = m_end;
                return fail("text cut short");
            }
            // Takes one span from the start of the first text line to the end of the last one.
            // Because the views point into the same content, the inner CR LF pairs come along
            // exactly as they stood.
            const QChar *from = m_lines[m_i].data();
            const QStringView last = m_lines[m_i + *n - 1];
            item->text = QStringView(from, last.data() + last.size() - from).toString();
            m_i += *n;
        }
        // A line of four characters, or one of 5 to 7 digits, is the flags line. Other lines are
        // passed over into skipped, but the third line tried is taken as flags whatever it holds.
        for (int candidate = 0;; ++candidate) {
            if (atEnd())
                return fail("flags line missing");
            const QStringView line = m_lines[m_i++];
            if (line.size() == 4 || isWideFlags(line) || candidate == 2) {
                item->flags = line.toString();
                break;
            }
            item->skipped.append(line.toString());
        }
        // The line after a long flags line is taken as the repeat count, whatever it holds.
        if (isLongFlags(item->flags)) {
            if (atEnd())
                return fail("repeat count line missing");
            item->repeatLine = m_lines[m_i++].toString();
        }
        // Flags that do not interpret are not a fault here; the item is kept as read and no extra
        // text line is taken for it.
        const auto flags = interpretFlags(item->flags, item->repeatLine);
        if (flags && flags->action == ItemAction::ExtraText) {
            if (atEnd())
                return fail("extra text missing");
            item->extraText = m_lines[m_i++].toString();
        }
        return true;
    }

private:
    // The fault names the current position as a 1-based line number.
    bool fail(const char *what)
    {
        m_fault = QStringLiteral("line %1: %2").arg(m_i + 1).arg(QLatin1String(what));
        return false;
    }

    const QList<QStringView> &m_lines;
    const qsizetype m_end;
    qsizetype m_i = 0;
    QString m_fault;
};

} // namespace

// On a fault, the result still holds every category and item read so far, including the category
// in progress with its items up to the fault.
StoredParse parseStoredGroupList(QStringView content)
{
    StoredParse r;
    const QList<QStringView> lines = splitLines(content, &r.list.finalLineBreak);
    qsizetype end = lines.size();
    // Only the very last line can be the trailer; the mark on any earlier line is plain data.
    if (end > 0 && lines[end - 1].contains(QLatin1String(kTrailerMark))) {
        r.list.trailer = lines[end - 1].toString();
        --end;
    }
    GroupListReader reader(lines, end);
    while (!reader.atEnd()) {
        StoredCategory category;
        qint32 count = 0;
        if (!reader.readCategory(&category, &count)) {
            r.fault = reader.fault();
            return r;
        }
        // The category is appended before its items are read, so a fault inside it keeps the
        // header.
        r.list.categories.append(std::move(category));
        QList<StoredItem> &items = r.list.categories.last().items;
        for (qint32 k = 0; k < count; ++k) {
            StoredItem item;
            if (!reader.readItem(&item)) {
                r.fault = reader.fault();
                return r;
            }
            items.append(std::move(item));
        }
    }
    r.ok = true;
    return r;
}

// Lines are joined by CR LF with none before the first line. An empty list gives an empty string.
QString serializeStoredGroupList(const StoredGroupList &list)
{
    QString out;
    // About 32 characters are counted for each header and item beyond their names and texts; this
    // only sizes the buffer.
    qsizetype estimate = 16;
    for (const StoredCategory &c : list.categories) {
        estimate += c.name.size() + 32;
        for (const StoredItem &item : c.items)
            estimate += item.alias.size() + item.text.size() + 32;
    }
    out.reserve(estimate);
    bool first = true;
    auto line = [&](QStringView s) {
        if (!first)
            out += kCrLf;
        first = false;
        out += s;
    };
    for (const StoredCategory &c : list.categories) {
        line(c.name);
        line(QString::number(c.limit));
        line(QString::number(c.locked));
        line(QString::number(c.items.size()));
        for (const StoredItem &item : c.items) {
            line(item.alias);
            line(QString::number(item.lineCount));
            // A count of zero or less writes no text line, matching the reader.
            if (item.lineCount > 0)
                line(item.text);
            // Passed-over lines go back in front of the flags line, in the order read.
            for (const QString &s : item.skipped)
                line(s);
            line(item.flags);
            if (item.repeatLine)
                line(*item.repeatLine);
            if (item.extraText)
                line(*item.extraText);
        }
    }
    if (list.trailer)
        line(*list.trailer);
    // The final CR LF is added only after at least one line, so an empty list stays empty.
    if (list.finalLineBreak && !first)
        out += kCrLf;
    return out;
}

// Applies, field by field, the rules the reader enforces. noteLine tracks what would be the file's
// last line, so the trailer and final break rules can be checked at the end.
std::optional<QString> storedGroupListProblem(const StoredGroupList &list)
{
    auto where = [](qsizetype c, qsizetype k) {
        return k < 0 ? QStringLiteral("category %1").arg(c + 1)
                     : QStringLiteral("category %1, item %2").arg(c + 1).arg(k + 1);
    };
    QString lastLine;
    bool anyLine = false;
    auto noteLine = [&](const QString &s) {
        lastLine = s;
        anyLine = true;
    };
    for (qsizetype c = 0; c < list.categories.size(); ++c) {
        const StoredCategory &cat = list.categories[c];
        if (hasLineBreak(cat.name))
            return where(c, -1) + QStringLiteral(": the name holds a line break");
        if (c == 0 && cat.name.trimmed().isEmpty())
            return where(c, -1) + QStringLiteral(": the first category name is blank");
        // With no items, a category's last line is its item count.
        noteLine(QString::number(cat.items.size()));
        for (qsizetype k = 0; k < cat.items.size(); ++k) {
            const StoredItem &item = cat.items[k];
            if (hasLineBreak(item.alias) || hasLineBreak(item.flags) ||
                (item.repeatLine && hasLineBreak(*item.repeatLine)) ||
                (item.extraText && hasLineBreak(*item.extraText)))
                return where(c, k) + QStringLiteral(": a one-line field holds a line break");
            for (const QString &s : item.skipped) {
                if (hasLineBreak(s))
                    return where(c, k) + QStringLiteral(": a skipped line holds a line break");
            }
            if (item.lineCount <= 0 && !item.text.isEmpty())
                return where(c, k) + QStringLiteral(": a text with a line count of 0");
            // A text of N lines holds N-1 CR LF pairs; "a\r\nb" must have N = 2.
            if (item.lineCount > 0 && countCrLf(item.text) != item.lineCount - 1)
                return where(c, k) + QStringLiteral(": the line count does not match the text");
            // The reader passes over at most two lines and stops early at any line shaped like
            // flags, so a longer or flags-shaped skipped list would shift every later field.
            if (item.skipped.size() > 2)
                return where(c, k) + QStringLiteral(": more than two lines before the flags line");
            for (const QString &s : item.skipped) {
                if (s.size() == 4)
                    return where(c, k) + QStringLiteral(": a four-character line before the flags line");
                if (isWideFlags(s))
                    return where(c, k) + QStringLiteral(": a line of 5 to 7 digits before the flags line");
            }
            // After two skipped lines the reader takes the next line whatever its shape, so the
            // shape matters only with fewer than two.
            if (item.skipped.size() < 2 && item.flags.size() != 4 && !isWideFlags(item.flags))
                return where(c, k) +
                    QStringLiteral(": the flags line is neither four characters nor 5 to 7 digits long");
            if (item.repeatLine.has_value() != isLongFlags(item.flags))
                return where(c, k) + QStringLiteral(": the repeat count line does not match the flags");
            const auto flags = interpretFlags(item.flags, item.repeatLine);
            // The reader takes an extra text line only when the flags interpret as the extra-text
            // action.
            if (item.extraText.has_value() != (flags && flags->action == ItemAction::ExtraText))
                return where(c, k) + QStringLiteral(": the extra text does not match the action");
            if (item.extraText)
                noteLine(*item.extraText);
            else if (item.repeatLine)
                noteLine(*item.repeatLine);
            else
                noteLine(item.flags);
        }
    }
    if (list.trailer) {
        if (hasLineBreak(*list.trailer) || !list.trailer->contains(QLatin1String(kTrailerMark)))
            return QStringLiteral("the trailer must be one line holding \"CS: \"");
        noteLine(*list.trailer);
    } else if (anyLine && lastLine.contains(QLatin1String(kTrailerMark))) {
        return QStringLiteral("without a trailer the last line must not hold \"CS: \"");
    }
    // A file ending in CR LF ends its last line there, so a final empty line without the break
    // would vanish when read back.
    if (anyLine && !list.finalLineBreak && lastLine.isEmpty())
        return QStringLiteral("a file whose last line is empty must end with a line break");
    return std::nullopt;
}

// "a\r\nb" gives 2, "a\r\n" gives 1, and "\r\n" gives 1.
qint32 textLineCount(QStringView text)
{
    if (text.isEmpty())
        return 0;
    const qint32 pairs = qint32(countCrLf(text));
    const qint32 shown = 1 + pairs - (text.endsWith(kCrLf) ? 1 : 0);
    return std::min(1 + pairs, shown);
}

// The replacement repeats because it can form new pairs: "\r\n\n" becomes "\r\n" after one pass,
// and "\r" after the next.
QString singleLine(const QString &field)
{
    if (!hasLineBreak(field))
        return field;
    QString s = field;
    while (s.contains(kCrLf))
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    return s;
}

StoredItem storedItemFor(const QString &alias, const QString &text, const ItemFlags &flags, const QString &extraText)
{
    StoredItem s;
    s.alias = singleLine(alias);
    s.lineCount = textLineCount(text);
    if (s.lineCount == 0) {
        // An empty text still gets one empty line before the flags line.
        s.skipped.append(QString());
    } else {
        // The writer puts the whole text and one CR LF; the lines beyond N
        // (an empty last line at most) are the ones the reader passes over.
        qsizetype cut = 0;
        // Moves cut past the first N-1 pairs. For "a\r\nb\r\n", N is 2, cut stops at "b", the text
        // is "a\r\nb", and the empty rest becomes one skipped line.
        for (qint32 k = 0; k < s.lineCount - 1; ++k)
            cut = nextCrLf(text, cut) + 2;
        const qsizetype endOfText = nextCrLf(text, cut);
        if (endOfText < 0) {
            s.text = text;
        } else {
            s.text = text.left(endOfText);
            const QString rest = text.mid(endOfText + 2);
            s.skipped = rest.split(QStringLiteral("\r\n"));
        }
    }
    s.flags = composeFlags(flags, &s.repeatLine);
    if (flags.action == ItemAction::ExtraText)
        s.extraText = singleLine(extraText);
    // Skipped holds at most one line before this, so with the added line it stays within the two
    // the reader passes over.
    if (const auto unicode = unicodeLineFor(s))
        s.skipped.append(*unicode);
    return s;
}

namespace {
constexpr QLatin1String kUnicodeMark("~utf8");

// Gives " A=" and the base64 of the field's UTF-8 bytes, for example.
QString fieldPart(char letter, const QString &field)
{
    return QStringLiteral(" %1=").arg(QLatin1Char(letter)) + QString::fromLatin1(field.toUtf8().toBase64());
}
} // namespace

// Checks the fields as stored, so the alias after singleLine and the text without its passed-over
// rest.
std::optional<QString> unicodeLineFor(const StoredItem &item)
{
    QString line;
    if (!platform::Cp1252::fits(item.alias))
        line += fieldPart('A', item.alias);
    if (!platform::Cp1252::fits(item.text))
        line += fieldPart('T', item.text);
    if (item.extraText && !platform::Cp1252::fits(*item.extraText))
        line += fieldPart('X', *item.extraText);
    if (line.isEmpty())
        return std::nullopt;
    return kUnicodeMark + line;
}

// Only the first skipped line with the mark and a blank is used. Changes are made to copies and
// kept only when every part of that line checks out.
void applyUnicodeLine(StoredItem &item)
{
    for (const QString &line : std::as_const(item.skipped)) {
        if (!line.startsWith(kUnicodeMark + QLatin1Char(' ')))
            continue;
        QString alias = item.alias, text = item.text;
        std::optional<QString> extra = item.extraText;
        bool valid = true;
        const QStringList parts = line.mid(kUnicodeMark.size() + 1).split(QLatin1Char(' '));
        for (const QString &part : parts) {
            // AbortOnBase64DecodingErrors makes stray characters a failure instead of being
            // dropped.
            const auto bytes =
                QByteArray::fromBase64Encoding(part.mid(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            // An empty part, from two blanks in a row, fails here, as does a part with no "="
            // after its letter.
            if (part.size() < 2 || part[1] != QLatin1Char('=') || !bytes) {
                valid = false;
                break;
            }
            const QString field = QString::fromUtf8(*bytes);
            // The plain field must be this one as the code page holds it.
            QString *target = part[0] == QLatin1Char('A') ? &alias
                : part[0] == QLatin1Char('T')             ? &text
                : part[0] == QLatin1Char('X') && extra    ? &*extra
                                                          : nullptr;
            // A part with an unknown letter, an X part on an item without extra text, or a field
            // that no longer matches its plain copy through the code page voids the whole line.
            if (!target || platform::Cp1252::toUnicode(platform::Cp1252::fromUnicode(field)) != *target) {
                valid = false;
                break;
            }
            *target = field;
        }
        if (valid) {
            item.alias = std::move(alias);
            item.text = std::move(text);
            item.extraText = std::move(extra);
        }
        // Returns after the first marked line, whether or not it was applied.
        return;
    }
}

} // namespace clipsheaf
