/*
 * Wraps QTextEdit as the note body: loadBody() fills the document from RTF through readRtf, and
 * body() writes it back through writeRtf. A dirty flag, announced through dirtyChanged only when
 * it flips, is set in two ways: by text changes made while the editor holds the focus, and by each
 * formatting and clipboard command through changed(). The m_loading counter keeps loads from
 * setting it. The formatting commands share wholeSelection(), which tests every fragment touching
 * the selection, and mergeIntoSelection(), which applies a format to both the selection and the
 * typing format.
 */
#include "leafwise/editor/note_editor.h"

#include "leafwise/store/rtf_document.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace leafwise {

namespace {
// MIME types checked in this order when pasting; the first one the clipboard offers is read as
// RTF.
const QStringList &rtfTypes()
{
    static const QStringList types {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                    QStringLiteral("text/richtext")};
    return types;
}
} // namespace

NoteEditor::NoteEditor(QWidget *parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("txtSiteDesc"));
    setAcceptRichText(true);
    setTabChangesFocus(false);
    // Edits set the flag only outside loadBody() and only while the editor has the focus. Changes
    // made by the editor's commands go through changed() instead.
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (!m_loading && m_focus)
            setDirty(true);
    });
}

void NoteEditor::loadBody(const QString &rtf)
{
    // A counter rather than a flag, so every textChanged raised while reading the RTF is ignored
    // until this load's matching decrement.
    ++m_loading;
    if (rtf.isEmpty())
        clear();
    else
        readRtf(rtf, *document());
    document()->setModified(false);
    moveCursor(QTextCursor::Start);
    --m_loading;
    // Cleared after the load, so a note that was dirty before now shows clean, with dirtyChanged
    // emitted once.
    setDirty(false);
}

QString NoteEditor::body() const
{
    return writeRtf(*document());
}

void NoteEditor::setDirty(bool dirty)
{
    // Only a real change of the flag emits dirtyChanged, so a run of edits signals once.
    if (m_dirty == dirty)
        return;
    m_dirty = dirty;
    emit dirtyChanged(dirty);
}

void NoteEditor::changed()
{
    setDirty(true);
}

void NoteEditor::focusInEvent(QFocusEvent *event)
{
    m_focus = true;
    // An empty note takes the default font's format, so the first characters typed use it.
    if (document()->isEmpty())
        setCurrentCharFormat(m_defaultFont.charFormat());
    QTextEdit::focusInEvent(event);
}

void NoteEditor::focusOutEvent(QFocusEvent *event)
{
    // A context menu or a dialog of the editor's own commands takes the
    // focus for a moment only; typing goes on counting afterwards.
    if (event->reason() != Qt::PopupFocusReason)
        m_focus = false;
    QTextEdit::focusOutEvent(event);
}

void NoteEditor::contextMenuEvent(QContextMenuEvent *event)
{
    emit editorMenuRequested(event->globalPos());
    event->accept();
}

bool NoteEditor::canInsertFromMimeData(const QMimeData *source) const
{
    // Adds the RTF types to whatever the base class already accepts.
    for (const QString &type : rtfTypes()) {
        if (source->hasFormat(type))
            return true;
    }
    return QTextEdit::canInsertFromMimeData(source);
}

void NoteEditor::insertFromMimeData(const QMimeData *source)
{
    for (const QString &type : rtfTypes()) {
        if (!source->hasFormat(type))
            continue;
        QTextDocument pasted;
        // The clipboard bytes are read as Latin-1 into a separate document. They are then inserted
        // as a fragment at the cursor, replacing any selection, so the pasted formatting survives.
        readRtf(QString::fromLatin1(source->data(type)), pasted);
        textCursor().insertFragment(QTextDocumentFragment(&pasted));
        ensureCursorVisible();
        changed();
        return;
    }
    // No RTF type is offered: the base class inserts what it can, and the note is marked changed.
    QTextEdit::insertFromMimeData(source);
    changed();
}

bool NoteEditor::wholeSelection(const std::function<bool(const QTextCharFormat &)> &test) const
{
    const QTextCursor cursor = textCursor();
    // Without a selection only the format at the cursor is tested, which is the format typing
    // would use.
    if (!cursor.hasSelection())
        return test(cursor.charFormat());
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = fragment.position();
            const int to = from + fragment.length();
            // Fragments are half-open ranges. With a selection from 5 to 9, a fragment covering
            // 0..5 is skipped and one covering 8..12 is tested.
            if (to <= start || from >= end)
                continue;
            if (!test(fragment.charFormat()))
                return false;
        }
    }
    return true;
}

void NoteEditor::mergeIntoSelection(const QTextCharFormat &format)
{
    QTextCursor cursor = textCursor();
    // The cursor merge formats the selected text. Merging into the editor's current format as well
    // makes the next typed characters match.
    cursor.mergeCharFormat(format);
    mergeCurrentCharFormat(format);
    changed();
}

void NoteEditor::toggleBold()
{
    // Any weight at or above Bold counts as bold. The toggle goes back to Normal only when every
    // selected fragment is bold.
    const bool all = wholeSelection([](const QTextCharFormat &f) { return f.fontWeight() >= QFont::Bold; });
    QTextCharFormat format;
    format.setFontWeight(all ? QFont::Normal : QFont::Bold);
    mergeIntoSelection(format);
}

void NoteEditor::toggleItalic()
{
    const bool all = wholeSelection([](const QTextCharFormat &f) { return f.fontItalic(); });
    QTextCharFormat format;
    format.setFontItalic(!all);
    mergeIntoSelection(format);
}

void NoteEditor::toggleUnderline()
{
    const bool all = wholeSelection([](const QTextCharFormat &f) { return f.fontUnderline(); });
    QTextCharFormat format;
    format.setFontUnderline(!all);
    mergeIntoSelection(format);
}

void NoteEditor::setSelectionColor(const QColor &color)
{
    QTextCharFormat format;
    format.setForeground(color);
    mergeIntoSelection(format);
}

void NoteEditor::setSelectionFont(const QFont &font, const QColor &color)
{
    QTextCharFormat format;
    format.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
    format.setForeground(color);
    format.setFontFamilies({font.family()});
    // A font without a point size leaves the selection's sizes as they are.
    if (font.pointSizeF() > 0)
        format.setFontPointSize(font.pointSizeF());
    format.setFontItalic(font.italic());
    format.setFontStrikeOut(font.strikeOut());
    format.setFontUnderline(font.underline());
    mergeIntoSelection(format);
}

void NoteEditor::applyDefaultFont()
{
    mergeIntoSelection(m_defaultFont.charFormat());
}

QFont NoteEditor::selectionFont(QColor *color) const
{
    const QTextCharFormat first = textCursor().charFormat();
    // same(eq) is true when every selected fragment equals the cursor's format under eq; a mixed
    // property falls back to the defaults below.
    const auto same = [this, &first](const std::function<bool(const QTextCharFormat &, const QTextCharFormat &)> &eq) {
        return wholeSelection([&](const QTextCharFormat &f) { return eq(f, first); });
    };
    QFont font;
    const QStringList families = first.fontFamilies().toStringList();
    // Example: a selection mixing 10-point Arial and 12-point Verdana gives Arial, 10; a single
    // format with no size set (0) also gives 10.
    const QString family = families.isEmpty() ? QStringLiteral("Arial") : families.first();
    font.setFamily(
        same([](const QTextCharFormat &a, const QTextCharFormat &b) { return a.fontFamilies() == b.fontFamilies(); })
            ? family
            : QStringLiteral("Arial"));
    const double size = first.fontPointSize() > 0 ? first.fontPointSize() : 10;
    font.setPointSizeF(
        same([](const QTextCharFormat &a, const QTextCharFormat &b) { return a.fontPointSize() == b.fontPointSize(); })
            ? size
            : 10);
    font.setBold(wholeSelection([](const QTextCharFormat &f) { return f.fontWeight() >= QFont::Bold; }));
    font.setItalic(wholeSelection([](const QTextCharFormat &f) { return f.fontItalic(); }));
    font.setStrikeOut(wholeSelection([](const QTextCharFormat &f) { return f.fontStrikeOut(); }));
    font.setUnderline(wholeSelection([](const QTextCharFormat &f) { return f.fontUnderline(); }));
    if (color) {
        const bool oneColor = same([](const QTextCharFormat &a, const QTextCharFormat &b) {
            return a.foreground().color() == b.foreground().color();
        });
        *color = oneColor && first.hasProperty(QTextFormat::ForegroundBrush) ? first.foreground().color()
                                                                             : QColor(Qt::black);
    }
    return font;
}

void NoteEditor::stampDateTime(const QDateTime &when)
{
    const QLocale locale = QLocale::system();
    // The date follows the system locale's long format, and the time reads like "3:07 PM",
    // followed by a blank.
    const QString stamp = locale.toString(when.date(), QLocale::LongFormat) + QStringLiteral(" @ ") +
        locale.toString(when.time(), QStringLiteral("h:mm AP")) + QLatin1Char(' ');
    QTextCursor cursor = textCursor();
    // Starts from the format at the cursor, so family and size carry over and only weight and
    // colour change.
    QTextCharFormat bold = cursor.charFormat();
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(Qt::black));
    cursor.insertText(stamp, bold);
    QTextCharFormat plain = bold;
    plain.setFontWeight(QFont::Normal);
    setTextCursor(cursor);
    // Typing after the stamp continues in the same black, but not bold.
    setCurrentCharFormat(plain);
    changed();
}

void NoteEditor::copyWholeNote()
{
    setFocus();
    // The whole text stays selected after the copy.
    selectAll();
    copy();
}

void NoteEditor::pasteIntoNote()
{
    setFocus();
    paste();
    changed();
}

void NoteEditor::cutSelection()
{
    // Without a selection nothing is cut and the note is not marked changed.
    if (!textCursor().hasSelection())
        return;
    cut();
    changed();
}

} // namespace leafwise
