#pragma once

#include "platform/core/registry_store.h"

#include <QByteArray>
#include <QLibrary>
#include <QString>

namespace platform {

// Where the desktop sync software records its sync program; the programs
// load the install library from that program's folder.
namespace sync_software {
inline constexpr char kCoreKey[] = "Software\\U.S. Robotics\\Pilot Desktop\\Core";
inline constexpr char kPathValue[] = "HotSyncPath";
inline constexpr char kLibraryFileName[] = "libinstaide.so";

// The recorded sync program path; empty when the key or value is missing.
QString programPath(const RegistryStore &store);
// The folder of `programPath`: the path cut at its last slash. Empty when
// the path is empty or has no folder part.
QString folderOf(const QString &programPath);
} // namespace sync_software

// The four calls of the desktop sync software's install library, as the
// programs use them; a test gives a fake in its place. User names and
// folders are the library's 8-bit texts.
class HandheldInstallApi {
public:
    virtual ~HandheldInstallApi() = default;

    static constexpr int kBufferSize = 1024;
    static constexpr int kAlreadyWaiting = -512;

    // The number of handheld users; negative when the list cannot be read
    // (or no library is bound). Callers treat anything below 1 as "no users".
    virtual int userCount() = 0;
    // The result of the call; `name` holds the user's name when it is > 0
    // and is empty otherwise.
    virtual int getUser(int index, QByteArray *name) = 0;
    // True when the call succeeded; `folder` then holds the user's folder
    // (and is empty otherwise).
    virtual bool userDirectory(const QByteArray &user, QByteArray *folder) = 0;
    // 0 when queued, kAlreadyWaiting when a file of that name waits already,
    // another negative value on failure.
    virtual int installFile(const QByteArray &user, const QByteArray &path) = 0;
};

// The library file in the sync software's folder, bound by name at run time.
class HandheldInstallClient final : public HandheldInstallApi {
public:
    // Loads `folder`/libinstaide.so (again, when it was loaded before) and
    // binds the four entry points. False when the file cannot be loaded or an
    // entry point is missing; no call is bound then.
    bool load(const QString &folder);
    bool isBound() const { return m_count != nullptr; }
    QString errorString() const { return m_library.errorString(); }

    int userCount() override;
    int getUser(int index, QByteArray *name) override;
    bool userDirectory(const QByteArray &user, QByteArray *folder) override;
    int installFile(const QByteArray &user, const QByteArray &path) override;

private:
    using GetUserCount = int (*)();
    using GetUser = int (*)(unsigned int, char *, short *);
    using GetUserDirectory = int (*)(const char *, char *, int *);
    using InstallFile = int (*)(const char *, const char *);

    QLibrary m_library;
    GetUserCount m_count = nullptr;
    GetUser m_user = nullptr;
    GetUserDirectory m_directory = nullptr;
    InstallFile m_install = nullptr;
};

} // namespace platform
