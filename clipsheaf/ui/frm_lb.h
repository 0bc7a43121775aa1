#pragma once

#include "clipsheaf/quicklist/quick_list_commands.h"
#include "clipsheaf/quicklist/selection_order.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QAction;
class QListView;
class QMenu;
class QStringListModel;
class QToolButton;

namespace clipsheaf {

class TfrmConfig;
class TfrmHintWindow;
class TfrmPreview;
struct TItemRec;

// The pop-up quick list: a borderless window with the current category's
// aliases, picked with keys or the mouse in the order the user picks them,
// an optional row of small command buttons, and beside it the preview and
// tooltip windows. It pastes nothing itself: Enter or a double click hands
// the picked rows to pasteRequested(). It lives until closeList().
class Tfrmlb : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtonRowHeight = 13;

    explicit Tfrmlb(TfrmConfig &config);
    ~Tfrmlb() override;

    // Fills the list, sizes and places the window with its top-left corner at
    // `anchor` (kept on the screen), shows it with the preview and takes the
    // keyboard focus.
    void popUp(QPoint anchor);

    QListView *list() const { return m_list; }
    TfrmPreview *preview() const;
    TfrmHintWindow *hintWindow() const;
    QToolButton *button(QuickListCommand command) const;
    bool isEmptyList() const { return m_empty; }
    bool moveMode() const { return m_moving; }
    // The rows to paste: the picked rows in picking order.
    std::vector<int> pickedRows() const;
    const std::vector<int> &pickOrder() const { return m_order.rows(); }

    void runCommand(QuickListCommand command);
    // Closes the list (and the windows beside it) once; `focusBack` gives the
    // keyboard focus back to the program the list was called over.
    void closeList(bool focusBack = false);
    void setCloseOnDeactivate(bool on) { m_closeOnDeactivate = on; }

signals:
    void pasteRequested(const std::vector<int> &rows);
    void closed(bool focusBack);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void buildButtons();
    void fill();
    void layOut(QPoint anchor);
    void applyShape();
    void rebuildKeeping(int topRow, int selectRow);
    bool handleKey(QKeyEvent *event);
    void selectionMoved();
    void showPreview(bool on);
    void placePreview();
    void showTooltips(bool on);
    void hoverRow(const QPoint &viewportPos, const QPoint &globalPos);
    void setMoveMode(bool on);
    void deleteSelected();
    void editFocused();
    // The list and its preview stay above other windows, or not while an
    // editor is open over them.
    void setStaysOnTop(bool on);
    // Opens `menu` below the button of `below` (at the list's corner while the
    // buttons are hidden) without the list closing for it; the chosen entry, or
    // none when nothing was chosen or the list closed meanwhile.
    QAction *execMenu(QMenu &menu, QuickListCommand below);
    void categoryMenu();
    void globalMethodMenu();
    const TItemRec *itemAt(int row) const;
    int rowHeight() const;

    TfrmConfig &m_config;
    QListView *m_list = nullptr;
    QStringListModel *m_model = nullptr;
    QWidget *m_buttonRow = nullptr;
    std::vector<std::pair<QuickListCommand, QToolButton *>> m_buttons;
    QPointer<TfrmPreview> m_preview;
    QPointer<TfrmHintWindow> m_hint;
    SelectionOrder m_order;
    bool m_empty = false;
    bool m_moving = false;
    bool m_closing = false;
    bool m_closeOnDeactivate = true;
    bool m_wasActive = false;
    bool m_previewPlaced = false;
    bool m_otherKeyWhileAlt = false;
    int m_lastHintRow = -2;
    QPoint m_dragOffset;
    QPoint m_anchor;
};

} // namespace clipsheaf
