#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP server that answers the quote request
// ("/d/quotes.csv?s=...&f=nsabd1t1mwl1vop&e=.csv") with one CSV line per
// symbol, from a fixture or with generated prices, and that can be told to
// misbehave the ways a real service does.
class QuoteServer : public QObject {
    Q_OBJECT

public:
    enum class Behaviour {
        Normal,
        HttpError, // answers 500 with an error page
        Refuse, // closes the connection without an answer
        CutBody, // sends the body, then closes before its announced end
        Malformed, // answers lines too short to be quotes
    };

    explicit QuoteServer(QObject *parent = nullptr);

    // Lines of the fixture, keyed by their symbol (field 1); when empty,
    // prices are generated.
    bool loadFixture(const QString &path, QString *error);
    void setBehaviour(Behaviour behaviour) { m_behaviour = behaviour; }
    void setDelay(int milliseconds) { m_delayMs = milliseconds; }
    // Print each request (request line and headers) on standard output.
    void setEchoRequests(bool on) { m_echo = on; }

    bool listen(quint16 port);
    quint16 port() const { return m_server.serverPort(); }

    // The body for a request's symbol list (already decoded).
    QByteArray answerFor(const QStringList &symbols);
    static QStringList symbolsFromQuery(const QByteArray &encoded);

private:
    void onConnection();
    void onReadable(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const QByteArray &requestTarget);
    QByteArray generatedLine(const QString &symbol);

    QTcpServer m_server;
    QHash<QString, QByteArray> m_fixture;
    QHash<QString, double> m_lastPrice;
    Behaviour m_behaviour = Behaviour::Normal;
    int m_delayMs = 0;
    bool m_echo = false;
};
