#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

namespace clipsheaf {

// What happens after an item was pasted; the numbers are the stored ones.
enum class ItemAction : std::uint8_t {
    None = 0,
    Tab = 1,
    Enter = 2,
    Space = 3,
    JumpNext = 4,
    ExtraText = 5,
};

// An action to and from its stored number. A number no action has (a later
// version's or a damaged file's) is kept as it was read, so that saving
// writes it back unchanged; such an action does nothing after a paste.
constexpr std::uint8_t storedAction(ItemAction action)
{
    return static_cast<std::uint8_t>(action);
}
constexpr ItemAction actionFromStored(std::uint8_t stored)
{
    return static_cast<ItemAction>(stored);
}
constexpr bool isKnownAction(ItemAction action)
{
    return storedAction(action) <= storedAction(ItemAction::ExtraText);
}
// The editors list the actions in stored order; an unknown one shows as the
// last entry.
constexpr int actionListIndex(ItemAction action)
{
    return isKnownAction(action) ? storedAction(action) : storedAction(ItemAction::ExtraText);
}
constexpr ItemAction actionAtListIndex(int index)
{
    return index >= 0 && index <= storedAction(ItemAction::ExtraText) ? actionFromStored(std::uint8_t(index))
                                                                      : ItemAction::None;
}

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
    ItemAction Action = ItemAction::None;
    std::uint8_t PasteMethod = PasteCtrlV;
    std::uint8_t Kind = KindText;
    int RepeatCount = 0;
    QImage Picture; // image items only
    QString CategoryName; // category the item was added to
    QString Alias; // what lists show
    QString Text; // text to paste; for an image item its bitmap file
    QString ExtraText; // typed after the paste when Action is ExtraText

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
