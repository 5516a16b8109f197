#pragma once
// The draw database on a database server, as the draw data source reaches it: on its first use an empty
// one gets the program's tables and the draw history the program ships, as the embedded database does.
#include "datamodule/EmbeddedDatabase.h"

#include <string>

namespace zorvy {

namespace odbc {
class Connection;
}

// When the database has no table LotteryIssue, creates the program's tables (LotteryIssue, FL_issue)
// and fills LotteryIssue with the draws of `historyFile`, in one transaction: a failure leaves none of
// it, says why, and the next connection tries again. A database that has the table is never touched.
void PrepareDrawDatabase(odbc::Connection& connection, const std::string& historyFile = ShippedHistoryFile());

} // namespace zorvy
