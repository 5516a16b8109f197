#pragma once
// One user action's dealings with database servers. A server that let a call of the action go
// unanswered (a statement past its time-out and the grace after it, or a connection attempt past its
// limit) is not asked again in that action: its later statements and connection attempts fail at once
// with the same cause, so that one click costs one time-out, not a chain of them. The next action tries
// again.
#include <string>

namespace zorvy {

namespace odbc {
class Error;
}

// Marks one user action for its lifetime. Scopes nest, and the outermost is the action; outside any
// action nothing is remembered. An event handled while an action waits (a click in a window opened
// during a long build) has actions of its own: they neither see the waiting action's silent servers
// nor leave theirs to it.
class TDatabaseAction {
  public:
    TDatabaseAction();
    ~TDatabaseAction();
    TDatabaseAction(const TDatabaseAction&) = delete;
    TDatabaseAction& operator=(const TDatabaseAction&) = delete;

  private:
    int level_; // of event dispatch
    bool outermost_;
};

namespace odbc {

// Notes, for the rest of the current action, that the server of the ODBC connection string `target`
// did not answer, and why.
void NoteSilentServer(const std::string& target, const Error& cause);
// The cause noted in the current action for the server of `target`, whichever connection string or
// data source named it; nullptr when there is none.
const Error* SilentServer(const std::string& target);
// The server an ODBC connection string reaches, as its host and port ("127.0.0.1:5432"), taken from the
// string or else from its data source's section; the string itself when it names no host (an embedded
// database, a driver's own default).
std::string ServerOf(const std::string& target);

} // namespace odbc
} // namespace zorvy
