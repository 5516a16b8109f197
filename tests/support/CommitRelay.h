#pragma once
// A TCP relay that passes a PostgreSQL client's connections on to a server and, once asked, holds back the
// server's answer to the next COMMIT, or ends that connection once the answer came (the helper program
// commit_relay, in a process of its own so that the program under test opens no socket but its own).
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
    // The next COMMIT's connection is ended once the server answered it, the answer held back and both
    // sides closed, as a server's crash or a reset by the network after the commit would (once).
    void CutAfterNextCommit();
    // How many answers to a COMMIT it held back so far, and how many connections it ended after one.
    int Held();
    int Cut();

  private:
    // Arms the relay with a command of the helper's, once it has taken it.
    void Arm(char command);
    // The next report, counting held answers and ended connections; 0 when there is none yet.
    char Read();

    pid_t pid_ = -1;
    int commands_ = -1, reports_ = -1;
    int port_ = 0;
    int held_ = 0;
    int cut_ = 0;
};

} // namespace zorvy::test
