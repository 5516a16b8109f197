// Sections: the environment and diagnostics; checks and value families; Statement; Connection; tables and
//   their keys; data sources and drivers.
#include "platform/db/Odbc.h"

#include "platform/db/DatabaseAction.h"
#include "platform/db/Utf16.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"

#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>

namespace zorvy::odbc {
// ---- the environment and diagnostics ----

namespace {

// Owns the one ODBC environment handle: it allocates it and declares ODBC 3 behaviour, and it
// frees it on destruction. ODBC requires the version attribute before any connection handle is
// taken from an environment, so the constructor sets it at once. A failure in either step throws
// through the free Check.
class Environment {
  public:
    Environment() {
        Check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle_), SQL_HANDLE_ENV, nullptr,
              "ODBC environment");
        // The allocation's failure has no handle to read diagnostics from, so it passes nullptr.
        // This step passes handle_, so the driver manager's own message reaches the Error.
        Check(SQLSetEnvAttr(handle_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
              SQL_HANDLE_ENV, handle_, "ODBC environment");
    }
    ~Environment() { SQLFreeHandle(SQL_HANDLE_ENV, handle_); }
    SQLHENV Handle() const { return handle_; }

  private:
    SQLHENV handle_ = SQL_NULL_HENV;
};

// The function-local static is built on the first call and lives until the program exits. C++
// makes that first construction thread-safe, and retries it on a later call if it threw.
SQLHENV Env() {
    static Environment environment;
    return environment.Handle();
}

// SQL_NO_DATA does not count as success here. Each caller that accepts it, as Check and Fetch do,
// tests for it on its own.
bool Succeeded(SQLRETURN ret) {
    return ret == SQL_SUCCESS || ret == SQL_SUCCESS_WITH_INFO;
}

struct Diagnostic {
    std::string state; // the first record's SQLSTATE
    std::string text;  // every record's message on one line, "; " between them
};

// A driver's message as one line: the breaks and indents it spreads its sentences over become single
// blanks, so that a window shows it after the cause it explains.
std::string OneLine(const std::string& text) {
    std::string line;
    // blank records that whitespace was seen since the last kept character. It is set only once
    // something has been kept, so leading whitespace is dropped. Trailing whitespace never gets
    // its blank, because the blank is written only before a following character: "  No\n\tdriver
    // \r\n" becomes "No driver".
    bool blank = false;
    for (const char c : text) {
        if (c == '\n' || c == '\r' || c == '\t' || c == ' ') {
            blank = !line.empty();
            continue;
        }
        if (blank) line += ' ';
        blank = false;
        line += c;
    }
    return line;
}

// Reads the diagnostic records of one handle from record 1 until SQLGetDiagRecW stops succeeding,
// normally with SQL_NO_DATA. A null handle yields an empty Diagnostic, and the callers then put
// their own context text in its place.
Diagnostic Diagnostics(SQLSMALLINT handleType, SQLHANDLE handle) {
    Diagnostic diagnostic;
    std::string& text = diagnostic.text;
    if (!handle) return diagnostic;
    for (SQLSMALLINT record = 1;; ++record) {
        // Five characters of SQLSTATE plus the terminator. Each message is held to 1023 characters
        // plus one.
        SQLWCHAR state[6] = {};
        SQLWCHAR message[1024] = {};
        SQLINTEGER nativeError = 0;
        SQLSMALLINT length = 0;
        SQLRETURN ret = SQLGetDiagRecW(handleType, handle, record, state, &nativeError, message,
                                       static_cast<SQLSMALLINT>(std::size(message)), &length);
        if (!Succeeded(ret)) break;
        // Only the first record gives the state. If even record 1 cannot be read, state stays
        // empty, and FromServer then answers false.
        if (record == 1) diagnostic.state = Utf16ToUtf8(state, 5);
        // For the wide function, length counts characters and may exceed the buffer when the
        // message was cut, so it is clipped to the 1023 that were written. Records whose message
        // is empty after OneLine add nothing.
        const std::string line =
            OneLine(Utf16ToUtf8(message, std::min<size_t>(length, std::size(message) - 1)));
        if (line.empty()) continue;
        if (!text.empty()) text += "; ";
        text += line;
    }
    return diagnostic;
}

// Whether a diagnostic is the server's own answer (its SQLSTATE, as "57014" of a statement it cancelled)
// rather than the driver's account of a link that broke ("08S01", "HY000").
bool FromServer(const Diagnostic& diagnostic) {
    // An empty or malformed state is never taken as the server's. Classes 08, HY and IM come from
    // the driver or driver manager. ClassifyFault gets the last word, so a server-looking state
    // whose text reads as a lost connection is still counted as a broken link.
    const std::string& state = diagnostic.state;
    return state.size() == 5 && !state.starts_with("08") && !state.starts_with("HY") &&
           !state.starts_with("IM") && ClassifyFault(state, diagnostic.text) != Fault::ConnectionLost;
}

// The terminating zero lets the ODBC calls be given SQL_NTS in place of a length.
std::vector<SQLWCHAR> Wide(const std::string& text) {
    std::vector<SQLWCHAR> wide = Utf8ToUtf16(text);
    wide.push_back(0);
    return wide;
}

} // namespace

// ---- checks and value families ----

void Check(short ret, short handleType, void* handle, const std::string& context) {
    // The free Check, for calls outside a connection's bookkeeping. It classifies from the
    // handle's diagnostics and describes the fault without a database file name. Unlike
    // Connection::Fail, it neither marks anything lost nor touches a transaction.
    if (Succeeded(ret) || ret == SQL_NO_DATA) return;
    Diagnostic diagnostic = Diagnostics(handleType, handle);
    if (diagnostic.text.empty()) diagnostic.text = context + ": the ODBC call failed";
    const Fault fault = ClassifyFault(diagnostic.state, diagnostic.text);
    throw Error(fault, DescribeFault(fault, "", diagnostic.text));
}

// Both the ODBC 3 and the older ODBC 2 codes for date, time and timestamp map to the same
// families. Any code not listed becomes Other, which Statement::Get reads as text.
SqlFamily FamilyOf(int sqlType) {
    switch (sqlType) {
    case SQL_INTEGER:
        return SqlFamily::Integer;
    case SQL_SMALLINT:
    case SQL_TINYINT:
        return SqlFamily::SmallInt;
    case SQL_BIGINT:
        return SqlFamily::BigInt;
    case SQL_BIT:
        return SqlFamily::Bit;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return SqlFamily::Float;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        return SqlFamily::Numeric;
    case SQL_CHAR:
        return SqlFamily::Char;
    case SQL_VARCHAR:
        return SqlFamily::VarChar;
    case SQL_WCHAR:
        return SqlFamily::WChar;
    case SQL_WVARCHAR:
        return SqlFamily::WVarChar;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
        return SqlFamily::LongText;
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return SqlFamily::Date;
    case SQL_TYPE_TIME:
    case SQL_TIME:
        return SqlFamily::Time;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return SqlFamily::Timestamp;
    case SQL_BINARY:
        return SqlFamily::Binary;
    case SQL_VARBINARY:
        return SqlFamily::VarBinary;
    case SQL_LONGVARBINARY:
        return SqlFamily::LongBinary;
    default:
        return SqlFamily::Other;
    }
}

// ---- Statement -------------------------------------------------------------------------------

Statement::Statement(Connection& connection) : connection_(&connection) {
    // CheckUsable runs before anything is allocated, so a closed, lost or silent connection throws
    // without a handle. Connection::Fail throws on every path, so handle_ is set only for a handle
    // that was allocated.
    connection.CheckUsable();
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, connection.Handle(), &stmt)))
        connection.Fail(SQL_HANDLE_DBC, connection.Handle(), "Statement");
    handle_ = stmt;
    // The time-out is set only when positive, and its result is not checked. A statement whose
    // driver refuses it simply runs without one.
    if (connection.QueryTimeout() > 0)
        SQLSetStmtAttr(stmt, SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(connection.QueryTimeout())), 0);
}

// The member Check goes through Connection::Fail, so the socket watch, the lost flag and any
// abandoned transaction are all updated. The free Check would update none of them.
void Statement::Check(short ret, const std::string& context) {
    if (Succeeded(ret) || ret == SQL_NO_DATA) return;
    connection_->Fail(SQL_HANDLE_STMT, handle_, context);
}

Statement::~Statement() {
    Free();
}

// Freeing runs under the connection's watch, as every call that may talk to the server does.
// Clearing handle_ makes a second Free do nothing.
void Statement::Free() {
    const SocketWatch::Call watch = connection_->Watch();
    if (handle_) SQLFreeHandle(SQL_HANDLE_STMT, handle_);
    handle_ = nullptr;
}

namespace {

// Storage that must stay alive until SQLExecute has run.
struct BoundParameter {
    // The byte length of the text or bytes, or SQL_NULL_DATA. ODBC reads it at execution, not at
    // binding, so it lives here with the data.
    SQLLEN indicator = 0;
    int64_t integer = 0;
    double real = 0;
    unsigned char bit = 0;
    SQL_TIMESTAMP_STRUCT timestamp{};
    std::vector<SQLWCHAR> text;
    std::vector<uint8_t> bytes;
};

// Binds one parameter, numbered from 1, pointing ODBC at the storage in slot. The driver reads
// that storage only at SQLExecute, so the slot must not move or die before then.
void Bind(SQLHSTMT stmt, SQLUSMALLINT number, const Value& value, BoundParameter& slot) {
    SQLRETURN ret = SQL_SUCCESS;
    if (std::holds_alternative<std::monostate>(value)) {
        // A null needs no data buffer, because the indicator says null. The VARCHAR type with size
        // 1 only gives the driver a declared type to accept.
        slot.indicator = SQL_NULL_DATA;
        ret = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0,
                               &slot.indicator);
    } else if (auto* b = std::get_if<bool>(&value)) {
        slot.bit = *b ? 1 : 0;
        ret =
            SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_BIT, SQL_BIT, 1, 0, &slot.bit, 0, nullptr);
    } else if (auto* i = std::get_if<int64_t>(&value)) {
        slot.integer = *i;
        // The C buffer is always 64-bit. Only the declared SQL type narrows: 3508 goes as
        // SQL_INTEGER, 5000000000 as SQL_BIGINT.
        bool fitsInt = *i >= INT32_MIN && *i <= INT32_MAX;
        ret = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_SBIGINT,
                               fitsInt ? SQL_INTEGER : SQL_BIGINT, 0, 0, &slot.integer, 0, nullptr);
    } else if (auto* d = std::get_if<double>(&value)) {
        slot.real = *d;
        ret = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &slot.real, 0,
                               nullptr);
    } else if (auto* s = std::get_if<std::string>(&value)) {
        slot.text = Utf8ToUtf16(*s);
        // The indicator is the byte length without the terminator. For "abc" that is 3 units and 6
        // bytes. The buffer then holds 4 units, 8 bytes, and the column size is 3.
        slot.indicator = static_cast<SQLLEN>(slot.text.size() * sizeof(SQLWCHAR));
        slot.text.push_back(0);
        // An empty string still declares a column size of 1, while its indicator of 0 sends no
        // characters.
        SQLULEN size = std::max<SQLULEN>(1, slot.text.size() - 1);
        ret = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, size, 0,
                               slot.text.data(), static_cast<SQLLEN>(slot.text.size() * sizeof(SQLWCHAR)),
                               &slot.indicator);
    } else if (auto* t = std::get_if<Timestamp>(&value)) {
        slot.timestamp.year = static_cast<SQLSMALLINT>(t->year);
        slot.timestamp.month = static_cast<SQLUSMALLINT>(t->month);
        slot.timestamp.day = static_cast<SQLUSMALLINT>(t->day);
        slot.timestamp.hour = static_cast<SQLUSMALLINT>(t->hour);
        slot.timestamp.minute = static_cast<SQLUSMALLINT>(t->minute);
        slot.timestamp.second = static_cast<SQLUSMALLINT>(t->second);
        // Milliseconds are all a date-time keeps; more digits only confuse some drivers.
        slot.timestamp.fraction = t->fraction / 1000000 * 1000000;
        ret = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3,
                               &slot.timestamp, 0, nullptr);
    } else if (auto* bytes = std::get_if<Bytes>(&value)) {
        slot.bytes = bytes->data;
        // An empty value still gets one byte of buffer, so the pointer and the size are non-zero.
        // The indicator, taken from the original data, stays 0, so zero bytes are sent.
        if (slot.bytes.empty()) slot.bytes.push_back(0);
        slot.indicator = static_cast<SQLLEN>(bytes->data.size());
        ret = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_LONGVARBINARY,
                               slot.bytes.size(), 0, slot.bytes.data(),
                               static_cast<SQLLEN>(slot.bytes.size()), &slot.indicator);
    }
    // A binding failure goes through the free Check. It throws before SQLExecute, and the
    // connection is not marked.
    Check(ret, SQL_HANDLE_STMT, stmt, "Binding a parameter");
}

} // namespace

// Retries the whole statement for as long as the connection's lock time-out, in milliseconds,
// allows. It polls every 20 ms, and the last sleep is cut to the time left. With a time-out of
// 1000 that is about 50 tries. Any other fault, or a time-out of 0 or less, is thrown at once.
void Statement::Execute(const std::string& sql, const std::vector<Value>& parameters) {
    using Clock = std::chrono::steady_clock;
    const int lockTimeout = connection_->LockTimeout();
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(lockTimeout);
    for (;;) {
        try {
            ExecuteOnce(sql, parameters);
            return;
        } catch (const Error& error) {
            // A lock that another program holds is waited for here, once for the whole statement: the
            // driver's own wait would be spent again on each of its steps.
            const Clock::time_point now = Clock::now();
            if (error.GetFault() != Fault::Locked || lockTimeout <= 0 || now >= deadline) throw;
            std::this_thread::sleep_for(
                std::min<Clock::duration>(std::chrono::milliseconds(20), deadline - now));
        }
    }
}

// Closes any cursor and drops the earlier bindings and column list first, so one Statement can run
// one statement after another. Without parameters the text goes straight to SQLExecDirectW. With
// them it is prepared, bound and then executed.
void Statement::ExecuteOnce(const std::string& sql, const std::vector<Value>& parameters) {
    SQLHSTMT stmt = handle_;
    const SocketWatch::Call watch = connection_->Watch();
    SQLFreeStmt(stmt, SQL_CLOSE);
    SQLFreeStmt(stmt, SQL_RESET_PARAMS);
    columns_.clear();
    std::vector<SQLWCHAR> text = Wide(sql);
    // The vector is sized once and never grows, so the addresses Bind hands to ODBC stay valid
    // until SQLExecute.
    std::vector<BoundParameter> slots(parameters.size());
    SQLRETURN ret;
    if (parameters.empty()) {
        ret = SQLExecDirectW(stmt, text.data(), SQL_NTS);
    } else {
        Check(SQLPrepareW(stmt, text.data(), SQL_NTS), "Preparing a statement");
        for (size_t i = 0; i < parameters.size(); ++i)
            Bind(stmt, static_cast<SQLUSMALLINT>(i + 1), parameters[i], slots[i]);
        ret = SQLExecute(stmt);
    }
    // SQL_NO_DATA passes the check. In ODBC 3 that is how a searched UPDATE or DELETE that touched
    // no row returns.
    Check(ret, "Executing a statement");
    // Runs after each successful execution. A statement without a result set has no columns, so
    // columns_ stays empty.
    Describe();
}

// Fills columns_, whose sqlType Get later uses to choose how to read each column. nameLength
// counts characters and is clipped to the 511 the buffer holds. A nullable state of unknown counts
// as nullable.
void Statement::Describe() {
    SQLSMALLINT count = 0;
    Check(SQLNumResultCols(handle_, &count), "Describing a result");
    for (SQLSMALLINT i = 1; i <= count; ++i) {
        SQLWCHAR name[512] = {};
        SQLSMALLINT nameLength = 0, type = 0, decimals = 0, nullable = 0;
        SQLULEN size = 0;
        Check(SQLDescribeColW(handle_, static_cast<SQLUSMALLINT>(i), name,
                              static_cast<SQLSMALLINT>(std::size(name)), &nameLength, &type, &size, &decimals,
                              &nullable),
              "Describing a column");
        ColumnInfo info;
        info.name = Utf16ToUtf8(name, std::min<size_t>(nameLength, std::size(name) - 1));
        info.sqlType = type;
        info.size = size;
        info.decimals = decimals;
        info.nullable = nullable != SQL_NO_NULLS;
        SQLLEN autoIncrement = SQL_FALSE;
        // Not every driver reports this attribute. When the call fails, autoIncrement is left as
        // ColumnInfo has it.
        if (Succeeded(SQLColAttributeW(handle_, static_cast<SQLUSMALLINT>(i), SQL_DESC_AUTO_UNIQUE_VALUE,
                                       nullptr, 0, nullptr, &autoIncrement)))
            info.autoIncrement = autoIncrement == SQL_TRUE;
        columns_.push_back(std::move(info));
    }
}

// Returns false once the rows run out. An error goes through Connection::Fail and throws.
bool Statement::Fetch() {
    const SocketWatch::Call watch = connection_->Watch();
    SQLRETURN ret = SQLFetch(handle_);
    if (ret == SQL_NO_DATA) return false;
    Check(ret, "Fetching a row");
    return true;
}

namespace {

// Reads a column of any length in pieces of 2047 characters plus the terminator the driver adds.
// SQL_SUCCESS_WITH_INFO means the piece was cut and more remains, and the indicator holds the
// bytes still left before this call. A 5000-character value gives 10000 bytes, so 2047 are taken.
// Then 5906 bytes remain, so 2047 more. Then 1812 bytes remain, so 906 are taken with SQL_SUCCESS.
Value GetText(SQLHSTMT stmt, SQLUSMALLINT column) {
    std::vector<SQLWCHAR> text;
    SQLWCHAR chunk[2048];
    for (;;) {
        SQLLEN indicator = 0;
        SQLRETURN ret = SQLGetData(stmt, column, SQL_C_WCHAR, chunk, sizeof(chunk), &indicator);
        if (ret == SQL_NO_DATA) break;
        Check(ret, SQL_HANDLE_STMT, stmt, "Reading a column");
        if (indicator == SQL_NULL_DATA) return std::monostate{};
        size_t available = std::size(chunk) - 1;
        // SQL_NO_TOTAL, or more than fits, means the buffer was filled, and that is all that can
        // be taken this round.
        size_t got = indicator == SQL_NO_TOTAL || indicator / static_cast<SQLLEN>(sizeof(SQLWCHAR)) >
                                                      static_cast<SQLLEN>(available)
                         ? available
                         : static_cast<size_t>(indicator) / sizeof(SQLWCHAR);
        text.insert(text.end(), chunk, chunk + got);
        if (ret == SQL_SUCCESS) break;
    }
    return Utf16ToUtf8(text.data(), text.size());
}

// The same piecewise reading with 8192-byte pieces and no terminator. 20000 bytes arrive as 8192,
// 8192 and 3616.
Value GetBytes(SQLHSTMT stmt, SQLUSMALLINT column) {
    Bytes bytes;
    uint8_t chunk[8192];
    for (;;) {
        SQLLEN indicator = 0;
        SQLRETURN ret = SQLGetData(stmt, column, SQL_C_BINARY, chunk, sizeof(chunk), &indicator);
        if (ret == SQL_NO_DATA) break;
        Check(ret, SQL_HANDLE_STMT, stmt, "Reading a column");
        if (indicator == SQL_NULL_DATA) return std::monostate{};
        size_t got = indicator == SQL_NO_TOTAL || indicator > static_cast<SQLLEN>(sizeof(chunk))
                         ? sizeof(chunk)
                         : static_cast<size_t>(indicator);
        bytes.data.insert(bytes.data.end(), chunk, chunk + got);
        if (ret == SQL_SUCCESS) break;
    }
    return bytes;
}

// For fixed-size C types ODBC ignores the buffer length. A null returns false and leaves out as it
// was. Failures throw through the free Check, not Connection::Fail.
template <class T> bool GetFixed(SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT cType, T& out) {
    SQLLEN indicator = 0;
    Check(SQLGetData(stmt, column, cType, &out, sizeof(T), &indicator), SQL_HANDLE_STMT, stmt,
          "Reading a column");
    return indicator != SQL_NULL_DATA;
}

} // namespace

// index counts from 0 and ODBC columns from 1. at() throws for an index past the described
// columns. Many drivers accept SQLGetData only in increasing column order after each Fetch.
Value Statement::Get(size_t index) {
    SQLUSMALLINT column = static_cast<SQLUSMALLINT>(index + 1);
    switch (FamilyOf(columns_.at(index).sqlType)) {
    case SqlFamily::Integer:
    case SqlFamily::SmallInt:
    case SqlFamily::BigInt: {
        int64_t v = 0;
        // All integer sizes come back as int64_t.
        return GetFixed(handle_, column, SQL_C_SBIGINT, v) ? Value(v) : Value();
    }
    case SqlFamily::Bit: {
        unsigned char v = 0;
        return GetFixed(handle_, column, SQL_C_BIT, v) ? Value(v != 0) : Value();
    }
    case SqlFamily::Float:
    case SqlFamily::Numeric: {
        double v = 0;
        // Numeric and decimal columns are read as double, so their values carry double's
        // precision.
        return GetFixed(handle_, column, SQL_C_DOUBLE, v) ? Value(v) : Value();
    }
    case SqlFamily::Date:
    case SqlFamily::Time:
    case SqlFamily::Timestamp: {
        SQL_TIMESTAMP_STRUCT ts{};
        // Date and time columns are asked for as a full timestamp, and the driver fills the parts
        // the column lacks.
        if (!GetFixed(handle_, column, SQL_C_TYPE_TIMESTAMP, ts)) return {};
        return Timestamp{ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second, ts.fraction};
    }
    case SqlFamily::Binary:
    case SqlFamily::VarBinary:
    case SqlFamily::LongBinary:
        return GetBytes(handle_, column);
    default:
        return GetText(handle_, column);
    }
}

// Returns -1 when the driver cannot tell or the call fails. Many drivers also give -1 after a
// SELECT.
int64_t Statement::RowsAffected() {
    SQLLEN rows = -1;
    if (!Succeeded(SQLRowCount(handle_, &rows))) return -1;
    return rows;
}

// ---- Connection ------------------------------------------------------------------------------

Connection::Connection() = default;

Connection::~Connection() {
    try {
        Close();
    } catch (...) { // a destructor must not throw: the handles are gone either way
    }
}

// A server already recorded as silent for this connection string fails at once, before the open
// connection is closed or anything is tried. Close then frees any earlier handle, so Open may be
// called again. The login time-out, in seconds, is set only when positive.
void Connection::Open(const std::string& connectionString, int loginTimeout) {
    if (const Error* silent = SilentServer(connectionString)) throw *silent;
    Close();
    SQLHDBC dbc = SQL_NULL_HDBC;
    Check(SQLAllocHandle(SQL_HANDLE_DBC, Env(), &dbc), SQL_HANDLE_ENV, Env(), "Connection");
    if (loginTimeout > 0)
        SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT,
                          reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(loginTimeout)), 0);
    std::vector<SQLWCHAR> text = Wide(connectionString);
    // A server that took the connection is waited for no longer than a statement would be.
    SocketWatch::Attempt attempt(watch_, loginTimeout > 0 ? loginTimeout + UnansweredGrace : 0,
                                 queryTimeout_ > 0 ? queryTimeout_ + UnansweredGrace : 0);
    SQLWCHAR out[1024];
    SQLSMALLINT outLength = 0;
    SQLRETURN ret =
        SQLDriverConnectW(dbc, nullptr, text.data(), SQL_NTS, out, static_cast<SQLSMALLINT>(std::size(out)),
                          &outLength, SQL_DRIVER_NOPROMPT);
    // Once the watch has shut the sockets, the driver's result no longer matters. The handle is
    // freed, the string is recorded as a silent server for later Opens and CheckUsable, and the
    // Error tells which limit passed.
    if (const WaitEnd ended = attempt.End(); ended != WaitEnd::None) {
        // Its sockets were shut: a connection made just then is of no use either.
        if (Succeeded(ret)) SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        const Error error = UnansweredAttempt(ended, loginTimeout);
        NoteSilentServer(connectionString, error);
        throw error;
    }
    if (!Succeeded(ret)) {
        Diagnostic diagnostic = Diagnostics(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        if (diagnostic.text.empty()) diagnostic.text = "The database connection could not be opened";
        // A missing or unusable driver becomes NoDriver. DriverProblem's text is put before the
        // driver's message.
        if (const std::string problem = DriverProblem(connectionString, diagnostic.state, diagnostic.text);
            !problem.empty())
            throw Error(Fault::NoDriver, problem + ": " + diagnostic.text);
        const Fault fault = ClassifyFault(diagnostic.state, diagnostic.text, databaseFile_);
        // Only a TimedOut fault is flagged as unanswered, and only then is the string recorded as
        // silent.
        const Error error(fault, DescribeFault(fault, databaseFile_, diagnostic.text),
                          fault == Fault::TimedOut);
        if (error.Unanswered()) NoteSilentServer(connectionString, error);
        throw error;
    }
    // The connection's state changes only after success, so a failed Open leaves the object
    // closed. AdoptSocket hands the new socket to watch_ for the calls that follow.
    handle_ = dbc;
    target_ = connectionString;
    open_ = true;
    lost_ = false;
    attempt.AdoptSocket();
}

// Does nothing without a handle. An open transaction is rolled back only when the link is not lost
// and the server is not known to be silent, so closing never waits again on a server that did not
// answer. The disconnect runs under the watch, and then the handle is freed and the watch
// released.
void Connection::Close() {
    if (!handle_) return;
    if (inTransaction_ && !lost_ && !SilentServer(target_)) {
        const SocketWatch::Call watch = Watch();
        // If the rollback failed because the watch ended the wait, the server is recorded as
        // silent for this connection string.
        if (!Succeeded(SQLEndTran(SQL_HANDLE_DBC, handle_, SQL_ROLLBACK)))
            if (const WaitEnd ended = watch_.EndCall(); ended != WaitEnd::None)
                NoteSilentServer(target_, Unanswered(ended));
    }
    inTransaction_ = false;
    lostTransaction_.reset();
    {
        const SocketWatch::Call watch = Watch();
        SQLDisconnect(handle_);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, handle_);
    watch_.Release();
    handle_ = nullptr;
    open_ = false;
    lost_ = false;
}

// The driver's own words are left out: they tell of a connection closed or a link broken, which is
// what the program did to end the wait, not what happened to the server.
Error Connection::Unanswered(WaitEnd why) const {
    // With queryTimeout_ at 30, the message reads "no answer from the server" then
    // UnansweredGrace, then "s after the statement time-out of 30 s". A wait cut short has its own
    // fault and wording.
    if (why == WaitEnd::CutShort) return CutShort("the connection was closed");
    return Error(Fault::TimedOut,
                 DescribeFault(Fault::TimedOut, databaseFile_,
                               "no answer from the server " + std::to_string(UnansweredGrace) +
                                   " s after the statement time-out of " + std::to_string(queryTimeout_) +
                                   " s, so the connection was closed"),
                 true);
}

// WaitEnd::Unanswered means the server took the connection but was silent past the statement
// time-out. Any other end means the login time-out passed. CutShort is handled first in the same
// way as Unanswered.
Error Connection::UnansweredAttempt(WaitEnd why, int loginTimeout) const {
    if (why == WaitEnd::CutShort) return CutShort("the connection attempt was given up");
    const std::string waited = why == WaitEnd::Unanswered
                                   ? "in the statement time-out of " + std::to_string(queryTimeout_) +
                                         " s and " + std::to_string(UnansweredGrace) +
                                         " s more after it took the connection"
                                   : std::to_string(UnansweredGrace) + " s after the login time-out of " +
                                         std::to_string(loginTimeout) + " s";
    return Error(
        Fault::TimedOut,
        DescribeFault(Fault::TimedOut, databaseFile_,
                      "no answer from the server " + waited + ", so the connection attempt was given up"),
        true);
}

Error Connection::CutShort(const std::string& outcome) const {
    return Error(Fault::CutShort,
                 DescribeFault(Fault::CutShort, databaseFile_, "the server had not answered, so " + outcome),
                 true);
}

// Turns a failed call into an Error and updates the connection. It throws on every path.
void Connection::Fail(short handleType, void* handle, const std::string& context) {
    // First: the limit may pass while the diagnostics are read.
    const WaitEnd unanswered = watch_.EndCall();
    Diagnostic diagnostic = Diagnostics(handleType, handle);
    if (diagnostic.text.empty()) diagnostic.text = context + ": the ODBC call failed";
    Fault fault = ClassifyFault(diagnostic.state, diagnostic.text, databaseFile_);
    // When the watch ended the wait, the connection is lost whatever the diagnostics say. A state
    // the server itself sent, such as a cancelled statement, still goes on to ordinary
    // classification below.
    if (unanswered != WaitEnd::None) {
        // The connection's socket was shut to end the wait, so the connection is of no more use. Only a
        // call whose driver had no answer from the server fails for want of one.
        lost_ = true;
        if (!FromServer(diagnostic)) {
            const Error error = Unanswered(unanswered);
            NoteSilentServer(target_, error);
            // Only the first cause is kept, so later failures in the same transaction report what
            // first abandoned it.
            if (inTransaction_ && !lostTransaction_) lostTransaction_ = error;
            throw error;
        }
    }
    // Asked only when the fault is not already a lost connection and a connection handle exists. A
    // failed query leaves the fault unchanged.
    if (fault != Fault::ConnectionLost && handle_) {
        // Drivers that keep track of their link say so when asked, whatever their message was.
        SQLUINTEGER dead = SQL_CD_FALSE;
        if (Succeeded(SQLGetConnectAttr(handle_, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
            dead == SQL_CD_TRUE)
            fault = Fault::ConnectionLost;
    }
    if (fault == Fault::ConnectionLost) lost_ = true;
    Error error(fault, DescribeFault(fault, databaseFile_, diagnostic.text));
    // These faults leave the transaction's fate unclear, so it is ended here. Any other fault,
    // such as a constraint refused, leaves the transaction open for the caller to decide.
    const bool endsTransaction = fault == Fault::DiskFull || fault == Fault::ConnectionLost ||
                                 fault == Fault::FileError || fault == Fault::Damaged;
    if (inTransaction_ && endsTransaction && !lostTransaction_) {
        // The engine may have rolled back already, or only this statement: either way none of the
        // transaction is kept, so nothing later can commit half of it.
        RollBackWhatIsLeft();
        lostTransaction_ = error;
    }
    throw error;
}

// Does nothing once the link is lost or the handle is gone. No failure here is reported, because
// it runs while another error is already on its way.
void Connection::RollBackWhatIsLeft() {
    if (lost_ || !handle_) return;
    const SocketWatch::Call watch = Watch();
    if (Succeeded(SQLEndTran(SQL_HANDLE_DBC, handle_, SQL_ROLLBACK))) return;
    // The engine ended the transaction on its own (SQLite does when a commit finds the disk full), but
    // the driver still counts it as open: it would start no new one, store every later statement at
    // once and fail each commit for want of a transaction. A transaction begun here gives its rollback
    // something to end, and the driver's count and the engine agree again.
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, handle_, &stmt))) {
        std::vector<SQLWCHAR> begin = Wide("BEGIN");
        // Its result is ignored. Only the rollback after it matters.
        SQLExecDirectW(stmt, begin.data(), SQL_NTS);
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    }
    SQLEndTran(SQL_HANDLE_DBC, handle_, SQL_ROLLBACK);
}

// Checks run in this order: open, then an abandoned transaction, then a silent server, then a lost
// link. A transaction that was given up therefore reports its first cause rather than a later
// state.
void Connection::CheckUsable() const {
    if (!open_) throw EDatabaseError("The connection is not open");
    if (inTransaction_ && lostTransaction_)
        throw Error(lostTransaction_->GetFault(),
                    "The transaction was already abandoned and nothing of it was saved: " +
                        lostTransaction_->Message());
    if (const Error* silent = SilentServer(target_)) throw *silent;
    if (lost_) throw Error(Fault::ConnectionLost, DescribeFault(Fault::ConnectionLost, "", ""));
}

// SQLGetInfoW gives its length in bytes, so it is halved to characters, unlike SQLDescribeColW.
std::string Connection::DbmsName() {
    SQLWCHAR name[256] = {};
    SQLSMALLINT length = 0;
    Check(SQLGetInfoW(handle_, SQL_DBMS_NAME, name, sizeof(name), &length), SQL_HANDLE_DBC, handle_,
          "DBMS name");
    return Utf16ToUtf8(name, std::min<size_t>(length / sizeof(SQLWCHAR), std::size(name) - 1));
}

// Goes through Fail, so a failure here also marks the connection and throws.
void Connection::SetAutoCommit(bool on) {
    const SocketWatch::Call watch = Watch();
    SQLRETURN ret = SQLSetConnectAttr(
        handle_, SQL_ATTR_AUTOCOMMIT,
        reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF)),
        SQL_IS_UINTEGER);
    if (!Succeeded(ret)) Fail(SQL_HANDLE_DBC, handle_, "Transaction mode");
}

// Turning autocommit off starts the transaction implicitly in ODBC. inTransaction_ is set only
// once that succeeded.
void Connection::BeginTransaction() {
    CheckUsable();
    if (inTransaction_) throw EDatabaseError("A transaction is already active");
    SetAutoCommit(false);
    inTransaction_ = true;
}

// The flags are cleared before anything can fail, so even a failed change of mode leaves no
// transaction counted here. On a lost link the mode is not touched at all.
void Connection::EndTransaction() {
    inTransaction_ = false;
    lostTransaction_.reset();
    if (lost_) return;
    try {
        SetAutoCommit(true);
    } catch (const Exception&) {
        // A connection that cannot even change its mode has been marked lost by the failure.
    }
}

// A transaction already abandoned is ended without sending a commit, and the first cause is
// reported.
void Connection::Commit() {
    if (!inTransaction_) throw EDatabaseError("No transaction is active");
    if (lostTransaction_) {
        const Error cause = *lostTransaction_;
        EndTransaction();
        throw Error(cause.GetFault(), "The changes were not saved: " + cause.Message());
    }
    // The lambda limits the watch to the SQLEndTran call alone.
    if (!Succeeded([this] {
            const SocketWatch::Call watch = Watch();
            return SQLEndTran(SQL_HANDLE_DBC, handle_, SQL_COMMIT);
        }())) {
        try {
            Fail(SQL_HANDLE_DBC, handle_, "Commit");
        } catch (const Error& error) {
            // A commit that no answer came back for may still be carried out: the server did not answer
            // it, or the connection was cut before its answer came (a server that restarted or crashed, a
            // reset by the network; one lost before the commit was sent is met above). One the server
            // refused was not.
            const bool unanswered = error.Unanswered() || error.GetFault() == Fault::ConnectionLost;
            const std::string outcome =
                unanswered ? "Whether the changes were saved is not known: " : "The changes were not saved: ";
            // Undoes whatever the failed commit left open before the transaction flags are
            // cleared. The third Error argument records whether the outcome is unknown.
            RollBackWhatIsLeft();
            EndTransaction();
            throw Error(error.GetFault(), outcome + error.Message(), unanswered);
        }
    }
    EndTransaction();
}

// Outside a transaction it does nothing. An abandoned transaction, or a lost link, is just
// forgotten, without a call to the server.
void Connection::Rollback() {
    if (!inTransaction_) return;
    if (lostTransaction_ || lost_) {
        EndTransaction();
        return;
    }
    // The guard ends the transaction on every exit, including the rethrow below.
    TScopeGuard endTransaction{[&] { EndTransaction(); }};
    const bool rolledBack = Succeeded([this] {
        const SocketWatch::Call watch = Watch();
        return SQLEndTran(SQL_HANDLE_DBC, handle_, SQL_ROLLBACK);
    }());
    if (!rolledBack) {
        try {
            Fail(SQL_HANDLE_DBC, handle_, "Rollback");
        } catch (...) {
            RollBackWhatIsLeft(); // only on failure: what the refused rollback left is undone
            throw;
        }
    }
}

// The statement lives only for this call and its handle is freed on return. The result is the
// driver's row count, or -1.
int64_t Connection::ExecDirect(const std::string& sql, const std::vector<Value>& parameters) {
    Statement statement(*this);
    statement.Execute(sql, parameters);
    return statement.RowsAffected();
}

// ---- tables and their keys ----

namespace {

std::string Lower(std::string s) {
    // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values,
    // which the C library does not accept.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Candidates for a table name as the catalogue may store it: as written, lower case (PostgreSQL folds
// unquoted names) and upper case.
std::vector<std::string> NameForms(const std::string& table) {
    // The forms are sorted and their duplicates removed, so they are tried in byte order, not as
    // written. "Orders" gives "ORDERS", "Orders", "orders"; "orders" gives only "ORDERS" and
    // "orders".
    std::vector<std::string> forms{table, Lower(table)};
    std::string upper = table;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    forms.push_back(upper);
    std::sort(forms.begin(), forms.end());
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
    return forms;
}

} // namespace

// Tries each name form until the catalogue returns a row of type TABLE. CheckUsable runs for each
// form, because a failed form may have marked the connection. The guard frees each statement
// handle under a watch of its own, after the watch declared below it has ended.
bool Connection::TableExists(const std::string& table) {
    for (const std::string& name : NameForms(table)) {
        SQLHSTMT stmt = nullptr;
        std::vector<SQLWCHAR> wname = Wide(name);
        SQLWCHAR tableType[] = {'T', 'A', 'B', 'L', 'E', 0};
        CheckUsable();
        Check(SQLAllocHandle(SQL_HANDLE_STMT, handle_, &stmt), SQL_HANDLE_DBC, handle_, "Catalogue");
        const TScopeGuard freeStatement{[&] {
            const SocketWatch::Call watch = Watch();
            SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        }};
        const SocketWatch::Call watch = Watch();
        SQLRETURN ret = SQLTablesW(stmt, nullptr, 0, nullptr, 0, wname.data(), SQL_NTS, tableType, SQL_NTS);
        if (Succeeded(ret)) ret = SQLFetch(stmt);
        // A catalogue error goes through Fail and throws. SQL_NO_DATA moves on to the next form.
        if (!Succeeded(ret) && ret != SQL_NO_DATA) Fail(SQL_HANDLE_STMT, stmt, "Catalogue");
        if (ret != SQL_NO_DATA) return true;
    }
    return false;
}

// Collects the primary key, then each unique index, as lists of column names in key order. It
// stops at the first name form that yields any key. Catalogue calls that fail are passed over, not
// thrown. If the allocation fails, Check throws.
std::vector<std::vector<std::string>> Connection::UniqueKeys(const std::string& table) {
    std::vector<std::vector<std::string>> keys;
    for (const std::string& name : NameForms(table)) {
        std::vector<SQLWCHAR> wname = Wide(name);
        SQLHSTMT stmt = nullptr;
        CheckUsable();
        Check(SQLAllocHandle(SQL_HANDLE_STMT, handle_, &stmt), SQL_HANDLE_DBC, handle_, "Catalogue");
        const SocketWatch::Call watch = Watch();
        // Primary key first.
        std::vector<std::pair<int, std::string>> primary;
        if (Succeeded(SQLPrimaryKeysW(stmt, nullptr, 0, nullptr, 0, wname.data(), SQL_NTS))) {
            while (SQLFetch(stmt) == SQL_SUCCESS) {
                SQLWCHAR column[256] = {};
                SQLLEN length = 0;
                SQLSMALLINT sequence = 0;
                // Column 4 of SQLPrimaryKeys is the column name and column 5 its position in the
                // key. Names are clipped to the 255 characters the buffer holds.
                SQLGetData(stmt, 4, SQL_C_WCHAR, column, sizeof(column), &length);
                SQLGetData(stmt, 5, SQL_C_SSHORT, &sequence, 0, nullptr);
                if (length > 0)
                    primary.emplace_back(
                        sequence, Utf16ToUtf8(column, std::min<size_t>(length / sizeof(SQLWCHAR), 255)));
            }
        }
        SQLFreeStmt(stmt, SQL_CLOSE);
        std::sort(primary.begin(), primary.end());
        if (!primary.empty()) {
            std::vector<std::string> key;
            for (auto& [seq, column] : primary)
                key.push_back(column);
            keys.push_back(key);
        }
        // Unique indexes, grouped by index name in ordinal order.
        std::map<std::string, std::vector<std::pair<int, std::string>>> indexes;
        std::vector<std::string> order;
        if (Succeeded(SQLStatisticsW(stmt, nullptr, 0, nullptr, 0, wname.data(), SQL_NTS, SQL_INDEX_UNIQUE,
                                     SQL_QUICK))) {
            while (SQLFetch(stmt) == SQL_SUCCESS) {
                SQLSMALLINT type = 0, ordinal = 0;
                SQLWCHAR index[256] = {}, column[256] = {};
                SQLLEN indexLength = 0, columnLength = 0, typeInd = 0;
                SQLGetData(stmt, 7, SQL_C_SSHORT, &type, 0, &typeInd);
                // Column 7 is the row type. A SQL_TABLE_STAT row describes the table, not an
                // index, and has no column.
                if (typeInd == SQL_NULL_DATA || type == SQL_TABLE_STAT) continue;
                SQLGetData(stmt, 6, SQL_C_WCHAR, index, sizeof(index), &indexLength);
                SQLGetData(stmt, 8, SQL_C_SSHORT, &ordinal, 0, nullptr);
                SQLGetData(stmt, 9, SQL_C_WCHAR, column, sizeof(column), &columnLength);
                if (columnLength <= 0) continue;
                // Column 6 is the index name, column 8 the position in the index and column 9 the
                // column name. A null index name files its columns under "".
                std::string indexName =
                    indexLength > 0
                        ? Utf16ToUtf8(index, std::min<size_t>(indexLength / sizeof(SQLWCHAR), 255))
                        : "";
                // The map orders index names alphabetically. order keeps them in the order the
                // catalogue first returned them.
                if (!indexes.count(indexName)) order.push_back(indexName);
                indexes[indexName].emplace_back(
                    ordinal, Utf16ToUtf8(column, std::min<size_t>(columnLength / sizeof(SQLWCHAR), 255)));
            }
        }
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        for (const std::string& indexName : order) {
            auto columns = indexes[indexName];
            std::sort(columns.begin(), columns.end());
            std::vector<std::string> key;
            for (auto& [ordinal, column] : columns)
                key.push_back(column);
            // A unique index on the same columns as the primary key, or as an earlier index, is
            // not added again. With primary key (Id) and an index on (Code, Region), the result is
            // [[Id], [Code, Region]].
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
        }
        if (!keys.empty()) break;
    }
    return keys;
}

// ---- data sources and drivers ----

std::vector<std::string> DataSourceNames() {
    std::vector<std::string> names;
    // The first call asks for the first entry and each later one for the next. The loop ends at
    // SQL_NO_DATA, or at any failure, with the names read so far.
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        SQLWCHAR name[SQL_MAX_DSN_LENGTH + 1] = {};
        SQLWCHAR description[512] = {};
        SQLSMALLINT nameLength = 0, descriptionLength = 0;
        SQLRETURN ret = SQLDataSourcesW(Env(), direction, name, static_cast<SQLSMALLINT>(std::size(name)),
                                        &nameLength, description,
                                        static_cast<SQLSMALLINT>(std::size(description)), &descriptionLength);
        if (!Succeeded(ret)) break;
        names.push_back(Utf16ToUtf8(name, std::min<size_t>(nameLength, std::size(name) - 1)));
        direction = SQL_FETCH_NEXT;
    }
    return names;
}

bool DataSourceDefined(const std::string& name) {
    for (const std::string& defined : DataSourceNames())
        if (Lower(defined) == Lower(name)) return true;
    return false;
}

std::string DataSourceSetting(const std::string& dataSource, const std::string& key) {
    char value[256] = {};
    // Reads from odbc.ini through the installer API, with narrow strings. A missing key gives the
    // default "" and so an empty result. Values are held to 255 characters.
    const int length = SQLGetPrivateProfileString(dataSource.c_str(), key.c_str(), "", value,
                                                  static_cast<int>(sizeof(value)), "odbc.ini");
    return length > 0 ? std::string(value, std::min<size_t>(static_cast<size_t>(length), sizeof(value) - 1))
                      : std::string();
}

std::vector<std::string> DriverNames() {
    std::vector<std::string> names;
    // Enumerates installed drivers in the same way as DataSourceNames. The attribute list each
    // entry returns is read but not kept.
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        SQLWCHAR name[256] = {};
        SQLWCHAR attributes[1024] = {};
        SQLSMALLINT nameLength = 0, attributesLength = 0;
        SQLRETURN ret =
            SQLDriversW(Env(), direction, name, static_cast<SQLSMALLINT>(std::size(name)), &nameLength,
                        attributes, static_cast<SQLSMALLINT>(std::size(attributes)), &attributesLength);
        if (!Succeeded(ret)) break;
        names.push_back(Utf16ToUtf8(name, std::min<size_t>(nameLength, std::size(name) - 1)));
        direction = SQL_FETCH_NEXT;
    }
    return names;
}

} // namespace zorvy::odbc
