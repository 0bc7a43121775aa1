/*
 * Runs the pop-up quick list window. fill() copies the current category's aliases, or three
 * placeholder rows when it has none, into a string model, and layOut() sizes and places the window
 * from the settings. Keys, mouse clicks and the button row all end up in runCommand(). Selection
 * changes feed a SelectionOrder that pickedRows() reads for pasting, and they also update the
 * preview. The preview and tooltip windows are separate top-level windows held by QPointer,
 * created and deleted as their settings are toggled. Edits, deletions and category switches go
 * through TfrmConfig and then refill the list. closeList() hides everything, emits closed() and
 * schedules deletion; after that, runCommand() ignores every command.
 */
#include "clipsheaf/ui/frm_lb.h"

#include "clipsheaf/quicklist/list_placement.h"
#include "clipsheaf/ui/clip_message.h"
#include "clipsheaf/ui/config_tree_model.h"
#include "clipsheaf/ui/frm_bmp_view.h"
#include "clipsheaf/ui/frm_config.h"
#include "clipsheaf/ui/frm_hint_window.h"
#include "clipsheaf/ui/frm_item_text.h"
#include "clipsheaf/ui/frm_preview.h"

#include <QActionGroup>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStringListModel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace clipsheaf {

namespace {

// Client width of the preview window in pixels; its height is taken from the list's row count in
// placePreview().
constexpr int kPreviewWidth = 250;

// One entry of the button row. `name` becomes the object name and `hint` the tooltip.
// `separatorAfter` adds a 4-pixel sunken vertical line after the button.
struct ButtonDef {
    QuickListCommand command;
    const char *name;
    const char *hint;
    bool separatorAfter;
};

// Left to right, as the row shows them.
constexpr ButtonDef kButtons[] = {
    {QuickListCommand::Close, "btnClose", "(ESC) Close this pop-up list window", false},
    {QuickListCommand::Move, "btnMove", "(CTRL-M) Move this pop-up window", false},
    {QuickListCommand::Disable, "btnDisable", "(CTRL-D) Disable this pop-up list feature", true},
    {QuickListCommand::Configuration, "btnConfig", "(CTRL-C) Open the Configuration window", false},
    {QuickListCommand::Delete, "btnDelete", "(DEL) Delete selected item(s)", false},
    {QuickListCommand::Edit, "btnEdit", "(CTRL-E) Edit focused item", true},
    {QuickListCommand::Preview, "btnPreview", "(CTRL-P) Toggle the preview window", false},
    {QuickListCommand::Tooltips, "btnTooltips", "(CTRL-T) Toggle the tooltips window", true},
    {QuickListCommand::GlobalMethod, "btnGlobal", "(CTRL-G) Change the global pasting method", false},
    {QuickListCommand::Categories, "btnCategories", "(ALT) Switch categories", false},
};

// The buttons' small pictures, drawn for a 13-pixel row.
QIcon glyph(QuickListCommand command)
{
    // The 11×9 size matches the icon size that buildButtons() sets, so the picture is shown
    // without scaling.
    QPixmap pm(11, 9);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // Antialiasing is off so that one-pixel lines stay sharp at this size.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPen ink(QColor(0x20, 0x20, 0x20));
    p.setPen(ink);
    switch (command) {
    case QuickListCommand::Close:
        p.drawLine(2, 1, 8, 7);
        p.drawLine(8, 1, 2, 7);
        break;
    case QuickListCommand::Move:
        p.drawLine(5, 0, 5, 8);
        p.drawLine(1, 4, 9, 4);
        p.drawLine(4, 1, 6, 1);
        p.drawLine(4, 7, 6, 7);
        p.drawLine(2, 3, 2, 5);
        p.drawLine(8, 3, 8, 5);
        break;
    case QuickListCommand::Disable:
        p.drawEllipse(1, 0, 8, 8);
        p.drawLine(2, 7, 8, 1);
        break;
    case QuickListCommand::Configuration:
        p.drawRect(1, 0, 8, 8);
        p.fillRect(2, 1, 7, 2, QColor(0x20, 0x40, 0xa0));
        break;
    case QuickListCommand::Delete:
        // Only this picture uses a different pen colour; every other case keeps `ink`.
        p.setPen(QPen(QColor(0xb0, 0x10, 0x10)));
        p.drawLine(2, 1, 8, 7);
        p.drawLine(2, 2, 7, 7);
        p.drawLine(8, 1, 2, 7);
        p.drawLine(8, 2, 3, 7);
        break;
    case QuickListCommand::Edit:
        p.drawLine(1, 8, 8, 1);
        p.drawLine(2, 8, 9, 1);
        p.drawPoint(1, 7);
        break;
    case QuickListCommand::Preview:
        p.drawRect(1, 0, 8, 8);
        p.drawLine(3, 2, 7, 2);
        p.drawLine(3, 4, 7, 4);
        p.drawLine(3, 6, 6, 6);
        break;
    case QuickListCommand::Tooltips:
        p.fillRect(1, 0, 9, 6, QColor(0xff, 0xff, 0xc0));
        p.drawRect(1, 0, 8, 5);
        p.drawLine(3, 6, 3, 8);
        break;
    case QuickListCommand::GlobalMethod:
        p.drawEllipse(1, 0, 8, 8);
        p.drawLine(1, 4, 9, 4);
        p.drawLine(5, 0, 5, 8);
        break;
    // The braces give `down` its own scope inside the switch.
    case QuickListCommand::Categories: {
        QPainterPath down;
        down.moveTo(1, 2);
        down.lineTo(10, 2);
        down.lineTo(5.5, 7);
        down.closeSubpath();
        p.fillPath(down, QColor(0x20, 0x20, 0x20));
        break;
    }
    // Commands without a picture get a transparent pixmap.
    default:
        break;
    }
    return QIcon(pm);
}

// A checkable entry of `menu`, one of the exclusive choices of `group`.
void addChoice(QMenu &menu, QActionGroup *group, const QString &text, int data, bool checked)
{
    // `data` is read back by the caller as chosen->data().toInt(), for example a category index or
    // a pasting method; addActionGroup makes the entries exclusive.
    QAction *a = menu.addAction(text);
    a->setCheckable(true);
    a->setChecked(checked);
    a->setData(data);
    group->addAction(a);
}

// Returns the geometry of the screen under `at`, falling back to the primary screen. If no screen
// exists at all, it returns a fixed 1024×768 rectangle at the origin.
QRect screenFor(QPoint at)
{
    const QScreen *s = QGuiApplication::screenAt(at);
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

} // namespace

// The Tool, frameless and stay-on-top flags make the list a small floating window above other
// programs.
Tfrmlb::Tfrmlb(TfrmConfig &config) :
    QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_config(config)
{
    setObjectName(QStringLiteral("Tfrmlb"));
    setWindowTitle(QStringLiteral("Clipsheaf"));
    // Deletion is handled by closeList() through deleteLater(), not by closing the widget.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The buttons are built before m_list exists and already install this as their event filter,
    // which is why eventFilter() tests m_list for null first.
    buildButtons();
    layout->addWidget(m_buttonRow);

    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("lstItems"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setMouseTracking(true);
    // The filter on the list itself catches its keys. The filter on its viewport catches mouse
    // moves for the tooltip window.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    m_model = new QStringListModel(this);
    m_list->setModel(m_model);
    layout->addWidget(m_list);

    // Both selection changes and current-row changes update the pick order and the preview.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &Tfrmlb::selectionMoved);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, &Tfrmlb::selectionMoved);
    connect(m_list, &QListView::doubleClicked, this, [this] { runCommand(QuickListCommand::Paste); });
    // m_wasActive prevents closing before the window has ever been activated. m_closeOnDeactivate
    // is cleared while menus, confirmations or editors are open, because those can also deactivate
    // the application.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Another program took the focus: the list has done its part.
        if (state != Qt::ApplicationActive && m_closeOnDeactivate && m_wasActive)
            closeList();
    });
}

// The preview and hint windows have no parent, so they are not deleted with this widget. Deleting
// a null QPointer does nothing.
Tfrmlb::~Tfrmlb()
{
    delete m_preview;
    delete m_hint;
}

// Builds one tool button per kButtons entry, left to right, with a trailing stretch. applyShape()
// later masks away that stretch.
void Tfrmlb::buildButtons()
{
    m_buttonRow = new QWidget;
    m_buttonRow->setObjectName(QStringLiteral("pnlButtons"));
    m_buttonRow->setFixedHeight(kButtonRowHeight);
    auto *row = new QHBoxLayout(m_buttonRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const ButtonDef &button : kButtons) {
        auto *b = new QToolButton;
        b->setObjectName(QString::fromLatin1(button.name));
        b->setToolTip(QString::fromLatin1(button.hint));
        b->setAutoRaise(true);
        // NoFocus keeps the keyboard on the list when a button is clicked.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(17, kButtonRowHeight);
        b->setIconSize(QSize(11, 9));
        b->setIcon(glyph(button.command));
        // The filter lets eventFilter() hide the hint window when the mouse enters a button.
        b->installEventFilter(this);
        // Only the Move button is checkable; setMoveMode() keeps its checked state in step with
        // m_moving.
        if (button.command == QuickListCommand::Move)
            b->setCheckable(true);
        // The command is copied into a local so the lambda captures a plain value for each button.
        const QuickListCommand command = button.command;
        connect(b, &QToolButton::clicked, this, [this, command] { runCommand(command); });
        row->addWidget(b);
        m_buttons.emplace_back(button.command, b);
        if (button.separatorAfter) {
            auto *line = new QFrame;
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            line->setFixedSize(4, kButtonRowHeight);
            row->addWidget(line);
        }
    }
    row->addStretch(1);
}

TfrmPreview *Tfrmlb::preview() const
{
    return m_preview;
}

TfrmHintWindow *Tfrmlb::hintWindow() const
{
    return m_hint;
}

// Linear search over the ten buttons. Returns null for a command that has no button, such as
// Paste.
QToolButton *Tfrmlb::button(QuickListCommand command) const
{
    for (const auto &[c, b] : m_buttons)
        if (c == command)
            return b;
    return nullptr;
}

// Uses the first row's size hint. When the model has no rows or the hint is not positive, it uses
// the font height plus 2. An empty category still has three placeholder rows, so the hint is
// usually taken from them.
int Tfrmlb::rowHeight() const
{
    const int hint = m_model->rowCount() > 0 ? m_list->sizeHintForRow(0) : -1;
    return hint > 0 ? hint : m_list->fontMetrics().height() + 2;
}

// Returns null for the placeholder rows of an empty category and for any row outside the current
// list, including -1. That lets callers pass an invalid index's row directly.
const TItemRec *Tfrmlb::itemAt(int row) const
{
    const auto &entries = m_config.list().currentList();
    if (m_empty || row < 0 || row >= int(entries.size()))
        return nullptr;
    return entries[size_t(row)].item;
}

// The placeholder text is shown as ordinary rows. m_empty marks them so they are never pasted,
// edited or previewed.
void Tfrmlb::fill()
{
    const auto &entries = m_config.list().currentList();
    m_empty = entries.empty();
    QStringList rows;
    if (m_empty) {
        rows << QStringLiteral("*NO ITEMS IN CURRENT CATEGORY*") << QString()
             << QStringLiteral("  -PRESS ALT TO SWITCH CATEGORIES");
    } else {
        rows.reserve(qsizetype(entries.size()));
        for (const CurrentEntry &e : entries)
            rows.append(e.alias);
    }
    {
        // Selection signals are blocked while the model is reset. selectionMoved() is called once
        // at the end, with the new rows in place.
        const QSignalBlocker block(m_list->selectionModel());
        m_model->setStringList(rows);
    }
    // Old picks refer to rows of the previous list, so they are discarded.
    m_order.clear();
    m_list->setEnabled(!m_empty && !m_moving);
    // Every button is disabled while the category is empty. Keys still work because popUp() then
    // gives the focus to the window itself, whose key handlers call handleKey().
    for (const auto &[c, b] : m_buttons)
        b->setEnabled(!m_empty);
    if (!m_empty)
        m_list->setCurrentIndex(m_model->index(0));
    selectionMoved();
}

void Tfrmlb::popUp(QPoint anchor)
{
    m_anchor = anchor;
    // -2 differs from every row and from -1 ("no row"), so the first hover after opening always
    // updates the tooltip.
    m_lastHintRow = -2;
    fill();
    const ClipSettings &s = m_config.settings();
    m_buttonRow->setVisible(s.showx);
    layOut(anchor);
    show();
    if (s.preview)
        showPreview(true);
    if (s.tooltip)
        showTooltips(true);
    raise();
    activateWindow();
    // The list is disabled while empty or in move mode and cannot take the focus, so the window
    // takes it instead.
    if (m_empty || m_moving)
        setFocus();
    else
        m_list->setFocus();
}

void Tfrmlb::layOut(QPoint anchor)
{
    const ClipSettings &s = m_config.settings();
    // Example: plheight 10 with shrink on and 3 aliases gives 3 rows. With a 16-pixel row and a
    // 1-pixel frame the list is 3*16+2 = 50 pixels high, plus 13 if the button row is shown. An
    // empty category counts its 3 placeholder rows.
    int rows = std::clamp(s.plheight, 1, 1000);
    const int count = m_model->rowCount();
    if (s.shrink && count < rows)
        rows = std::max(1, count);
    const int frame = 2 * m_list->frameWidth();
    const int listHeight = rows * rowHeight() + frame;
    m_list->setFixedHeight(listHeight);
    const int height = listHeight + (s.showx ? kButtonRowHeight : 0);
    // Window width is limited to 50–393 pixels, whatever the setting says.
    const int width = std::clamp(s.wedit, 50, 393);
    setFixedSize(width, height);
    // The top-left corner starts at `anchor`, and ListPlacement moves the whole rectangle onto the
    // screen under it.
    const QRect placed = ListPlacement::keepOnScreen(QRect(anchor, QSize(width, height)), screenFor(anchor));
    move(placed.topLeft());
    applyShape();
}

// The window mask must be set again whenever the size changes, so layOut() calls this after every
// resize.
void Tfrmlb::applyShape()
{
    if (!m_config.settings().showx) {
        clearMask();
        return;
    }
    // Only the buttons show above the list, not the rest of their row.
    const QToolButton *last = m_buttons.back().second;
    // With ten 17-pixel buttons and three 4-pixel separators, the last button's right edge is at
    // 181, so the strip is 181+1+5 = 187 pixels wide. It is limited to the window width.
    const int buttonsRight = std::min(width(), last->geometry().right() + 1 + 5);
    QRegion shape(0, 0, buttonsRight, kButtonRowHeight);
    shape += QRegion(0, kButtonRowHeight, width(), height() - kButtonRowHeight);
    setMask(shape);
}

void Tfrmlb::selectionMoved()
{
    if (m_empty) {
        m_order.clear();
    } else {
        const QItemSelectionModel *sel = m_list->selectionModel();
        const QModelIndex current = m_list->currentIndex();
        // SelectionOrder gets the row count, the current row (-1 if none) and a test for whether a
        // row is selected. The test also rejects rows past the model's end.
        m_order.update(m_model->rowCount(), current.isValid() ? current.row() : -1, [sel, this](int row) {
            return sel->isRowSelected(row, QModelIndex()) && row < m_model->rowCount();
        });
    }
    if (m_preview) {
        const QModelIndex current = m_list->currentIndex();
        // An empty list or a missing current row passes null to the preview.
        m_preview->showItem(itemAt(current.isValid() ? current.row() : -1));
    }
}

std::vector<int> Tfrmlb::pickedRows() const
{
    // If nothing has been recorded in the pick order, the focused row alone is pasted. An empty
    // list yields no rows.
    std::vector<int> rows = m_order.rows();
    if (rows.empty() && !m_empty && m_list->currentIndex().isValid())
        rows.push_back(m_list->currentIndex().row());
    return rows;
}

bool Tfrmlb::handleKey(QKeyEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // Each press overwrites the flag, so it records whether the most recent press was a key
        // other than Alt. isCategoryKeyRelease() uses this on the release.
        m_otherKeyWhileAlt = event->key() != Qt::Key_Alt;
        const QuickListCommand c = quickListCommandForKey(event->key(), event->modifiers());
        if (c == QuickListCommand::None)
            return false;
        runCommand(c);
        return true;
    }
    // Auto-repeated releases are ignored so that holding a key cannot open the category menu
    // repeatedly.
    if (event->type() == QEvent::KeyRelease && !event->isAutoRepeat() &&
        isCategoryKeyRelease(event->key(), event->modifiers(), m_otherKeyWhileAlt)) {
        runCommand(QuickListCommand::Categories);
        return true;
    }
    return false;
}

bool Tfrmlb::eventFilter(QObject *watched, QEvent *event)
{
    // Buttons installed this filter in buildButtons() before the list existed.
    if (!m_list) // still being built
        return QWidget::eventFilter(watched, event);
    // The window manager's frame is known once the preview is on the screen:
    // place it again so that its text starts level with the list's rows.
    // The type is tested first: a preview being destroyed still sends events
    // here, and comparing it with m_preview would cast it to a class it no longer is.
    if (event->type() == QEvent::Expose && !m_previewPlaced && watched == m_preview) {
        // The flag makes this re-placement happen only once per preview window; showPreview()
        // clears it for each new preview.
        m_previewPlaced = true;
        placePreview();
    }
    // Returning handleKey()'s result consumes a key that maps to a command and lets every other
    // key reach the list for navigation.
    if (watched == m_list && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return handleKey(static_cast<QKeyEvent *>(event));
    if (watched == m_list && event->type() == QEvent::ShortcutOverride) {
        // The list's own copy command must not take Ctrl+C from the list.
        auto *key = static_cast<QKeyEvent *>(event);
        if (quickListCommandForKey(key->key(), key->modifiers()) != QuickListCommand::None) {
            // Accepting ShortcutOverride makes Qt deliver the key as a normal KeyPress, which the
            // branch above then handles.
            event->accept();
            return true;
        }
    }
    if (watched == m_list->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            hoverRow(mouse->position().toPoint(), mouse->globalPosition().toPoint());
        } else if (event->type() == QEvent::Leave) {
            // An off-list point gives an invalid index, row -1, so hoverRow() hides the hint.
            hoverRow(QPoint(-1, -1), QPoint());
        }
    }
    // Resetting the last row means that moving back from a button onto the same row shows its hint
    // again.
    if (event->type() == QEvent::Enter && m_hint && qobject_cast<QToolButton *>(watched)) {
        m_hint->hide();
        m_lastHintRow = -2;
    }
    return QWidget::eventFilter(watched, event);
}

bool Tfrmlb::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        m_wasActive = true;
    // Called up by a key pressed in another program: once mapped, ask again
    // for the keyboard, which the window manager may not have given yet.
    if (event->type() == QEvent::Show && !m_wasActive)
        QTimer::singleShot(0, this, [this] {
            // The check runs after the event loop turns, when the window may already have been
            // activated or closed.
            if (!m_wasActive && !m_closing) {
                raise();
                activateWindow();
            }
        });
    return QWidget::event(event);
}

void Tfrmlb::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QWidget::keyPressEvent(event);
}

void Tfrmlb::keyReleaseEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QWidget::keyReleaseEvent(event);
}

// Does nothing unless the tooltip window exists. It acts only when the hovered row changes, so
// moving within one row does not re-show the text.
void Tfrmlb::hoverRow(const QPoint &viewportPos, const QPoint &globalPos)
{
    if (!m_hint)
        return;
    const QModelIndex index = m_list->indexAt(viewportPos);
    const int row = index.isValid() ? index.row() : -1;
    if (row == m_lastHintRow)
        return;
    m_lastHintRow = row;
    const TItemRec *item = itemAt(row);
    // Image items and non-items, such as placeholders or empty space, hide the hint instead of
    // showing it.
    if (!item || item->isImage()) {
        m_hint->hide();
        return;
    }
    m_hint->showText(item->Text, globalPos);
}

void Tfrmlb::runCommand(QuickListCommand command)
{
    // After closeList() the object is only waiting for deletion, so queued clicks and keys are
    // ignored.
    if (m_closing)
        return;
    switch (command) {
    case QuickListCommand::Paste:
        // Paste is refused while moving, because the picked rows then belong to a list the user
        // cannot see changing.
        if (!m_empty && !m_moving)
            emit pasteRequested(pickedRows());
        break;
    case QuickListCommand::Close:
        closeList(true);
        break;
    case QuickListCommand::CloseQuietly:
        closeList(true);
        break;
    case QuickListCommand::Categories:
        categoryMenu();
        break;
    case QuickListCommand::Delete:
        if (!m_empty)
            deleteSelected();
        break;
    case QuickListCommand::Move:
        setMoveMode(!m_moving);
        break;
    case QuickListCommand::Disable:
        m_config.setQuickListActive(false);
        m_config.writeSettings();
        closeList(true);
        break;
    case QuickListCommand::Configuration: {
        // The reference is taken before closing, and the configuration window is restored only
        // after the list has been hidden.
        TfrmConfig &config = m_config;
        closeList(false);
        config.restoreProgram();
        break;
    }
    case QuickListCommand::Edit:
        if (!m_empty)
            editFocused();
        break;
    case QuickListCommand::Preview:
        showPreview(!m_preview);
        break;
    case QuickListCommand::Tooltips:
        showTooltips(!m_hint);
        break;
    case QuickListCommand::GlobalMethod:
        globalMethodMenu();
        break;
    case QuickListCommand::None:
        break;
    }
}

void Tfrmlb::showPreview(bool on)
{
    // The setting is written only when it actually changes, so restoring the preview in popUp()
    // does not rewrite it.
    if (m_config.m_settings.preview != on) {
        m_config.m_settings.preview = on;
        m_config.writeSettings();
    }
    if (!on) {
        // Deleting clears the QPointer, so `!m_preview` stays a reliable test for "preview off".
        delete m_preview;
        return;
    }
    if (m_preview)
        return;
    m_preview = new TfrmPreview;
    // The frame margins are not known until the new window is exposed, so eventFilter() places it
    // again on its first Expose.
    m_previewPlaced = false;
    connect(m_preview, &TfrmPreview::command, this, [this](QuickListCommand c) {
        if (c == QuickListCommand::Configuration) {
            TfrmConfig &config = m_config;
            closeList(false);
            config.restoreProgram();
        } else {
            runCommand(c);
        }
    });
    connect(m_preview, &TfrmPreview::editRequested, this, [this] { runCommand(QuickListCommand::Edit); });
    // The filter is what lets eventFilter() see the preview's Expose event.
    m_preview->installEventFilter(this);
    placePreview();
    selectionMoved();
    m_preview->show();
}

void Tfrmlb::placePreview()
{
    if (!m_preview)
        return;
    // Uses the configured row count, not the shrunken one, so the preview keeps its height when a
    // category is short.
    const int rows = std::clamp(m_config.settings().plheight, 1, 1000);
    const QSize client(kPreviewWidth, rows * rowHeight());
    const QPoint listTop = m_list->mapToGlobal(QPoint(0, 0));
    const QRect screen = screenFor(pos());
    const QRect frame = m_preview->frameGeometry(), inner = m_preview->geometry();
    // Until the window manager has framed the preview, frame and client geometry match and all
    // margins are zero; that is why placement is repeated on Expose.
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    const int outerWidth = client.width() + margins.left() + margins.right();
    // ListPlacement picks the left edge from the list's outer frame and the preview's outer width.
    const int left = ListPlacement::previewLeft(frameGeometry(), outerWidth, screen);
    // Client geometry: the text's top level with the list's first row.
    QRect outer(QPoint(left, listTop.y() - margins.top()), client.grownBy(margins));
    outer = ListPlacement::keepOnScreen(outer, screen);
    m_preview->setGeometry(outer.marginsRemoved(margins));
}

void Tfrmlb::showTooltips(bool on)
{
    if (m_config.m_settings.tooltip != on) {
        m_config.m_settings.tooltip = on;
        m_config.writeSettings();
    }
    if (!on) {
        delete m_hint;
        return;
    }
    if (!m_hint)
        m_hint = new TfrmHintWindow;
    // Makes the next hover show its row even if the mouse has not left it.
    m_lastHintRow = -2;
}

void Tfrmlb::setMoveMode(bool on)
{
    m_moving = on;
    if (QToolButton *b = button(QuickListCommand::Move)) {
        // The blocker keeps the button from signalling while its state is synced to m_moving.
        const QSignalBlocker block(b);
        b->setChecked(on);
    }
    m_list->setEnabled(!on && !m_empty);
    if (on) {
        setCursor(Qt::SizeAllCursor);
        setFocus();
        // Grabbing the mouse sends every press and move to this window, which drags it. The
        // disabled list cannot take clicks meanwhile.
        grabMouse(Qt::SizeAllCursor);
    } else {
        releaseMouse();
        unsetCursor();
        if (!m_empty)
            m_list->setFocus();
    }
}

void Tfrmlb::mousePressEvent(QMouseEvent *event)
{
    if (!m_moving)
        return QWidget::mousePressEvent(event);
    const QToolButton *moveButton = button(QuickListCommand::Move);
    // Under the grab the Move button gets no click of its own, so a press on it ends move mode
    // here.
    if (moveButton && moveButton->rect().contains(moveButton->mapFromGlobal(event->globalPosition().toPoint()))) {
        setMoveMode(false);
        return;
    }
    // The offset keeps the window's corner at the same distance from the pointer while dragging.
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void Tfrmlb::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_moving || !(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    const QPoint to = event->globalPosition().toPoint() - m_dragOffset;
    const QPoint delta = to - pos();
    move(to);
    // The preview is moved by the same delta so it stays beside the list.
    if (m_preview)
        m_preview->move(m_preview->pos() + delta);
}

// Refills the list, then scrolls and selects with both rows clamped to the new range. For example,
// topRow 5 on a 3-row list becomes row 2.
void Tfrmlb::rebuildKeeping(int topRow, int selectRow)
{
    fill();
    if (m_empty) {
        setFocus();
        return;
    }
    const int last = m_model->rowCount() - 1;
    m_list->scrollTo(m_model->index(std::clamp(topRow, 0, last)), QAbstractItemView::PositionAtTop);
    m_list->setCurrentIndex(m_model->index(std::clamp(selectRow, 0, last)));
    m_list->setFocus();
}

void Tfrmlb::deleteSelected()
{
    const int category = m_config.list().currentCategory();
    if (category < 0)
        return;
    std::vector<int> rows;
    for (const QModelIndex &i : m_list->selectionModel()->selectedRows())
        rows.push_back(i.row());
    if (rows.empty())
        return;
    // The row under the list's top-left pixel. It is -1 when nothing is there, and later clamped.
    const int topRow = m_list->indexAt(QPoint(1, 1)).row();
    const bool single = rows.size() == 1;
    const int singleRow = rows.front();
    // Highest row first, so that every deletion removes the row that was
    // selected and not one that moved up into its place.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    // Confirmation dialogs deactivate the list, so closing on deactivation is suspended until all
    // deletions are done.
    m_closeOnDeactivate = false;
    bool deleted = false;
    for (int row : rows) {
        // With confirmation on, each row is asked about separately; a declined row is kept while
        // the rest are still deleted.
        if (m_config.settings().del && !ClipMessage::confirmDeletion(this))
            continue;
        m_config.model()->removeItem(category, row);
        deleted = true;
    }
    m_closeOnDeactivate = true;
    if (!deleted)
        return;
    m_config.list().markEdited();
    const int count = int(m_config.list().currentList().size());
    // Example: deleting the single row 4 of 5 items leaves 4, so row min(4, 3) = 3 is selected.
    // After several deletions, the old top row is selected instead.
    const int select = single ? std::min(singleRow, count - 1) : topRow;
    rebuildKeeping(std::max(0, topRow), select);
    // The window is laid out again at its current position, because with shrink on its height
    // follows the new item count.
    layOut(pos());
}

void Tfrmlb::editFocused()
{
    const QModelIndex current = m_list->currentIndex();
    const int category = m_config.list().currentCategory();
    if (!current.isValid() || category < 0)
        return;
    const int row = current.row();
    const int topRow = m_list->indexAt(QPoint(1, 1)).row();
    m_closeOnDeactivate = false;
    // The editor must not open under the list or its preview.
    setStaysOnTop(false);
    const TItemRec &item = m_config.list().item(category, row);
    bool changed = false;
    if (item.isImage()) {
        TfrmBmpView viewer(item, this);
        viewer.onHelp = [this] { m_config.openHelp(QStringLiteral("ImageEditor")); };
        // The viewer may emit several saves; each one replaces the item at once.
        connect(&viewer, &TfrmBmpView::itemSaved, this, [&](const TItemRec &saved) {
            m_config.model()->replaceItem(category, row, saved);
            changed = true;
        });
        viewer.exec();
    } else {
        // The editor is given a copy of the category's items in order, as its constructor expects.
        std::vector<TItemRec> items;
        for (int i = 0; i < m_config.list().category(category).itemCount(); ++i)
            items.push_back(m_config.list().item(category, i));
        TfrmItemText editor(items, row, this);
        // Hiding "<< Edit More" keeps the edit to the focused item, so result() is all that needs
        // writing back.
        if (auto *more = editor.findChild<QPushButton *>(QStringLiteral("btnEditMore")))
            more->hide(); // one item at a time from here
        if (editor.exec() == QDialog::Accepted) {
            m_config.model()->replaceItem(category, row, editor.result());
            changed = true;
        }
    }
    if (changed) {
        m_config.list().markEdited();
        // If the configuration window is open, its tree selects the edited item.
        if (m_config.isVisible())
            m_config.selectNode({category, row});
    }
    setStaysOnTop(true);
    raise();
    activateWindow();
    // The list is refilled because the alias may have changed; the focus returns to the edited
    // row.
    rebuildKeeping(std::max(0, topRow), row);
    m_closeOnDeactivate = true;
}

QAction *Tfrmlb::execMenu(QMenu &menu, QuickListCommand below)
{
    const QToolButton *b = button(below);
    // With the button row hidden, the menu opens at the list's top-left corner.
    const QPoint at = m_buttonRow->isVisible() ? b->mapToGlobal(QPoint(0, b->height())) : mapToGlobal(QPoint(0, 0));
    m_closeOnDeactivate = false;
    QAction *chosen = menu.exec(at);
    m_closeOnDeactivate = true;
    // A choice made after the list was closed during the menu is ignored.
    return m_closing ? nullptr : chosen;
}

void Tfrmlb::setStaysOnTop(bool on)
{
    // The preview is null when it is off, and the loop skips it.
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_preview.data())}) {
        if (!w)
            continue;
        // Told to the shown window directly: changing a widget's flags would
        // unmap and map it again.
        w->overrideWindowFlags(w->windowFlags().setFlag(Qt::WindowStaysOnTopHint, on));
        if (QWindow *window = w->windowHandle())
            window->setFlag(Qt::WindowStaysOnTopHint, on);
    }
}

void Tfrmlb::categoryMenu()
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuCategories"));
    auto *group = new QActionGroup(&menu);
    const PasteList &list = m_config.list();
    for (int i = 0; i < list.categoryCount(); ++i) {
        QString name = list.category(i).name;
        // Doubled ampersands show category names literally instead of turning a letter into a menu
        // mnemonic.
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        addChoice(menu, group, name, i, i == list.currentCategory());
    }
    QAction *chosen = execMenu(menu, QuickListCommand::Categories);
    if (!chosen)
        return;
    // The choice is saved, and the tray menu is rebuilt so it shows the new current category.
    m_config.setCurrentCategory(chosen->data().toInt());
    m_config.writeSettings();
    m_config.rebuildTrayMenu();
    fill();
    // layOut() uses the current position so the window stays put, except for any move needed to
    // keep it on screen.
    layOut(pos());
    placePreview();
    if (m_empty)
        setFocus();
    else
        m_list->setFocus();
}

void Tfrmlb::globalMethodMenu()
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuGlobalMethod"));
    auto *group = new QActionGroup(&menu);
    const QStringList names {QStringLiteral("Simulate Ctrl-V"), QStringLiteral("Enter Keystrokes"),
                             QStringLiteral("Insert Text")};
    const ClipSettings &s = m_config.settings();
    // -1 means global pasting is off, which checks "Disable". An out-of-range method is shown
    // clamped, so 5 checks "Insert Text".
    const int checked = s.global ? std::clamp(s.gpaste, 0, 2) : -1;
    for (int i = 0; i < names.size(); ++i)
        addChoice(menu, group, names[i], i, i == checked);
    menu.addSeparator();
    // The Disable entry carries -1, which is passed to setGlobalPasteMethod() like the method
    // numbers 0–2.
    addChoice(menu, group, QStringLiteral("Disable"), -1, checked < 0);
    QAction *chosen = execMenu(menu, QuickListCommand::GlobalMethod);
    if (!chosen)
        return;
    m_config.setGlobalPasteMethod(chosen->data().toInt());
    m_config.writeSettings();
}

void Tfrmlb::closeList(bool focusBack)
{
    // Re-entry is possible, for example from the deactivation handler after hide(), so only the
    // first call proceeds.
    if (m_closing)
        return;
    m_closing = true;
    // The mouse grab from move mode must be released, or it would outlive the hidden window.
    if (m_moving)
        releaseMouse();
    delete m_preview;
    delete m_hint;
    clearMask();
    hide();
    // closed() is emitted before deletion is scheduled, so receivers still get a live object.
    // deleteLater() removes it once control returns to the event loop.
    emit closed(focusBack);
    deleteLater();
}

} // namespace clipsheaf
