#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

namespace clipsheaf {

// What happens after an item was pasted.
enum ItemAction : std::uint8_t {
    ActionNone = 0,
    ActionTab = 1,
    ActionEnter = 2,
    ActionSpace = 3,
    ActionJumpNext = 4,
    ActionExtraText = 5,
};

enum PasteMethodKind : std::uint8_t {
    PasteCtrlV = 0,
    PasteKeystrokes = 1,
    PasteInsert = 2,
};

enum ItemKind : std::uint8_t {
    KindText = 0,
    KindImage = 1,
};

// One item of a category: a text to paste or an image.
struct TItemRec {
    std::uint8_t Action = ActionNone;
    std::uint8_t PasteMethod = PasteCtrlV;
    std::uint8_t Kind = KindText;
    int RepeatCount = 0;
    QImage Picture; // image items only
    QString CategoryName; // category the item was added to
    QString Alias; // what lists show
    QString Text; // text to paste; for an image item its bitmap file
    QString ExtraText; // typed after the paste when Action is 5

    bool isImage() const { return Kind == KindImage; }

    // A picture that was changed must get a new bitmap file at the next save.
    void markPictureChanged() { Text = QStringLiteral(" "); }

    friend bool operator==(const TItemRec &a, const TItemRec &b);
};

// Alias of a text item from its text and the alias typed by the user (blank
// when none was typed).
QString textAlias(const QString &text, const QString &typedAlias = QString());
QString imageAlias(int width, int height);

// A new text item as clipboard capture makes it.
TItemRec capturedTextItem(const QString &text, const QString &categoryName);
// A new image item as clipboard capture makes it; its bitmap file is named at
// the next save.
TItemRec capturedImageItem(const QImage &picture, const QString &categoryName);

// The rules an item editor applies when it saves a text item: the alias rule,
// and "extra text" without a text falls back to no action.
void applyEditorSaveRules(TItemRec &item, const QString &typedAlias);

} // namespace clipsheaf
