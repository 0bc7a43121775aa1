/*
 * Serves a small HTTP/1.1 quote endpoint on loopback. onConnection hooks up each new socket, and
 * onReadable gathers bytes until the header ends. After the configured delay, respond parses the
 * target, writes one reply and closes. answerFor builds the body: each line comes from the fixture
 * loaded by loadFixture, or from generatedLine when the fixture is empty, unless Malformed
 * overrides both. Partial request bytes are kept per socket in a dynamic property, and generated
 * prices persist per symbol in m_lastPrice across requests.
 */
#include "quote_server.h"

#include "platform/core/text_codec.h"
#include "stockharbour/quotes/comma_text.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>
#include <QUrlQuery>

#include <cstdio>

namespace {
// A request whose buffered bytes pass 64 KiB before the header ends is dropped, so the per-socket
// buffer cannot grow without limit.
constexpr qsizetype kMaxRequestBytes = 64 * 1024;
// The only f= value respond accepts; any other format gets 404.
const char kFormat[] = "nsabd1t1mwl1vop";
} // namespace

QuoteServer::QuoteServer(QObject *parent) : QObject(parent)
{
    // Connected once here; onConnection drains every pending socket on each signal.
    connect(&m_server, &QTcpServer::newConnection, this, &QuoteServer::onConnection);
}

bool QuoteServer::loadFixture(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    // Split on LF only; trimmed() below also strips a trailing CR, so CRLF fixture files load the
    // same way.
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        // Blank lines and lines starting with '#' are skipped as comments.
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // fields[1] is the symbol. The stored value is the raw trimmed line, which is sent back
        // byte for byte with CRLF added.
        const QStringList fields = stockharbour::splitCommaText(platform::Cp1252::toUnicode(line));
        if (fields.size() < 2) {
            *error = QStringLiteral("fixture line without a symbol: %1").arg(QString::fromLatin1(line));
            return false;
        }
        // Keys are upper-cased to match answerFor's upper-case lookup. A later line with the same
        // symbol replaces an earlier one.
        m_fixture.insert(fields[1].toUpper(), line);
    }
    return true;
}

bool QuoteServer::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

QStringList QuoteServer::symbolsFromQuery(const QByteArray &encoded)
{
    // '+' means a space in query text, so it is replaced before percent-decoding, while a literal
    // plus arrives as %2B and survives. Example: "IBM++MSFT%2Cx" decodes to "IBM  MSFT,x" and
    // splits into IBM and "MSFT,x", with the empty part dropped.
    QByteArray text = encoded;
    text.replace('+', ' ');
    const QString decoded = platform::Cp1252::toUnicode(QByteArray::fromPercentEncoding(text));
    return decoded.split(u' ', Qt::SkipEmptyParts);
}

QByteArray QuoteServer::generatedLine(const QString &symbol)
{
    // Prices start from a value fixed by the symbol and then wander a
    // little with every request.
    const size_t seed = qHash(symbol, 7);
    // operator[] inserts 0 for a symbol not seen before, which marks it as needing a starting
    // price. Example: seed % 19000 = 4250 gives 10 + 42.50 = 52.50.
    double &price = m_lastPrice[symbol];
    if (price == 0)
        price = 10.0 + static_cast<double>(seed % 19000) / 100.0;
    // The price before this step feeds the last two fields (%12 and %13), and the new price feeds
    // the others.
    const double yesterday = price;
    // step lies in -100..100, so one request moves the price by at most 1% either way; step 37
    // multiplies it by 1.0037. The 0.01 floor keeps it positive.
    const int step = static_cast<int>((seed + static_cast<size_t>(QDateTime::currentMSecsSinceEpoch())) % 201) - 100;
    price = qMax(0.01, price * (1.0 + step / 10000.0));
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale c = QLocale::c();
    // QLocale::c() gives '.' decimals and no group separators whatever the system locale is.
    auto money = [&c](double v) { return c.toString(v, 'f', 2); };
    // The first arg call fills %1 to %9 in one pass, replacing both uses of %1. Each chained call
    // then fills the lowest markers still left: %10, then %11, then %12 and %13.
    const QString line =
        QStringLiteral("\"%1 Inc\",\"%1\",%2,%3,\"%4\",\"%5\",\"%6 - %7\",\"%8 - %9\",%10,%11,%12,%13")
            .arg(symbol, money(price * 1.001), money(price * 0.999), now.toString(QStringLiteral("M/d/yyyy")),
                 c.toString(now.time(), QStringLiteral("h:mmap")), money(price * 0.98), money(price * 1.02),
                 money(price * 0.7), money(price * 1.4))
            .arg(money(price))
            .arg(static_cast<qulonglong>(100000 + seed % 5000000))
            .arg(money(yesterday * 1.002), money(yesterday));
    return platform::Cp1252::fromUnicode(line);
}

QByteArray QuoteServer::answerFor(const QStringList &symbols)
{
    QByteArray body;
    // Like the public service, symbols are looked up and answered in upper case.
    for (const QString &requested : symbols) {
        const QString symbol = requested.toUpper();
        QByteArray line;
        // Malformed ignores both fixture and generator, sending only three fields: the symbol
        // twice and 12.5.
        if (m_behaviour == Behaviour::Malformed) {
            line = "\"" + platform::Cp1252::fromUnicode(symbol) + "\",\"" + platform::Cp1252::fromUnicode(symbol) +
                "\",12.5";
        } else if (!m_fixture.isEmpty()) {
            // An unknown symbol gets the zero-price line the service sends.
            line = m_fixture.value(symbol,
                                   "\"N/A\",\"" + platform::Cp1252::fromUnicode(symbol) +
                                       "\",N/A,N/A,\"N/A\",\"N/A\",\"N/A\",\"N/A\",0.00,N/A,N/A,N/A");
        } else {
            line = generatedLine(symbol);
        }
        // Every line ends in CRLF, the last included. An empty symbol list gives an empty body.
        body += line + "\r\n";
    }
    return body;
}

void QuoteServer::onConnection()
{
    // Loops because one newConnection signal can cover several queued connections.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
    }
}

void QuoteServer::onReadable(QTcpSocket *socket)
{
    // Joins the bytes held from earlier readyRead calls with the new ones, since a header can
    // arrive in pieces.
    QByteArray buffer = socket->property("request").toByteArray() + socket->readAll();
    if (buffer.size() > kMaxRequestBytes) {
        socket->abort();
        return;
    }
    // Until the blank line ending the header arrives, the bytes are stored for the next readyRead.
    // Any body after the header is ignored.
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("request", buffer);
        return;
    }
    // Cleared now so the bytes of this request are not joined again on a later read.
    socket->setProperty("request", QByteArray());
    const QByteArray head = buffer.left(end);
    if (m_echo) {
        std::fputs(head.constData(), stdout);
        std::fputs("\n\n", stdout);
        std::fflush(stdout);
    }
    // The request line is the text before the first CRLF, e.g. "GET /d/quotes.csv?s=IBM HTTP/1.1",
    // and its second space-separated part is the target. A missing target leaves it empty, which
    // respond answers with 404.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QByteArray target = requestLine.size() >= 2 ? requestLine[1] : QByteArray();
    // Removing this object's connections stops further readyRead handling, so a second request on
    // the connection gets no answer. The disconnected-to-deleteLater link stays, because its
    // receiver is the socket itself.
    socket->disconnect(this);
    // The socket is the timer's context, so if the socket is deleted during the delay the call is
    // dropped.
    QTimer::singleShot(m_delayMs, socket, [this, socket, target] { respond(socket, target); });
}

void QuoteServer::respond(QTcpSocket *socket, const QByteArray &requestTarget)
{
    // Refuse still reads the whole header and waits out the delay before aborting.
    if (m_behaviour == Behaviour::Refuse) {
        socket->abort();
        return;
    }
    // Content-Length is taken from announced rather than the body, so CutBody can claim more than
    // it sends. The fixed 21 and 14 used below are the byte lengths of those two bodies.
    auto send = [socket](const QByteArray &status, const QByteArray &body, qsizetype announced) {
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(announced) + "\r\n\r\n" + body);
    };

    // Proxies send the absolute form; only the path and query matter here.
    QByteArray target = requestTarget;
    if (const qsizetype scheme = target.indexOf("://"); scheme >= 0)
        target = target.mid(target.indexOf('/', scheme + 3));
    const qsizetype question = target.indexOf('?');
    const QByteArray path = question < 0 ? target : target.left(question);
    const QByteArray query = question < 0 ? QByteArray() : target.mid(question + 1);
    QByteArray symbols;
    QByteArray format;
    // When a key repeats, the last occurrence wins, and other pairs such as e=.csv are ignored.
    // Values stay percent-encoded, so format must equal kFormat byte for byte.
    for (const QByteArray &pair : query.split('&')) {
        if (pair.startsWith("s="))
            symbols = pair.mid(2);
        else if (pair.startsWith("f="))
            format = pair.mid(2);
    }

    // The path and format are checked before the behaviour, so non-quote requests get 404 even in
    // HttpError mode.
    if (path != "/d/quotes.csv" || format != kFormat) {
        send("404 Not Found", "Not a quote request\r\n", 21);
    } else if (m_behaviour == Behaviour::HttpError) {
        send("500 Internal Server Error", "Server error\r\n", 14);
    } else {
        const QByteArray body = answerFor(symbolsFromQuery(symbols));
        // For a 40-byte body the header announces 1040.
        if (m_behaviour == Behaviour::CutBody) {
            // A clean close short of the announced length: the client has
            // every byte sent and then a broken transfer.
            send("200 OK", body, body.size() + 1000);
            socket->disconnectFromHost();
            return;
        }
        send("200 OK", body, body.size());
    }
    // Unlike abort, disconnectFromHost lets the queued reply be written before the connection
    // closes.
    socket->disconnectFromHost();
}
