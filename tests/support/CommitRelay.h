#pragma once
// A TCP relay that passes a PostgreSQL client's connections on to a server and, once asked, holds back the
// server's answer to the next COMMIT (the helper program commit_relay, in a process of its own so that
// the program under test opens no socket but its own).
#include <string>
#include <sys/types.h>

namespace zorvy::test {

class CommitRelay {
  public:
    // Starts the relay in front of the server on serverPort; throws std::runtime_error when it cannot.
    explicit CommitRelay(int serverPort);
    ~CommitRelay(); // ends it and every connection it passes on
    CommitRelay(const CommitRelay&) = delete;
    CommitRelay& operator=(const CommitRelay&) = delete;

    int Port() const { return port_; }
    // The answer to the next COMMIT is held back (once).
    void HoldNextCommitAnswer();
    // How many answers to a COMMIT it held back so far.
    int Held();

  private:
    // The next report, counting held answers; 0 when there is none yet.
    char Read();

    pid_t pid_ = -1;
    int commands_ = -1, reports_ = -1;
    int port_ = 0;
    int held_ = 0;
};

} // namespace zorvy::test
