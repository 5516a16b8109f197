#pragma once
// The session asking the program to end (a termination signal, logout, the desktop closing its last
// window), as the display reports it. The request is taken up from the message loop: every top-level
// window is asked in turn with WM_QUERYENDSESSION (a window may ask the user first, and answers 0 to
// stay); when all let it, the program ends (WM_QUIT). A request that comes while an earlier one waits
// or is being asked about is the session insisting: the program ends at once.
namespace zorvy {

void RequestSessionEnd();

// Held while the program asks the user whether it may end (the quit question, and what its answer
// brings up): a session's request meanwhile asks nothing more, it waits for that answer as if it had
// asked the question itself, and a further request ends the program.
class TEndQuestion {
  public:
    TEndQuestion();
    ~TEndQuestion();
    TEndQuestion(const TEndQuestion&) = delete;
    TEndQuestion& operator=(const TEndQuestion&) = delete;
};

} // namespace zorvy
