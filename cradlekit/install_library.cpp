/*
 * Binds the install library's four entry points by name. Each wrapper checks its pointer before
 * calling and returns -1 or false when the pointer is unbound. m_count is set last, only after all
 * four resolved, and isLoaded reads it.
 */
#include "cradlekit/install_library.h"

#include <cstring>

namespace cradlekit {

const char *InstallLibrary::fileName()
{
    return "libinstaide.so";
}

bool InstallLibrary::load(const QString &folder)
{
    // Cleared first, so a failed reload leaves isLoaded false.
    m_count = nullptr;
    m_library.setFileName(folder + '/' + fileName());
    if (!m_library.load())
        return false;
    auto count = reinterpret_cast<GetUserCount>(m_library.resolve("PltGetUserCount"));
    m_user = reinterpret_cast<GetUser>(m_library.resolve("PltGetUser"));
    m_directory = reinterpret_cast<GetUserDirectory>(m_library.resolve("PltGetUserDirectory"));
    m_install = reinterpret_cast<InstallFile>(m_library.resolve("PltInstallFile"));
    if (!count || !m_user || !m_directory || !m_install)
        return false;
    m_count = count;
    return true;
}

int InstallLibrary::userCount()
{
    return m_count ? m_count() : -1;
}

int InstallLibrary::getUser(int index, QByteArray *name)
{
    char buffer[kBufferSize];
    std::memset(buffer, 0, sizeof buffer);
    short size = kBufferSize;
    // A negative index never reaches the library, whose index is unsigned.
    const int result = m_user && index >= 0 ? m_user(static_cast<unsigned>(index), buffer, &size) : -1;
    // The last byte is forced to zero so the buffer always ends a string, even when the library
    // filled it completely.
    buffer[kBufferSize - 1] = '\0';
    *name = result > 0 ? QByteArray(buffer) : QByteArray();
    return result;
}

bool InstallLibrary::userDirectory(const QByteArray &user, QByteArray *folder)
{
    char buffer[kBufferSize];
    std::memset(buffer, 0, sizeof buffer);
    int size = kBufferSize;
    if (!m_directory || m_directory(user.constData(), buffer, &size) == 0)
        return false;
    buffer[kBufferSize - 1] = '\0';
    *folder = QByteArray(buffer);
    return true;
}

int InstallLibrary::installFile(const QByteArray &user, const QByteArray &path)
{
    return m_install ? m_install(user.constData(), path.constData()) : -1;
}

} // namespace cradlekit
