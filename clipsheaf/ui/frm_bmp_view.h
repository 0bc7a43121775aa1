#pragma once

#include "clipsheaf/model/item_rec.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QScrollArea;

namespace clipsheaf {

class BmpCanvas;

// "Selected image": the editor of one image item. It shows the picture at its
// natural size and crops it with a rubber band, takes a new picture from the
// clipboard, undoes one step, copies, saves the picture to a bitmap or JPEG
// file and changes the alias. "Save" hands the edited item back through
// itemSaved(); the caller writes it into the list. The item passed in is a
// copy; the editor never touches the list itself.
class TfrmBmpView : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBmpView(const TItemRec &item, QWidget *parent = nullptr);
    ~TfrmBmpView() override;

    // The commands of the menu, also for tests.
    void setDefaultAlias();
    void setCustomAlias(const QString &alias);
    void saveBack();
    // Writes the picture to `path` as JPEG or as a Windows bitmap; the
    // extension is added when the name has none. False (and a message) when
    // the file could not be written.
    bool saveAs(const QString &path, bool jpeg);
    void undo();
    void copy();
    void pasteFromClipboard();
    void setCropMode(bool on);
    // The crop of the rectangle between two points of the picture, as the
    // rubber band makes it.
    void crop(QPoint from, QPoint to);

    QImage picture() const { return m_picture; }
    bool hasUndo() const { return m_undo.has_value(); }
    bool saveEnabled() const;
    bool cropMode() const;
    const TItemRec &item() const { return m_item; }
    QString mousePanel() const;
    QString rectPanel() const;
    QAction *action(const char *name) const;

    // Runs the help topic of the editor.
    std::function<void()> onHelp;
    // Puts the picture on the clipboard; the program sets its own writer so
    // that it does not take its own copy back as a new item.
    std::function<void(const QImage &)> writeClipboard;

    static constexpr int kJpegQuality = 75; // the JPEG library's own default

signals:
    void itemSaved(const TItemRec &item);

private:
    void build();
    void setPicture(const QImage &picture);
    void fit();
    void updateActions();
    void askCustomAlias();
    void askSaveAs();
    void showMouse(QPoint at, bool onPicture);
    void showBand(QPoint from, QPoint to);

    TItemRec m_item;
    QImage m_picture;
    std::optional<QImage> m_undo;
    BmpCanvas *m_canvas = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_mousePanel = nullptr;
    QLabel *m_rectPanel = nullptr;
    QAction *m_save = nullptr;
    QAction *m_undoAction = nullptr;
    QAction *m_paste = nullptr;
    QAction *m_crop = nullptr;
    QWidget *m_statusBar = nullptr;
    QWidget *m_menuBar = nullptr;

    friend class BmpCanvas;
};

} // namespace clipsheaf
