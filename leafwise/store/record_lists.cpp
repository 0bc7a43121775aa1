/*
 * Turns the lists kept in record fields into count-prefixed text and back, with appendCounted for
 * writing and CountedReader for reading. Each encoder appends every entry with a fixed-width count
 * and returns nullopt as soon as one append fails. Each decoder reads entries until the text ends
 * or a read fails, and keeps what it read before the failure.
 */
#include "leafwise/store/record_lists.h"

#include "leafwise/store/length_prefixed.h"

namespace leafwise {

std::optional<QString> encodeSectionList(const QList<SectionEntry> &sections, QString *error)
{
    QString out;
    for (const SectionEntry &s : sections) {
        if (!appendCounted(out, s.key, 2, "section key", error) ||
            !appendCounted(out, s.title, 2, "section title", error))
            return std::nullopt;
    }
    return out;
}

SectionListResult decodeSectionList(QStringView text)
{
    SectionListResult result;
    CountedReader reader(text);
    while (!reader.atEnd()) {
        SectionEntry entry;
        // On a failed read the half-read entry is dropped and the reader's reason is kept, while
        // the sections already read stay in the result.
        if (!reader.read(2, "section key", entry.key) || !reader.read(2, "section title", entry.title)) {
            result.error = reader.error();
            break;
        }
        result.sections.append(entry);
    }
    return result;
}

std::optional<QString> encodeIndexValueList(const QStringList &values, QString *error)
{
    // A list holding just one empty value is written as the empty text instead of "000", so it
    // reads back as the empty list.
    if (values.size() == 1 && values.first().isEmpty())
        return QString();
    QString out;
    for (const QString &v : values) {
        if (!appendCounted(out, v, 3, "index value", error))
            return std::nullopt;
    }
    return out;
}

QStringList decodeIndexValueList(QStringView text, QString *error)
{
    QStringList values;
    CountedReader reader(text);
    while (!reader.atEnd()) {
        QString value;
        if (!reader.read(3, "index value", value)) {
            if (error)
                *error = reader.error();
            break;
        }
        values.append(value);
    }
    // A stored "000" also reads as one empty value, so it is cleared here and both spellings
    // decode to the empty list.
    if (values.size() == 1 && values.first().isEmpty())
        values.clear();
    return values;
}

QString encodeWhichSection(int index)
{
    // For example, 3 becomes "03". The width is only a minimum, so 123 keeps all three digits.
    return QStringLiteral("%1").arg(index, 2, 10, QChar('0'));
}

int decodeWhichSection(QStringView text)
{
    bool ok = false;
    // Trimming lets " 3" or "03 " parse. Zero, negative or non-numeric text gives 0, so "-2" and
    // "abc" both give 0.
    const int n = text.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

QStringList decodeCategoryList(QStringView text, QString *error)
{
    QStringList names;
    CountedReader reader(text);
    // Reading stops after nine names, and any text after the ninth is ignored without an error.
    while (!reader.atEnd() && names.size() < 9) {
        QString name;
        if (!reader.read(2, "category name", name)) {
            if (error)
                *error = reader.error();
            break;
        }
        names.append(name);
    }
    return names;
}

} // namespace leafwise
