#pragma once
// The session asking the program to end (a termination signal, logout, the desktop closing its last
// window), as the display reports it. The request is taken up from the message loop: every top-level
// window is asked in turn with WM_QUERYENDSESSION (a window may ask the user first, and answers 0 to
// stay); when all let it, the program ends (WM_QUIT). A request that comes while an earlier one waits
// or is being asked about is the session insisting: the program ends at once.
namespace zorvy {

void RequestSessionEnd();

} // namespace zorvy
