#pragma once

#include "quillmere/model/outline.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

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

// Runs `choose` on the next pop-up menu or modal window that opens.
void whenPopupOpens(std::function<void(QWidget *)> choose);

} // namespace quillmere::testing
