#pragma once
// The one place that speaks ODBC: owners of unixODBC handles for the environment, a connection and a
// statement. Every failure becomes an odbc::Error: its cause in words a user understands, then the
// driver's own message.
#include "platform/db/SocketWatch.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zorvy::odbc {

// A date and time as the driver hands it over.
struct Timestamp {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    uint32_t fraction = 0; // nanoseconds
    bool operator==(const Timestamp&) const = default;
};

struct Bytes {
    std::vector<uint8_t> data;
    bool operator==(const Bytes&) const = default;
};

// One value crossing the driver boundary, in either direction. monostate is SQL NULL.
using Value = std::variant<std::monostate, bool, int64_t, double, std::string, Timestamp, Bytes>;

// The kind of a result column as the driver describes it (ODBC SQL type codes kept as plain numbers
// so that callers need not see the ODBC headers).
struct ColumnInfo {
    std::string name;
    int sqlType = 0;
    uint64_t size = 0;
    int decimals = 0;
    bool nullable = true;
    bool autoIncrement = false;
};

// Broad families of ODBC SQL types, enough to pick a field type.
enum class SqlFamily {
    Integer,
    SmallInt,
    BigInt,
    Bit,
    Float,
    Numeric,
    Char,
    VarChar,
    WChar,
    WVarChar,
    LongText,
    Date,
    Time,
    Timestamp,
    Binary,
    VarBinary,
    LongBinary,
    Other
};
SqlFamily FamilyOf(int sqlType);

// What lies behind a failure, as far as a user can act on it.
// NoDriver: the data source's driver is not installed, names none, or cannot be loaded; UnknownHost:
// the server's host name does not resolve; CutShort: the program is ending, and a wait for the server
// was given up before its limit.
enum class Fault {
    Other,
    DiskFull,
    ReadOnly,
    ConnectionLost,
    Locked,
    TimedOut,
    Damaged,
    FileError,
    NoDriver,
    UnknownHost,
    CutShort
};

class Error : public EDatabaseError {
  public:
    // unanswered: no answer of the server's came back, so what it was sent may still be carried out: it
    // gave none within the limit or before the program ended the wait, or (a commit) the connection was
    // cut while the commit waited for it.
    Error(Fault fault, const std::string& message, bool unanswered = false)
        : EDatabaseError(message), fault_(fault), unanswered_(unanswered) {}
    Fault GetFault() const { return fault_; }
    bool Unanswered() const { return unanswered_; }

  private:
    Fault fault_;
    bool unanswered_;
};

// The cause of a driver's diagnostic, from its SQLSTATE and text (and the free room beside the database
// file, when one is known).
Fault ClassifyFault(const std::string& sqlState, const std::string& text,
                    const std::string& databaseFile = "");
// The message of a failure: the cause in words, naming the database file where one is known and the
// cause concerns it, then the driver's text.
std::string DescribeFault(Fault fault, const std::string& databaseFile, const std::string& driverText);
// Why a connection string's driver cannot serve it, in words naming the data source and the driver
// ("The ODBC driver "X" of the data source "sales" is not installed"), from what the driver manager
// reported (its SQLSTATE and text); empty when the failure is not the driver's.
std::string DriverProblem(const std::string& connectionString, const std::string& sqlState,
                          const std::string& text);

// Seconds a server that has not answered a statement by its time-out gets before the connection is
// closed: a server that answers cancels the statement itself at the time-out.
constexpr int UnansweredGrace = 2;

class Connection;

class Statement {
  public:
    explicit Statement(Connection& connection);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Runs one statement; parameters are bound in order to its "?" markers, never spliced into the text.
    // A lock held by another program is waited for up to the connection's lock time-out.
    void Execute(const std::string& sql, const std::vector<Value>& parameters = {});
    // Columns of the result set of the last Execute; empty when the statement returned none.
    const std::vector<ColumnInfo>& Columns() const { return columns_; }
    // Moves to the next row of the result; false after the last.
    bool Fetch();
    // The value of column index (0-based) of the current row, read as the family of its column.
    Value Get(size_t index);
    // Rows changed by the last INSERT, UPDATE or DELETE (-1 when the driver cannot tell).
    int64_t RowsAffected();

    // One row of a result in column order, handed to a reader of the whole result; the reader may move
    // the values out.
    using RowReader = std::function<void(std::vector<Value>& row)>;
    // Reads the rest of the result in blocks of rows, into buffers bound to its columns: numbers as
    // numbers, dates as dates, texts as UTF-16 up to their column's declared size. A result with a
    // column of no bounded size (long texts, binaries) is read cell by cell instead. False when a text
    // outgrew its column or a row failed to convert: the rows before it have been handed over and the
    // statement must run again and be read by FetchEach, which reads any value whole.
    // `wanted` names the columns the reader uses, by index (empty: every column): the others are
    // neither bound nor read, and stay null in the row, so that a driver converts only what is used.
    bool FetchBlocks(const RowReader& reader, const std::vector<bool>& wanted = {});
    // Reads the rest of the result one row and one cell at a time, as Fetch and Get do.
    void FetchEach(const RowReader& reader, const std::vector<bool>& wanted = {});

  private:
    void ExecuteOnce(const std::string& sql, const std::vector<Value>& parameters);
    void Describe();
    void Free();
    void Check(short ret, const std::string& context);
    Connection* connection_;
    void* handle_ = nullptr;
    std::vector<ColumnInfo> columns_;
};

class Connection {
  public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens with a complete ODBC connection string ("DSN=...;" or "DRIVER=...;..."), waiting at most
    // loginTimeout seconds for the server (0: the driver's own limit). A server that does not answer
    // even then is given up UnansweredGrace seconds later, as a statement is; one that took the
    // connection and then says nothing is given up as a statement would be, when that comes first
    // (set the query time-out before).
    // A server that did not answer earlier in the same user action is not tried again: its cause is
    // raised at once.
    void Open(const std::string& connectionString, int loginTimeout = 0);
    // Rolls back a transaction still open and disconnects; a server that does not answer the rollback
    // within the statement time-out and grace is let go without a word.
    void Close();
    bool IsOpen() const { return open_; }
    // True once a failure showed that the server is gone; only closing and opening again helps.
    bool IsLost() const { return lost_; }
    // Raises when no statement can run now: closed, lost, or inside a transaction already abandoned.
    void CheckUsable() const;
    // The database file behind the connection, named in messages about it (empty: none known).
    void SetDatabaseFile(const std::string& file) { databaseFile_ = file; }
    // Seconds a statement may run before the driver cancels it (0: no limit). A server that does not
    // answer even then (stopped, or its machine frozen) is given up UnansweredGrace seconds later: the
    // connection is closed, and the call fails as timed out, its transaction lost.
    void SetQueryTimeout(int seconds) { queryTimeout_ = seconds; }
    int QueryTimeout() const { return queryTimeout_; }
    // Milliseconds a statement waits for a lock that another program holds, trying again until then
    // (0: the driver's own handling), for drivers that do not wait themselves.
    void SetLockTimeout(int milliseconds) { lockTimeout_ = milliseconds; }
    int LockTimeout() const { return lockTimeout_; }
    // Name of the database engine behind the connection ("SQLite", "PostgreSQL").
    std::string DbmsName();

    // A failure that takes the database's transaction with it (a full disk, a lost connection) rolls
    // the rest of it back at once: later statements of the transaction are refused and Commit raises
    // that first cause, so nothing reports success for changes that were never saved.
    void BeginTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return inTransaction_; }

    // Runs a statement that returns no rows.
    int64_t ExecDirect(const std::string& sql, const std::vector<Value>& parameters = {});

    // Names of the unique keys of a table (the primary key first), each as its list of column names.
    std::vector<std::vector<std::string>> UniqueKeys(const std::string& table);
    bool TableExists(const std::string& table);

    void* Handle() const { return handle_; }

  private:
    friend class Statement;
    // Watches a call to the server for the statement time-out and the grace after it.
    SocketWatch::Call Watch() {
        return SocketWatch::Call(watch_, queryTimeout_ > 0 ? queryTimeout_ + UnansweredGrace : 0);
    }
    void SetAutoCommit(bool on);
    void EndTransaction();
    // Rolls back whatever of the transaction the engine still holds, and makes the driver agree that
    // none is open any more.
    void RollBackWhatIsLeft();
    // Raises the Error of a failed call on one of the connection's handles, noting a lost
    // connection and abandoning a transaction the failure ended. A call the server left unanswered
    // past its limit fails as timed out (as cut short when the program's ending ended the wait), and
    // the server is not asked again in the same user action; one whose driver had the server's own
    // answer by then reports that answer.
    [[noreturn]] void Fail(short handleType, void* handle, const std::string& context);
    // The failure of a call the server did not answer, by why the wait was ended.
    Error Unanswered(WaitEnd why) const;
    // The failure of a connection attempt the server did not answer.
    Error UnansweredAttempt(WaitEnd why, int loginTimeout) const;
    // The failure of a wait ended because the program is ending, and what became of the connection.
    Error CutShort(const std::string& outcome) const;
    void* handle_ = nullptr;
    bool open_ = false;
    bool lost_ = false;
    bool inTransaction_ = false;
    std::optional<Error> lostTransaction_; // what ended the open transaction early
    std::string databaseFile_;
    std::string target_; // the connection string it was opened with
    int queryTimeout_ = 0;
    int lockTimeout_ = 0;
    SocketWatch watch_;
};

// The data source names the ODBC configuration defines (user and system), as the driver manager lists them.
std::vector<std::string> DataSourceNames();
bool DataSourceDefined(const std::string& name);
// A setting of a data source's section in the ODBC configuration; empty when it has none.
std::string DataSourceSetting(const std::string& dataSource, const std::string& key);
// The names of the installed drivers.
std::vector<std::string> DriverNames();

// Raises odbc::Error with the diagnostics of a handle when ret reports a failure.
void Check(short ret, short handleType, void* handle, const std::string& context);

} // namespace zorvy::odbc
