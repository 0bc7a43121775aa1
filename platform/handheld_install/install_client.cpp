/*
 * Finds the sync software's folder from its recorded program path and binds the install library
 * there, wrapping its four C calls as HandheldInstallApi. Until load succeeds, every call returns
 * the failure value the library itself would give. getUser and userDirectory pass zeroed buffers
 * of kBufferSize bytes and copy out the NUL-terminated text.
 */
#include "platform/handheld_install/install_client.h"

#include <cstring>

namespace platform {

namespace sync_software {

QString programPath(const RegistryStore &store)
{
    const RegistryKey key = store.openKey(kCoreKey);
    // A missing key and a key without the value both give an empty string.
    return key.isValid() ? key.readString(kPathValue).value_or(QString()) : QString();
}

QString folderOf(const QString &programPath)
{
    const qsizetype slash = programPath.lastIndexOf('/');
    // A slash at index 0 also counts as no folder part: "/prog" gives an empty folder, while
    // "/opt/sync/prog" gives "/opt/sync".
    return slash <= 0 ? QString() : programPath.left(slash);
}

} // namespace sync_software

bool HandheldInstallClient::load(const QString &folder)
{
    // A failed reload leaves nothing of the previous library bound.
    m_count = nullptr;
    m_user = nullptr;
    m_directory = nullptr;
    m_install = nullptr;
    m_library.setFileName(folder + '/' + sync_software::kLibraryFileName);
    if (!m_library.load())
        return false;
    auto count = reinterpret_cast<GetUserCount>(m_library.resolve("PltGetUserCount"));
    auto user = reinterpret_cast<GetUser>(m_library.resolve("PltGetUser"));
    auto directory = reinterpret_cast<GetUserDirectory>(m_library.resolve("PltGetUserDirectory"));
    auto install = reinterpret_cast<InstallFile>(m_library.resolve("PltInstallFile"));
    if (!count || !user || !directory || !install)
        return false;
    // The pointers are stored only once all four have resolved, so isBound never reports a
    // half-bound library.
    m_count = count;
    m_user = user;
    m_directory = directory;
    m_install = install;
    return true;
}

int HandheldInstallClient::userCount()
{
    // As the library itself answers for a list it cannot read.
    return m_count ? m_count() : -1;
}

int HandheldInstallClient::getUser(int index, QByteArray *name)
{
    name->clear();
    if (!m_user || index < 0)
        return -1;
    char buffer[kBufferSize];
    std::memset(buffer, 0, sizeof buffer);
    short size = kBufferSize;
    const int result = m_user(static_cast<unsigned>(index), buffer, &size);
    // Forcing the last byte to NUL bounds the QByteArray(const char *) read even when the library
    // filled the whole buffer.
    buffer[kBufferSize - 1] = '\0';
    if (result > 0)
        *name = QByteArray(buffer);
    return result;
}

bool HandheldInstallClient::userDirectory(const QByteArray &user, QByteArray *folder)
{
    folder->clear();
    if (!m_directory)
        return false;
    char buffer[kBufferSize];
    std::memset(buffer, 0, sizeof buffer);
    int size = kBufferSize;
    if (m_directory(user.constData(), buffer, &size) == 0)
        return false;
    buffer[kBufferSize - 1] = '\0';
    *folder = QByteArray(buffer);
    return true;
}

int HandheldInstallClient::installFile(const QByteArray &user, const QByteArray &path)
{
    return m_install ? m_install(user.constData(), path.constData()) : -1;
}

} // namespace platform
