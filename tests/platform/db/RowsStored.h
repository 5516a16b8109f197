#pragma once
// How many rows a table of the shared PostgreSQL server holds, read on a connection of its own: what the
// server stored, whatever the connection under test says.
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "tests/support/PostgresServer.h"

#include <cstdint>
#include <string>

namespace zorvy::test {

inline int64_t RowsStoredIn(const std::string& table) {
    TADOConnection connection(nullptr);
    connection.SetConnectionString(PostgresServer::ConnectionString());
    TADOQuery query(nullptr);
    query.SetConnection(&connection);
    query.SetSQLText("select count(*) as n from " + table);
    query.Open();
    return query.FieldByName("n")->GetAsInteger();
}

} // namespace zorvy::test
