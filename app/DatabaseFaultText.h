#pragma once
// What a user reads about a database the program could not read or write: the cause in Chinese first,
// then the database's own text as a detail. Every window that reports a database error words it here.
#include <exception>
#include <string>

namespace zorvy {

namespace odbc {
enum class Fault;
}

// The fault a database error carries; Other when it carries none.
odbc::Fault DatabaseFaultOf(const std::exception& error);
// The cause in the user's words ("开奖数据库没有在时限内回应", "磁盘已满", ...); empty for a fault
// no user can act on.
std::string DatabaseFaultCause(odbc::Fault fault);
// "<cause>（<the error's own text>）" for a database error whose cause is known; any other error as
// FileErrorText words it.
std::string DatabaseErrorText(const std::exception& error);

} // namespace zorvy
