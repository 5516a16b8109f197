#include "platform/win/SessionEnd.h"

#include "platform/rtl/ScopeGuard.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Styles.h"
#include "platform/win/Timers.h"
#include "platform/win/WindowState.h"
#include "platform/win/Windows.h"

#include <vector>

namespace zorvy {

namespace {

void AskWindowsToEnd(HWND, UINT, std::uintptr_t id, std::uint64_t) {
    KillTimer(0, id);
    // A question about ending opened before this came up: its answer is the request's.
    if (WS().endQuestions > 0) return;
    WS().endSessionAsking = true;
    const TScopeGuard answered{[] { WS().endSessionAsked = WS().endSessionAsking = false; }};
    // Taken first: a window that lets the program end may go while the others are asked.
    std::vector<HWND> windows;
    for (HWND hwnd = GetTopWindow(0); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT))
        windows.push_back(hwnd);
    for (HWND hwnd : windows)
        if (IsWindow(hwnd) && SendMessage(hwnd, WM_QUERYENDSESSION) == 0) return;
    PostQuitMessage(0);
}

} // namespace

void RequestSessionEnd() {
    if (WS().endSessionAsked) {
        PostQuitMessage(0);
        return;
    }
    WS().endSessionAsked = true;
    // The question on the screen is the one the request would ask: it waits for that answer.
    if (WS().endQuestions > 0) return;
    // Asked from the loop, never from inside the display's reading of its events.
    SetTimer(0, 0, 0, AskWindowsToEnd);
}

TEndQuestion::TEndQuestion() {
    ++WS().endQuestions;
}

TEndQuestion::~TEndQuestion() {
    // Answered: a request that waited for the answer has had it (one the windows are being asked
    // about ends with the asking).
    if (--WS().endQuestions == 0 && !WS().endSessionAsking) WS().endSessionAsked = false;
}

} // namespace zorvy
