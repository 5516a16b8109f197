/*
 * Exercises the window layer's message queue through its Win32-style calls. The tests cover
 * filtered and kind-restricted peeks, where WM_QUIT falls, GetMessage with nothing to wait for,
 * dispatch to destroyed windows, character translation, hooks, and timers on the display's virtual
 * clock. Most tests call FlushPainting before posting so that no pending WM_PAINT mixes with the
 * messages they count. Timer tests move the virtual clock explicitly. They then drain the queue
 * with PumpTimers, which dispatches every message and collects the ids of WM_TIMER messages.
 */
#include "RecordingWindows.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Hooks.h"
#include "platform/win/Timers.h"
#include "platform/win/VirtualKeys.h"

#include <gtest/gtest.h>

namespace zorvy::test {
namespace {

// gtest builds a fresh fixture object for each TEST_F, so every test starts with its own
// TWindowTest.
class MessageQueue : public ::testing::Test, public TWindowTest {};

TEST_F(MessageQueue, PeekFiltersByWindowAndRangeAndKeepsOrder) {
    HWND a = TopLevel(0, 0, 10, 10);
    HWND b = TopLevel(0, 0, 10, 10);
    HWND aChild = Child(a, 0, 0, 5, 5);
    FlushPainting();
    PostMessage(a, WM_USER + 1);
    PostMessage(b, WM_USER + 2);
    PostMessage(aChild, WM_USER + 3);
    PostMessage(a, WM_APP + 4);

    MSG m;
    // PM_NOREMOVE only looks at b's message, so the unfiltered peeks further down still find it.
    ASSERT_TRUE(PeekMessage(m, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_USER + 2);
    // The filter is window a with the range WM_USER..WM_USER+10. WM_USER+1 for a is the oldest
    // match. WM_APP+4 is outside the range, and b's message belongs to neither a nor its children.
    ASSERT_TRUE(PeekMessage(m, a, WM_USER, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 1);
    ASSERT_TRUE(PeekMessage(m, a, WM_USER, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 3) << "the window filter takes the window's children too";
    // The only message left for a is WM_APP+4, which lies outside the range, so the filtered peek
    // finds nothing.
    EXPECT_FALSE(PeekMessage(m, a, WM_USER, WM_USER + 10, PM_REMOVE));
    // With no filter at all, the remaining messages come out in posting order: first b's, then a's
    // WM_APP+4.
    ASSERT_TRUE(PeekMessage(m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 2);
    ASSERT_TRUE(PeekMessage(m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_APP + 4);
    EXPECT_FALSE(PeekMessage(m, 0, 0, 0, PM_REMOVE));
}

// The kinds of a peek leave the others waiting, in order: painting waits while input and posted
// messages are taken, and input can be taken ahead of what was posted before it.
TEST_F(MessageQueue, PeekByKindLeavesTheOtherKindsWaiting) {
    HWND a = TopLevel(0, 0, 10, 10);
    FlushPainting();
    InvalidateRect(a, nullptr, false);
    PostMessage(a, WM_USER + 1);
    PostMessage(a, WM_KEYDOWN, 'A');
    PostMessage(a, WM_USER + 2);
    PostQuitMessage(3);

    MSG m;
    // PM_QS_INPUT takes the WM_KEYDOWN even though WM_USER+1 was posted before it.
    ASSERT_TRUE(PeekMessage(m, 0, 0, 0, PM_REMOVE | PM_QS_INPUT));
    EXPECT_EQ(m.message, WM_KEYDOWN);
    EXPECT_FALSE(PeekMessage(m, 0, 0, 0, PM_REMOVE | PM_QS_INPUT)) << "nor posted, nor quit, nor paint";
    std::vector<UINT> taken;
    // Posted and sent kinds give the posted messages in order, with WM_QUIT after them. The
    // invalidated paint is left untouched.
    while (PeekMessage(m, 0, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE))
        taken.push_back(m.message);
    EXPECT_EQ(taken, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_QUIT}));
    ASSERT_TRUE(PeekMessage(m, 0, 0, 0, PM_NOREMOVE)) << "the paint waited";
    EXPECT_EQ(m.message, WM_PAINT);
    ASSERT_TRUE(PeekMessage(m, 0, 0, 0, PM_NOREMOVE | PM_QS_PAINT));
    EXPECT_EQ(m.hwnd, a);
}

TEST_F(MessageQueue, QuitComesAfterPostedMessagesAndGetMessageReportsIt) {
    HWND a = TopLevel(0, 0, 10, 10);
    FlushPainting();
    // The quit is requested before WM_USER is posted. GetMessage still hands out WM_USER first,
    // then returns false for WM_QUIT with the exit code 7 in wParam.
    PostQuitMessage(7);
    PostMessage(a, WM_USER);
    MSG m;
    ASSERT_TRUE(GetMessage(m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_USER);
    EXPECT_FALSE(GetMessage(m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_TRUE(QueueIsEmpty());
}

TEST_F(MessageQueue, WaitingWithNothingToWaitForIsAnErrorNotAHang) {
    MSG m;
    // No window, no timer and no queued message exist, so GetMessage throws EInvalidOperation
    // instead of blocking forever.
    EXPECT_THROW(GetMessage(m, 0, 0, 0), EInvalidOperation);
}

TEST_F(MessageQueue, DispatchToADestroyedWindowDoesNothing) {
    HWND a = TopLevel(0, 0, 10, 10);
    PostMessage(a, WM_USER);
    DestroyWindow(a);
    // The log is cleared after destruction so the destroy messages are not counted. Pumping the
    // WM_USER posted earlier must then record nothing.
    Log().clear();
    Pump();
    EXPECT_TRUE(Log().empty());
}

TEST_F(MessageQueue, TranslateMessageMakesControlCharacters) {
    HWND a = TopLevel(0, 0, 10, 10);
    SetFocus(a);
    FlushPainting();
    Log().clear();
    display->PressKey(VK_RETURN);
    display->TypeText("a中");
    // Control is held down around the 'C' press, so TranslateMessage yields a control character
    // rather than a letter.
    InjectKey(VK_CONTROL, true);
    display->PressKey('C');
    InjectKey(VK_CONTROL, false);
    Pump();
    std::vector<WPARAM> chars;
    for (const auto& r : Log())
        if (r.msg == WM_CHAR) chars.push_back(r.wParam);
    // The expected characters are 13 for Return, 'a', the UTF-16 code of the typed ideograph, and
    // 3 for Ctrl+C (C is the third letter).
    EXPECT_EQ(chars, (std::vector<WPARAM>{13, 'a', 0x4E2D, 3}));
}

TEST_F(MessageQueue, HooksSeeSentMessagesRewriteRetrievedOnesAndDiscardMouse) {
    HWND a = TopLevel(0, 0, 50, 50);
    FlushPainting();
    std::vector<std::string> calls;
    // This older hook passes 0 as the hook handle to CallNextHookEx, and the chain still reaches
    // past it.
    HHOOK older = SetWindowsHookEx(WH_CALLWNDPROC, [&](int code, WPARAM w, LPARAM l) -> LRESULT {
        auto* cwp = reinterpret_cast<CWPSTRUCT*>(l);
        if (cwp->message == WM_USER) calls.push_back("older");
        return CallNextHookEx(0, code, w, l);
    });
    // newer is declared before its lambda is made, so the by-reference capture sees the handle
    // once SetWindowsHookEx has returned.
    HHOOK newer = 0;
    newer = SetWindowsHookEx(WH_CALLWNDPROC, [&](int code, WPARAM w, LPARAM l) -> LRESULT {
        auto* cwp = reinterpret_cast<CWPSTRUCT*>(l);
        if (cwp->message == WM_USER) calls.push_back("newer");
        return CallNextHookEx(newer, code, w, l);
    });
    SendMessage(a, WM_USER);
    // Hooks of the same kind run newest first, and each one hands on to the next with
    // CallNextHookEx.
    EXPECT_EQ(calls, (std::vector<std::string>{"newer", "older"}));
    UnhookWindowsHookEx(newer);
    UnhookWindowsHookEx(older);

    // The hook rewrites the message only when it is being removed. The caller's MSG receives the
    // rewritten value, WM_NULL.
    HHOOK get = SetWindowsHookEx(WH_GETMESSAGE, [](int, WPARAM remove, LPARAM l) -> LRESULT {
        auto* msg = reinterpret_cast<MSG*>(l);
        if (remove == PM_REMOVE && msg->message == WM_USER + 1) msg->message = WM_NULL;
        return 0;
    });
    PostMessage(a, WM_USER + 1);
    MSG m;
    ASSERT_TRUE(PeekMessage(m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_NULL);
    UnhookWindowsHookEx(get);

    // Returning 1 discards WM_LBUTTONDOWN aimed at a. Every other mouse message passes with 0, so
    // only the button-up reaches the window.
    HHOOK mouse = SetWindowsHookEx(WH_MOUSE, [&](int, WPARAM msg, LPARAM l) -> LRESULT {
        auto* data = reinterpret_cast<MOUSEHOOKSTRUCT*>(l);
        return msg == WM_LBUTTONDOWN && data->hwnd == a ? 1 : 0;
    });
    Log().clear();
    display->Click(a, 5, 5);
    Pump();
    EXPECT_EQ(MessagesOf(a, {WM_LBUTTONDOWN, WM_LBUTTONUP}), std::vector<UINT>{WM_LBUTTONUP});
    // The high bit 0x8000 of GetKeyState means "down". The button must read as up after the click
    // even though its press was discarded.
    EXPECT_FALSE(GetKeyState(VK_LBUTTON) & 0x8000) << "the key state follows discarded presses too";
    UnhookWindowsHookEx(mouse);
}

class Timers : public ::testing::Test, public TWindowTest {};

// Removes every queued message and dispatches each one so window procedures and timer procedures
// run. It returns the wParam of each WM_TIMER, which is the timer id.
std::vector<WPARAM> PumpTimers() {
    std::vector<WPARAM> ids;
    MSG m;
    while (PeekMessage(m, 0, 0, 0, PM_REMOVE)) {
        if (m.message == WM_TIMER) ids.push_back(m.wParam);
        DispatchMessage(m);
    }
    return ids;
}

TEST_F(Timers, FireOnTheVirtualClockOncePerPollHoweverLate) {
    HWND a = TopLevel(0, 0, 10, 10);
    FlushPainting();
    SetTimer(a, 1, 100);
    auto& clock = display->Clock();
    // 99 ms is one short of the 100 ms period, so nothing fires. The next 1 ms makes the timer due
    // exactly once.
    clock.Advance(99);
    EXPECT_TRUE(PumpTimers().empty());
    clock.Advance(1);
    EXPECT_EQ(PumpTimers(), std::vector<WPARAM>{1});
    EXPECT_TRUE(PumpTimers().empty());
    clock.Advance(1000);
    // 1000 ms covers ten periods, yet only one WM_TIMER is queued.
    EXPECT_EQ(PumpTimers(), std::vector<WPARAM>{1}) << "a late timer comes once, not ten times";
    EXPECT_TRUE(KillTimer(a, 1));
    clock.Advance(1000);
    EXPECT_TRUE(PumpTimers().empty());
    // The timer was already killed, so a second KillTimer fails.
    EXPECT_FALSE(KillTimer(a, 1));
}

TEST_F(Timers, AStaleTimerMessageIsDroppedAtDispatch) {
    HWND a = TopLevel(0, 0, 10, 10);
    FlushPainting();
    SetTimer(a, 5, 50);
    display->Clock().Advance(50);
    MSG stale;
    // The WM_TIMER is taken out of the queue before the timer is killed. Dispatching it afterwards
    // must not reach a's procedure.
    ASSERT_TRUE(PeekMessage(stale, 0, 0, 0, PM_REMOVE));
    ASSERT_EQ(stale.message, WM_TIMER);
    KillTimer(a, 5);
    Log().clear();
    DispatchMessage(stale);
    EXPECT_TRUE(MessagesOf(a, {WM_TIMER}).empty());

    // Set again with the same id: the message of the earlier timer is still stale.
    SetTimer(a, 6, 50);
    display->Clock().Advance(50);
    ASSERT_TRUE(PeekMessage(stale, 0, 0, 0, PM_REMOVE));
    // Setting id 6 again after its message was taken makes the held message stale. Only the
    // message from the new timer's next period is delivered.
    SetTimer(a, 6, 50);
    DispatchMessage(stale);
    EXPECT_TRUE(MessagesOf(a, {WM_TIMER}).empty());
    display->Clock().Advance(50);
    PumpTimers();
    EXPECT_EQ(MessagesOf(a, {WM_TIMER}).size(), 1u);
}

TEST_F(Timers, ThreadTimersCallTheirProcedureAndDieWithTheirWindow) {
    int calls = 0;
    // With no window and id 0, SetTimer returns a generated id that is not zero. The procedure
    // runs when the WM_TIMER is dispatched.
    const auto id = SetTimer(0, 0, 10, [&](HWND, UINT, std::uintptr_t, std::uint64_t) { ++calls; });
    EXPECT_NE(id, 0u);
    display->Clock().Advance(10);
    PumpTimers();
    EXPECT_EQ(calls, 1);
    KillTimer(0, id);

    HWND a = TopLevel(0, 0, 10, 10);
    SetTimer(a, 1, 10);
    // Destroying the window ends its timer, so advancing past the period queues nothing.
    DestroyWindow(a);
    display->Clock().Advance(10);
    EXPECT_TRUE(PumpTimers().empty());
    EXPECT_EQ(SetTimer(a, 1, 10), 0u) << "no timer for a handle that is not a window";
}

TEST_F(Timers, GetMessageWaitsForTheNextTimerOnTheVirtualClock) {
    HWND a = TopLevel(0, 0, 10, 10);
    FlushPainting();
    const auto start = display->Clock().Milliseconds();
    SetTimer(a, 1, 250);
    MSG m;
    // With only a timer pending, GetMessage moves the virtual clock forward to the due time, start
    // + 250, instead of waiting in real time.
    ASSERT_TRUE(GetMessage(m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(display->Clock().Milliseconds(), start + 250);
}

} // namespace
} // namespace zorvy::test
