#pragma once
// The embedded default database: a SQLite file in the data folder, opened through the SQLite ODBC
// driver when the ODBC configuration does not define one of the program's data sources. It starts
// with the draw history the program ships.
#include "platform/db/SqliteFiles.h"

#include <string>

namespace zorvy {

namespace odbc {
class Connection;
}
struct TDrawHistory;

// The draw database the data module reads ("zorvy") and the blue-ball source of data maintenance ("Tkp").
inline constexpr const char* DrawDataSource = "zorvy";
inline constexpr const char* BlueBallDataSource = "Tkp";
bool IsProgramDataSource(const std::string& name);

// The folder of the program's own files: $ZORVY_HOME, else $XDG_DATA_HOME/zorvy, else
// ~/.local/share/zorvy; created when missing.
std::string EmbeddedDataFolder();
std::string EmbeddedDatabaseFile();

// The folder of the data files the program ships: $ZORVY_SHARE_DIR, else the one the build was
// configured with (the project's share/ folder unless the build says otherwise).
std::string ShippedDataFolder();
// The real draw history the program ships (lottery-3508.csv in the shipped data folder).
std::string ShippedHistoryFile();

// Creates the program's tables (LotteryIssue, FL_issue) and their unique keys where they are missing.
void CreateProgramTables(odbc::Connection& connection);
// The same for the embedded database, touching a database that has its tables not at all.
void EnsureProgramTables(odbc::Connection& connection);

// Inserts the rows of a draw history into LotteryIssue, inside whatever transaction is open.
void InsertDrawHistory(odbc::Connection& connection, const TDrawHistory& history);

// When no file is at `file`, or an empty one (0 bytes), creates the embedded database there: its
// tables and the draws of `historyFile`, in one transaction, built under a temporary name and moved
// into place only when complete, so a failure leaves no file behind (or the empty one as it was) and
// the next start tries again. A file that is not empty is never touched. Raises EDatabaseError saying
// why the database could not be created, or that the empty file cannot be filled (see CreateSqliteFile).
void CreateEmbeddedDatabase(const std::string& file, const std::string& historyFile = ShippedHistoryFile());

// Opens the embedded database at `file` (created first when missing or empty) as OpenSqliteFile does,
// and makes sure it has the program's tables.
TSqliteOpening OpenEmbeddedDatabase(odbc::Connection& connection, const std::string& file, int loginTimeout);

} // namespace zorvy
