/*
 * Posts the program version to the update server and turns the reply into an UpdateReply. The
 * running reply stays in m_reply until onFinished clears it. cancel and the destructor abort
 * through that reply, and m_cancelled makes a cancelled run report failure. The destructor
 * disconnects before aborting, so a destroyed check emits nothing.
 */
#include "clipsheaf/ui/update_check.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>

namespace clipsheaf {

UpdateReply interpretUpdateReply(const QByteArray &body)
{
    QString text = QString::fromUtf8(body);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break ends the last line; it does not start another.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    UpdateReply reply;
    // A reply of six lines or more gives its trimmed last line as the address. Seven lines give
    // six memo lines; five lines stay whole.
    if (lines.size() > 5)
        reply.browseUrl = lines.takeLast().trimmed();
    reply.memo = lines.join(QLatin1Char('\n'));
    return reply;
}

UpdateCheck::UpdateCheck(QObject *parent) : QObject(parent), m_network(new QNetworkAccessManager(this)) { }

UpdateCheck::~UpdateCheck()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

QUrl UpdateCheck::requestUrl(const QUrl &server)
{
    QUrl url = server;
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QString::fromLatin1(kPath));
    return url;
}

void UpdateCheck::start(const QUrl &server, int timeoutMs)
{
    // Aborting an old reply runs onFinished for it with m_cancelled set, so that reply fails
    // before the flag is reset for the new run.
    cancel();
    m_cancelled = false;
    QNetworkRequest request(requestUrl(server));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Mozilla/3.0 (compatible)"));
    request.setRawHeader("Accept", "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*");
    request.setTransferTimeout(timeoutMs);
    m_reply = m_network->post(request, QByteArray(kVersion));
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheck::onFinished);
}

void UpdateCheck::cancel()
{
    if (!m_reply)
        return;
    m_cancelled = true;
    m_reply->abort(); // finished() follows at once
}

void UpdateCheck::onFinished()
{
    QNetworkReply *reply = m_reply;
    // Cleared before emitting, so a slot that calls start again finds no reply to abort.
    m_reply = nullptr;
    if (!reply)
        return;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A missing status attribute reads as 0 and is accepted; any status other than 200 fails.
    if (m_cancelled || reply->error() != QNetworkReply::NoError || (status != 0 && status != 200)) {
        emit finished(false, UpdateReply {QString::fromLatin1(kFailure), {}});
        return;
    }
    emit finished(true, interpretUpdateReply(reply->readAll()));
}

} // namespace clipsheaf
