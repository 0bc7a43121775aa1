#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace leafwise {

// The lists kept inside record fields. Every count is decimal digits with
// leading zeros and counts the characters of the text that follows it.
// Encoders refuse a text too long for its count (nullopt, with the reason);
// decoders return what they could read and say what stopped them.

struct SectionEntry {
    QString key;
    QString title;
    bool operator==(const SectionEntry &) const = default;
};

struct SectionListResult {
    QList<SectionEntry> sections;
    QString error;
};

// "Sections" body: per section 2 digits + key, 2 digits + title.
std::optional<QString> encodeSectionList(const QList<SectionEntry> &sections, QString *error = nullptr);
SectionListResult decodeSectionList(QStringView text);

// "StatusValues" title: per value 3 digits + value. A list of one empty
// value is stored as the empty text, and the empty text is the empty list.
std::optional<QString> encodeIndexValueList(const QStringList &values, QString *error = nullptr);
QStringList decodeIndexValueList(QStringView text, QString *error = nullptr);

// "WhichSection" title: the 1-based section tab index as "00"; 0 when the
// text holds no positive number.
QString encodeWhichSection(int index);
int decodeWhichSection(QStringView text);

// The earlier layout's nine category names: per name 2 digits + name.
QStringList decodeCategoryList(QStringView text, QString *error = nullptr);

} // namespace leafwise
