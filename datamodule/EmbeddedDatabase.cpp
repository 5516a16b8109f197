/*
 * Locates the program's folders and the embedded SQLite file, creates the LotteryIssue and
 * FL_issue tables with their unique keys, and loads the shipped draw history.
 * CreateEmbeddedDatabase parses the history, creates the tables and inserts the rows in batches,
 * all inside the callback it gives CreateSqliteFile. OpenEmbeddedDatabase runs that step first,
 * then hands EnsureProgramTables to OpenSqliteFile.
 */
#include "datamodule/EmbeddedDatabase.h"

#include "datamodule/DrawHistoryFile.h"
#include "platform/db/Odbc.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace zorvy {
namespace {

// Texts are declared as character types so that SQLite keeps "0012"-like values as texts.
const char* const ProgramTables[] = {
    "create table if not exists LotteryIssue ("
    "LotteryID integer not null, Issue char(7) not null, EndTime timestamp, ResultA1 varchar(50), "
    "ResultA2 char(2), ResultB1 char(2), ResultB2 char(2), Sale integer, Bonus1 integer, Count1 integer, "
    "Bonus2 integer, Count2 integer, Bonus3 integer, Count3 integer, Notes varchar(255))",
    "create unique index if not exists LotteryIssue_Key on LotteryIssue (LotteryID, Issue)",
    "create table if not exists FL_issue ("
    "LotIssue char(7) not null, StartTime timestamp, EndTime timestamp, Result varchar(50), Result2 char(2), "
    "Result3 varchar(50), Bonus1 integer, Bonus2 integer, Bonus3 integer, count1 integer, count2 integer, "
    "count3 integer, Sale integer, Memo varchar(255))",
    "create unique index if not exists FL_issue_Key on FL_issue (LotIssue)",
};

} // namespace

bool IsProgramDataSource(const std::string& name) {
    return SameText(name, DrawDataSource) || SameText(name, BlueBallDataSource);
}

std::string EmbeddedDataFolder() {
    try {
        return DataFolder();
    } catch (const Exception& e) {
        // Rethrown as EDatabaseError with the same message, so callers that handle database errors
        // also see a data folder that cannot be found or made.
        throw EDatabaseError(e.Message());
    }
}

std::string EmbeddedDatabaseFile() {
    return EmbeddedDataFolder() + "/zorvy.db";
}

std::string ShippedDataFolder() {
    // A variable that is set but empty counts as unset; the trailing delimiter is dropped so that
    // appending a "/name" gives no doubled separator.
    if (const char* folder = std::getenv("ZORVY_SHARE_DIR"); folder && *folder)
        return ExcludeTrailingPathDelimiter(folder);
    return ZORVY_SHARE_DIR;
}

std::string ShippedHistoryFile() {
    return ShippedDataFolder() + "/lottery-3508.csv";
}

void EnsureProgramTables(odbc::Connection& connection) {
    // One read first: a database that has its tables is not written to, and a lock held by another
    // program is waited for once.
    odbc::Statement statement(connection);
    statement.Execute("select count(*) from sqlite_master where type = 'table' and name in "
                      "('LotteryIssue', 'FL_issue')");
    // A query that returns no row is treated like missing tables.
    if (!statement.Fetch()) {
        CreateProgramTables(connection);
        return;
    }
    // A driver may describe the count as text (the SQLite driver does when it steps through results).
    const odbc::Value tables = statement.Get(0);
    const int64_t* number = std::get_if<int64_t>(&tables);
    const std::string* text = std::get_if<std::string>(&tables);
    // Any other count, such as 1 when only LotteryIssue exists, runs the full creation, and the
    // "if not exists" clauses leave the existing table and index as they are.
    if ((number && *number == 2) || (text && *text == "2")) return;
    CreateProgramTables(connection);
}

void CreateProgramTables(odbc::Connection& connection) {
    for (const char* statement : ProgramTables)
        connection.ExecDirect(statement);
}

void InsertDrawHistory(odbc::Connection& connection, const TDrawHistory& history) {
    // Many rows per statement: one round trip per batch instead of one per draw, and well under
    // SQLite's limit on parameters per statement.
    constexpr size_t batch = 50;
    std::string columns;
    std::string placeholders = "(";
    for (const std::string& column : history.Columns) {
        columns += (columns.empty() ? "" : ", ") + column;
        // The size check tells the first column from the rest: the columns LotteryID, Issue and
        // ResultA1 build "(?, ?, ?)".
        placeholders += placeholders.size() == 1 ? "?" : ", ?";
    }
    placeholders += ")";
    for (size_t start = 0; start < history.Rows.size(); start += batch) {
        // Example: 120 rows give three statements, for rows 0-49, 50-99 and 100-119, the last with
        // 20 placeholder groups; an empty history gives no statement.
        size_t end = std::min(history.Rows.size(), start + batch);
        std::string sql = "insert into LotteryIssue (" + columns + ") values ";
        std::vector<odbc::Value> values;
        for (size_t i = start; i < end; ++i) {
            sql += (i == start ? "" : ", ") + placeholders;
            // Values are appended row by row in column order, matching the placeholders from left
            // to right.
            values.insert(values.end(), history.Rows[i].begin(), history.Rows[i].end());
        }
        connection.ExecDirect(sql, values);
    }
}

void CreateEmbeddedDatabase(const std::string& file, const std::string& historyFile) {
    CreateSqliteFile(file, "the draw history", [&](odbc::Connection& connection) {
        // Read and parsed before any table is created, so a missing or malformed history raises
        // before the database is written.
        const TDrawHistory history = ReadDrawHistory(historyFile);
        CreateProgramTables(connection);
        InsertDrawHistory(connection, history);
    });
}

TSqliteOpening OpenEmbeddedDatabase(odbc::Connection& connection, const std::string& file, int loginTimeout) {
    CreateEmbeddedDatabase(file);
    return OpenSqliteFile(connection, file, loginTimeout, EnsureProgramTables);
}

} // namespace zorvy
