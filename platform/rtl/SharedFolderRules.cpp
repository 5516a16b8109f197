/*
 * Resolves a save's file name one name at a time from the root or the current folder, never
 * letting the system follow a link: each link is read and its names are queued before the rest.
 * The walk ends holding open the folder that contains the final name, along with that name and its
 * stat. On the way it refuses a link or file, in a sticky, world-writable folder, that belongs to
 * neither the user nor the folder's owner. JudgeSaveTargetAgain later re-reads the kept name, and
 * OpenJudged opens it only while it is still the file judged.
 */
#include "platform/rtl/SharedFolderRules.h"

#include "platform/rtl/ScopeGuard.h"

#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace zorvy {

namespace {

constexpr int MaxLinks = 40; // as many as the system follows before it says ELOOP

bool SharedFolder(const struct stat& folder) {
    // A folder with only one of the sticky bit and write for others is not shared.
    return (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
}

// Whether the user or the folder's owner owns the name: only such a name in a shared folder counts.
bool OwnedHere(const struct stat& folder, const struct stat& name) {
    return name.st_uid == ::geteuid() || name.st_uid == folder.st_uid;
}

// The names of a path in order; a path that ends in a slash names a folder, as "." in it does.
std::deque<std::string> NamesOf(const std::string& path) {
    std::deque<std::string> names;
    // Empty names from doubled or leading slashes are skipped: "/a//b/" gives "a", "b", ".", and
    // the caller tells an absolute path by its first character.
    for (std::size_t from = 0; from < path.size();) {
        std::size_t end = path.find('/', from);
        if (end == std::string::npos) end = path.size();
        if (end > from) names.push_back(path.substr(from, end - from));
        from = end + 1;
    }
    if (!path.empty() && path.back() == '/') names.push_back(".");
    return names;
}

// A name in a folder as walked ("" is the current folder).
std::string Joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The folder as walked after stepping into name, one of its folders. Only folders themselves are
// stepped into (links are followed name by name), so ".." takes away the last folder named.
std::string Entered(const std::string& folder, const std::string& name) {
    if (name == ".") return folder;
    if (name != "..") return Joined(folder, name);
    // For "..": "/" stays "/", "a/b" becomes "a", "/a" becomes "/", and "a" becomes "". From "" or
    // a path ending in "..", another ".." is appended, since the walk went above where it began.
    if (folder == "/") return folder;
    const std::size_t slash = folder.rfind('/');
    const std::string last = slash == std::string::npos ? folder : folder.substr(slash + 1);
    if (folder.empty() || last == "..") return Joined(folder, "..");
    return slash == std::string::npos ? "" : slash == 0 ? "/" : folder.substr(0, slash);
}

void Keep(TSaveTarget& target, int folder, const std::string& name, const std::string& path,
          const struct stat* info) {
    // Takes ownership of folder and closes the one held before. A null info marks a name not yet
    // there, with Info zeroed.
    if (target.At.Folder >= 0) ::close(target.At.Folder);
    target.At = {folder, name, path};
    target.Exists = info != nullptr;
    target.Info = {};
    if (info) target.Info = *info;
}

} // namespace

TSaveTarget::~TSaveTarget() {
    if (At.Folder >= 0) ::close(At.Folder);
}

int JudgeSaveTarget(const std::string& fileName, TSaveTarget& target, TRefusedName& refused) {
    std::deque<std::string> names = NamesOf(fileName);
    if (names.empty()) return ENOENT;
    const bool absolute = fileName.front() == '/';
    std::string folderPath = absolute ? "/" : "";
    int folder = ::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return errno;
    // Closes whichever folder is held on an early return; every Keep call first exchanges it for
    // -1 so the kept folder is not closed.
    const TScopeGuard closing{[&folder] {
        if (folder >= 0) ::close(folder);
    }};
    for (int links = 0;;) {
        const std::string name = std::move(names.front());
        names.pop_front();
        const std::string path = Joined(folderPath, name);
        struct stat folderInfo {};
        struct stat info {};
        if (::fstat(folder, &folderInfo) != 0) return errno;
        const int found = ::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (found < 0 || ::fstat(found, &info) != 0) {
            const int error = errno;
            if (found >= 0) ::close(found);
            // Only the last name may fail to open: with any errno it is kept as a name to create,
            // while a failure earlier in the path is returned.
            if (!names.empty()) return error;
            Keep(target, std::exchange(folder, -1), name, path, nullptr);
            return 0;
        }
        // Judged against the folder that holds the name, so a third user's name in a shared folder
        // is never followed or written.
        const bool othersInAShared = !OwnedHere(folderInfo, info) && SharedFolder(folderInfo);
        if (S_ISLNK(info.st_mode)) {
            std::string to(PATH_MAX, '\0');
            // Read from the link looked at, not from whatever holds its name by now.
            const ssize_t length =
                othersInAShared || ++links > MaxLinks ? 0 : ::readlinkat(found, "", to.data(), to.size());
            const int error = errno;
            ::close(found);
            if (othersInAShared) {
                refused = {TOthersName::Link, path};
                return EACCES;
            }
            if (links > MaxLinks) return ELOOP;
            // Length 0 here means a link that names nothing.
            if (length <= 0) return length < 0 ? error : ENOENT;
            to.resize(static_cast<std::size_t>(length));
            const std::deque<std::string> leads = NamesOf(to);
            // The link's names go before the rest, so "a/l/c" with l pointing to "x/y" continues
            // as "x", "y", "c" from l's folder; an absolute link restarts at "/".
            names.insert(names.begin(), leads.begin(), leads.end());
            if (to.front() == '/') {
                ::close(std::exchange(folder, ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)));
                if (folder < 0) return errno;
                folderPath = "/";
            }
            continue;
        }
        if (!names.empty()) {
            if (!S_ISDIR(info.st_mode)) {
                ::close(found);
                return ENOTDIR;
            }
            ::close(std::exchange(folder, found));
            folderPath = Entered(folderPath, name);
            continue;
        }
        ::close(found);
        // A final folder is never refused, only a third user's non-folder in a shared folder.
        if (!S_ISDIR(info.st_mode) && othersInAShared) {
            refused = {TOthersName::File, path};
            return EACCES;
        }
        Keep(target, std::exchange(folder, -1), name, path, &info);
        return 0;
    }
}

int JudgeSaveTargetAgain(TSaveTarget& target, TRefusedName& refused) {
    struct stat folderInfo {};
    struct stat info {};
    if (::fstat(target.At.Folder, &folderInfo) != 0) return errno;
    // A name that is gone is not an error: the save will create it.
    if (::fstatat(target.At.Folder, target.At.Name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        target.Exists = false;
        target.Info = {};
        return 0;
    }
    const bool othersInAShared = !OwnedHere(folderInfo, info) && SharedFolder(folderInfo);
    // The kept name was a link's end, never a link itself, so a link there now means the name
    // changed.
    if (S_ISLNK(info.st_mode) && !othersInAShared) return EBUSY;
    if (othersInAShared && !S_ISDIR(info.st_mode)) {
        refused = {S_ISLNK(info.st_mode) ? TOthersName::Link : TOthersName::File, target.At.Path};
        return EACCES;
    }
    target.Exists = true;
    target.Info = info;
    return 0;
}

int OpenJudged(const TSaveTarget& target, int flags, int& fd) {
    fd = ::openat(target.At.Folder, target.At.Name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ELOOP ? EBUSY : errno; // a link put where none was judged
    struct stat opened {};
    // The opened file must be the very one judged, by device and inode; a failed fstat or another
    // file closes fd and gives EBUSY.
    if (::fstat(fd, &opened) == 0 && opened.st_dev == target.Info.st_dev &&
        opened.st_ino == target.Info.st_ino)
        return 0;
    ::close(fd);
    fd = -1;
    return EBUSY;
}

} // namespace zorvy
