/*
 * Runs the update-check window against a throwaway HTTP server on the loopback address. Once the
 * check ends, it checks the memo, the browse button, the OK button and the raw request the window
 * sent. UpdateServer answers a single canned body or drops the connection. runCheck drives one
 * window from start until its checkFinished signal and copies out what the window shows before
 * closing it. The last test checks that the configuration window takes the server address from the
 * stored setting.
 */
#include "clipsheaf/tests/window_fixture.h"
#include "clipsheaf/ui/frm_new_version.h"

#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace clipsheaf;
using namespace clipsheaf::testing;

namespace {
// A one-request HTTP server on the loopback address: answers with `body`, or
// closes the connection without a word when `body` is empty.
class UpdateServer {
public:
    // listen is given no port, so the system picks a free one, and url() reports that port.
    explicit UpdateServer(QByteArray body) : m_body(std::move(body))
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            // The socket is the context object, so this handler goes away together with the
            // socket.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                m_request += socket->readAll();
                // The handler waits until the header's end and at least 3 body bytes have arrived.
                // The body the window sends is the three bytes "2.0", so a request that arrives
                // over several reads is answered only once it is complete.
                const int end = m_request.indexOf("\r\n\r\n");
                if (end < 0 || m_request.size() < end + 4 + 3)
                    return;
                if (m_body.isEmpty()) {
                    // abort drops the connection at once without sending anything, and the third
                    // test expects the memo to show the failure text for it.
                    socket->abort();
                    return;
                }
                // The Content-Length header followed by a close from the server marks where the
                // body ends for the client.
                socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                              QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
                socket->disconnectFromHost();
            });
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }
    QByteArray request() const { return m_request; }

private:
    QTcpServer m_server;
    QByteArray m_body;
    // Grows over every readyRead call, and tests read it once the check has finished.
    QByteArray m_request;
};

// The window's state, copied out before the window is closed.
struct Checked {
    QString memo;
    QString browse;
    bool browseShown = false;
    bool okEnabled = false;
};

Checked runCheck(const QUrl &server)
{
    // The window is given the server's base address directly, without any settings.
    auto *window = new TfrmNewVersion(server);
    bool done = false;
    QObject::connect(window, &TfrmNewVersion::checkFinished, [&] { done = true; });
    window->show();
    window->start();
    // Until the reply arrives, the memo shows a placeholder text and OK stays disabled.
    EXPECT_EQ(window->memoText(), "Checking...");
    EXPECT_FALSE(window->okButton()->isEnabled());
    // The server lives on this thread's event loop, so done can turn true only while events keep
    // running during the wait.
    EXPECT_TRUE(waitFor([&] { return done; }, 20000));
    Checked c {window->memoText(), window->browseUrl(), window->browseButton()->isVisible(),
               window->okButton()->isEnabled()};
    window->close();
    return c;
}
} // namespace

TEST(UpdateCheckWindow, FiveLinesAreShownAsTheyCome)
{
    UpdateServer server("You have the newest version.\r\nline 2\r\nline 3\r\nline 4\r\nline 5\r\n");
    const Checked c = runCheck(server.url());
    EXPECT_EQ(c.memo, "You have the newest version.\nline 2\nline 3\nline 4\nline 5");
    EXPECT_FALSE(c.browseShown);
    EXPECT_TRUE(c.okEnabled);
    const QByteArray request = server.request();
    // The request must be a POST to the fixed path, carrying the version text as form data.
    EXPECT_TRUE(request.startsWith("POST /cgi-bin/newver HTTP/1.1\r\n")) << request.toStdString();
    // The body ends with the three bytes "2.0", which matches the server waiting for 3 body bytes.
    EXPECT_TRUE(request.endsWith("\r\n\r\n2.0"));
    EXPECT_TRUE(request.contains("Content-Type: application/x-www-form-urlencoded"));
    EXPECT_TRUE(request.contains("User-Agent: Mozilla/3.0 (compatible)"));
}

TEST(UpdateCheckWindow, SixLinesOfferTheLastAsAddress)
{
    // These lines end with LF only, and the sixth one becomes the browse address.
    UpdateServer server("Version 2.1 is out.\nl2\nl3\nl4\nl5\nhttp://127.0.0.1/download\n");
    const Checked c = runCheck(server.url());
    EXPECT_EQ(c.memo, "Version 2.1 is out.\nl2\nl3\nl4\nl5");
    EXPECT_TRUE(c.browseShown);
    EXPECT_EQ(c.browse, "http://127.0.0.1/download");
}

TEST(UpdateCheckWindow, NoAnswerShowsTheFailureInTheMemo)
{
    // An empty body makes the server abort the connection without any reply.
    UpdateServer server("");
    const Checked c = runCheck(server.url());
    EXPECT_EQ(c.memo, UpdateCheck::kFailure);
    EXPECT_FALSE(c.browseShown);
    EXPECT_TRUE(c.okEnabled);
}

TEST(UpdateCheckWindow, ServerAddressComesFromTheSetting)
{
    WindowFixture fx;
    // The smallest data file: one category A with limit 0, lock 0 and 0 items, followed by the
    // version line.
    fx.writeDataFile("A\r\n0\r\n0\r\n0\r\nCS: 2.0\r\n");
    // This address only has to be read back and is never contacted.
    fx.presetSettings([](platform::RegistryKey &key) { key.writeString("UpdateServer", "http://127.0.0.1:9"); });
    auto w = std::make_unique<TfrmConfig>(fx.services());
    EXPECT_EQ(w->updateServer(), QUrl("http://127.0.0.1:9"));
}
