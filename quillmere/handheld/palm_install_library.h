#pragma once

#include <QByteArray>
#include <QLibrary>
#include <QString>

namespace quillmere {

// The four calls of the desktop sync software's install library. User
// names and folders are the library's 8-bit texts.
class PalmInstallApi {
public:
    virtual ~PalmInstallApi() = default;

    static constexpr int kBufferSize = 1024;
    static constexpr int kAlreadyWaiting = -512;

    virtual int userCount() = 0;
    // The result of the call; `name` holds the user's name when it is > 0.
    virtual int getUser(int index, QByteArray *name) = 0;
    // True when the call succeeded; `folder` then holds the user's folder.
    virtual bool userDirectory(const QByteArray &user, QByteArray *folder) = 0;
    virtual int installFile(const QByteArray &user, const QByteArray &path) = 0;
};

// The library file in the sync software's folder, bound by name.
class PalmInstallLibrary final : public PalmInstallApi {
public:
    static const char *fileName(); // "libinstaide.so"

    // Loads `folder`/libinstaide.so (again, when it was loaded before) and
    // binds the entry points; false when that fails.
    bool load(const QString &folder);
    bool isBound() const { return m_count != nullptr; }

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

} // namespace quillmere
