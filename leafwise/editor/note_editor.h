#pragma once

#include "leafwise/editor/default_font.h"

#include <QDateTime>

#include <QTextEdit>

namespace leafwise {

// The note text (`txtSiteDesc`): rich text read from and written as RTF.
// It knows whether the user changed the note since it was loaded or saved
// (only changes made while it has the focus, or by its commands, count;
// loading never does), and runs the editing commands on its selection.
// Texts pasted from other programs keep their formatting: RTF through the
// note's own reader, HTML through the rich-text importer.
class NoteEditor : public QTextEdit {
    Q_OBJECT

public:
    explicit NoteEditor(QWidget *parent = nullptr);

    void setDefaultFont(const DefaultFont &font) { m_defaultFont = font; }
    const DefaultFont &defaultFont() const { return m_defaultFont; }

    // Shows a note's body without marking it changed.
    void loadBody(const QString &rtf);
    void clearBody() { loadBody(QString()); }
    QString body() const;

    bool isDirty() const { return m_dirty; }
    void setDirty(bool dirty);
    bool hasEditorFocus() const { return m_focus; }

    // Bold, italic and underline: on for the whole selection unless the
    // whole selection has it already.
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();
    void setSelectionColor(const QColor &color);
    // Every font property at once, as the font dialog returns them.
    void setSelectionFont(const QFont &font, const QColor &color);
    void applyDefaultFont();
    // Bold black date and time, a blank, then bold off again.
    void stampDateTime(const QDateTime &when = QDateTime::currentDateTime());
    void copyWholeNote();
    void pasteIntoNote();
    void cutSelection();

    // The selection's font as the font dialog starts from it: the mixed
    // properties fall back to Arial, 10, black, not underlined.
    QFont selectionFont(QColor *color) const;

signals:
    void dirtyChanged(bool dirty);
    void editorMenuRequested(const QPoint &globalPos);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // True when every character of the selection satisfies `test`.
    bool wholeSelection(const std::function<bool(const QTextCharFormat &)> &test) const;
    void mergeIntoSelection(const QTextCharFormat &format);
    void changed();

    DefaultFont m_defaultFont;
    bool m_dirty = false;
    bool m_focus = false;
    int m_loading = 0;
};

} // namespace leafwise
