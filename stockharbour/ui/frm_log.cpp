/*
 * Shows the update log's lines in a read-only text view as a tool window over the main window,
 * rebuilding the view whenever the log reports a change. A one-second timer calls the log's
 * moveHeldLines. Closing by the button or by the window frame only hides the window and emits
 * closedByUser, so the same instance can be shown again.
 */
#include "stockharbour/ui/frm_log.h"

#include "stockharbour/quotes/update_log.h"
#include "stockharbour/ui/window_bounds.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace stockharbour {

TfrmLog::TfrmLog(UpdateLog &log, TConfiguration &config, QWidget *mainWindow) :
    QWidget(mainWindow, Qt::Tool), m_log(log), m_mainWindow(mainWindow), m_text(new QPlainTextEdit(this)),
    m_clear(new QPushButton(QStringLiteral("&Clear"), this)), m_close(new QPushButton(QStringLiteral("C&lose"), this)),
    m_timer(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Log of Updates"));
    setMinimumSize(200, 90);
    resize(480, 260);

    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_clear->setToolTip(QStringLiteral("Clear the log"));
    m_close->setToolTip(QStringLiteral("Close this window"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_clear);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);

    m_bounds = new WindowBoundsKeeper(this, config.LogWindowRect, config.LogWindowMaximized);

    connect(m_clear, &QPushButton::clicked, this, [this] { m_log.clear(); });
    connect(m_close, &QPushButton::clicked, this, [this] {
        hide();
        emit closedByUser();
    });
    connect(&m_log, &UpdateLog::linesChanged, this, &TfrmLog::refresh);
    connect(m_timer, &QTimer::timeout, &m_log, &UpdateLog::moveHeldLines);
    m_log.attachWindow();
    m_timer->start(1000);
    refresh();
}

void TfrmLog::refresh()
{
    // At most 1000 lines, a few writes per download: rebuilding is cheap.
    m_text->setPlainText(m_log.lines().join(u'\n'));
    // Scrolls to the end after each rebuild so the newest line stays in view.
    m_text->verticalScrollBar()->setValue(m_text->verticalScrollBar()->maximum());
}

void TfrmLog::showEvent(QShowEvent *event)
{
    // Over the main window until stored bounds take over at activation.
    if (!m_placed && m_mainWindow && !m_bounds->restored()) {
        m_placed = true;
        const QRect main = m_mainWindow->geometry();
        move(main.center() - QPoint(width() / 2, height() / 2));
    }
    QWidget::showEvent(event);
}

void TfrmLog::closeEvent(QCloseEvent *event)
{
    // Ignoring the close keeps the widget alive; it is hidden just as the Close button does.
    event->ignore();
    hide();
    emit closedByUser();
}

} // namespace stockharbour
