/*
 * Runs helper programs for the quote tests as child processes on loopback. One is the quote-server
 * tool, whose first output line announces the port it listens on; the other is tinyproxy,
 * configured for basic authentication. Each wrapper starts its process in the constructor and
 * reports through ok() or ready() whether start-up worked. The destructor kills the process, so
 * its lifetime is the scope of the test. writeFixture supplies a quotes file for the server, and
 * freeTcpPort a loopback port with nothing listening on it.
 */
#pragma once

#include "platform/testing/test_environment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace quotes_test {

// The quote-server tool running on loopback for one test.
class QuoteServerProcess {
public:
    // Start-up gives up quietly: if the process does not start within 10 seconds, or no line
    // arrives within about 100 waits of 100 ms, m_port stays 0 and ok() is false.
    explicit QuoteServerProcess(QStringList arguments)
    {
        m_process.setProgram(platform::testing::builtExecutable(QStringLiteral("quote-server")));
        m_process.setArguments(arguments);
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return;
        for (int i = 0; i < 100 && !m_process.canReadLine(); ++i)
            m_process.waitForReadyRead(100);
        const QByteArray line = m_process.readLine().trimmed();
        // A line "port 41234" gives 41234 from the text after the five-character prefix; text that
        // is not a number gives 0, which also makes ok() false.
        if (line.startsWith("port "))
            m_port = line.mid(5).toInt();
    }
    ~QuoteServerProcess()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    bool ok() const { return m_port > 0; }
    int port() const { return m_port; }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    // Request headers printed with --echo so far.
    QByteArray echoed()
    {
        m_process.waitForReadyRead(200);
        // readAll consumes the output, so it is kept in m_echo and each call returns everything
        // printed so far.
        m_echo += m_process.readAll();
        return m_echo;
    }

private:
    QProcess m_process;
    int m_port = 0;
    QByteArray m_echo;
};

// Each call writes the same quotes.csv in dir, replacing earlier contents, and returns its path
// for the server's --fixture argument.
inline QString writeFixture(const QTemporaryDir &dir, const QByteArray &contents)
{
    const QString path = dir.filePath(QStringLiteral("quotes.csv"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
    return path;
}

inline int freeTcpPort()
{
    QTcpServer probe;
    // Port 0 lets the system pick a free loopback port. The probe closes on return, so connections
    // to that port are refused, which tests use to stand for a server that is down.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// tinyproxy with basic authentication, or nothing when it is not installed.
class AuthProxyProcess {
public:
    AuthProxyProcess(const QString &user, const QString &password)
    {
        // Without tinyproxy on the path, or without a usable temp dir for its config, the wrapper
        // stays not ready with port 0.
        const QString program = QStandardPaths::findExecutable(QStringLiteral("tinyproxy"));
        if (program.isEmpty() || !m_dir.isValid())
            return;
        m_port = freeTcpPort();
        QFile conf(m_dir.filePath(QStringLiteral("proxy.conf")));
        if (!conf.open(QIODevice::WriteOnly))
            return;
        conf.write(QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 30\nAllow 127.0.0.1\nBasicAuth %2 %3\n"
                                  "LogLevel Info\n")
                       .arg(m_port)
                       .arg(user, password)
                       .toUtf8());
        conf.close();
        // Merged channels put tinyproxy's log lines into the same stream, where the readiness line
        // and later request lines are searched.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(program, {QStringLiteral("-d"), QStringLiteral("-c"), conf.fileName()});
        if (!m_process.waitForStarted(5000))
            return;
        // Waits up to about 5 seconds for "Accepting connections"; ready() stays false if it never
        // appears.
        for (int i = 0; i < 50; ++i) {
            m_process.waitForReadyRead(100);
            m_log += m_process.readAll();
            if (m_log.contains("Accepting connections")) {
                m_ready = true;
                break;
            }
        }
    }
    ~AuthProxyProcess()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool ready() const { return m_ready; }
    int port() const { return m_port; }
    QByteArray log()
    {
        m_process.waitForReadyRead(100);
        m_log += m_process.readAll();
        return m_log;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QByteArray m_log;
    int m_port = 0;
    bool m_ready = false;
};

} // namespace quotes_test
