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
    const TScopeGuard answered{[] { WS().endSessionAsked = false; }};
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
    // Asked from the loop, never from inside the display's reading of its events.
    SetTimer(0, 0, 0, AskWindowsToEnd);
}

} // namespace zorvy
