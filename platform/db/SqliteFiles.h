#pragma once
// SQLite database files reached through the SQLite ODBC driver: their connection strings, why one cannot
// be written, building a new one out of sight and moving it into place, and opening one for reading and
// writing or, when it cannot be written, for reading only.
#include <functional>
#include <string>

namespace zorvy {

namespace odbc {
class Connection;
}

// The ODBC connection string that opens a SQLite database file.
std::string SqliteConnectionString(const std::string& file);
// The same for reading only. In a read-only folder SQLite cannot make its log files beside the database;
// with readOnlyFolder it is told that nobody changes the file while it is open, which is true only
// when no log there holds changes.
std::string SqliteReadOnlyConnectionString(const std::string& file, bool readOnlyFolder);

// Why an existing database file cannot be written ("The database file ... is read-only", or its folder,
// or a log file beside it), or empty when it can; readOnlyFolder tells whether its folder is the cause.
std::string ReadOnlyReason(const std::string& file, bool& readOnlyFolder);

// Milliseconds a statement on an embedded database waits for another program's lock.
constexpr int EmbeddedLockTimeout = 5000;

// When no file is at `file`, or an empty one (0 bytes), creates a database there: `fill` writes its
// contents in one transaction, into a file built under a temporary name and moved into place only when
// complete, so a failure leaves no file behind (or the empty one as it was) and the next start tries
// again. A file that is not empty is never touched. Raises EDatabaseError saying why the database could
// not be created with `contents` (what fill writes, "the draw history" say), or that the empty file
// cannot be filled.
void CreateSqliteFile(const std::string& file, const std::string& contents,
                      const std::function<void(odbc::Connection& connection)>& fill);

struct TSqliteOpening {
    std::string readOnlyReason; // why saving is unavailable, or empty
    std::string unreadChanges;  // why committed changes cannot be read and do not show, or empty
};

// Opens the existing database `file` for reading and writing, or for reading only when it cannot be
// written (a read-only file, folder or mount, or a disk too full for the opening's own writes), and
// runs `prepare` on the open connection (making sure the tables are there, say). Log files that an
// earlier read-only opening left read-only are made writable again when the user owns them, and a
// read-only opening leaves none that would stop a later one from saving.
TSqliteOpening OpenSqliteFile(odbc::Connection& connection, const std::string& file, int loginTimeout,
                              const std::function<void(odbc::Connection& connection)>& prepare);

} // namespace zorvy
