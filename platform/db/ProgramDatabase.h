#pragma once
// What the connections know of the program's own database, told them by the module that owns its
// schema: which data sources are the program's and fall back to its embedded SQLite file, and how that
// file or a server database is made ready on first use. Without a registered provider every data source
// is an ordinary ODBC one.
#include "platform/db/SqliteFiles.h"

#include <string>

namespace zorvy {

namespace odbc {
class Connection;
}

class TProgramDatabase {
  public:
    virtual ~TProgramDatabase() = default;
    // Whether `dataSource` is one of the program's own, which opens the embedded database when the ODBC
    // configuration lacks it.
    virtual bool IsOwnDataSource(const std::string& dataSource) const = 0;
    // The data source that stands in for `dataSource` when the ODBC configuration lacks it and defines
    // that one; empty when none does.
    virtual std::string StandIn(const std::string& dataSource) const = 0;
    // The embedded database's file.
    virtual std::string EmbeddedFile() const = 0;
    // Opens the embedded database at `file`, creating and filling it first when it is missing or empty.
    virtual TSqliteOpening OpenEmbedded(odbc::Connection& connection, const std::string& file,
                                        int loginTimeout) const = 0;
    // Makes the server database just opened through `dataSource` ready on its first use.
    virtual void PrepareServerDatabase(odbc::Connection& connection, const std::string& dataSource) const = 0;
};

// Registers the provider the connections ask (it must outlive them); nullptr takes it away.
void RegisterProgramDatabase(const TProgramDatabase* provider);
// The registered provider, or nullptr.
const TProgramDatabase* ProgramDatabase();

} // namespace zorvy
