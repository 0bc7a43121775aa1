#pragma once

#include "clipsheaf/model/group_list_loader.h"
#include "clipsheaf/model/group_list_reader.h"
#include "clipsheaf/model/paste_list.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

namespace clipsheaf::testing {

// Keeps every message and progress figure a load produces.
class RecordingFeedback : public LoadFeedback {
public:
    void notify(const QString &title, const QString &text) override { messages.append({title, text}); }
    void progress(int percent) override { figures.append(percent); }

    QStringList texts() const;
    QList<QPair<QString, QString>> messages;
    QList<int> figures;
};

// What loading a data file gave: the list, the messages and progress
// figures, and the outcome.
struct LoadedList {
    PasteList list;
    RecordingFeedback feedback;
    GroupListLoader::Result result;
};
// Loads `path` as the program does, the default data file being in the same
// folder; with `makeBackup` a good load also writes the backup copy.
std::unique_ptr<LoadedList> loadFile(const QString &path, bool makeBackup = false);

QByteArray readBytes(const QString &path);
void writeBytes(const QString &path, const QByteArray &bytes);

// A text item with the given alias and text and no action.
TItemRec textItem(const QString &text, const QString &alias = QString());
QImage samplePicture(int width, int height, int seed);

// A list whose contents depend on `variant`: `categories` categories with
// `itemsPerCategory` text items each, and `images` image items in the first.
void fillSample(PasteList &list, int variant, int categories, int itemsPerCategory, int images);

// The items of every category as (alias, text) pairs, for comparisons.
QStringList describe(const PasteList &list);

} // namespace clipsheaf::testing
