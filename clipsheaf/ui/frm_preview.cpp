/*
 * A tool window beside the pop-up list that shows one item, either as read-only text with a bottom
 * panel or as a picture in a scroll area, never both. Keys pressed here, including those typed
 * while the text box has focus, are mapped by previewCommandForKey to command signals. A key
 * release that isCategoryKeyRelease accepts emits the Categories command. Clicking the picture or
 * "Edit Item" emits editRequested.
 */
#include "clipsheaf/ui/frm_preview.h"

#include "clipsheaf/model/item_rec.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace clipsheaf {

TfrmPreview::TfrmPreview(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TfrmPreview"));
    setWindowTitle(QStringLiteral("Preview"));
    // The window is shown without taking activation, so the window that had focus keeps it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMinimumWidth(kMinClientWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("memPreview"));
    m_text->setReadOnly(true);
    m_text->setFrameShape(QFrame::NoFrame);
    // The filter routes the text box's key events through this widget's own key handlers;
    // otherwise the text box would consume them first.
    m_text->installEventFilter(this);
    layout->addWidget(m_text, 1);

    m_image = new QLabel;
    m_image->setObjectName(QStringLiteral("imgPreview"));
    m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_image->setCursor(Qt::PointingHandCursor);
    m_image->installEventFilter(this);
    m_imageArea = new QScrollArea;
    m_imageArea->setFrameShape(QFrame::NoFrame);
    m_imageArea->setWidget(m_image);
    m_imageArea->setWidgetResizable(true);
    layout->addWidget(m_imageArea, 1);

    m_panel = new QWidget;
    m_panel->setObjectName(QStringLiteral("pnlBottom"));
    auto *panel = new QHBoxLayout(m_panel);
    panel->setContentsMargins(4, 2, 4, 2);
    m_wrap = new QCheckBox(QStringLiteral("Word wrap"));
    m_wrap->setObjectName(QStringLiteral("chkWordWrap"));
    // Ticked matches QPlainTextEdit's default wrap mode, WidgetWidth, so the box and the text
    // agree from the start.
    m_wrap->setChecked(true);
    m_wrap->setFocusPolicy(Qt::NoFocus);
    auto *edit = new QPushButton(QStringLiteral("Edit Item"));
    edit->setObjectName(QStringLiteral("btnEditItem"));
    edit->setFocusPolicy(Qt::NoFocus);
    panel->addWidget(m_wrap);
    panel->addStretch(1);
    panel->addWidget(edit);
    layout->addWidget(m_panel);

    connect(m_wrap, &QCheckBox::toggled, this,
            [this](bool on) { m_text->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); });
    connect(edit, &QPushButton::clicked, this, &TfrmPreview::editRequested);
}

void TfrmPreview::showItem(const TItemRec *item)
{
    // A null item counts as text and shows an empty text box.
    const bool image = item && item->isImage();
    m_text->setVisible(!image);
    m_panel->setVisible(!image);
    m_imageArea->setVisible(image);
    if (image) {
        m_image->setPixmap(QPixmap::fromImage(item->Picture));
        m_text->clear();
    } else {
        m_image->clear();
        QString text = item ? item->Text : QString();
        // Each CR-LF pair becomes a single line feed, so "a\r\nb" is shown as the two lines "a"
        // and "b".
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_text->setPlainText(text);
    }
}

bool TfrmPreview::showsImage() const
{
    // isVisibleTo reports the visibility that showItem set, even while this window itself is
    // hidden.
    return m_imageArea->isVisibleTo(this);
}

QString TfrmPreview::shownText() const
{
    return m_text->toPlainText();
}

void TfrmPreview::keyPressEvent(QKeyEvent *event)
{
    // The flag records whether the latest press was a key other than Alt. The next release passes
    // it to isCategoryKeyRelease.
    if (event->key() != Qt::Key_Alt)
        m_otherKeyWithAlt = true;
    else
        m_otherKeyWithAlt = false;
    const QuickListCommand c = previewCommandForKey(event->key(), event->modifiers());
    if (c != QuickListCommand::None) {
        emit command(c);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmPreview::keyReleaseEvent(QKeyEvent *event)
{
    if (isCategoryKeyRelease(event->key(), event->modifiers(), m_otherKeyWithAlt))
        emit command(QuickListCommand::Categories);
    QWidget::keyReleaseEvent(event);
}

bool TfrmPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_image && event->type() == QEvent::MouseButtonPress) {
        emit editRequested();
        return true;
    }
    if (watched == m_text && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (event->type() == QEvent::KeyPress)
            keyPressEvent(key);
        else
            keyReleaseEvent(key);
        // The filter swallows only key presses that map to a command. Releases and keys without a
        // command still reach the text box, so it keeps its own editing and selection keys.
        return key->isAccepted() && event->type() == QEvent::KeyPress &&
            previewCommandForKey(key->key(), key->modifiers()) != QuickListCommand::None;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace clipsheaf
