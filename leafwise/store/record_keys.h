#pragma once

#include <QString>

namespace leafwise {

// Record keys and kind words of the records that are not notes, and the
// rules that tie node keys, record keys and section keys together.
namespace RecordKeys {
inline const QString kSections = QStringLiteral("Sections");
inline const QString kWhichSection = QStringLiteral("WhichSection");
inline const QString kStatusValues = QStringLiteral("StatusValues");

inline const QString kKindSections = QStringLiteral("Desc");
inline const QString kKindWhichSection = QStringLiteral("WhichSection");
inline const QString kKindStatus = QStringLiteral("Status");
inline const QString kKindSectionTree = QStringLiteral("SectionTree");

// Parent key of a root node in the tree blob and the branch file.
inline const QString kRootParent = QStringLiteral("Root");

inline QString treeKey(const QString &sectionKey)
{
    return sectionKey + QStringLiteral("Tree");
}
inline QString rootNodeKey(const QString &sectionKey)
{
    return QStringLiteral("R") + sectionKey;
}
inline QString noteNodeKey(const QString &recordKey)
{
    return QStringLiteral("K") + recordKey;
}
// The record key of a node: its node key without the leading letter.
inline QString recordKeyOfNode(const QString &nodeKey)
{
    return nodeKey.mid(1);
}
inline bool isRootNodeKey(const QString &nodeKey)
{
    return nodeKey.startsWith('R');
}

// The earlier layout with nine categories per section.
inline QString legacyCategoriesKey(const QString &sectionKey)
{
    return sectionKey + QStringLiteral("Categories");
}
// Record and node key tail of category i (1 to 9): the section key and i as "00".
inline QString legacyCategoryKey(const QString &sectionKey, int i)
{
    return sectionKey + QStringLiteral("%1").arg(i, 2, 10, QChar('0'));
}
// KindTag of the earlier layout's notes of category i: the section key and i as "0".
inline QString legacyCategoryNoteTag(const QString &sectionKey, int i)
{
    return sectionKey + QString::number(i);
}
} // namespace RecordKeys

} // namespace leafwise
