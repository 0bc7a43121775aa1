#pragma once

#include "quillmere/model/outline.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QMenu;

namespace quillmere::testing {

// A small outline from a compact text: "A(B C(D)) E" is A with children B
// and C (C holding D), then E. Titles are single words.
Outline outlineFrom(const QString &shape);
// The same text from an outline's structure.
QString shapeOf(const Outline &outline);
// Saves an outline to a file, and reads a file's structure back.
void writeOutline(const QString &path, Outline &outline);
QString shapeOfFile(const QString &path);
QByteArray fileBytes(const QString &path);
CQMTreeItem *findItem(const Outline &outline, const QString &title);

} // namespace quillmere::testing
