/*
 * Holds the pieces the exports share: the bracketed status suffix after an item's title, the
 * cached date text it uses, and the change to CR LF line ends applied before the bytes reach disk
 * through the durable file writer. A builder calls suffix for each item with one ShortDates for
 * the whole export, then passes its finished bytes to write.
 */
#include "quillmere/interchange/export_writer.h"

#include "platform/core/durable_file.h"
#include "platform/core/text_codec.h"
#include "quillmere/model/handheld_date.h"
#include "quillmere/model/qm_tree_item.h"
#include "quillmere/model/tree_settings.h"

#include <QLocale>

namespace quillmere::ExportWriter {

QByteArray ShortDates::text(quint16 date)
{
    // Each date, valid or not, is formatted once and kept, so a repeated due date costs one hash
    // lookup.
    const auto found = m_texts.constFind(date);
    if (found != m_texts.constEnd())
        return *found;
    const QDate day = HandheldDate::toDate(date);
    // An invalid date stores and returns empty bytes; a valid one is converted to the Cp1252 bytes
    // the exports are built from.
    const QByteArray t =
        day.isValid() ? platform::Cp1252::fromUnicode(m_locale.toString(day, QLocale::ShortFormat)) : QByteArray();
    m_texts.insert(date, t);
    return t;
}

QByteArray suffix(const CQMTreeItem &item, const TreeSettings &settings, const ExportOptions &options)
{
    // A fresh cache per call, so this overload formats each date anew.
    ShortDates dates;
    return suffix(item, settings, options, dates);
}

QByteArray suffix(const CQMTreeItem &item, const TreeSettings &settings, const ExportOptions &options,
                  ShortDates &dates)
{
    QByteArray s;
    // Nothing is written unless the item is an action or has a start date, and completion or due
    // dates are chosen.
    if (!(item.isAction() || item.hasStartDate()) || !(options.completion || options.dueDates))
        return s;
    if (item.isAction() && options.priorities)
        s += "(p" + QByteArray::number(item.priority());
    if (item.isAction() && options.completion) {
        s += s.isEmpty() ? "(" : ", ";
        if (settings.isProject())
            s += QByteArray::number(item.completion()) + '%';
        else
            s += item.completion() == 100 ? "Done" : "To do";
    }
    if (options.dueDates && item.hasStartDate()) {
        if (s.isEmpty())
            s += '(';
        // Size 1 means only "(" so far, giving "(Due 3/15/99)"; after "(p2" (size 3) the text
        // continues ", due 3/15/99)".
        s += s.size() < 2 ? "Due " : ", due ";
        s += dates.text(item.dueDate());
        s += ')';
    } else if (!s.isEmpty()) {
        s += ')';
    }
    return s;
}

QByteArray toTextMode(const QByteArray &bytes)
{
    QByteArray out;
    // Reserves room for about one added CR per 16 bytes; needing more only costs a reallocation.
    out.reserve(bytes.size() + bytes.size() / 16 + 16);
    qsizetype start = 0;
    for (qsizetype i = bytes.indexOf('\n'); i >= 0; i = bytes.indexOf('\n', start)) {
        // A break held as CR LF stays one break, not CR CR LF.
        const bool afterCr = i > 0 && bytes.at(i - 1) == '\r';
        out.append(bytes.constData() + start, i - start);
        // The literal plus one skips its CR, so after a CR only the LF is copied and the existing
        // CR LF is kept as it is.
        out.append("\r\n" + (afterCr ? 1 : 0), afterCr ? 1 : 2);
        start = i + 1;
    }
    out.append(bytes.constData() + start, bytes.size() - start);
    return out;
}

Result write(const QString &path, const QByteArray &bytes)
{
    const platform::DurableFile::Result r = platform::DurableFile().write(path, toTextMode(bytes));
    return Result {r.ok, r.error};
}

} // namespace quillmere::ExportWriter
