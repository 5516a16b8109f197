/*
 * Thin wrappers over std::filesystem that use the error_code overloads, so most calls report
 * failure through their return value instead of throwing; DataFolder and MakeFolder throw
 * EFCreateError. The path-text helpers only look at the string, splitting at the last "/" and
 * touching no disk. FindFiles lists the regular files of a folder, keeps those that MatchesMask
 * accepts through the case-blind wildcard matcher, and sorts them.
 */
#include "platform/rtl/Files.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace zorvy {

namespace {

// An unset variable and an empty one both give "", so callers treat them alike.
std::string EnvOr(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// ASCII letters only; the bytes of multibyte UTF-8 characters pass through unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// "?" matches any one character and "*" any run. Example: "abcd.ini" against "*.ini" fails at 'a'
// against '.', so the star takes one more character and matching restarts at "bcd.ini", and so on
// until ".ini" matches.
bool Match(const char* name, const char* mask) {
    // Iterative wildcard match with one backtrack point for the last "*".
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*mask == '*') {
            star = mask++;
            resume = name;
        } else if (*mask == '?' || (*mask && Lower(*mask) == Lower(*name))) {
            ++mask;
            ++name;
        } else if (star) {
            // On a mismatch the last star absorbs one more name character, and the mask resumes
            // right after that star.
            mask = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    // Stars left at the end of the mask match the empty rest of the name.
    while (*mask == '*')
        ++mask;
    return *mask == 0;
}

} // namespace

// Empty variables are skipped in turn. Trailing delimiters are trimmed, but a lone "/" stays.
std::string DataFolder() {
    std::string folder = EnvOr("ZORVY_HOME");
    if (folder.empty()) {
        std::string xdg = EnvOr("XDG_DATA_HOME");
        if (!xdg.empty()) folder = xdg + "/zorvy";
    }
    if (folder.empty()) {
        std::string home = EnvOr("HOME");
        if (home.empty()) throw EFCreateError("Cannot find the home folder for the data folder");
        folder = home + "/.local/share/zorvy";
    }
    folder = ExcludeTrailingPathDelimiter(folder);
    MakeFolder(folder);
    return folder;
}

bool FileExists(const std::string& fileName) {
    std::error_code ec;
    // Follows symbolic links, so a link to a file counts. Any error gives false.
    return fs::is_regular_file(fileName, ec);
}

bool DirectoryExists(const std::string& dirName) {
    std::error_code ec;
    return fs::is_directory(dirName, ec);
}

bool ForceDirectories(const std::string& dirName) {
    if (dirName.empty()) return false;
    std::error_code ec;
    fs::create_directories(dirName, ec);
    // Success is judged by the folder existing afterwards, so a folder that was already there
    // gives true.
    return DirectoryExists(dirName);
}

void MakeFolder(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // ENOTDIR stands in when create_directories reported no error but no folder is there.
    if (!DirectoryExists(folder))
        throw EFCreateError("Cannot create folder " + folder,
                            TFileFault{folder, error ? error.value() : ENOTDIR});
}

// Only the last level is created; false as well when the folder already existed.
bool CreateDir(const std::string& dirName) {
    std::error_code ec;
    return fs::create_directory(dirName, ec);
}

bool RemoveDir(const std::string& dirName) {
    std::error_code ec;
    // fs::remove fails on a folder that still holds entries, which gives false.
    return DirectoryExists(dirName) && fs::remove(dirName, ec);
}

bool DeleteFile(const std::string& fileName) {
    std::error_code ec;
    return FileExists(fileName) && fs::remove(fileName, ec);
}

bool RenameFile(const std::string& oldName, const std::string& newName) {
    std::error_code ec;
    // Unlike a plain rename, an existing target is refused instead of replaced.
    if (fs::exists(newName, ec)) return false;
    fs::rename(oldName, newName, ec);
    return !ec;
}

bool MatchesMask(const std::string& fileName, const std::string& mask) {
    // "*.*" is taken as everything, including names without a dot, which Match alone would reject.
    if (mask == "*.*" || mask == "*") return true;
    return Match(fileName.c_str(), mask.c_str());
}

std::vector<std::string> FindFiles(const std::string& folder, const std::string& mask) {
    std::vector<std::string> names;
    std::error_code ec;
    // An empty folder means the current one. An error while listing ends the loop quietly, keeping
    // the names found so far.
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code typeError;
        // Like FileExists, this follows links; folders and other types are skipped.
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (MatchesMask(name, mask)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string GetCurrentDir() {
    std::error_code ec;
    return fs::current_path(ec).string();
}

bool SetCurrentDir(const std::string& dirName) {
    std::error_code ec;
    fs::current_path(dirName, ec);
    return !ec;
}

std::string ExtractFilePath(const std::string& fileName) {
    size_t slash = fileName.rfind(PathDelim);
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

std::string ExtractFileDir(const std::string& fileName) {
    size_t slash = fileName.rfind(PathDelim);
    if (slash == std::string::npos) return {};
    // A file directly under the root keeps "/" as its folder instead of "".
    return slash == 0 ? "/" : fileName.substr(0, slash);
}

std::string ExtractFileName(const std::string& fileName) {
    size_t slash = fileName.rfind(PathDelim);
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

std::string ExtractFileExt(const std::string& fileName) {
    std::string name = ExtractFileName(fileName);
    // The dot is searched only in the last component, so "a.b/c" has no extension, while ".ini"
    // counts as an extension in full.
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExt(const std::string& fileName, const std::string& extension) {
    std::string ext = ExtractFileExt(fileName);
    // Example: "x.ini" with ".bak" gives "x.bak"; a name without an extension just gets it
    // appended.
    return fileName.substr(0, fileName.size() - ext.size()) + extension;
}

std::string IncludeTrailingPathDelimiter(const std::string& path) {
    // An empty path becomes "/".
    return !path.empty() && path.back() == PathDelim ? path : path + PathDelim;
}

std::string ExcludeTrailingPathDelimiter(const std::string& path) {
    std::string result = path;
    // A lone "/" is kept, so the root is never emptied.
    while (result.size() > 1 && result.back() == PathDelim)
        result.pop_back();
    return result;
}

std::string ExpandFileName(const std::string& fileName) {
    std::error_code ec;
    // Resolution is purely textual; links are not followed. On failure the path is empty and ""
    // comes back.
    fs::path absolute = fs::absolute(fileName, ec);
    return absolute.lexically_normal().string();
}

} // namespace zorvy
