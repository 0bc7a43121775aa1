#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace instaide {

// One handheld user of the sync tree: the name the handheld reports and the
// user's folder, which holds "BackUp" and "Install".
struct SyncUser {
    std::string name;
    std::filesystem::path folder; // absolute
};

// The desktop sync folder tree: a root folder with the list of handheld users
// in "users.txt" and one folder per user. The list starts with a format line;
// each further line is the user name, a tab and the user's folder (relative
// to the root or absolute). Names may be empty but hold no tab or line break.
class SyncTree {
public:
    explicit SyncTree(std::filesystem::path root) : m_root(std::move(root)) { }

    static constexpr const char *kUsersFile = "users.txt";
    static constexpr const char *kFormatLine = "# handheld users 1";
    static constexpr const char *kBackupFolder = "BackUp";
    static constexpr const char *kInstallFolder = "Install";

    const std::filesystem::path &root() const { return m_root; }

    // The users in list order; nothing when the list is missing or damaged.
    std::optional<std::vector<SyncUser>> users() const;

    // Adds a user with a fresh folder (and its "BackUp" and "Install"
    // folders) and rewrites the list; the root and an empty list are created
    // when missing. False on an invalid name or a write failure.
    bool addUser(const std::string &name, std::string *error = nullptr);

    static bool isValidName(const std::string &name);

private:
    std::filesystem::path m_root;
};

} // namespace instaide
