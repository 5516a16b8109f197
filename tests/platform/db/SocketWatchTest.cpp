// The watch of a call on a connection's socket: the verdict is taken when the call returns, so a limit
// passing while its result is looked at does not turn the call's own answer into "no answer".
#include "platform/db/SocketWatch.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace zorvy::odbc {
namespace {

// A loopback connection; `before` is taken while only its client end exists, so that the server's end,
// accepted after it, is the one new socket a watch adopts.
class LoopbackLink {
  public:
    LoopbackLink() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        client_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (listener_ < 0 || client_ < 0 ||
            bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(listener_, 1) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            connect(client_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            throw std::runtime_error("Cannot open a loopback connection");
        before = OpenSockets();
        server_ = accept(listener_, nullptr, nullptr);
    }
    ~LoopbackLink() {
        for (int fd : {server_, client_, listener_})
            if (fd >= 0) close(fd);
    }
    // Whether a byte sent by the client still reaches the watched end.
    bool Carries() {
        const char byte = 'x';
        char got = 0;
        return send(client_, &byte, 1, MSG_NOSIGNAL) == 1 && recv(server_, &got, 1, 0) == 1 && got == byte;
    }
    SocketTable before;

  private:
    int listener_ = -1, client_ = -1, server_ = -1;
};

void WaitPast(int seconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1000 * seconds + 500));
}

TEST(SocketWatch, TheVerdictOfACallIsTakenWhenItReturns) {
    {
        // Returned in time: a limit passing while its result is read changes nothing.
        LoopbackLink link;
        SocketWatch watch;
        watch.Adopt(link.before);
        ASSERT_TRUE(watch.Watching());
        const SocketWatch::Call call(watch, 1);
        EXPECT_FALSE(watch.EndCall());
        WaitPast(1);
        EXPECT_FALSE(watch.Expired());
        EXPECT_TRUE(link.Carries());
    }
    {
        // Still under way when the limit passed: the socket was shut, and the call counts as unanswered.
        LoopbackLink link;
        SocketWatch watch;
        watch.Adopt(link.before);
        const SocketWatch::Call call(watch, 1);
        WaitPast(1);
        EXPECT_TRUE(watch.EndCall());
        EXPECT_FALSE(link.Carries());
    }
}

// A call made while another is under way (a rollback while a failure is looked at) ends its own watch;
// the outer call's watch then ends when its result is looked at, and a limit passing after that leaves
// the connection as it is.
TEST(SocketWatch, AnInnerCallLeavesTheOuterCallsWatchToIt) {
    LoopbackLink link;
    SocketWatch watch;
    watch.Adopt(link.before);
    const SocketWatch::Call outer(watch, 1);
    { const SocketWatch::Call inner(watch, 1); }
    EXPECT_FALSE(watch.EndCall());
    WaitPast(1);
    EXPECT_FALSE(watch.Expired());
    EXPECT_TRUE(link.Carries());
}

// The program asked to end: a call waiting on a long limit is cut short, and one made afterwards (the
// save the user is then asked about) keeps its own limit.
TEST(SocketWatch, AnEndingCutsTheWaitsUnderWayShortAndNoLaterOne) {
    LoopbackLink waiting;
    SocketWatch watch;
    watch.Adopt(waiting.before);
    const SocketWatch::Call call(watch, 600);
    CutWaitsShort(std::chrono::milliseconds(100));
    for (int tenth = 0; tenth < 300 && !watch.Expired(); ++tenth)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(watch.EndCall());
    EXPECT_FALSE(waiting.Carries());

    LoopbackLink later;
    SocketWatch laterWatch;
    laterWatch.Adopt(later.before);
    const SocketWatch::Call laterCall(laterWatch, 600);
    WaitPast(0);
    EXPECT_FALSE(laterWatch.EndCall());
    EXPECT_TRUE(later.Carries());
}

} // namespace
} // namespace zorvy::odbc
