#pragma once

#include <QByteArray>
#include <QLibrary>
#include <QString>

namespace cradlekit {

// The four calls of the desktop sync software's install library, as the
// installer uses them. Names and paths are the library's 8-bit texts.
class InstallApi {
public:
    virtual ~InstallApi() = default;

    static constexpr int kBufferSize = 1024;
    static constexpr int kAlreadyWaiting = -512;

    virtual int userCount() = 0;
    // Fills `name` from a cleared 1024-byte buffer (empty when the call
    // failed) and returns the call's result.
    virtual int getUser(int index, QByteArray *name) = 0;
    virtual bool userDirectory(const QByteArray &user, QByteArray *folder) = 0;
    virtual int installFile(const QByteArray &user, const QByteArray &path) = 0;
};

// The library loaded from the sync software's folder, bound by name.
class InstallLibrary final : public InstallApi {
public:
    static const char *fileName(); // "libinstaide.so"

    // Loads `folder`/libinstaide.so and binds the four entry points; false
    // when the file cannot be loaded or an entry point is missing.
    bool load(const QString &folder);
    bool isLoaded() const { return m_count != nullptr; }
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

} // namespace cradlekit
