// Sections: values between the driver and the cells; parameters and statements; TCustomADODataSet; writing
//   rows back; TADOQuery; TADOTable.
#include "platform/db/ADODataSet.h"

#include "platform/db/ADOConnection.h"
#include "platform/db/FieldFamily.h"
#include "platform/db/Odbc.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace zorvy {
// ---- values between the driver and the cells ----

namespace {

// Milliseconds become the nanosecond fraction: 250 ms gives fraction 250000000.
odbc::Timestamp ToTimestamp(TDateTime value) {
    odbc::Timestamp t;
    int msec = 0;
    DecodeDate(value, t.year, t.month, t.day);
    DecodeTime(value, t.hour, t.minute, t.second, msec);
    t.fraction = static_cast<uint32_t>(msec) * 1000000u;
    return t;
}

// An invalid date gives a null cell; an invalid time falls back to midnight.
CellValue FromTimestamp(const odbc::Timestamp& t) {
    TDateTime date = 0, time = 0;
    if (!TryEncodeDate(t.year, t.month, t.day, date)) return CellValue();
    if (!TryEncodeTime(t.hour, t.minute, t.second, static_cast<int>(t.fraction / 1000000u), time)) time = 0;
    // For negative day numbers the time counts away from zero: day -1 at 06:00 gives -1.25.
    return date >= 0 ? date + time : date - time;
}

TDataSet::SourceColumn ColumnOf(const odbc::ColumnInfo& info) {
    TDataSet::SourceColumn column;
    column.name = info.name;
    column.required = !info.nullable;
    column.autoIncrement = info.autoIncrement;
    // Sizes outside 1..999999 count as unknown (0).
    int size = info.size > 0 && info.size < 1000000 ? static_cast<int>(info.size) : 0;
    switch (odbc::FamilyOf(info.sqlType)) {
    case odbc::SqlFamily::Integer:
        column.dataType = info.autoIncrement ? TFieldType::ftAutoInc : TFieldType::ftInteger;
        break;
    case odbc::SqlFamily::SmallInt:
        column.dataType = TFieldType::ftSmallint;
        break;
    case odbc::SqlFamily::BigInt:
        column.dataType = TFieldType::ftLargeint;
        break;
    case odbc::SqlFamily::Bit:
        column.dataType = TFieldType::ftBoolean;
        break;
    case odbc::SqlFamily::Float:
    case odbc::SqlFamily::Numeric:
        column.dataType = TFieldType::ftFloat;
        break;
    case odbc::SqlFamily::Char:
    case odbc::SqlFamily::WChar:
        column.dataType = TFieldType::ftWideString;
        column.fixedChar = true;
        column.size = size;
        break;
    case odbc::SqlFamily::VarChar:
    case odbc::SqlFamily::WVarChar:
        // Variable texts of up to 8000 characters stay sized strings. Longer or unknown sizes
        // become a memo with size 0; for example, a reported size of 0 gives ftMemo.
        column.dataType = size > 0 && size <= 8000 ? TFieldType::ftWideString : TFieldType::ftMemo;
        column.size = column.dataType == TFieldType::ftWideString ? size : 0;
        break;
    case odbc::SqlFamily::LongText:
        column.dataType = TFieldType::ftMemo;
        break;
    case odbc::SqlFamily::Date:
        column.dataType = TFieldType::ftDate;
        break;
    case odbc::SqlFamily::Time:
        column.dataType = TFieldType::ftTime;
        break;
    case odbc::SqlFamily::Timestamp:
        column.dataType = TFieldType::ftDateTime;
        break;
    case odbc::SqlFamily::Binary:
        column.dataType = TFieldType::ftBytes;
        column.size = size;
        break;
    case odbc::SqlFamily::VarBinary:
        column.dataType = TFieldType::ftVarBytes;
        column.size = size;
        break;
    case odbc::SqlFamily::LongBinary:
        column.dataType = TFieldType::ftBlob;
        break;
    case odbc::SqlFamily::Other:
        column.dataType = TFieldType::ftWideString;
        // Unknown SQL types read as text, sized 255 when the driver gives no usable size.
        column.size = size > 0 && size <= 8000 ? size : 255;
        break;
    }
    return column;
}

// A driver value in the form the field of that type keeps.
CellValue ToCell(odbc::Value&& value, TFieldType type) {
    if (std::holds_alternative<std::monostate>(value)) return CellValue();
    const TFieldFamily family = FieldFamilyOf(type);
    const bool integer = family == TFieldFamily::Integer, floating = family == TFieldFamily::Float,
               date = IsDateTimeFamily(family);
    if (auto* t = std::get_if<odbc::Timestamp>(&value)) {
        CellValue cell = FromTimestamp(*t);
        if (date || IsNullCell(cell)) return cell;
        // A timestamp read into a non-date field becomes text such as "2024-01-31 13:05:00".
        return FormatDateTime("yyyy-mm-dd hh:nn:ss", std::get<double>(cell));
    }
    if (auto* i = std::get_if<int64_t>(&value)) {
        // Into a date field an integer becomes a day number.
        if (floating || date) return static_cast<double>(*i);
        if (family == TFieldFamily::Boolean) return *i != 0;
        if (integer) return *i;
        return IntToStr(*i);
    }
    if (auto* d = std::get_if<double>(&value)) {
        // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        if (integer) return static_cast<int64_t>(std::llround(*d));
        if (floating || date) return *d;
        return FloatToStr(*d);
    }
    if (auto* b = std::get_if<bool>(&value)) {
        if (integer) return static_cast<int64_t>(*b ? 1 : 0);
        if (family == TFieldFamily::Boolean) return *b;
        return std::string(*b ? "True" : "False");
    }
    if (auto* s = std::get_if<std::string>(&value)) {
        if (integer) {
            int64_t n = 0;
            // Text that does not parse as the field's type becomes null rather than raising an
            // error, here and for floats and dates below.
            return TryStrToInt64(Trim(*s), n) ? CellValue(n) : CellValue();
        }
        if (floating) {
            double x = 0;
            return TryStrToFloat(Trim(*s), x) ? CellValue(x) : CellValue();
        }
        if (date) {
            TDateTime x = 0;
            return TryStrToDateTime(Trim(*s), x) ? CellValue(x) : CellValue();
        }
        // Text not recognised as a boolean reads as false.
        if (family == TFieldFamily::Boolean) return StrToBoolDef(Trim(*s), false);
        return std::move(*s);
    }
    // Every other alternative has been handled, so only bytes remain; std::get throws
    // bad_variant_access if not.
    return std::move(std::get<odbc::Bytes>(value));
}

// A stored cell as the driver receives it.
odbc::Value ToDriver(const CellValue& cell, TFieldType type) {
    if (IsNullCell(cell)) return std::monostate{};
    // Date and time fields keep day numbers as doubles, so those go to the driver as timestamps;
    // other doubles go unchanged.
    if (auto* d = std::get_if<double>(&cell))
        return IsDateTimeType(type) ? odbc::Value(ToTimestamp(*d)) : odbc::Value(*d);
    if (auto* i = std::get_if<int64_t>(&cell)) return *i;
    if (auto* b = std::get_if<bool>(&cell)) return *b;
    if (auto* s = std::get_if<std::string>(&cell)) return *s;
    return std::get<odbc::Bytes>(cell);
}

// Embedded double quotes are doubled: a"b becomes "a""b".
std::string QuoteName(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

const char* const ChangedSinceRead =
    ": The record was not found in the table: it was changed or deleted since it was read";

// "drop table X" without "if exists" becomes "drop table if exists X": a missing scratch table is
// nothing to report.
std::string TolerantDrop(const std::string& sql) {
    // Trailing semicolons are trimmed first: "DROP TABLE tmp;;" gives "drop table if exists tmp".
    // Text of more words, such as "drop table if exists tmp" or "drop table a, b", is returned as
    // given.
    std::string text = Trim(sql);
    while (!text.empty() && text.back() == ';')
        text = Trim(text.substr(0, text.size() - 1));
    std::vector<std::string> words;
    size_t i = 0;
    // At most four words are collected; a fourth word is enough to rule the rewrite out.
    while (i < text.size() && words.size() < 4) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    if (words.size() == 3 && SameText(words[0], "drop") && SameText(words[1], "table") && i >= text.size())
        return "drop table if exists " + words[2];
    return sql;
}

} // namespace

// ---- parameters and statements ----

odbc::Value ParameterValue(const Variant& value) {
    // Null and empty both bind as SQL NULL.
    if (value.IsNull() || value.IsEmpty()) return std::monostate{};
    if (value.IsArray()) throw EDatabaseError("An array cannot be a parameter value");
    switch (value.VarType()) {
    case varBoolean:
        return value.AsBoolean();
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
        return value.AsInt64();
    case varUInt64:
        return static_cast<int64_t>(value.AsUInt64());
    case varSingle:
    case varDouble:
    case varCurrency:
    case varFMTBcd:
        return value.AsDouble();
    case varDate:
    case varSQLTimeStamp:
        return ToTimestamp(value.AsDateTime());
    case varString: {
        // varString content is sent as raw bytes, not as text.
        const std::string& raw = value.RawString();
        return odbc::Bytes{std::vector<uint8_t>(raw.begin(), raw.end())};
    }
    default:
        // Any other variant type is sent as its string form.
        return value.AsString();
    }
}

namespace {

// One value is bound per marker name, in marker order, so a name used twice is bound twice.
// Markers without any parameters are an error; no markers with no parameters is fine.
std::vector<odbc::Value> BindValues(const std::vector<std::string>& names, const TParameters* parameters) {
    std::vector<odbc::Value> values;
    for (const std::string& name : names) {
        if (!parameters) throw EDatabaseError("Parameter '" + name + "' not found");
        values.push_back(ParameterValue(parameters->ParamByName(name)->GetValue()));
    }
    return values;
}

} // namespace

// Empty text is rejected before the connection is opened.
int64_t ExecuteStatement(TADOConnection& connection, const std::string& sql, const TParameters* parameters) {
    if (Trim(sql).empty()) throw EDatabaseError("The command text is empty");
    MarkedStatement marked = MarkParameters(TolerantDrop(sql));
    std::vector<odbc::Value> values = BindValues(marked.names, parameters);
    int64_t rows = 0;
    // The action never clears mayRetry. A lost connection outside a transaction therefore runs the
    // statement again on a new connection.
    connection.Perform([&](odbc::Connection& odbc, bool&) { rows = odbc.ExecDirect(marked.sql, values); });
    return rows;
}

// ---- TCustomADODataSet ------------------------------------------------------------------------

TCustomADODataSet::TCustomADODataSet(TComponent* owner) : TDataSet(owner) {}

// Close errors are swallowed, but SetConnection still runs, so the connection's list never keeps a
// pointer to a destroyed dataset.
TCustomADODataSet::~TCustomADODataSet() {
    Destroying();
    try {
        Close();
    } catch (...) { // a destructor must not throw: the dataset leaves its connection either way
    }
    SetConnection(nullptr);
}

// An open dataset is closed before it moves. It leaves the old connection's list and
// notifications, then joins the new connection's, so Notification hears when that connection is
// freed.
void TCustomADODataSet::SetConnection(TADOConnection* connection) {
    if (connection == connection_) return;
    if (GetActive()) Close();
    if (connection_) {
        connection_->RemoveDataSet(this);
        connection_->RemoveFreeNotification(this);
    }
    connection_ = connection;
    if (connection_) {
        connection_->AddDataSet(this);
        connection_->FreeNotification(this);
    }
}

void TCustomADODataSet::Notification(TComponent* component, TOperation operation) {
    TDataSet::Notification(component, operation);
    if (operation == TOperation::opRemove && component == connection_) {
        // The pointer is cleared directly, not through SetConnection, so no RemoveDataSet or
        // RemoveFreeNotification call reaches the component being removed.
        connection_ = nullptr;
        if (GetActive()) Close();
    }
}

TADOConnection& TCustomADODataSet::CheckConnection() const {
    if (!connection_) throw EDatabaseError(GetName() + ": Missing Connection");
    return *connection_;
}

// The select text is parsed for markers and bound from parameters_, then run through Perform, so a
// lost connection outside a transaction is retried once.
TDataSet::SourceData TCustomADODataSet::OpenSource() {
    TADOConnection& connection = CheckConnection();
    std::string text = SelectText();
    if (Trim(text).empty()) throw EDatabaseError(GetName() + ": The command text is empty");
    MarkedStatement marked = MarkParameters(text);
    std::vector<odbc::Value> values = BindValues(marked.names, &parameters_);
    SourceData data;
    connection.Perform([&](odbc::Connection& odbc, bool&) {
        odbc::Statement statement(odbc);
        statement.Execute(marked.sql, values);
        if (statement.Columns().empty())
            throw EDatabaseError(GetName() + ": The statement returns no records");
        // The action can run twice under Perform, so the data and column names are reset each time
        // rather than added to what a failed first run left behind.
        data = SourceData();
        columnNames_.clear();
        for (const odbc::ColumnInfo& info : statement.Columns()) {
            data.columns.push_back(ColumnOf(info));
            columnNames_.push_back(info.name);
        }
        const size_t count = data.columns.size();
        // Columns no field reads are left to the driver: it need not convert them.
        const std::vector<bool> read = ColumnsRead(data.columns);
        auto keep = [&](std::vector<odbc::Value>& values) {
            std::vector<CellValue> row;
            row.reserve(count);
            for (size_t c = 0; c < count; ++c)
                row.push_back(ToCell(std::move(values[c]), data.columns[c].dataType));
            data.rows.push_back(std::move(row));
        };
        // On fallback the rows already fetched are dropped, and the statement is executed again
        // before fetching row by row.
        if (!statement.FetchBlocks(keep, read)) {
            // A text longer than its column declares: the result is read again, each value whole.
            data.rows.clear();
            statement.Execute(marked.sql, values);
            statement.FetchEach(keep, read);
        }
    });
    // Cached unique keys belong to the previous result and are read again on the next write.
    keysRead_ = false;
    uniqueKeys_.clear();
    return data;
}

void TCustomADODataSet::CloseSource() {
    keysRead_ = false;
    uniqueKeys_.clear();
    columnNames_.clear();
}

bool TCustomADODataSet::SourceCanModify() const {
    // Writing needs a connection, one that is not read-only, a lock type other than ltReadOnly,
    // and a single table that can be found.
    return connection_ && connection_->GetReadOnlyReason().empty() && lockType_ != TADOLockType::ltReadOnly &&
           !UpdateTableName().empty();
}

std::string TCustomADODataSet::ReadOnlyReason() const {
    return connection_ ? connection_->GetReadOnlyReason() : std::string();
}

bool TCustomADODataSet::WritesInTransaction() const {
    return connection_ && connection_->GetInTransaction();
}

std::vector<std::string> TCustomADODataSet::ColumnNames(const WriteBack& record) const {
    std::vector<std::string> names;
    for (const TField* field : record.fields) {
        // Field numbers are 1-based positions in the result: FieldNo 3 maps to columnNames_[2]. A
        // number outside the result, such as 0, falls back to the field name.
        const int column = field->GetFieldNo() - 1;
        names.push_back(column >= 0 && column < static_cast<int>(columnNames_.size())
                            ? columnNames_[column]
                            : field->GetFieldName());
    }
    return names;
}

std::vector<size_t> TCustomADODataSet::KeyFields(const WriteBack& record,
                                                 const std::vector<std::string>& columns) {
    if (!keysRead_) {
        // Unique keys are read from the driver once per open and kept until the next open or
        // close.
        uniqueKeys_ = CheckConnection().OdbcConnection().UniqueKeys(UpdateTableName());
        keysRead_ = true;
    }
    for (const auto& key : uniqueKeys_) {
        std::vector<size_t> fields;
        // The first key whose every column is among the record's columns, compared
        // case-insensitively, wins. With key (ID) and columns [Name, ID] the result is {1}.
        for (const std::string& column : key)
            for (size_t f = 0; f < columns.size(); ++f)
                if (SameText(columns[f], column)) {
                    fields.push_back(f);
                    break;
                }
        if (fields.size() == key.size()) return fields;
    }
    // Without a usable key the record is found by all its original values.
    std::vector<size_t> all;
    // Blob fields are left out of the fallback, since they are not compared in a where clause.
    for (size_t f = 0; f < record.fields.size(); ++f)
        if (!record.fields[f]->IsBlob()) all.push_back(f);
    return all;
}

void TCustomADODataSet::RunWrite(const std::string& sql, const std::vector<odbc::Value>& values,
                                 bool mustHitOneRow, const std::function<void(odbc::Connection&)>& check) {
    CheckConnection().Perform([&](odbc::Connection& connection, bool& mayRetry) {
        // When no transaction is open, the check, the write and the commit share one transaction
        // of their own. Inside the program's transaction the commit is left to CommitTrans.
        bool own = !connection.InTransaction();
        if (own) connection.BeginTransaction();
        try {
            if (check) check(connection);
            int64_t rows = connection.ExecDirect(sql, values);
            // No row hit means the row changed since it was read; more than one means the key or
            // values are not unique. Either way the write is rolled back by the handler below.
            if (mustHitOneRow && rows == 0) throw EDatabaseError(GetName() + ChangedSinceRead);
            if (mustHitOneRow && rows > 1)
                throw EDatabaseError(GetName() + ": The record is not unique in the table: " +
                                     std::to_string(rows) + " records would change");
            // A commit cut off by a lost server may or may not have been kept: never write twice.
            mayRetry = false;
            if (own) {
                // Only a commit of the write's own transaction runs BeforeCommit here; the
                // program's transaction runs it in FinishTransaction.
                if (const auto& beforeCommit = CheckConnection().BeforeCommit) beforeCommit();
                connection.Commit();
            }
        } catch (...) {
            // Only on failure: a transaction of its own is rolled back; the write's error is the one
            // reported, a rollback that fails as well is dropped.
            if (own) {
                try {
                    connection.Rollback();
                } catch (...) {
                }
            }
            throw;
        }
    });
}

// ---- writing rows back ----

namespace {

// Whether a stored cell still holds what was read, allowing for what a server adds or rounds when it
// hands a value back: the blanks that pad a fixed-width text, the last digits of a floating value, the
// parts of a millisecond of a time.
bool SameStoredValue(const CellValue& read, const CellValue& stored) {
    if (read.index() != stored.index()) return false;
    // Texts compare without trailing blanks: "ab  " equals "ab".
    if (auto* s = std::get_if<std::string>(&read)) return TrimRight(*s) == TrimRight(std::get<std::string>(stored));
    if (auto* d = std::get_if<double>(&read)) {
        const double e = std::get<double>(stored);
        // The tolerance is relative: for 1000.0 it is 1e-6, so 1000.0000005 still counts as the
        // same.
        return std::fabs(*d - e) <= 1e-9 * std::max({1.0, std::fabs(*d), std::fabs(e)});
    }
    return read == stored;
}

void AppendWhere(std::string& sql, std::vector<odbc::Value>& values, const TDataSet::WriteBack& record,
                 const std::vector<std::string>& columns, const std::vector<size_t>& keys) {
    sql += " where ";
    for (size_t k = 0; k < keys.size(); ++k) {
        const size_t f = keys[k];
        if (k > 0) sql += " and ";
        // A null old value needs "is null", since "= NULL" matches no row. No value is bound for
        // it, so the markers and values stay aligned.
        if (IsNullCell(record.oldValues[f])) {
            sql += QuoteName(columns[f]) + " is null";
        } else {
            sql += QuoteName(columns[f]) + " = ?";
            values.push_back(ToDriver(record.oldValues[f], record.fields[f]->GetDataType()));
        }
    }
}

} // namespace

void TCustomADODataSet::WriteInsert(const WriteBack& record) {
    const std::vector<std::string> names = ColumnNames(record);
    std::string columns, markers;
    std::vector<odbc::Value> values;
    for (size_t f = 0; f < record.fields.size(); ++f) {
        // Null new values are left out, so the table's defaults apply. With every value null the
        // statement becomes "default values".
        if (IsNullCell(record.newValues[f])) continue;
        if (!columns.empty()) {
            columns += ", ";
            markers += ", ";
        }
        columns += QuoteName(names[f]);
        markers += "?";
        values.push_back(ToDriver(record.newValues[f], record.fields[f]->GetDataType()));
    }
    // UpdateTableName is used unquoted, as written in the select or TableName.
    std::string sql =
        "insert into " + UpdateTableName() +
        (columns.empty() ? std::string(" default values") : " (" + columns + ") values (" + markers + ")");
    // An insert has no old row to find, so no row count is enforced.
    RunWrite(sql, values, false);
}

void TCustomADODataSet::WriteUpdate(const WriteBack& record) {
    const std::vector<std::string> columns = ColumnNames(record);
    std::string sets;
    std::vector<odbc::Value> values;
    for (size_t f = 0; f < record.fields.size(); ++f) {
        // Only changed fields are set. The set values are bound before the where values, matching
        // marker order.
        if (!record.changed[f]) continue;
        if (!sets.empty()) sets += ", ";
        sets += QuoteName(columns[f]) + " = ?";
        values.push_back(ToDriver(record.newValues[f], record.fields[f]->GetDataType()));
    }
    // A record with no changed field sends no statement.
    if (sets.empty()) return;
    std::string sql = "update " + UpdateTableName() + " set " + sets;
    const std::vector<size_t> keys = KeyFields(record, columns);
    AppendWhere(sql, values, record, columns, keys);
    RunWrite(sql, values, true, StoredRowCheck(record, columns, keys));
}

void TCustomADODataSet::WriteDelete(const WriteBack& record) {
    const std::vector<std::string> columns = ColumnNames(record);
    std::string sql = "delete from " + UpdateTableName();
    std::vector<odbc::Value> values;
    const std::vector<size_t> keys = KeyFields(record, columns);
    AppendWhere(sql, values, record, columns, keys);
    RunWrite(sql, values, true, StoredRowCheck(record, columns, keys));
}

std::function<void(odbc::Connection&)> TCustomADODataSet::StoredRowCheck(const WriteBack& record,
                                                                         const std::vector<std::string>& columns,
                                                                         const std::vector<size_t>& keys) const {
    std::vector<size_t> compared;
    for (size_t f = 0; f < record.fields.size(); ++f)
        if (!record.fields[f]->IsBlob()) compared.push_back(f);
    // Without a key the row is found by all its values already.
    if (keys.size() >= compared.size()) return {};
    // record, columns and keys are captured by reference. The check must therefore run, as
    // RunWrite does, before WriteUpdate or WriteDelete returns.
    return [this, &record, &columns, &keys, compared](odbc::Connection& connection) {
        std::string sql;
        for (size_t f : compared)
            sql += (sql.empty() ? "select " : ", ") + QuoteName(columns[f]);
        sql += " from " + UpdateTableName();
        std::vector<odbc::Value> values;
        AppendWhere(sql, values, record, columns, keys);
        // A server that lets two writers in at once holds the row until the write is committed.
        if (connection.DbmsName().find("PostgreSQL") != std::string::npos) sql += " for update";
        odbc::Statement statement(connection);
        statement.Execute(sql, values);
        // A missing row leaves same false, which reports the row as changed since it was read.
        bool same = statement.Fetch();
        for (size_t c = 0; same && c < compared.size(); ++c) {
            const size_t f = compared[c];
            same = SameStoredValue(record.oldValues[f],
                                   ToCell(statement.Get(c), record.fields[f]->GetDataType()));
        }
        if (!same) throw EDatabaseError(GetName() + ChangedSinceRead);
    };
}

// ---- TADOQuery --------------------------------------------------------------------------------

TADOQuery::TADOQuery(TComponent* owner) : TCustomADODataSet(owner) {}

std::string TADOQuery::GetSQLText() const {
    std::string text;
    for (size_t i = 0; i < sql_.size(); ++i) {
        if (i > 0) text += "\n";
        text += sql_[i];
    }
    return text;
}

// The parameter list is parsed again after every SQL change, so parameters_ follows the text.
void TADOQuery::SQLChanged() {
    parameters_.ParseSQL(GetSQLText());
}

void TADOQuery::SetSQLText(const std::string& text) {
    if (GetActive()) throw EDatabaseError(GetName() + ": Cannot change the SQL of an open query");
    sql_.clear();
    size_t start = 0;
    // Empty text gives no lines, and trailing carriage returns are dropped. "a\r\nb" gives ["a",
    // "b"], and "a\n" gives ["a", ""].
    while (start <= text.size() && !text.empty()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        sql_.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    SQLChanged();
}

void TADOQuery::SetSQL(const std::vector<std::string>& lines) {
    if (GetActive()) throw EDatabaseError(GetName() + ": Cannot change the SQL of an open query");
    sql_ = lines;
    SQLChanged();
}

void TADOQuery::AddSQL(const std::string& line) {
    if (GetActive()) throw EDatabaseError(GetName() + ": Cannot change the SQL of an open query");
    sql_.push_back(line);
    SQLChanged();
}

void TADOQuery::ClearSQL() {
    SetSQL({});
}

int64_t TADOQuery::ExecSQL() {
    return ExecuteStatement(CheckConnection(), GetSQLText(), &parameters_);
}

std::string TADOQuery::UpdateTableName() const {
    // The one table of "select ... from Table [alias] [where ...]"; nothing for joins or sub-queries.
    std::string text = GetSQLText();
    std::vector<std::string> words;
    std::string word;
    int depth = 0;
    bool seenFrom = false;
    // Words inside parentheses are dropped, so sub-queries add nothing at the top level.
    auto flush = [&] {
        if (!word.empty() && depth == 0) words.push_back(word);
        word.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Single-quoted literals are skipped whole. A double-quoted name is kept only at top level
        // after FROM, so "My Table" stays one word.
        if (c == '\'' || c == '"') {
            size_t end = text.find(c, i + 1);
            // seenFrom turns on at the first whitespace after a FROM word, so quoted names before
            // that are skipped.
            if (c == '"' && depth == 0 && seenFrom) {
                word += text.substr(i, end == std::string::npos ? std::string::npos : end - i + 1);
            }
            i = end == std::string::npos ? text.size() : end;
            continue;
        }
        if (c == '(' || c == ')') {
            flush();
            depth += c == '(' ? 1 : -1;
            continue;
        }
        if (c == ',') {
            flush();
            // Top-level commas stay as words, so a comma after the table means a second table.
            if (depth == 0) words.push_back(",");
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            flush();
            if (!words.empty() && SameText(words.back(), "from")) seenFrom = true;
            continue;
        }
        word += c;
    }
    flush();
    // "select a, b from T x where y = 1" gives the words select a , b from T x where y = 1 and the
    // table T.
    if (words.empty() || !SameText(words.front(), "select")) return {};
    auto from =
        std::find_if(words.begin(), words.end(), [](const std::string& w) { return SameText(w, "from"); });
    if (from == words.end() || from + 1 == words.end()) return {};
    std::string table = *(from + 1);
    // Between the table and a clause keyword, a comma or JOIN means several tables, so nothing is
    // returned.
    for (auto it = from + 2; it != words.end(); ++it) {
        if (*it == "," || SameText(*it, "join")) return {};
        if (SameText(*it, "where") || SameText(*it, "order") || SameText(*it, "group") ||
            SameText(*it, "having") || SameText(*it, "union"))
            break;
    }
    // A UNION anywhere at top level also rules out a single table.
    if (std::any_of(words.begin(), words.end(), [](const std::string& w) { return SameText(w, "union"); }))
        return {};
    return table;
}

// ---- TADOTable --------------------------------------------------------------------------------

TADOTable::TADOTable(TComponent* owner) : TCustomADODataSet(owner) {}

void TADOTable::SetTableName(const std::string& name) {
    if (GetActive()) throw EDatabaseError(GetName() + ": Cannot change the table of an open dataset");
    tableName_ = name;
}

// The table name goes into the statement unquoted; an empty or blank name is rejected first.
std::string TADOTable::SelectText() const {
    if (Trim(tableName_).empty()) throw EDatabaseError(GetName() + ": Missing TableName");
    return "select * from " + tableName_;
}

bool TADOTable::SourceCanModify() const {
    // The table's own read-only flag is checked before the connection-wide conditions.
    return !readOnly_ && TCustomADODataSet::SourceCanModify();
}

} // namespace zorvy
