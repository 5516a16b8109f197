/*
 * Checks TcxTimer: a timer runs only while it has a handler and is enabled, ticks once every
 * interval, and leaves GetActiveTimerList when it stops. Ticks arrive as WM_TIMER messages on the
 * shared timer window, with the timer's address as the id, so the tests also post stale messages
 * for timers that are stopped or freed. The fixture's Wait and Pump let messages be delivered
 * between checks, and the last tests cover a handler that frees its own timer, shutdown with
 * timers still running, and exit() without finalizing.
 */
#include "controls/foundation/services/Timers.h"
#include "tests/controls/foundation/FoundationFixture.h"

#include "platform/win/Timers.h"

#include <cstdlib>

namespace zorvy::test {
namespace {

class Timers : public FoundationTest {};

TEST_F(Timers, ATimerTicksEveryIntervalWhileEnabledWithAHandler) {
    TcxTimer timer(nullptr);
    int ticks = 0;
    timer.SetInterval(100);
    // An interval alone does not start the timer; setting the handler does.
    EXPECT_FALSE(timer.IsRunning()) << "no handler yet";
    timer.SetOnTimer([&](TObject*) { ++ticks; });
    EXPECT_TRUE(timer.IsRunning());
    Wait(99);
    EXPECT_EQ(ticks, 0);
    Wait(1);
    EXPECT_EQ(ticks, 1);
    Wait(100);
    EXPECT_EQ(ticks, 2);
    // Disabling takes the timer out of the active list, so no more ticks arrive.
    timer.SetEnabled(false);
    Wait(500);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(GetActiveTimerList().empty());
}

TEST_F(Timers, IntervalZeroKeepsTheOldOneAndSettingAHandlerAgainRestartsThePeriod) {
    TcxTimer timer(nullptr);
    int ticks = 0;
    TNotifyEvent handler = [&](TObject*) { ++ticks; };
    timer.SetInterval(100);
    timer.SetOnTimer(handler);
    timer.SetInterval(0);
    // An interval of 0 is ignored and the 100 set before stays.
    EXPECT_EQ(timer.GetInterval(), 100u);
    Wait(60);
    timer.SetOnTimer(handler); // the period starts again here
    Wait(60);
    EXPECT_EQ(ticks, 0);
    Wait(40);
    EXPECT_EQ(ticks, 1);
}

TEST_F(Timers, ATickThatArrivesAfterTheTimerStoppedOrWasFreedIsDropped) {
    int ticks = 0;
    auto* timer = new TcxTimer(nullptr);
    timer->SetOnTimer([&](TObject*) { ++ticks; });
    // Because the id is the timer's address, a message posted later can name a timer that no
    // longer exists.
    const auto id = reinterpret_cast<WPARAM>(timer);
    const HWND window = GetTimerWindow()->GetHandle();

    timer->SetEnabled(false);
    PostMessage(window, WM_TIMER, id);
    Pump();
    EXPECT_EQ(ticks, 0) << "stopped";

    delete timer;
    PostMessage(window, WM_TIMER, id);
    Pump(); // the sanitizer build proves nothing reads the freed timer
    EXPECT_EQ(ticks, 0);
}

TEST_F(Timers, AHandlerMayFreeItsOwnTimer) {
    auto* timer = new TcxTimer(nullptr);
    timer->SetInterval(10);
    int ticks = 0;
    timer->SetOnTimer([&](TObject*) {
        ++ticks;
        // The first tick frees the timer, so the second Wait must see no tick and an empty active
        // list.
        delete timer;
    });
    Wait(10);
    Wait(10);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(GetActiveTimerList().empty());
}

TEST_F(Timers, TimersStillRunningAtShutdownStopQuietly) {
    auto timer = std::make_unique<TcxTimer>(nullptr);
    int ticks = 0;
    timer->SetInterval(10);
    timer->SetOnTimer([&](TObject*) { ++ticks; });
    // Finalizing the controls unit stops every running timer and empties the list, so the Wait
    // below sees no tick.
    FinalizeControlsUnit();
    EXPECT_TRUE(GetActiveTimerList().empty());
    Wait(50);
    EXPECT_EQ(ticks, 0);
    timer.reset(); // stops without the window that is gone
    // Initializes the unit again, so the fixture's teardown finds it as it expects.
    InitializeControlsUnit();
}

// A fatal display error ends the program through exit(), without finalizing: the shared windows are
// then destroyed after the window system's own tables, which must still be there.
void ExitWithTheTimerWindowAlive() {
    auto* timer = new TcxTimer(nullptr);
    timer->SetOnTimer([](TObject*) {});
    // The exit code is 0 only if both shared windows exist and the timer is running; EXPECT_EXIT
    // runs this in a child process, and the test passes only if that process ends with code 0.
    std::exit(GetTimerWindow() && GetMessageWindow() && timer->IsRunning() ? 0 : 1);
}

TEST_F(Timers, AProgramThatExitsWithoutFinalizingEndsCleanly) {
    EXPECT_EXIT(ExitWithTheTimerWindowAlive(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace zorvy::test
