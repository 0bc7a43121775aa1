#pragma once

#include "quillmere/app/quillmere_document.h"
#include "quillmere/view/quillmere_view.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace quillmere::testing {

// An outline written to a private file, opened as a document and shown in
// an outline view, for tests that drive the view as a user does.
class OutlineViewFixture : public ::testing::Test {
protected:
    // Writes the outline `shape` (see outlineFrom) with these tree flags,
    // opens it and shows it in a new view, which gets the focus when
    // focusOnOpen is set.
    void open(const QString &shape, quint16 flags = 0x8206);
    // Selects exactly the items with these titles.
    void select(const QStringList &titles);
    CQMTreeItem *item(const QString &title) const;
    // Saves the document to its file and gives the file's shape.
    QString saved();

    bool focusOnOpen = true;
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<CQuillmereDoc> doc;
    std::unique_ptr<CQuillmereView> view;
};

} // namespace quillmere::testing
