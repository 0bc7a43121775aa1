/*
 * Builds the aliases that lists show for text and image items, and makes new items the way capture
 * and the item editors need them. textAlias is the shared rule: capture calls it with no typed
 * alias and the editor rule calls it with the user's. Both capture helpers store the category name
 * as given.
 */
#include "clipsheaf/model/item_rec.h"

namespace clipsheaf {

namespace {
constexpr int kAliasLimit = 100;

// Blanks as the trimming routines count them: every character up to space.
bool isBlankChar(QChar c)
{
    // Control characters, CR and LF included, count as blanks.
    return c.unicode() <= 0x20;
}

// An empty view counts as blank, so an empty typed alias falls through to the rules for the text.
bool isBlank(QStringView s)
{
    for (QChar c : s) {
        if (!isBlankChar(c))
            return false;
    }
    return true;
}
} // namespace

bool operator==(const TItemRec &a, const TItemRec &b)
{
    return a.Action == b.Action && a.PasteMethod == b.PasteMethod && a.Kind == b.Kind &&
        a.RepeatCount == b.RepeatCount && a.Picture == b.Picture && a.CategoryName == b.CategoryName &&
        a.Alias == b.Alias && a.Text == b.Text && a.ExtraText == b.ExtraText;
}

QString textAlias(const QString &text, const QString &typedAlias)
{
    if (text.isEmpty())
        return QStringLiteral("<blank>");
    QString alias;
    if (!isBlank(typedAlias)) {
        alias = typedAlias;
    } else if (isBlank(text)) {
        // All-blank text counts every character, line breaks too: "\r\n" gives "<2 spaces>".
        alias = QStringLiteral("<%1 spaces>").arg(text.size());
    } else {
        // Lines as a plain-text editor shows them: broken at CR LF only.
        const QList<QStringView> lines = QStringView(text).split(u"\r\n");
        qsizetype first = 0;
        while (first < lines.size() && isBlank(lines[first]))
            ++first;
        if (first < lines.size()) {
            QStringView line = lines[first];
            qsizetype lead = 0;
            while (lead < line.size() && isBlankChar(line[lead]))
                ++lead;
            alias = line.mid(lead).toString();
            bool more = false;
            // "..." marks any further line except a single trailing empty one: "abc\r\n" gives
            // "abc", while "abc\r\ndef" and "abc\r\n\r\n" both give "abc...".
            for (qsizetype i = first + 1; i < lines.size() && !more; ++i)
                more = !(i == lines.size() - 1 && lines[i].isEmpty());
            if (more)
                alias += QStringLiteral("...");
        }
    }
    // A typed alias is kept untrimmed. Every alias is cut to 100 characters, which can cut off an
    // appended "...".
    return alias.left(kAliasLimit);
}

QString imageAlias(int width, int height)
{
    return QStringLiteral("Image: %1 x %2").arg(width).arg(height);
}

TItemRec capturedTextItem(const QString &text, const QString &categoryName)
{
    TItemRec item;
    item.Text = text;
    item.Alias = textAlias(text);
    item.CategoryName = categoryName;
    return item;
}

TItemRec capturedImageItem(const QImage &picture, const QString &categoryName)
{
    TItemRec item;
    item.Kind = KindImage;
    item.Picture = picture;
    // A single space marks the bitmap file as not yet named, the same mark that markPictureChanged
    // sets.
    item.Text = QStringLiteral(" ");
    item.Alias = imageAlias(picture.width(), picture.height());
    item.CategoryName = categoryName;
    return item;
}

void applyEditorSaveRules(TItemRec &item, const QString &typedAlias)
{
    item.Alias = textAlias(item.Text, typedAlias);
    if (item.Action == ItemAction::ExtraText && item.ExtraText.isEmpty())
        item.Action = ItemAction::None;
}

} // namespace clipsheaf
