/*
 * Validates category names. Blank names and names that read as a 32-bit integer are refused, and
 * then duplicates of other names.
 */
#include "clipsheaf/model/category_name.h"

#include "clipsheaf/model/messages.h"

namespace clipsheaf {

std::optional<qint32> parseIntegerText(QStringView text)
{
    qsizetype i = 0;
    // Only leading spaces are skipped. Trailing spaces or other whitespace make the text fail.
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // An empty text or a bare sign is not a number.
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // The cap is 2147483648 so that "-2147483648" parses. Positive 2147483648 is then refused
        // by the check after the sign.
        if (value > qint64(2147483648LL))
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        return std::nullopt;
    return qint32(value);
}

bool isIntegerText(QStringView text)
{
    return parseIntegerText(text).has_value();
}

std::optional<QString> categoryNameProblem(const QString &name, const QStringList &others)
{
    const QString trimmed = name.trimmed();
    // For example, "12" and " -3" are refused as names.
    if (trimmed.isEmpty() || isIntegerText(trimmed))
        return QString::fromLatin1(msg::kInvalidCategoryName);
    // The comparison uses the trimmed name and is exact and case-sensitive.
    if (others.contains(trimmed))
        return QString::fromLatin1(msg::kDuplicateCategoryName);
    return std::nullopt;
}

} // namespace clipsheaf
