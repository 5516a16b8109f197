#pragma once
// A relay between a PostgreSQL client and the server, in a process of its own (so that the client's
// process opens one socket per connection, as it would to a real server), that misbehaves on purpose:
// from a point on, the rest of the server's answers on a connection are never passed on. By default that
// point is the server's report of a statement it cancelled (SQLSTATE 57014): the client has the report in
// hand and waits for the end of it (the "ready for query" after it), past any limit. Or it is the end of
// the login: the server took the connection, and the driver's first statements get no answer.
namespace zorvy::test {

class LateAnswerRelay {
  public:
    enum class Silence { AfterCancel, AfterLogin };

    // Listens on a free loopback port and relays each connection to the server on serverPort.
    explicit LateAnswerRelay(int serverPort, Silence silence = Silence::AfterCancel);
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
