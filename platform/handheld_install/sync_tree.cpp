/*
 * Reads and extends the users.txt list of a sync tree. users() checks the format line, then reads
 * one name, tab and folder per line and resolves relative folders against the root. addUser reads
 * that list, picks a folder name not yet used in the root, creates its BackUp and Install folders
 * and writes the whole list back through a temporary file. A damaged list stops addUser instead of
 * being overwritten.
 */
#include "sync_tree.h"

#include <fstream>
#include <set>
#include <sstream>

namespace instaide {

namespace fs = std::filesystem;

std::optional<std::vector<SyncUser>> SyncTree::users() const
{
    std::ifstream in(m_root / kUsersFile, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string line;
    if (!std::getline(in, line))
        return std::nullopt;
    // A trailing CR is dropped, so lists with CRLF line ends parse the same.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line != kFormatLine)
        return std::nullopt;

    std::vector<SyncUser> result;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const auto tab = line.find('\t');
        // A line with no tab, or nothing after it, makes the whole list count as damaged instead
        // of skipping that user.
        if (tab == std::string::npos || tab + 1 == line.size())
            return std::nullopt;
        // Only the first tab splits the line, so the folder part may contain tabs while a valid
        // name cannot.
        fs::path folder(line.substr(tab + 1));
        if (folder.is_relative())
            folder = m_root / folder;
        result.push_back({line.substr(0, tab), folder.lexically_normal()});
    }
    // Only bad() is a read error; the fail and eof state that ends the loop is expected.
    if (in.bad())
        return std::nullopt;
    return result;
}

bool SyncTree::isValidName(const std::string &name)
{
    return name.find_first_of("\t\r\n") == std::string::npos && name.find('\0') == std::string::npos;
}

namespace {

// A folder name for a user: the name with characters that do not belong in a
// file name replaced, made unique within the root.
std::string folderNameFor(const std::string &name, const std::set<std::string> &taken)
{
    std::string base;
    for (char c : name)
        base += (c == '/' || static_cast<unsigned char>(c) < 0x20) ? '_' : c;
    if (base.empty() || base == "." || base == "..")
        base = "User";
    std::string candidate = base;
    // Numbering starts at 2: with "Ann" taken the folder becomes "Ann2", then "Ann3". The name of
    // the user list itself is never used.
    for (int n = 2; taken.count(candidate) || candidate == SyncTree::kUsersFile; ++n)
        candidate = base + std::to_string(n);
    return candidate;
}

bool fail(std::string *error, const std::string &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool SyncTree::addUser(const std::string &name, std::string *error)
{
    if (!isValidName(name))
        return fail(error, "a user name may not hold a tab or a line break");
    std::error_code ec;
    fs::create_directories(m_root, ec);
    if (ec)
        return fail(error, "cannot create " + m_root.string() + ": " + ec.message());

    std::vector<SyncUser> list;
    if (fs::exists(m_root / kUsersFile)) {
        auto existing = users();
        if (!existing)
            return fail(error, "the user list " + (m_root / kUsersFile).string() + " is damaged");
        list = std::move(*existing);
    }

    std::set<std::string> taken;
    // Every entry of the root, files included, counts as taken.
    for (const fs::directory_entry &entry : fs::directory_iterator(m_root, ec))
        taken.insert(entry.path().filename().string());
    const std::string folderName = folderNameFor(name, taken);
    const fs::path folder = m_root / folderName;
    for (const char *sub : {kBackupFolder, kInstallFolder}) {
        fs::create_directories(folder / sub, ec);
        if (ec)
            return fail(error, "cannot create " + (folder / sub).string() + ": " + ec.message());
    }

    std::ostringstream text;
    text << kFormatLine << '\n';
    for (const SyncUser &user : list) {
        // Folders inside the root are written back relative to it and others absolute, so inside
        // folders stay valid if the root moves.
        const fs::path relative = user.folder.lexically_relative(m_root);
        const bool inside = !relative.empty() && *relative.begin() != "..";
        text << user.name << '\t' << (inside ? relative : user.folder).string() << '\n';
    }
    text << name << '\t' << folderName << '\n';

    // Written beside the list and renamed over it, so a failed write never
    // leaves a half list behind.
    const fs::path temp = m_root / (std::string(kUsersFile) + ".new");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text.str();
        out.flush();
        if (!out)
            return fail(error, "cannot write " + temp.string());
    }
    fs::rename(temp, m_root / kUsersFile, ec);
    if (ec)
        return fail(error, "cannot replace the user list: " + ec.message());
    return true;
}

} // namespace instaide
