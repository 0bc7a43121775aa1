#pragma once

#include <QByteArray>
#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QAuthenticator;

namespace stockharbour {

// The proxy fields a client uses; an empty host means a direct connection.
struct HttpProxyOptions {
    QString host;
    int port = 80;
    QString userName;
    QString password;
    bool noCache = false;

    bool operator==(const HttpProxyOptions &) const = default;
};

// Asynchronous HTTP GET client for the quote service. One request at a time;
// every event arrives on the thread that owns the client: body chunks in
// arrival order, then (when the server answered with a document) the
// document-complete step, then the request-done step with an error code
// (0 = success) and a reason text.
class HttpClient : public QObject {
    Q_OBJECT

public:
    // Connection progress in the steps the progress dialog shows.
    enum Progress { NameLookedUp = 20, Connected = 40, WaitingForHeader = 60, ReceivingBody = 80, Finished = 100 };

    explicit HttpClient(QObject *parent = nullptr);
    ~HttpClient() override;

    static QByteArray userAgent() { return QByteArrayLiteral("Mozilla/3.0 (compatible)"); }

    void setProxy(const HttpProxyOptions &options);
    HttpProxyOptions proxy() const { return m_proxy; }

    // A request that makes no progress for this long fails with a timeout;
    // 0 waits for ever.
    void setTransferTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

    bool isBusy() const { return !m_reply.isNull(); }
    // Starts a GET; false (and nothing sent) while another request runs.
    bool get(const QString &url);
    // Ends the running request; request-done reports it as aborted.
    void abort();

    int lastStatusCode() const { return m_status; }

signals:
    void dataReceived(const QByteArray &chunk);
    void documentComplete();
    void requestDone(int errorCode, const QString &reason);
    void progressChanged(int percent);

private:
    void onReadyRead();
    void onFinished();
    void onProxyAuthentication(const QNetworkProxy &proxy, QAuthenticator *authenticator);
    bool documentAccepted();

    QNetworkAccessManager *m_manager;
    QPointer<QNetworkReply> m_reply;
    HttpProxyOptions m_proxy;
    int m_timeoutMs = 60000;
    int m_status = 0;
    int m_progress = 0;
    bool m_proxyCredentialsOffered = false;
    bool m_aborted = false;

    void setProgress(int percent);
};

} // namespace stockharbour
