// The watch of a call on a connection's socket: the verdict is taken when the call returns, so a limit
// passing while its result is looked at does not turn the call's own answer into "no answer".
#include "platform/db/SocketWatch.h"
#include "platform/rtl/ScopeGuard.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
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
    bool Carries() { return Passes(client_, server_); }
    // Whether a byte goes each way: both ends have just heard from the other.
    bool Exchanges() { return Passes(client_, server_) && Passes(server_, client_); }
    SocketTable before;

  private:
    static bool Passes(int from, int to) {
        const char byte = 'x';
        char got = 0;
        return send(from, &byte, 1, MSG_NOSIGNAL) == 1 && recv(to, &got, 1, 0) == 1 && got == byte;
    }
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
        EXPECT_EQ(watch.EndCall(), WaitEnd::None);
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
        EXPECT_EQ(watch.EndCall(), WaitEnd::LimitPassed);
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
    EXPECT_EQ(watch.EndCall(), WaitEnd::None);
    WaitPast(1);
    EXPECT_FALSE(watch.Expired());
    EXPECT_TRUE(link.Carries());
}

void WaitUntilExpired(const SocketWatch& watch) {
    for (int tenth = 0; tenth < 300 && !watch.Expired(); ++tenth)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// The program asked to end: a call waiting on a long limit, or on none, is cut short and says so, and
// so is one begun afterwards, except while the save the user chose at the quit question keeps its own
// limits (until a further request cuts it short too). Once the request is refused, calls keep their
// limits again.
TEST(SocketWatch, AnEndingCutsEveryWaitShortUntilItIsWithdrawn) {
    const TScopeGuard withdrawn{[] { EndingWithdrawn(); }};
    // Whether a call begun now on a fresh link is cut short within a few seconds (its limit is 600 s).
    const auto laterCallCut = [] {
        LoopbackLink later;
        SocketWatch watch;
        watch.Adopt(later.before);
        const SocketWatch::Call call(watch, 600);
        WaitUntilExpired(watch);
        const WaitEnd end = watch.EndCall();
        EXPECT_EQ(end == WaitEnd::CutShort, !later.Carries());
        return end == WaitEnd::CutShort;
    };
    for (const int limit : {600, 0}) {
        LoopbackLink waiting;
        SocketWatch watch;
        watch.Adopt(waiting.before);
        const SocketWatch::Call call(watch, limit);
        CutWaitsShort(std::chrono::milliseconds(100));
        WaitUntilExpired(watch);
        EXPECT_EQ(watch.EndCall(), WaitEnd::CutShort) << "limit " << limit;
        EXPECT_FALSE(waiting.Carries()) << "limit " << limit;
        EXPECT_TRUE(laterCallCut()) << "limit " << limit;
    }
    {
        const KeepOwnLimits saving;
        LoopbackLink save;
        SocketWatch watch;
        watch.Adopt(save.before);
        const SocketWatch::Call call(watch, 600);
        WaitPast(0);
        EXPECT_FALSE(watch.Expired()) << "the save the user chose";
        CutWaitsShort(std::chrono::milliseconds(100));
        WaitUntilExpired(watch);
        EXPECT_EQ(watch.EndCall(), WaitEnd::CutShort) << "the save, at a further request";
        EXPECT_TRUE(laterCallCut()) << "the save's next call, after a further request";
    }
    EndingWithdrawn();
    LoopbackLink after;
    SocketWatch watch;
    watch.Adopt(after.before);
    const SocketWatch::Call call(watch, 600);
    WaitPast(0);
    EXPECT_EQ(watch.EndCall(), WaitEnd::None);
    EXPECT_TRUE(after.Carries());
}

// A connection attempt has no socket of its own yet: once its limit passes, or an ending cuts it short,
// the links opened since it began are shut, and so is one its driver opens after that (the server's next
// address). A link from before it is left alone, and one opened after it returned too.
TEST(SocketWatch, AnAttemptEndedShutsTheLinksOpenedSinceItBegan) {
    struct Case {
        const char* what;
        int limit;
        bool cut;
        WaitEnd end;
    } cases[] = {
        {"its limit passed", 1, false, WaitEnd::LimitPassed},
        {"cut short", 600, true, WaitEnd::CutShort},
    };
    for (const Case& c : cases) {
        LoopbackLink before;
        SocketWatch watch;
        std::optional<LoopbackLink> first, next, after;
        {
            SocketWatch::Attempt attempt(watch, c.limit);
            first.emplace();
            if (c.cut) CutWaitsShort(std::chrono::milliseconds(100));
            const TScopeGuard withdrawn{[c] {
                if (c.cut) EndingWithdrawn();
            }};
            WaitUntilExpired(watch);
            next.emplace();
            WaitPast(0);
            EXPECT_EQ(attempt.End(), c.end) << c.what;
        }
        after.emplace();
        WaitPast(0);
        EXPECT_FALSE(first->Carries()) << c.what;
        EXPECT_FALSE(next->Carries()) << c.what;
        EXPECT_TRUE(before.Carries()) << c.what;
        EXPECT_TRUE(after->Carries()) << c.what;
    }
}

// A server that took the connection has a statement's limit to say something while the attempt's own
// limit is longer: a link silent that long is shut, and the attempt counts as unanswered; one whose ends
// keep talking is left to the attempt.
TEST(SocketWatch, AnAttemptWhoseServerSaysNothingIsGivenUpAtItsAnswerLimit) {
    for (const bool talking : {false, true}) {
        SocketWatch watch;
        std::optional<LoopbackLink> link;
        WaitEnd end = WaitEnd::None;
        {
            SocketWatch::Attempt attempt(watch, 600, 1);
            link.emplace();
            for (int tenth = 0; tenth < 25; ++tenth) {
                if (talking) {
                    EXPECT_TRUE(link->Exchanges()) << tenth;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            end = attempt.End();
        }
        EXPECT_EQ(end, talking ? WaitEnd::None : WaitEnd::Unanswered);
        EXPECT_EQ(link->Carries(), talking);
    }
}

// An attempt that opens no socket (an embedded database) is not counted as ended by its limit.
TEST(SocketWatch, AnAttemptWithoutASocketGoesOnPastItsLimit) {
    SocketWatch watch;
    SocketWatch::Attempt attempt(watch, 1);
    WaitPast(1);
    EXPECT_EQ(attempt.End(), WaitEnd::None);
}

} // namespace
} // namespace zorvy::odbc
