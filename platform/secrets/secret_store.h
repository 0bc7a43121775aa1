#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace platform {

// Keeps secrets (passwords) out of the settings files: in the desktop's
// secret service when one runs.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    // False when no secret service answers; then nothing can be kept.
    virtual bool isAvailable() = 0;
    // The stored secret; nothing when there is none or the store failed.
    virtual std::optional<QString> read(const QString &key) = 0;
    virtual bool write(const QString &key, const QString &secret) = 0;
    // True when the secret is gone afterwards (also when there was none).
    virtual bool remove(const QString &key) = 0;
};

// The desktop's secret service (through QtKeychain), entries filed under
// `service`. Calls block until the service answers.
std::unique_ptr<SecretStore> makeDesktopSecretStore(const QString &service);

// A store that lives in memory only, for tests and for sessions without a
// secret service.
class MemorySecretStore : public SecretStore {
public:
    bool isAvailable() override { return true; }
    std::optional<QString> read(const QString &key) override;
    bool write(const QString &key, const QString &secret) override;
    bool remove(const QString &key) override;

private:
    QHash<QString, QString> m_secrets;
};

} // namespace platform
