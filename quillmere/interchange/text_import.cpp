#include "quillmere/interchange/text_import.h"

#include "platform/core/text_codec.h"
#include "quillmere/model/outline.h"
#include "quillmere/pdb/pdb_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <vector>

namespace quillmere::TextImport {

namespace {

// Reads lines as a text-mode reader does: LF ends a line and a CR just
// before it belongs to the break; a lone CR stays in the line.
class LineReader {
public:
    explicit LineReader(const QByteArray &data) : m_data(data) { }

    bool next(QByteArrayView *line)
    {
        if (m_pos >= m_data.size())
            return false;
        qsizetype end = m_data.indexOf('\n', m_pos);
        qsizetype next = end + 1;
        if (end < 0)
            end = next = m_data.size();
        qsizetype stop = end;
        if (stop > m_pos && m_data.at(stop - 1) == '\r' && end < m_data.size())
            --stop;
        *line = QByteArrayView(m_data.constData() + m_pos, stop - m_pos);
        m_pos = next;
        return true;
    }

private:
    const QByteArray &m_data;
    qsizetype m_pos = 0;
};

int indentationCount(QByteArrayView line, char indentation)
{
    if (indentation == '\0')
        return 0;
    int n = 0;
    while (n < line.size() && line[n] == indentation)
        ++n;
    return n;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The title of a line: after the indentation, and after a leading outline
// number ("12.3." or "2005") and its one separator when asked. Digits that
// run into other characters ("3rd") are no number and stay.
QByteArrayView titleOf(QByteArrayView line, int depth, bool removeNumbering)
{
    qsizetype p = depth;
    if (removeNumbering && p < line.size() && isDigit(line[p])) {
        qsizetype q = p;
        while (q < line.size() && (isDigit(line[q]) || line[q] == '.'))
            ++q;
        if (q == line.size())
            p = q;
        else if (line[q] == ' ' || line[q] == '\t')
            p = q + 1;
    }
    return line.sliced(p);
}

} // namespace

QByteArray toOutlineBytes(const QByteArray &data)
{
    QByteArrayView text(data);
    const bool bom = text.startsWith("\xEF\xBB\xBF");
    if (bom)
        text = text.sliced(3);
    bool ascii = true;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return text.toByteArray();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(text);
    if (utf8.hasError())
        return bom ? text.toByteArray() : data;
    return platform::Cp1252::fromUnicode(decoded);
}

Result importBytes(Outline &outline, const QByteArray &data, const Options &options)
{
    Result result;
    if (data.contains('\0')) {
        result.status = Result::Status::NotText;
        return result;
    }
    const QByteArray bytes = toOutlineBytes(data);
    LineReader reader(bytes);
    QByteArrayView line;
    if (!reader.next(&line))
        return result;

    int room = std::max(0, PdbWriter::MaxItems - outline.itemCount());
    CQMTreeItem *root = outline.root();
    // One frame per open level: the parent of its items and the level's
    // indentation count (taken again from each line placed at the level).
    struct Frame {
        CQMTreeItem *parent;
        int depth;
    };
    std::vector<Frame> frames {{root, 0}};
    for (;;) {
        Frame &level = frames.back();
        level.depth = indentationCount(line, options.indentation);
        CQMTreeItem *last = nullptr;
        QByteArrayView title = titleOf(line, level.depth, options.removeNumbering);
        if (!title.isEmpty()) {
            if (room == 0) {
                ++result.linesDropped;
            } else {
                if (title.size() > MaxTitleBytes) {
                    title = title.first(MaxTitleBytes);
                    ++result.linesCut;
                }
                auto item = std::make_unique<CQMTreeItem>();
                item->setTitle(title);
                last = level.parent->appendChild(std::move(item));
                ++result.itemsAdded;
                --room;
            }
        }
        if (!reader.next(&line))
            break;
        const int count = line.isEmpty() ? 0 : indentationCount(line, options.indentation);
        if (count > frames.back().depth) {
            // Deeper than the line before: its children (top level when the
            // line before made no item).
            frames.push_back({last ? last : root, count});
            continue;
        }
        // Back out to the nearest open level that is not deeper. The
        // outermost level takes every line, so nothing after a shallower
        // line is lost.
        while (frames.size() > 1 && count < frames.back().depth)
            frames.pop_back();
    }
    return result;
}

Result importFile(Outline &outline, const QString &path, const Options &options)
{
    Result result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = Result::Status::CannotRead;
        result.error = file.errorString();
        return result;
    }
    if (file.size() > MaxFileBytes) {
        result.status = Result::Status::TooLarge;
        return result;
    }
    // A device without a size (a pipe) is read up to the limit.
    const QByteArray data = file.read(MaxFileBytes + 1);
    if (data.size() > MaxFileBytes) {
        result.status = Result::Status::TooLarge;
        return result;
    }
    if (file.error() != QFileDevice::NoError) {
        result.status = Result::Status::CannotRead;
        result.error = file.errorString();
        return result;
    }
    return importBytes(outline, data, options);
}

} // namespace quillmere::TextImport
