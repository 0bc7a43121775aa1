// Feeds arbitrary user lists to the install library and makes every call
// with the callers' fixed buffers, so a bad list can only give failure
// results, never a read or write outside a buffer.

#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using GetUserCount = int (*)();
using GetUser = int (*)(unsigned int, char *, short *);
using GetUserDirectory = int (*)(const char *, char *, int *);
using InstallFile = int (*)(const char *, const char *);

// Built once per process: a fresh temporary root holding a copy of the built library and one
// source file to install, with the library opened from that copy and its four entry points
// resolved. Any failure aborts, since no input can be tested without them.
struct Library {
    fs::path root;
    fs::path source;
    GetUserCount count = nullptr;
    GetUser user = nullptr;
    GetUserDirectory directory = nullptr;
    InstallFile install = nullptr;

    Library()
    {
        char pattern[] = "/tmp/instaide-fuzz-XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        root = pattern;
        fs::copy_file(INSTAIDE_BUILT_LIBRARY, root / "libinstaide.so");
        source = root / "QM_Fuzz.pdb";
        std::ofstream(source) << "outline";
        void *handle = dlopen((root / "libinstaide.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            std::abort();
        count = reinterpret_cast<GetUserCount>(dlsym(handle, "PltGetUserCount"));
        user = reinterpret_cast<GetUser>(dlsym(handle, "PltGetUser"));
        directory = reinterpret_cast<GetUserDirectory>(dlsym(handle, "PltGetUserDirectory"));
        install = reinterpret_cast<InstallFile>(dlsym(handle, "PltInstallFile"));
        if (!count || !user || !directory || !install)
            std::abort();
    }
    // Removes the whole root when the static instance is destroyed at exit; the error_code form
    // keeps a failed removal from throwing.
    ~Library()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Static, so the library is copied and opened only on the first input and stays loaded for
    // every later one.
    static Library library;
    {
        // Each input replaces the user list in the root; the inner scope flushes and closes the
        // stream before the library reads the file.
        std::ofstream list(library.root / "users.txt", std::ios::binary | std::ios::trunc);
        list.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    }
    const int n = library.count();
    // At most eight users are tried per input, so a list that claims a huge count stays quick.
    for (int i = 0; i < (n < 8 ? n : 8); ++i) {
        char name[1024];
        std::memset(name, 0, sizeof name);
        short nameSize = sizeof name;
        if (library.user(static_cast<unsigned>(i), name, &nameSize) <= 0)
            continue;
        // A positive result must leave a terminator inside the buffer; a name that fills all 1024
        // bytes without one aborts.
        if (std::memchr(name, '\0', sizeof name) == nullptr)
            std::abort();
        char folder[1024];
        int folderSize = sizeof folder;
        if (library.directory(name, folder, &folderSize) != 0 && std::memchr(folder, '\0', sizeof folder) == nullptr)
            std::abort();
        // Installs only into folders inside the fuzz root.
        const fs::path target(folder);
        // rfind from position 0 can only match at the start, so this is a prefix test against the
        // fuzz root.
        if (target.string().rfind(library.root.string(), 0) == 0) {
            library.install(name, library.source.c_str());
            std::error_code ec;
            // The installed copy is removed so the next input does not find the same file already
            // waiting.
            fs::remove(target / "Install" / "QM_Fuzz.pdb", ec);
        }
    }
    return 0;
}
