/*
 * Runs one HTTP GET from a modal "Please Wait" dialog and collects the response body. The
 * constructor connects the client's progress to the bar and appends each received chunk to m_body.
 * It routes completion to onDone, which accepts on code 0 and rejects otherwise. The request is
 * sent only on the first show, from a zero-delay timer, and download() wraps construction, exec
 * and reading the result.
 */
#include "stockharbour/ui/dlg_progress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace stockharbour {

TdlgProgress::TdlgProgress(const QString &url, const HttpProxyOptions &proxy, QWidget *parent) :
    QDialog(parent), m_url(url),
    m_text(new QLabel(QStringLiteral("Please stand by while downloading stock quotes data..."), this)),
    m_bar(new QProgressBar(this)), m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Please Wait"));
    setModal(true);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addLayout(buttons);
    setFixedWidth(360);

    m_client.setProxy(proxy);
    connect(&m_client, &HttpClient::progressChanged, m_bar, &QProgressBar::setValue);
    connect(&m_client, &HttpClient::dataReceived, this, [this](const QByteArray &chunk) { m_body += chunk; });
    connect(&m_client, &HttpClient::requestDone, this, &TdlgProgress::onDone);
    // While a request is running, Cancel only aborts it and does not reject here; with no request
    // in flight it rejects directly.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_client.isBusy())
            m_client.abort();
        else
            reject();
    });
}

void TdlgProgress::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_started keeps a later show of the same dialog from sending a second request.
    if (!m_started) {
        m_started = true;
        // Sent once the dialog is up, so a fast answer cannot close it before
        // it was shown.
        QTimer::singleShot(0, this, [this] {
            // If the request cannot be started, the dialog rejects at once, so succeeded() stays
            // false.
            if (!m_client.get(m_url))
                reject();
        });
    }
}

void TdlgProgress::onDone(int code, const QString &)
{
    // Any nonzero code counts as failure; the reason text is not used.
    m_succeeded = code == 0;
    if (m_succeeded)
        accept();
    else
        reject();
}

ProgressDownload TdlgProgress::download(const QString &url, const HttpProxyOptions &proxy, QWidget *parent)
{
    TdlgProgress dialog(url, proxy, parent);
    // The exec result is ignored; the outcome comes from succeeded(), and body() holds whatever
    // chunks arrived, even when the request failed.
    dialog.exec();
    return {dialog.succeeded(), dialog.body()};
}

} // namespace stockharbour
