#pragma once
// A relay between a PostgreSQL client and the server, in a process of its own (so that the client's
// process opens one socket per connection, as it would to a real server), that misbehaves on purpose:
// once the server reports a statement it cancelled (SQLSTATE 57014), the rest of the server's answer on
// that connection (the "ready for query" after it) is never passed on. The client has the server's
// report in hand and waits for the end of it, past any limit.
namespace zorvy::test {

class LateAnswerRelay {
  public:
    // Listens on a free loopback port and relays each connection to the server on serverPort.
    explicit LateAnswerRelay(int serverPort);
    ~LateAnswerRelay(); // stops the relay process and its connections
    LateAnswerRelay(const LateAnswerRelay&) = delete;
    LateAnswerRelay& operator=(const LateAnswerRelay&) = delete;

    int Port() const { return port_; }

  private:
    int port_ = 0;
    int stopPipe_ = -1; // its write end: the relay ends when it closes
    int process_ = 0;
};

} // namespace zorvy::test
