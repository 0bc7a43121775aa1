#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QNetworkReply>

class QNetworkAccessManager;

namespace clipsheaf {

// What the update server's reply means: up to five lines are shown as they
// are; a longer reply ends with a web address, which is taken off the text
// and offered for browsing.
struct UpdateReply {
    QString memo;
    QString browseUrl; // empty when the reply has five lines or fewer
};
UpdateReply interpretUpdateReply(const QByteArray &body);

// One update check: the program version posted to the server's
// "/cgi-bin/newver". Ends with finished() exactly once: on a reply, on a
// failure or time-out, or when cancelled.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    static constexpr char kVersion[] = "2.0";
    static constexpr char kPath[] = "/cgi-bin/newver";
    static constexpr char kFailure[] =
        "Error, could not complete action!  Check your Internet connection or try again later.";

    explicit UpdateCheck(QObject *parent = nullptr);
    ~UpdateCheck() override;

    // `server` is the address of the update server ("http://host:port").
    void start(const QUrl &server, int timeoutMs = 30000);
    void cancel();
    bool isRunning() const { return m_reply != nullptr; }

    // The request URL for a server address.
    static QUrl requestUrl(const QUrl &server);

signals:
    void finished(bool ok, const clipsheaf::UpdateReply &reply);

private:
    void onFinished();

    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
    bool m_cancelled = false;
};

} // namespace clipsheaf
