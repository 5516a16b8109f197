// The SDL display on a real X server: an error about a window the server no longer has (the wake-up
// message SDL may aim at a pop-up that was just destroyed) does not end the program.
#include "platform/display/SdlDisplay.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

// Xlib's macros would clash with the test framework's names, so the session (which brings it) comes last.
#include "XvfbSession.h"

namespace zorvy::test {
namespace {

enum TGoneWindowOutcome { Survived = 0, NoServer = 10 };

// Runs in the child: a message sent to a destroyed window, then a round trip that reports its error.
int SendToAGoneWindow() {
    try {
        TSdlDisplay sdl;
        Display* display = XOpenDisplay(nullptr);
        if (!display) return NoServer;
        const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
        XDestroyWindow(display, gone);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = gone;
        event.xclient.format = 32;
        XSendEvent(display, gone, False, NoEventMask, &event);
        XSync(display, False);
        XCloseDisplay(display);
        return Survived;
    } catch (const std::exception&) {
        return NoServer;
    }
}

TEST(DisplayErrorsUnderXvfb, AMessageToAWindowThatIsGoneDoesNotEndTheProgram) {
    const int outcome = ExitCodeOnXvfb([&] { return SendToAGoneWindow(); });
    ASSERT_NE(outcome, XvfbDidNotStart)
        << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    ASSERT_NE(outcome, XvfbChildCrashed) << "the child crashed";
    EXPECT_EQ(outcome, Survived) << "10 no display; 1 ended by the X error";
}

} // namespace
} // namespace zorvy::test
