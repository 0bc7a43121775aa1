/*
 * Implements the four C entry points of the install library on the sync tree whose root is the
 * library file's own folder. Each call locates that folder with dladdr, reads the user list afresh
 * and looks users up by exact name. Installing copies a file into the user's Install folder and
 * never replaces one already waiting. Every entry point catches all exceptions and turns them into
 * its failure result.
 */
#include "instaide.h"
#include "sync_tree.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

// The library works on the sync tree it is installed in: its own folder is
// the tree's root, as the desktop software keeps its library beside its users.

namespace {

namespace fs = std::filesystem;
using instaide::SyncTree;
using instaide::SyncUser;

fs::path libraryFolder()
{
    Dl_info info {};
    // dladdr on one of the library's own exported functions yields the loaded file's path; a
    // failure or a missing file name gives an empty path, which loadUsers reports as no list.
    if (dladdr(reinterpret_cast<void *>(&PltGetUserCount), &info) == 0 || !info.dli_fname)
        return {};
    std::error_code ec;
    const fs::path file = fs::absolute(fs::path(info.dli_fname), ec);
    return ec ? fs::path() : file.parent_path();
}

std::optional<std::vector<SyncUser>> loadUsers()
{
    const fs::path root = libraryFolder();
    if (root.empty())
        return std::nullopt;
    return SyncTree(root).users();
}

// The first match in list order wins, so with duplicate names the earlier user is used.
const SyncUser *findUser(const std::vector<SyncUser> &users, const char *name)
{
    for (const SyncUser &user : users) {
        if (user.name == name)
            return &user;
    }
    return nullptr;
}

// Copies `source` to `target` without ever replacing an existing target:
// the copy is made under a temporary name and linked into place.
int copyNew(const fs::path &source, const fs::path &target)
{
    // The temporary lies in the target's own folder, so the later link() stays within one file
    // system.
    std::string pattern = (target.parent_path() / ".instaide-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return kInstaideCopyFailed;
    close(fd);
    const fs::path temp(pattern);
    std::error_code ec;
    fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
    int result = kInstaideOk;
    // link() fails with EEXIST instead of replacing a target, so a file that appeared after
    // installFile's exists check is still reported as waiting, not overwritten.
    if (ec)
        result = kInstaideCopyFailed;
    else if (link(temp.c_str(), target.c_str()) != 0)
        result = errno == EEXIST ? kInstaideAlreadyWaiting : kInstaideCopyFailed;
    // The temporary name is removed on every path; after a successful link the data stays
    // reachable under the target name.
    fs::remove(temp, ec);
    return result;
}

int installFile(const char *userName, const char *path)
{
    if (!userName || !path || !*path)
        return kInstaideBadArgument;
    const auto users = loadUsers();
    if (!users)
        return kInstaideNoUserList;
    const SyncUser *user = findUser(*users, userName);
    if (!user)
        return kInstaideUnknownUser;

    std::error_code ec;
    // The check order fixes the result: an unknown user is reported before a missing user folder,
    // and that before a missing source.
    if (!fs::is_directory(user->folder, ec))
        return kInstaideNoUserFolder;
    const fs::path source(path);
    if (!fs::is_regular_file(source, ec) || !source.has_filename())
        return kInstaideNoSourceFile;
    const fs::path installFolder = user->folder / SyncTree::kInstallFolder;
    fs::create_directories(installFolder, ec);
    if (!fs::is_directory(installFolder, ec))
        return kInstaideNoUserFolder;

    const fs::path target = installFolder / source.filename();
    // A file that already lies in the install folder is queued as it is;
    // treating it as a waiting copy would lead callers to delete it.
    if (fs::equivalent(source, target, ec))
        return kInstaideOk;
    // symlink_status makes even a dangling symlink of that name count as a waiting file.
    if (fs::exists(fs::symlink_status(target, ec)))
        return kInstaideAlreadyWaiting;
    return copyNew(source, target);
}

} // namespace

extern "C" {

int PltGetUserCount(void)
{
    try {
        const auto users = loadUsers();
        // An unreadable list gives -1; a valid list with no users gives 0.
        return users ? static_cast<int>(users->size()) : -1;
    } catch (...) {
        return -1;
    }
}

int PltGetUser(unsigned int index, char *name, short *size)
{
    try {
        if (!name || !size || *size <= 0)
            return -1;
        const auto users = loadUsers();
        if (!users)
            return -1;
        // An index past the end gives 0, apart from the negative failures, so callers can ask for
        // users until they get 0.
        if (index >= users->size())
            return 0;
        const std::string &text = (*users)[index].name;
        // The name and its NUL must fit in *size bytes. A 40-byte name needs a size of 41; it then
        // returns 41 and sets *size to 41.
        if (text.size() + 1 > static_cast<std::size_t>(*size))
            return -1;
        std::memcpy(name, text.c_str(), text.size() + 1);
        *size = static_cast<short>(text.size() + 1);
        return static_cast<int>(text.size() + 1);
    } catch (...) {
        return -1;
    }
}

int PltGetUserDirectory(const char *user, char *directory, int *size)
{
    try {
        if (!user || !directory || !size || *size <= 0)
            return 0;
        const auto users = loadUsers();
        if (!users)
            return 0;
        const SyncUser *found = findUser(*users, user);
        if (!found)
            return 0;
        std::string text = found->folder.string();
        // Trailing slashes are dropped, but the size > 1 test keeps a lone "/".
        while (text.size() > 1 && text.back() == '/')
            text.pop_back();
        if (text.size() + 1 > static_cast<std::size_t>(*size))
            return 0;
        std::memcpy(directory, text.c_str(), text.size() + 1);
        return 1;
    } catch (...) {
        return 0;
    }
}

int PltInstallFile(const char *user, const char *path)
{
    try {
        return installFile(user, path);
    } catch (...) {
        return kInstaideCopyFailed;
    }
}

} // extern "C"
