/*
 * Wraps the install library's four entry points, resolved by name from the loaded file, and turns
 * their raw char buffers into QByteArray results. Each call returns a failure value instead of
 * calling through an unbound pointer.
 */
#include "quillmere/handheld/palm_install_library.h"

#include <cstring>

namespace quillmere {

const char *PalmInstallLibrary::fileName()
{
    return "libinstaide.so";
}

bool PalmInstallLibrary::load(const QString &folder)
{
    // The pointers are cleared first, so a failed load leaves isBound false, and they are set only
    // when all four symbols resolve.
    m_count = nullptr;
    m_user = nullptr;
    m_directory = nullptr;
    m_install = nullptr;
    m_library.setFileName(folder + '/' + fileName());
    if (!m_library.load())
        return false;
    auto count = reinterpret_cast<GetUserCount>(m_library.resolve("PltGetUserCount"));
    auto user = reinterpret_cast<GetUser>(m_library.resolve("PltGetUser"));
    auto directory = reinterpret_cast<GetUserDirectory>(m_library.resolve("PltGetUserDirectory"));
    auto install = reinterpret_cast<InstallFile>(m_library.resolve("PltInstallFile"));
    if (!count || !user || !directory || !install)
        return false;
    m_count = count;
    m_user = user;
    m_directory = directory;
    m_install = install;
    return true;
}

int PalmInstallLibrary::userCount()
{
    return m_count ? m_count() : 0;
}

int PalmInstallLibrary::getUser(int index, QByteArray *name)
{
    name->clear();
    if (!m_user || index < 0)
        return -1;
    char buffer[kBufferSize];
    std::memset(buffer, 0, sizeof buffer);
    // The buffer is zeroed and its size passed in and out. The last byte is forced to zero after
    // the call, so a name is at most 1023 bytes even when the library fills the whole buffer.
    short size = kBufferSize;
    const int result = m_user(static_cast<unsigned>(index), buffer, &size);
    buffer[kBufferSize - 1] = '\0';
    // The name is kept only for a positive result and stays empty otherwise.
    if (result > 0)
        *name = QByteArray(buffer);
    return result;
}

bool PalmInstallLibrary::userDirectory(const QByteArray &user, QByteArray *folder)
{
    folder->clear();
    if (!m_directory)
        return false;
    char buffer[kBufferSize];
    std::memset(buffer, 0, sizeof buffer);
    int size = kBufferSize;
    // A zero result from the library means failure and leaves folder empty.
    if (m_directory(user.constData(), buffer, &size) == 0)
        return false;
    buffer[kBufferSize - 1] = '\0';
    *folder = QByteArray(buffer);
    return true;
}

int PalmInstallLibrary::installFile(const QByteArray &user, const QByteArray &path)
{
    // Returns -1 when unbound, which offerInstall treats as an install error.
    return m_install ? m_install(user.constData(), path.constData()) : -1;
}

} // namespace quillmere
