/*
 * Parses the command line into a QuoteServer's settings, starts it listening on loopback and runs
 * the event loop. Every option is checked before listening. A bad port, delay or mode exits with
 * status 2, and an unreadable fixture or a failed listen exits with status 1. The port is printed
 * only after listen succeeds, so a caller that passes port 0 can read the real port from the first
 * output line.
 */
#include "quote_server.h"

#include "platform/core/suite_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// Serves quote requests on loopback for the tests and for trying the program
// without an outside service. Prints "port N" once it listens.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(SUITE_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Answers the stock quote request on 127.0.0.1."));
    parser.addHelpOption();
    parser.addVersionOption();
    // The default "0" leaves the choice to the system, and the port actually taken is read back
    // from server.port() after listening.
    const QCommandLineOption portOption({QStringLiteral("p"), QStringLiteral("port")},
                                        QStringLiteral("Port to listen on (0 picks a free one)."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption fixtureOption(
        QStringLiteral("fixture"), QStringLiteral("CSV file of answer lines, one per symbol."), QStringLiteral("file"));
    const QCommandLineOption delayOption(QStringLiteral("delay"),
                                         QStringLiteral("Wait this many milliseconds before answering."),
                                         QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption modeOption(QStringLiteral("mode"),
                                        QStringLiteral("normal, http-error, refuse, cut-body or malformed."),
                                        QStringLiteral("mode"), QStringLiteral("normal"));
    const QCommandLineOption echoOption(QStringLiteral("echo"), QStringLiteral("Print every request's header."));
    parser.addOptions({portOption, fixtureOption, delayOption, modeOption, echoOption});
    parser.process(app);

    QuoteServer server;
    bool ok = false;
    // toUInt fails on text such as "-1" or "abc". Values above 65535 parse but are no TCP port, so
    // both are refused here rather than cut down by the quint16 cast further on.
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535) {
        std::fprintf(stderr, "quote-server: bad port %s\n", qPrintable(parser.value(portOption)));
        return 2;
    }
    const int delay = parser.value(delayOption).toInt(&ok);
    if (!ok || delay < 0) {
        std::fprintf(stderr, "quote-server: bad delay %s\n", qPrintable(parser.value(delayOption)));
        return 2;
    }
    server.setDelay(delay);
    const QString mode = parser.value(modeOption);
    // Text other than the five named modes exits with status 2. "normal" leaves the server's
    // default behaviour as it is.
    if (mode == u"http-error")
        server.setBehaviour(QuoteServer::Behaviour::HttpError);
    else if (mode == u"refuse")
        server.setBehaviour(QuoteServer::Behaviour::Refuse);
    else if (mode == u"cut-body")
        server.setBehaviour(QuoteServer::Behaviour::CutBody);
    else if (mode == u"malformed")
        server.setBehaviour(QuoteServer::Behaviour::Malformed);
    else if (mode != u"normal") {
        std::fprintf(stderr, "quote-server: unknown mode %s\n", qPrintable(mode));
        return 2;
    }
    server.setEchoRequests(parser.isSet(echoOption));
    // The fixture is optional; without one the server generates prices.
    if (parser.isSet(fixtureOption)) {
        QString error;
        if (!server.loadFixture(parser.value(fixtureOption), &error)) {
            std::fprintf(stderr, "quote-server: %s\n", qPrintable(error));
            return 1;
        }
    }
    if (!server.listen(static_cast<quint16>(port))) {
        std::fprintf(stderr, "quote-server: cannot listen on port %u\n", port);
        return 1;
    }
    // When stdout is a pipe it is block-buffered, so without the flush a process waiting for this
    // line would not see it until exit.
    std::printf("port %u\n", static_cast<unsigned>(server.port()));
    std::fflush(stdout);
    return app.exec();
}
