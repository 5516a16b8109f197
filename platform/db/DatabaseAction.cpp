#include "platform/db/DatabaseAction.h"

#include "platform/db/Odbc.h"

#include <map>

namespace zorvy {
namespace {

// The program's windows and their database calls run on one thread; a thread of its own (a test's)
// has actions of its own.
thread_local int depth = 0;
thread_local std::map<std::string, odbc::Error> silentServers;

} // namespace

TDatabaseAction::TDatabaseAction() : outermost_(depth == 0) {
    ++depth;
}

TDatabaseAction::~TDatabaseAction() {
    --depth;
    if (outermost_) silentServers.clear();
}

namespace odbc {

void NoteSilentServer(const std::string& target, const Error& cause) {
    if (depth > 0) silentServers.insert_or_assign(target, cause);
}

const Error* SilentServer(const std::string& target) {
    const auto found = silentServers.find(target);
    return found == silentServers.end() ? nullptr : &found->second;
}

} // namespace odbc
} // namespace zorvy
