/*
 * Plugs the draw database's rules into the program-database layer through one static
 * TDrawDatabase. The layer asks it which data sources are the program's own and what stands in for
 * the blue-ball source. It also asks which embedded file to open and how, and it has the draw
 * source prepared on a server.
 */
#include "datamodule/DrawDatabaseProvider.h"

#include "datamodule/EmbeddedDatabase.h"
#include "datamodule/ServerDatabase.h"
#include "platform/db/ProgramDatabase.h"
#include "platform/rtl/Strings.h"

namespace zorvy {
namespace {

class TDrawDatabase : public TProgramDatabase {
  public:
    bool IsOwnDataSource(const std::string& dataSource) const override {
        return IsProgramDataSource(dataSource);
    }

    // The blue-ball table then lives beside the draws, not in a database file the user never asked for.
    std::string StandIn(const std::string& dataSource) const override {
        return SameText(dataSource, BlueBallDataSource) ? DrawDataSource : std::string();
    }

    std::string EmbeddedFile() const override { return EmbeddedDatabaseFile(); }

    TSqliteOpening OpenEmbedded(odbc::Connection& connection, const std::string& file,
                                int loginTimeout) const override {
        return OpenEmbeddedDatabase(connection, file, loginTimeout);
    }

    void PrepareServerDatabase(odbc::Connection& connection, const std::string& dataSource) const override {
        // Only the draw source is prepared; every other source passes through untouched.
        if (SameText(dataSource, DrawDataSource)) PrepareDrawDatabase(connection);
    }
};

} // namespace

void RegisterDrawDatabase() {
    // Each call registers the address of the same function-local static, which lives until the
    // program ends.
    static const TDrawDatabase database{};
    RegisterProgramDatabase(&database);
}

} // namespace zorvy
