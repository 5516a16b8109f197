// What a driver's diagnostic means for the user: the engines' codes and texts sorted into the causes
// a user can act on (a full disk, a read-only file, a lost server, a lock, a time-out, a damaged file,
// a driver that is missing, a host that cannot be found).
#include "platform/db/ConnectionString.h"
#include "platform/db/Odbc.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cctype>

namespace zorvy::odbc {
namespace {

// A case-sensitive substring test; ClassifyText lowers the text before it, but DriverProblem
// matches its driver manager text exactly as given.
bool Has(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// True when the folder of the file has no room left for an ordinary user.
bool FolderIsFull(const std::string& file) {
    const size_t slash = file.rfind('/');
    // Example: "data.db" gives ".", "/data.db" gives "/", "/var/db/x.db" gives "/var/db".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
    struct statvfs info {};
    // f_bavail counts the blocks free to an unprivileged user; a folder that statvfs cannot
    // examine counts as not full.
    return statvfs(folder.c_str(), &info) == 0 && info.f_bavail == 0;
}

Fault ClassifyText(const std::string& sqlState, const std::string& driverText) {
    std::string text = driverText;
    // Every pattern below is lower case, so lowering the text makes the match case-insensitive.
    // The first test that matches wins, so the order decides between causes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    // SQLite's texts, then PostgreSQL's SQLSTATEs and libpq's texts.
    if (Has(text, "database or disk is full") || Has(text, "no space left on device") ||
        Has(text, "could not extend file") || sqlState == "53100")
        return Fault::DiskFull;
    // Any text containing "read-only" counts, whatever the engine means by it.
    if (Has(text, "readonly database") || Has(text, "read-only") || sqlState == "25006")
        return Fault::ReadOnly;
    if (Has(text, "database is locked") || Has(text, "database table is locked") || sqlState == "55P03")
        return Fault::Locked;
    // HYT00 and HYT01 are the ODBC time-out states. Time-outs are tested before the connection
    // tests, so a time-out reported with an 08 state still counts as timed out.
    if (sqlState == "HYT00" || sqlState == "HYT01" || sqlState == "57014" || Has(text, "timeout expired") ||
        Has(text, "timed out") || Has(text, "statement timeout"))
        return Fault::TimedOut;
    // Tested before the "08" class, so a host that does not resolve is named as such and not as a
    // lost connection.
    if (Has(text, "could not translate host name") || Has(text, "name or service not known") ||
        Has(text, "temporary failure in name resolution"))
        return Fault::UnknownHost;
    if (sqlState.starts_with("08") || sqlState == "57P01" || sqlState == "57P02" ||
        Has(text, "server closed the connection") || Has(text, "no connection to the server") ||
        Has(text, "could not send data") || Has(text, "could not receive data") ||
        Has(text, "connection refused") || Has(text, "terminating connection"))
        return Fault::ConnectionLost;
    if (Has(text, "file is not a database") || Has(text, "database disk image is malformed") ||
        Has(text, "file is encrypted"))
        return Fault::Damaged;
    // ClassifyFault may turn this into DiskFull when the database folder has no room left.
    if (Has(text, "disk i/o error") || Has(text, "unable to open database file")) return Fault::FileError;
    return Fault::Other;
}

} // namespace

Fault ClassifyFault(const std::string& sqlState, const std::string& driverText,
                    const std::string& databaseFile) {
    const Fault fault = ClassifyText(sqlState, driverText);
    // SQLite reports a write that found no room as an I/O error when it happens outside its pages.
    if (fault == Fault::FileError && !databaseFile.empty() && FolderIsFull(databaseFile))
        return Fault::DiskFull;
    return fault;
}

namespace {

// The host name libpq quotes in its text ("could not translate host name "db.example" to address").
std::string QuotedHost(const std::string& driverText) {
    // If "host name" is absent, find returns npos, and find('"', npos) also returns npos. Example:
    // `could not translate host name "db.example" to address` gives db.example; a missing closing
    // quote gives an empty name.
    const size_t open = driverText.find('"', driverText.find("host name"));
    const size_t close = open == std::string::npos ? open : driverText.find('"', open + 1);
    return close == std::string::npos ? std::string() : driverText.substr(open + 1, close - open - 1);
}

} // namespace

std::string DriverProblem(const std::string& connectionString, const std::string& sqlState,
                          const std::string& text) {
    const bool notLoaded = Has(text, "Can't open lib");
    // Only a missing data source or driver (IM002) or a library that failed to load is the
    // driver's problem; anything else returns empty.
    if (sqlState != "IM002" && !notLoaded) return {};
    std::string dataSource, driver;
    try {
        const ConnectionStringPairs pairs = ParseOdbcConnectionString(connectionString);
        dataSource = ConnectionStringValue(pairs, "DSN");
        driver = ConnectionStringValue(pairs, "Driver");
    } catch (const Exception&) {
        // A connection string that cannot be parsed names nothing to blame, so the failure is
        // treated as not the driver's.
        return {};
    }
    const bool defined = !dataSource.empty() && DataSourceDefined(dataSource);
    // The data source's Driver setting is used only when the connection string gives no Driver of
    // its own and the DSN is defined.
    if (driver.empty() && defined) driver = DataSourceSetting(dataSource, "Driver");
    const std::string of = defined ? " of the data source \"" + dataSource + "\"" : std::string();
    // With an undefined DSN and no driver named, there is nothing to add to the driver manager's
    // own message.
    if (driver.empty())
        return defined ? "The data source \"" + dataSource + "\" names no ODBC driver (its section has no Driver line)"
                       : std::string();
    if (notLoaded) return "The ODBC driver \"" + driver + "\"" + of + " cannot be loaded";
    std::string installed;
    for (const std::string& name : DriverNames()) {
        // A driver that is installed after all is not the cause, so the result stays empty.
        if (SameText(name, driver)) return {};
        // The installed names are collected as "A, B" for the message, or "none" when the list is
        // empty.
        installed += (installed.empty() ? "" : ", ") + name;
    }
    return "The ODBC driver \"" + driver + "\"" + of + " is not installed (installed: " +
           (installed.empty() ? "none" : installed) + ")";
}

std::string DescribeFault(Fault fault, const std::string& databaseFile, const std::string& driverText) {
    const std::string file = databaseFile.empty() ? "The database" : "The database file " + databaseFile;
    std::string words;
    switch (fault) {
    case Fault::Other:
        // An unclassified failure gets no words of its own, only the driver's text.
        return driverText;
    case Fault::DiskFull:
        // The file is given in parentheses, because the cause is the disk, not the file.
        words = "The disk is full" + (databaseFile.empty() ? std::string() : " (" + databaseFile + ")");
        break;
    case Fault::ReadOnly:
        words = file + " is read-only";
        break;
    case Fault::ConnectionLost:
        words = "The connection to the database was lost";
        break;
    case Fault::Locked:
        words = "The database is locked by another program";
        break;
    case Fault::TimedOut:
        words = "The database did not answer in time";
        break;
    case Fault::CutShort:
        words = "The wait for the database was cut short because the program is ending";
        break;
    case Fault::Damaged:
        words = file + " is damaged or is not a database";
        break;
    case Fault::FileError:
        words = file + " could not be read or written";
        break;
    case Fault::NoDriver:
        words = "The ODBC driver of the data source cannot be loaded";
        break;
    case Fault::UnknownHost: {
        const std::string host = QuotedHost(driverText);
        words = "The database server" + (host.empty() ? std::string() : " \"" + host + "\"") +
                " cannot be found (no such host name)";
        break;
    }
    }
    // Example: Locked with the driver text "database is locked" gives "The database is locked by
    // another program: database is locked".
    return driverText.empty() ? words : words + ": " + driverText;
}

} // namespace zorvy::odbc
