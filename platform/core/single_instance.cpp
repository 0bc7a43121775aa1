/*
 * Lets one copy of a program act as primary. That copy holds a lock file and listens on a local
 * socket in the runtime folder. Later copies connect, send one length-prefixed message and wait
 * for a reply framed the same way. The primary answers every frame it reads with the handler's
 * result.
 */
#include "single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QtEndian>

namespace platform {

namespace {

QString runtimeFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The runtime location may be empty, and then the temporary folder holds the lock and the
    // socket.
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}

// Messages travel as a 32-bit big-endian length followed by the bytes.
QByteArray frame(const QByteArray &payload)
{
    // A 3-byte payload "abc" is sent as 00 00 00 03 followed by the three bytes.
    QByteArray out(4, Qt::Uninitialized);
    qToBigEndian<quint32>(static_cast<quint32>(payload.size()), out.data());
    return out + payload;
}

constexpr quint32 kMaxMessage = 1 << 20;

// Takes one whole frame off the front of `buffer`; false while incomplete.
bool takeFrame(QByteArray &buffer, QByteArray &payload, bool &bad)
{
    if (buffer.size() < 4)
        return false;
    const quint32 size = qFromBigEndian<quint32>(buffer.constData());
    if (size > kMaxMessage) {
        bad = true;
        return false;
    }
    // size is at most kMaxMessage here, so 4 + size cannot overflow.
    if (static_cast<quint32>(buffer.size()) < 4 + size)
        return false;
    payload = buffer.mid(4, size);
    buffer.remove(0, 4 + size);
    return true;
}

} // namespace

SingleInstance::SingleInstance(const QString &id, QObject *parent) :
    QObject(parent), m_serverName(runtimeFolder() + '/' + id + ".instance")
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
    if (m_lock)
        m_lock->unlock();
}

bool SingleInstance::tryAcquire()
{
    if (m_primary)
        return true;
    m_lock = std::make_unique<QLockFile>(m_serverName + ".lock");
    m_lock->setStaleLockTime(0); // a lock left by a dead process is stale
    // tryLock(0) does not wait. Only the copy holding the lock goes on to remove the old socket,
    // so a live primary's socket is never taken away.
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        return false;
    }
    // The socket of a copy that died is left behind; ours replaces it.
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    // UserAccessOption limits connections to the same user.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName)) {
        delete m_server;
        m_server = nullptr;
        m_lock->unlock();
        m_lock.reset();
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    m_primary = true;
    return true;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Each connection keeps its own buffer in the lambda, so a partial frame waits for later
        // reads. Every complete frame gets one answer, empty when no handler is set, and an
        // oversized length aborts the connection.
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            QByteArray message;
            bool bad = false;
            while (takeFrame(*buffer, message, bad)) {
                emit messageReceived(message);
                const QByteArray answer = m_handler ? m_handler(message) : QByteArray();
                socket->write(frame(answer));
                socket->flush();
            }
            if (bad)
                socket->abort();
        });
    }
}

QByteArray SingleInstance::send(const QByteArray &message, int timeoutMs, bool *ok) const
{
    if (ok)
        *ok = false;
    // One deadline covers connecting, writing and reading, so timeoutMs bounds the whole call.
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return {};
    socket.write(frame(message));
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return {};
    QByteArray buffer;
    QByteArray answer;
    bool bad = false;
    while (!takeFrame(buffer, answer, bad)) {
        if (bad || deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return {};
        buffer.append(socket.readAll());
    }
    socket.disconnectFromServer();
    if (ok)
        *ok = true;
    return answer;
}

} // namespace platform
