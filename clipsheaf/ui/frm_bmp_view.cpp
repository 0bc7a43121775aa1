/*
 * Shows one image item in a modal, always-on-top dialog. There the picture can be replaced by
 * pasting or cropped, with one step of undo, and its alias is edited as the window title.
 * BmpCanvas paints the picture and runs the crop band, reporting the mouse, the band and the
 * finished crop back through showMouse, showBand and crop. Edits stay in the dialog's own copy
 * until saveBack writes the title and picture into the item and emits itemSaved. updateActions
 * enables Save, Undo and Paste only when each can do something.
 */
#include "clipsheaf/ui/frm_bmp_view.h"

#include "clipsheaf/ui/clip_message.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace clipsheaf {

// The picture at its natural size, with the rubber band of crop mode drawn
// over it.
class BmpCanvas : public QWidget {
public:
    // Created without a parent; the scroll area takes it over when setWidget is called. Mouse
    // tracking reports the position even when no button is held.
    explicit BmpCanvas(TfrmBmpView &view) : QWidget(nullptr), m_view(view)
    {
        setObjectName(QStringLiteral("imgPicture"));
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void setPicture(const QImage &picture)
    {
        m_picture = picture;
        // Fixing the size to the picture's makes the scroll area scroll rather than shrink the
        // picture.
        setFixedSize(picture.size());
        update();
    }
    void setCropMode(bool on)
    {
        m_crop = on;
        // Switching mode in either direction drops any band in progress. Leaving crop mode also
        // drops the mouse grab.
        m_banding = false;
        setCursor(on ? Qt::CrossCursor : Qt::ArrowCursor);
        if (!on)
            releaseMouse();
        update();
    }
    bool cropMode() const { return m_crop; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, m_picture);
        if (m_banding) {
            // An inverting outline stays visible on any picture.
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            p.setPen(QPen(Qt::white, 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(std::min(m_from.x(), m_to.x()), std::min(m_from.y(), m_to.y()), std::abs(m_to.x() - m_from.x()),
                       std::abs(m_to.y() - m_from.y()));
        }
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (!m_crop || event->button() != Qt::LeftButton)
            return;
        // The band starts as a single clamped point, so a click without a drag has zero size.
        m_from = m_to = clamp(event->position().toPoint());
        m_banding = true;
        grabMouse(Qt::CrossCursor); // the band stays on the picture
        update();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QPoint at = event->position().toPoint();
        // The position is clamped to the picture. While a band is being drawn, the position stays
        // shown even outside the picture.
        m_view.showMouse(clamp(at), rect().contains(at) || m_banding);
        if (!m_banding)
            return;
        m_to = clamp(at);
        m_view.showBand(m_from, m_to);
        update();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!m_banding || event->button() != Qt::LeftButton)
            return;
        m_banding = false;
        releaseMouse();
        // Crop mode ends before the crop runs, which clears the band and unchecks the menu item.
        // The end points are copied first and passed on.
        m_to = clamp(event->position().toPoint());
        const QPoint from = m_from, to = m_to;
        m_view.setCropMode(false);
        m_view.crop(from, to);
    }
    void leaveEvent(QEvent *) override
    {
        // Leaving the picture clears the status panels, unless a band is in progress.
        if (!m_banding)
            m_view.showMouse({}, false);
    }

private:
    QPoint clamp(QPoint at) const
    {
        // Keeps points inside the picture: at width 100, x 130 becomes 99 and x -5 becomes 0. The
        // max with 0 keeps the range valid for an empty picture.
        return {std::clamp(at.x(), 0, std::max(0, width() - 1)), std::clamp(at.y(), 0, std::max(0, height() - 1))};
    }

    TfrmBmpView &m_view;
    QImage m_picture;
    bool m_crop = false;
    bool m_banding = false;
    QPoint m_from, m_to;
};

// The title starts as the item's alias. saveEnabled compares the two, so changing the title counts
// as an unsaved edit.
TfrmBmpView::TfrmBmpView(const TItemRec &item, QWidget *parent) :
    QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_item(item), m_picture(item.Picture)
{
    setObjectName(QStringLiteral("TfrmBmpView"));
    setModal(true);
    build();
    setPicture(m_picture);
    setWindowTitle(m_item.Alias);
    updateActions();
}

TfrmBmpView::~TfrmBmpView() = default;

void TfrmBmpView::build()
{
    // The dark palette fills the area around the picture; the menu bar and status bar get the
    // application palette back below.
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    setPalette(dark);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QMenuBar(this);
    bar->setPalette(QApplication::palette());
    m_menuBar = bar;
    layout->setMenuBar(bar);
    // Each action gets an object name so that action() can find it. An empty key sequence leaves
    // the action without a shortcut.
    auto add = [this](QMenu *menu, const char *name, const QString &text, const QKeySequence &keys, auto slot) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        if (!keys.isEmpty())
            a->setShortcut(keys);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    QMenu *alias = file->addMenu(QStringLiteral("S&et Alias"));
    add(alias, "mnuDefault", QStringLiteral("Default"), {}, [this] { setDefaultAlias(); });
    add(alias, "mnuCustom", QStringLiteral("Custom..."), {}, [this] { askCustomAlias(); });
    m_save = add(file, "mnuSave", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { saveBack(); });
    add(file, "mnuSaveAs", QStringLiteral("Save &As..."), {}, [this] { askSaveAs(); });
    file->addSeparator();
    add(file, "mnuClose", QStringLiteral("&Close"), QKeySequence(Qt::CTRL | Qt::Key_X), [this] { reject(); });
    add(file, "mnuSaveClose", QStringLiteral("Sa&ve and Close"), QKeySequence(Qt::SHIFT | Qt::Key_S), [this] {
        saveBack();
        accept();
    });
    QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
    m_undoAction = add(edit, "mnuUndo", QStringLiteral("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { undo(); });
    add(edit, "mnuCopy", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copy(); });
    m_paste = add(edit, "mnuPaste", QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V),
                  [this] { pasteFromClipboard(); });
    edit->addSeparator();
    // The slot receives triggered's checked flag, so choosing the item switches crop mode on or
    // off.
    m_crop = add(edit, "mnuCrop", QStringLiteral("Crop Image"), QKeySequence(Qt::SHIFT | Qt::Key_C),
                 [this](bool on) { setCropMode(on); });
    m_crop->setCheckable(true);
    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    add(help, "mnuHelp", QStringLiteral("&Image Editor Help"), {}, [this] {
        if (onHelp)
            onHelp();
    });
    // Enabled states are refreshed whenever the Edit menu opens and whenever the clipboard
    // changes, because Paste depends on what the clipboard holds.
    connect(edit, &QMenu::aboutToShow, this, &TfrmBmpView::updateActions);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TfrmBmpView::updateActions);

    m_canvas = new BmpCanvas(*this);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("sbxPicture"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setBackgroundRole(QPalette::Window);
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scroll->setWidget(m_canvas);
    layout->addWidget(m_scroll, 1);

    auto *status = new QStatusBar;
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    status->setPalette(QApplication::palette());
    status->setAutoFillBackground(true);
    m_mousePanel = new QLabel;
    m_mousePanel->setObjectName(QStringLiteral("pnlMouse"));
    m_mousePanel->setMinimumWidth(65);
    m_rectPanel = new QLabel;
    m_rectPanel->setObjectName(QStringLiteral("pnlRect"));
    m_rectPanel->setMinimumWidth(50);
    status->addWidget(m_mousePanel);
    status->addWidget(m_rectPanel, 1);
    m_statusBar = status;
    layout->addWidget(status);
}

// Looks the action up among the dialog's children by object name, giving null when no child has
// that name.
QAction *TfrmBmpView::action(const char *name) const
{
    return findChild<QAction *>(QString::fromLatin1(name));
}

void TfrmBmpView::setPicture(const QImage &picture)
{
    m_picture = picture;
    m_canvas->setPicture(picture);
    fit();
}

void TfrmBmpView::fit()
{
    // The picture's own size plus the bars, centred; never larger than the
    // screen, where the picture scrolls instead.
    const QSize bars(0, m_menuBar->sizeHint().height() + m_statusBar->sizeHint().height());
    // Example: a 120 by 80 picture with bars 50 high wants 120 by 130, which is widened to the
    // 200-pixel minimum. The result is then cut to the screen's available area less 40 by 60.
    QSize wanted = m_picture.size() + bars;
    wanted.setWidth(std::max(wanted.width(), 200));
    const QScreen *s = screen() ? screen() : QApplication::primaryScreen();
    // With no screen at all, a 1024 by 768 area is assumed.
    const QRect available = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize limit = available.size() - QSize(40, 60);
    const QSize size = wanted.boundedTo(limit);
    resize(size);
    // Adding the frame's extra size to the client size centres the whole window, decorations
    // included, on the available area.
    const QRect frame(QPoint(), size + (frameGeometry().size() - geometry().size()));
    move(available.center() - frame.center());
}

bool TfrmBmpView::saveEnabled() const
{
    // True when a picture edit is pending or the title no longer matches the item's alias.
    return m_undo.has_value() || windowTitle() != m_item.Alias;
}

bool TfrmBmpView::cropMode() const
{
    return m_canvas->cropMode();
}

void TfrmBmpView::updateActions()
{
    m_save->setEnabled(saveEnabled());
    m_undoAction->setEnabled(m_undo.has_value());
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    // Paste is enabled only when the clipboard holds image data.
    m_paste->setEnabled(mime && mime->hasImage());
}

void TfrmBmpView::setDefaultAlias()
{
    setWindowTitle(imageAlias(m_picture.width(), m_picture.height()));
    updateActions();
}

void TfrmBmpView::setCustomAlias(const QString &alias)
{
    setWindowTitle(alias);
    updateActions();
}

void TfrmBmpView::askCustomAlias()
{
    bool ok = false;
    const QString alias =
        QInputDialog::getText(this, QStringLiteral("Set Alias"), QStringLiteral("Enter the image alias below"),
                              QLineEdit::Normal, windowTitle(), &ok);
    // Cancelling the input dialog keeps the current title.
    if (ok)
        setCustomAlias(alias);
}

void TfrmBmpView::saveBack()
{
    // The title and picture go into the dialog's copy of the item, which is marked changed and
    // emitted for the listener to store.
    m_item.Alias = windowTitle();
    m_item.Picture = m_picture;
    m_item.markPictureChanged();
    // The undo step is dropped on save, so Undo never goes back past a save.
    m_undo.reset();
    updateActions();
    emit itemSaved(m_item);
}

bool TfrmBmpView::saveAs(const QString &path, bool jpeg)
{
    QString name = path;
    // A suffix is added only when the name has none: "shot" becomes "shot.jpg" for JPEG. The
    // format written follows the jpeg flag, not the suffix.
    if (QFileInfo(name).suffix().isEmpty())
        name += jpeg ? QStringLiteral(".jpg") : QStringLiteral(".bmp");
    QImageWriter writer(name, jpeg ? "jpeg" : "bmp");
    if (jpeg)
        writer.setQuality(kJpegQuality);
    // JPEG has no alpha channel: what is transparent is written on white.
    QImage out = m_picture;
    if (jpeg && out.hasAlphaChannel()) {
        // RGB32 has no alpha channel, so painting the picture over the white fill blends
        // transparent pixels into white.
        QImage flat(out.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, out);
        out = flat;
    }
    if (writer.write(out))
        return true;
    // On failure the error names the path, in the platform's separators, followed by the writer's
    // reason, and the caller gets false.
    ClipMessage::error(this, QStringLiteral("Error"),
                       QStringLiteral("The picture could not be saved as \"%1\".\r\n\r\n%2")
                           .arg(QDir::toNativeSeparators(name), writer.errorString()));
    return false;
}

void TfrmBmpView::askSaveAs()
{
    const QString bmp = QStringLiteral("Bitmaps (*.bmp)");
    const QString jpg = QStringLiteral("JPEG (*.jpg)");
    // chosen starts on the bitmap filter. Any filter other than JPEG, All Files included, saves a
    // bitmap.
    QString chosen = bmp;
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save As"), QString(),
                                     bmp + QStringLiteral(";;") + jpg + QStringLiteral(";;All Files (*)"), &chosen);
    if (!path.isEmpty())
        saveAs(path, chosen == jpg);
}

void TfrmBmpView::undo()
{
    // Only one step is kept: the stored picture comes back and the undo is spent. The alias
    // returns to the default for that picture's size, not to the title it had before the edit.
    if (!m_undo)
        return;
    const QImage previous = *m_undo;
    m_undo.reset();
    setPicture(previous);
    setDefaultAlias();
}

void TfrmBmpView::copy()
{
    // When a writeClipboard hook is set, it takes the place of the system clipboard.
    if (writeClipboard)
        writeClipboard(m_picture);
    else
        QApplication::clipboard()->setImage(m_picture);
}

void TfrmBmpView::pasteFromClipboard()
{
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    if (!mime || !mime->hasImage())
        return;
    // A clipboard image that converts to a null QImage is ignored, leaving both the picture and
    // the undo step untouched.
    const QImage pasted = qvariant_cast<QImage>(mime->imageData());
    if (pasted.isNull())
        return;
    // The previous picture becomes the only undo step, replacing any earlier one.
    m_undo = m_picture;
    setPicture(pasted);
    setDefaultAlias();
}

void TfrmBmpView::setCropMode(bool on)
{
    m_canvas->setCropMode(on);
    // The blocker silences the action's signals while its check mark is set to match the canvas.
    const QSignalBlocker block(m_crop);
    m_crop->setChecked(on);
}

void TfrmBmpView::crop(QPoint from, QPoint to)
{
    // The band runs from one point to the other; its size is their distance.
    const QRect area(std::min(from.x(), to.x()), std::min(from.y(), to.y()), std::abs(to.x() - from.x()),
                     std::abs(to.y() - from.y()));
    // Example: from (10, 10) to (50, 30) crops 40 by 20 pixels at (10, 10), with the end column
    // and row left out. A band with no width or no height leaves the picture as it is.
    if (area.width() <= 0 || area.height() <= 0)
        return;
    m_undo = m_picture;
    setPicture(m_picture.copy(area));
    setDefaultAlias();
    m_rectPanel->clear();
}

void TfrmBmpView::showMouse(QPoint at, bool onPicture)
{
    if (!onPicture) {
        m_mousePanel->clear();
        m_rectPanel->clear();
        return;
    }
    // The band panel is left alone while the mouse is on the picture; showBand updates it.
    m_mousePanel->setText(QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y()));
}

void TfrmBmpView::showBand(QPoint from, QPoint to)
{
    // The first pair is the band's start point and the second its width and height, e.g. "(10 10)
    // - (40, 20)".
    m_rectPanel->setText(QStringLiteral("(%1 %2) - (%3, %4)")
                             .arg(from.x())
                             .arg(from.y())
                             .arg(std::abs(to.x() - from.x()))
                             .arg(std::abs(to.y() - from.y())));
}

QString TfrmBmpView::mousePanel() const
{
    return m_mousePanel->text();
}

QString TfrmBmpView::rectPanel() const
{
    return m_rectPanel->text();
}

} // namespace clipsheaf
