/*
 * Runs one GET at a time on its own QNetworkAccessManager. get refuses while busy, ties the
 * reply's signals to forward-only progress steps and passes body chunks of 2xx answers out through
 * dataReceived. On finish, documentComplete is emitted for an accepted document only, then
 * requestDone reports a code and reason. m_reply marks the open request for every handler and is
 * cleared only after documentComplete. Proxy settings apply to later requests, and stored proxy
 * credentials are offered once per request.
 */
#include "stockharbour/quotes/http_client.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace stockharbour {

HttpClient::HttpClient(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    // Starts with an explicit no-proxy setting, so the system proxy is not used until setProxy
    // names a host.
    m_manager->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    connect(m_manager, &QNetworkAccessManager::proxyAuthenticationRequired, this, &HttpClient::onProxyAuthentication);
}

HttpClient::~HttpClient()
{
    if (m_reply) {
        // Disconnects first, so the finished signal caused by the abort does not reach onFinished
        // while this object is being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void HttpClient::setProxy(const HttpProxyOptions &options)
{
    m_proxy = options;
    if (options.host.isEmpty()) {
        m_manager->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        return;
    }
    // A port outside 1..65535 falls back to 80: both 0 and 70000 give 80.
    const auto port = static_cast<quint16>(options.port > 0 && options.port <= 65535 ? options.port : 80);
    m_manager->setProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, options.host, port, options.userName, options.password));
}

void HttpClient::setProgress(int percent)
{
    // A step at or below the current one is ignored, so each step is emitted at most once per
    // request even when several signals set it.
    if (percent <= m_progress)
        return;
    m_progress = percent;
    emit progressChanged(percent);
}

bool HttpClient::get(const QString &url)
{
    if (isBusy())
        return false;
    // Reset per request, so the last request's status, progress, abort flag and credential offer
    // do not carry over.
    m_status = 0;
    m_progress = 0;
    m_aborted = false;
    m_proxyCredentialsOffered = false;

    // StrictMode makes a malformed address give an invalid QUrl rather than a repaired one.
    QNetworkRequest request {QUrl(url, QUrl::StrictMode)};
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    request.setRawHeader("Accept", "*/*");
    if (m_proxy.noCache) {
        request.setRawHeader("Pragma", "no-cache");
        request.setRawHeader("Cache-Control", "no-cache");
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    }
    request.setTransferTimeout(m_timeoutMs);

    QNetworkReply *reply = m_manager->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] { setProgress(NameLookedUp); });
    connect(reply, &QNetworkReply::requestSent, this, [this] {
        // The earlier steps are set here too, so progress passes through them even when
        // socketStartedConnecting did not fire.
        setProgress(NameLookedUp);
        setProgress(Connected);
        setProgress(WaitingForHeader);
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        setProgress(WaitingForHeader);
        setProgress(ReceivingBody);
    });
    connect(reply, &QNetworkReply::readyRead, this, &HttpClient::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &HttpClient::onFinished);
    return true;
}

void HttpClient::abort()
{
    if (m_reply) {
        m_aborted = true;
        m_reply->abort();
    }
}

bool HttpClient::documentAccepted()
{
    if (!m_reply)
        return false;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return false;
    // Kept in m_status so onFinished can report a non-2xx status as the reason.
    m_status = status.toInt();
    return m_status >= 200 && m_status < 300;
}

void HttpClient::onReadyRead()
{
    if (!m_reply)
        return;
    // Error pages are not quote data: their bodies are read and dropped.
    const QByteArray chunk = m_reply->readAll();
    if (!documentAccepted() || chunk.isEmpty())
        return;
    setProgress(ReceivingBody);
    emit dataReceived(chunk);
}

void HttpClient::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // Unread body is delivered first, so the last chunk arrives before documentComplete.
    if (reply->bytesAvailable() > 0)
        onReadyRead();
    // An aborted request never counts as a document, even with a 2xx status.
    const bool document = !m_aborted && documentAccepted();
    int code = 0;
    QString reason;
    // The reasons are checked in order: abort, then an HTTP status that was not accepted, then a
    // network error, then no document at all. Example: a 404 gives code 404 and "HTTP 404"
    // followed by the server's phrase.
    if (m_aborted) {
        code = QNetworkReply::OperationCanceledError;
        reason = QStringLiteral("Operation aborted");
    } else if (m_status > 0 && !document) {
        // The server answered, but not with a document: its status is the reason.
        code = m_status;
        const QString phrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        reason = QStringLiteral("HTTP %1 %2").arg(m_status).arg(phrase).trimmed();
    } else if (reply->error() != QNetworkReply::NoError) {
        code = reply->error();
        reason = reply->errorString();
    } else if (!document) {
        // Reached with no status and no network error: reported as a protocol failure.
        code = QNetworkReply::ProtocolFailure;
        reason = QStringLiteral("No answer from the server");
    }
    setProgress(Finished);
    // Still busy while the document is handled, so nothing starts a second
    // request before this one has reported its end.
    if (document)
        emit documentComplete();
    // Cleared before requestDone, so slots on that signal no longer see this reply as open.
    m_reply = nullptr;
    // deleteLater rather than delete, because this runs inside the reply's own finished signal.
    reply->deleteLater();
    emit requestDone(code, reason);
}

void HttpClient::onProxyAuthentication(const QNetworkProxy &, QAuthenticator *authenticator)
{
    // Offer the stored credentials once per request; a second challenge
    // means they were refused, and the request then fails.
    if (m_proxyCredentialsOffered || m_proxy.userName.isEmpty())
        return;
    // Set before filling in the authenticator, so a repeated challenge in this request returns
    // early and leaves the authenticator empty.
    m_proxyCredentialsOffered = true;
    authenticator->setUser(m_proxy.userName);
    authenticator->setPassword(m_proxy.password);
}

} // namespace stockharbour
