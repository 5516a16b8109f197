/*
 * Seeds a server draw database on first use. When the table LotteryIssue is missing, the shipped
 * draw history is read first, then the program's tables are created and filled inside one
 * transaction. A failure in either stage is raised with the shared failure text in front, and a
 * failed transaction is rolled back.
 */
#include "datamodule/ServerDatabase.h"

#include "datamodule/DrawHistoryFile.h"
#include "platform/db/Odbc.h"
#include "platform/rtl/Exceptions.h"

namespace zorvy {

void PrepareDrawDatabase(odbc::Connection& connection, const std::string& historyFile) {
    // Only the table's presence decides; an existing table is not looked into further.
    if (connection.TableExists("LotteryIssue")) return;
    const std::string failure = "The database has no table LotteryIssue, and the program's tables with the "
                                "draw history could not be created: ";
    TDrawHistory history;
    try {
        // The file is read before any transaction begins, so a bad history file never opens one.
        history = ReadDrawHistory(historyFile);
    } catch (const Exception& e) {
        throw EDatabaseError(failure + e.Message());
    }
    try {
        connection.BeginTransaction();
        CreateProgramTables(connection);
        InsertDrawHistory(connection, history);
        connection.Commit();
    } catch (const Exception& e) {
        // A failing rollback or table check is swallowed, so the error reported is the one that
        // stopped the transaction.
        try {
            connection.Rollback();
            // Another start of the program may have filled it meanwhile: then its tables serve.
            if (connection.TableExists("LotteryIssue")) return;
        } catch (const Exception&) {
        }
        // An ODBC error keeps its fault code under the new message; any other exception becomes
        // EDatabaseError.
        if (const auto* error = dynamic_cast<const odbc::Error*>(&e))
            throw odbc::Error(error->GetFault(), failure + e.Message());
        throw EDatabaseError(failure + e.Message());
    }
}

} // namespace zorvy
