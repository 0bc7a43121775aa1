/*
 * Implements SecretStore twice: over the desktop secret service through QtKeychain, and in a plain
 * in-memory hash. On the desktop side, each read, write or delete is a keychain job run to
 * completion on a local event loop. The desktop store probes the service once, caches the answer,
 * and refuses every call while that answer is false.
 */
#include "platform/secrets/secret_store.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace platform {

namespace {

// Runs one keychain job to completion on a local event loop.
template <typename Job> bool runJob(Job &job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    // The job lives on the caller's stack, so it must not delete itself when it finishes; finished
    // is connected before start() so that even a quick answer ends the loop.
    job.setAutoDelete(false);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError;
}

class DesktopSecretStore : public SecretStore {
public:
    explicit DesktopSecretStore(QString service) : m_service(std::move(service)) { }

    bool isAvailable() override
    {
        if (!m_available.has_value()) {
            // The library has no direct probe: a lookup that reaches a
            // service answers "found" or "not found".
            QKeychain::ReadPasswordJob job(m_service);
            // With the insecure fallback off, a missing service makes the job fail instead of
            // keeping the secret in unprotected storage.
            job.setInsecureFallback(false);
            job.setKey(QStringLiteral("availability-probe"));
            runJob(job);
            // Either answer means the service was reached. The result is cached, so a service that
            // starts later is never seen by this store.
            m_available = job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
        }
        return *m_available;
    }

    std::optional<QString> read(const QString &key) override
    {
        if (!isAvailable())
            return std::nullopt;
        QKeychain::ReadPasswordJob job(m_service);
        job.setInsecureFallback(false);
        job.setKey(key);
        if (!runJob(job))
            return std::nullopt;
        return job.textData();
    }

    bool write(const QString &key, const QString &secret) override
    {
        if (!isAvailable())
            return false;
        QKeychain::WritePasswordJob job(m_service);
        job.setInsecureFallback(false);
        job.setKey(key);
        job.setTextData(secret);
        return runJob(job);
    }

    bool remove(const QString &key) override
    {
        if (!isAvailable())
            return false;
        QKeychain::DeletePasswordJob job(m_service);
        job.setInsecureFallback(false);
        job.setKey(key);
        if (runJob(job))
            return true;
        // Deleting an entry that is not there counts as success, since the secret is gone either
        // way.
        return job.error() == QKeychain::EntryNotFound;
    }

private:
    QString m_service;
    std::optional<bool> m_available;
};

} // namespace

std::unique_ptr<SecretStore> makeDesktopSecretStore(const QString &service)
{
    return std::make_unique<DesktopSecretStore>(service);
}

std::optional<QString> MemorySecretStore::read(const QString &key)
{
    auto it = m_secrets.constFind(key);
    if (it == m_secrets.constEnd())
        return std::nullopt;
    return *it;
}

bool MemorySecretStore::write(const QString &key, const QString &secret)
{
    // insert replaces any earlier secret under the same key.
    m_secrets.insert(key, secret);
    return true;
}

bool MemorySecretStore::remove(const QString &key)
{
    m_secrets.remove(key);
    return true;
}

} // namespace platform
