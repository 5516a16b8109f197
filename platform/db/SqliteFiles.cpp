#include "platform/db/SqliteFiles.h"

#include "platform/db/Odbc.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/ProgramEnding.h"
#include "platform/rtl/ScopeGuard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace zorvy {
namespace {

std::string SqliteOdbcString(const std::string& file, const std::string& options) {
    // The SQLite driver takes the value up to the next ";" as it stands: no quoting is possible.
    if (file.find(';') != std::string::npos)
        throw EDatabaseError("The database path \"" + file + "\" contains \";\", which ODBC cannot pass on");
    // The driver does not wait for locks (it would spend its time-out again on each step of a
    // statement); the connection waits itself, once per statement (see odbc::Connection::SetLockTimeout).
    return "DRIVER={SQLite3};Database=" + file + ";Timeout=1;" + options;
}

// Removes a database file and the journal files SQLite may have left beside it.
void RemoveDatabaseFiles(const std::string& file) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        unlink((file + suffix).c_str());
}

// True when the write-ahead log beside a database holds anything: changes committed but not yet copied
// into the file itself.
bool LogHoldsChanges(const std::string& file) {
    struct stat info {};
    return stat((file + "-wal").c_str(), &info) == 0 && info.st_size > 0;
}

// SQLite makes its log files with the database file's rights, so beside a read-only file they come out
// read-only, and once the file can be written again they turn every save away. Gives the owner back the
// right to write those the user owns.
void ReleaseLogFiles(const std::string& file) {
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string log = file + suffix;
        struct stat info {};
        if (stat(log.c_str(), &info) == 0 && info.st_uid == geteuid() && !(info.st_mode & S_IWUSR))
            chmod(log.c_str(), (info.st_mode & 07777) | S_IWUSR);
    }
}

// The log files beside a database that are not there (yet).
std::vector<std::string> AbsentLogFiles(const std::string& file) {
    std::vector<std::string> absent;
    for (const char* suffix : {"-wal", "-shm"})
        if (access((file + suffix).c_str(), F_OK) != 0) absent.push_back(file + suffix);
    return absent;
}

// Takes away what an opening that found the disk full made of the log files that were absent before
// it: a start that cannot write leaves no file behind. A log that holds anything is kept.
void RemoveNewLogFiles(const std::vector<std::string>& absentBefore) {
    for (const std::string& log : absentBefore) {
        struct stat info {};
        if (stat(log.c_str(), &info) == 0 && (info.st_size == 0 || !log.ends_with("-wal")))
            unlink(log.c_str());
    }
}

// Puts a finished file in the place of an empty one, unless that empty file changed meanwhile (another
// start filled it): false then, and the caller discards its own.
bool ReplaceEmptyFile(const std::string& from, const std::string& to, const struct stat& empty) {
    struct stat now {};
    if (stat(to.c_str(), &now) != 0 || now.st_dev != empty.st_dev || now.st_ino != empty.st_ino ||
        now.st_size != 0)
        return false;
    if (rename(from.c_str(), to.c_str()) != 0)
        throw EDatabaseError("Cannot move the new database to " + to + ": " + std::strerror(errno));
    return true;
}

// Moves a finished file to its name unless a file already has that name (another process created the
// database meanwhile): false then, and the caller discards its own.
bool MoveIntoPlace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS)
        throw EDatabaseError("Cannot move the new database to " + to + ": " + std::strerror(errno));
    // A file system without atomic no-replace renames: a hard link refuses an existing name too.
    if (link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST) return false;
        throw EDatabaseError("Cannot move the new database to " + to + ": " + std::strerror(errno));
    }
    unlink(from.c_str());
    return true;
}

// Removes what earlier starts left of databases they were making when they were cut off (a crash, a
// power cut): the temporary files beside `file` older than any creation takes.
void RemoveAbandonedDatabases(const std::string& file) {
    namespace fs = std::filesystem;
    const fs::path target(file);
    const std::string prefix = target.filename().string() + ".new-";
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(target.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || name.size() != prefix.size() + 6) continue;
        const auto written = entry.last_write_time(error);
        if (!error && fs::file_time_type::clock::now() - written > std::chrono::minutes(10))
            RemoveDatabaseFiles(entry.path().string());
    }
}

} // namespace

std::string SqliteConnectionString(const std::string& file) {
    // Write-ahead logging with normal sync: a post commits without waiting for the disk each time, and
    // a crash of the program loses nothing that was committed.
    return SqliteOdbcString(file, "JournalMode=WAL;SyncPragma=NORMAL;");
}

std::string SqliteReadOnlyConnectionString(const std::string& file, bool readOnlyFolder) {
    // A URI file name; the characters a URI gives a meaning to are escaped.
    std::string uri = "file:";
    for (char c : file) {
        if (c == '%' || c == '?' || c == '#') {
            const char* digits = "0123456789ABCDEF";
            uri += '%';
            uri += digits[static_cast<unsigned char>(c) >> 4];
            uri += digits[c & 15];
        } else {
            uri += c;
        }
    }
    uri += readOnlyFolder ? "?mode=ro&immutable=1" : "?mode=ro";
    return SqliteOdbcString(uri, "");
}

std::string ReadOnlyReason(const std::string& file, bool& readOnlyFolder) {
    // The effective rights, as opening the file will meet them (a read-only mount included).
    const std::string folder = ExtractFileDir(file).empty() ? "." : ExtractFileDir(file);
    readOnlyFolder = faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0;
    if (readOnlyFolder) return "The folder of the database file " + file + " is read-only";
    if (faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
        return "The database file " + file + " is read-only";
    for (const char* suffix : {"-wal", "-shm"})
        if (faccessat(AT_FDCWD, (file + suffix).c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
            return "The file " + file + suffix + " beside the database is read-only";
    return {};
}

void CreateSqliteFile(const std::string& file, const std::string& contents,
                      const std::function<void(odbc::Connection& connection)>& fill) {
    // An empty file is no database: it is filled as a missing one is. One with a log that holds changes
    // is a database all the same.
    struct stat existing {};
    const bool empty = stat(file.c_str(), &existing) == 0 && existing.st_size == 0 && !LogHoldsChanges(file);
    if (access(file.c_str(), F_OK) == 0 && !empty) return;
    if (empty) {
        bool readOnlyFolder = false;
        if (const std::string reason = ReadOnlyReason(file, readOnlyFolder); !reason.empty())
            throw EDatabaseError("The database file " + file +
                                 " is empty (0 bytes) and cannot be filled with " + contents + ": " + reason);
    }
    const std::string failure = "Cannot create the database " + file + " with " + contents + ": ";
    try {
        std::vector<char> name(file.begin(), file.end());
        for (char c : std::string(".new-XXXXXX"))
            name.push_back(c);
        name.push_back('\0');
        int fd = mkstemp(name.data());
        if (fd < 0) throw EDatabaseError(std::string("cannot write in its folder: ") + std::strerror(errno));
        struct stat made {};
        fstat(fd, &made);
        close(fd);
        const std::string temporary = name.data();
        // An ending that skips the destructors (the display gone) removes it too, once it is not the
        // database yet.
        const TScopeGuard forget{[ticket = RememberTemporary(temporary, made.st_dev, made.st_ino)] {
            ForgetTemporary(ticket);
        }};
        try {
            odbc::Connection connection;
            connection.SetLockTimeout(EmbeddedLockTimeout);
            // The rollback journal kept in memory rather than a log file: once committed and closed, the
            // one file holds everything and can be moved into place alone, and it is the only file the
            // fill makes.
            connection.Open(SqliteOdbcString(temporary, "JournalMode=MEMORY;"));
            connection.BeginTransaction();
            fill(connection);
            connection.Commit();
            connection.Close();
            const bool placed =
                empty ? ReplaceEmptyFile(temporary, file, existing) : MoveIntoPlace(temporary, file);
            if (!placed) RemoveDatabaseFiles(temporary);
        } catch (...) {
            RemoveDatabaseFiles(temporary); // only on failure: a placed file is the database now
            throw;
        }
        // Only a start that got as far as a complete database clears what cut-off ones left.
        RemoveAbandonedDatabases(file);
    } catch (const Exception& e) {
        throw EDatabaseError(failure + e.Message());
    }
}

TSqliteOpening OpenSqliteFile(odbc::Connection& connection, const std::string& file, int loginTimeout,
                              const std::function<void(odbc::Connection& connection)>& prepare) {
    ReleaseLogFiles(file);
    TSqliteOpening opening;
    bool readOnlyFolder = false;
    opening.readOnlyReason = ReadOnlyReason(file, readOnlyFolder);
    // A full disk shows only when the opening writes (the log's index, the tables): what is stored
    // is then read as from a read-only folder, since no new log file can be made either.
    bool fullDisk = false;
    const std::vector<std::string> absentLogs = AbsentLogFiles(file);
    if (opening.readOnlyReason.empty()) {
        try {
            connection.Open(SqliteConnectionString(file), loginTimeout);
            prepare(connection);
            return opening;
        } catch (const odbc::Error& e) {
            if (e.GetFault() != odbc::Fault::DiskFull) throw;
            connection.Close();
            RemoveNewLogFiles(absentLogs);
            fullDisk = true;
            opening.readOnlyReason = "The disk holding the database file " + file + " is full";
        }
    }
    opening.readOnlyReason += ": saving is unavailable";
    const bool noNewFiles = readOnlyFolder || fullDisk;
    // Changes still in a log are read through the log files already there; without them (or without
    // changes) the file is read as it stands.
    if (noNewFiles && LogHoldsChanges(file)) {
        try {
            connection.Open(SqliteReadOnlyConnectionString(file, false), loginTimeout);
            prepare(connection);
            return opening;
        } catch (const odbc::Error& e) {
            if (e.GetFault() != odbc::Fault::FileError && e.GetFault() != odbc::Fault::DiskFull) throw;
            connection.Close();
            if (fullDisk) RemoveNewLogFiles(absentLogs);
            opening.unreadChanges =
                "The changes saved last are still in " + file + "-wal, which cannot be read while " +
                (fullDisk ? "the disk is full" : "the folder is read-only") + ": the draws shown lack them";
        }
    }
    connection.Open(SqliteReadOnlyConnectionString(file, noNewFiles), loginTimeout);
    prepare(connection);
    // The log files this reading made must not stop a later opening from saving.
    if (!noNewFiles) ReleaseLogFiles(file);
    return opening;
}

} // namespace zorvy
