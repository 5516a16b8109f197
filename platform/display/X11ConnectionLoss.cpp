#include "platform/display/X11ConnectionLoss.h"

#include "platform/display/DisplayLoss.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

namespace zorvy {
namespace {

// The handler is the process's, set once: every connection's loss comes here, on the thread that met it.
std::mutex quietLock;
std::vector<Display*> quietDisplays;
std::atomic<bool> programEnds{false};
XIOErrorHandler previousIOError = nullptr;

bool Quiet(Display* display) {
    std::lock_guard guard(quietLock);
    return std::find(quietDisplays.begin(), quietDisplays.end(), display) != quietDisplays.end();
}

int OnIOError(Display* display) {
    if (!Quiet(display)) {
        if (programEnds) EndForLostDisplay(DisplayString(display));
        return previousIOError ? previousIOError(display) : 0;
    }
    // A quiet connection that went with its server (not cut alone by another program) ends the program
    // here: closed, it would make the display library write to stderr about requests it cannot send.
    if (programEnds && WatchedConnectionEnds(std::chrono::milliseconds(200)))
        EndForLostDisplay(DisplayString(display));
    return 0;
}

void InstallHandler() {
    static std::once_flag installed;
    std::call_once(installed, [] { previousIOError = XSetIOErrorHandler(&OnIOError); });
}

} // namespace

void EndProgramWhenConnectionLost(bool ends) {
    InstallHandler();
    programEnds = ends;
}

void KeepQuietWhenLost(Display* display) {
    InstallHandler();
    // The display library would still end the process after the handler returns.
    XSetIOErrorExitHandler(
        display, [](Display*, void*) {}, nullptr);
    std::lock_guard guard(quietLock);
    quietDisplays.push_back(display);
}

void CloseQuietly(Display* display) {
    // Closing a display that went away meets its loss once more.
    XCloseDisplay(display);
    std::lock_guard guard(quietLock);
    std::erase(quietDisplays, display);
}

} // namespace zorvy
