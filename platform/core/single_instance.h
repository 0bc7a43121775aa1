#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

namespace platform {

// One running copy per user of a program: the counterpart of a named mutex
// plus the window handshake through which a second start hands its request
// to the first. The first copy owns a lock file and a local socket in the
// user's runtime folder; later copies send one message and wait for the
// answer.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `id` names the program ("ramsweep"); the runtime folder keeps it per user.
    explicit SingleInstance(const QString &id, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the guard; false when another running copy holds it.
    bool tryAcquire();
    bool isPrimary() const { return m_primary; }

    // The primary copy answers each message with what the handler returns.
    // Handlers run on the thread that owns this object.
    using Handler = std::function<QByteArray(const QByteArray &message)>;
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // From a second copy: delivers `message` to the primary copy and returns
    // its answer; false in `ok` when no copy answered in time.
    QByteArray send(const QByteArray &message, int timeoutMs = 5000, bool *ok = nullptr) const;

    QString serverName() const { return m_serverName; }

signals:
    void messageReceived(const QByteArray &message);

private:
    void acceptConnections();

    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    Handler m_handler;
    bool m_primary = false;
};

} // namespace platform
