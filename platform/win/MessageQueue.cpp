// The message queue: posted, sent and timer messages, paint messages made when asked for, filters by
// window, range and kind, and the key state kept in step with the messages taken.
#include "platform/rtl/EventDispatch.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Painting.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/WindowState.h"

#include <algorithm>

namespace zorvy {
namespace {

// Copy of the last message PeekMessage removed, read by GetMessagePos and GetMessageTime. Peeks
// with PM_NOREMOVE leave it as it was, and before the first removal every field is zero.
MSG lastMessage;

bool InRange(UINT msg, UINT first, UINT last) {
    return (first == 0 && last == 0) || (msg >= first && msg <= last);
}

// A filter of 0 takes every message, including those posted with no window. Otherwise it takes the
// window itself or any window IsChild reports under it.
bool MatchesWindow(HWND filter, HWND hwnd) {
    return filter == 0 || hwnd == filter || IsChild(filter, hwnd);
}

// Covers the client block WM_MOUSEFIRST..WM_MOUSELAST, which includes WM_MOUSEWHEEL, and the
// separate non-client block.
bool IsMouseMessage(UINT m) {
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

// Whether the PM_QS_ kinds of a peek (none: every kind) take messages of the kind.
bool TakesKind(UINT remove, UINT kind) {
    const UINT kinds = remove & (PM_QS_INPUT | PM_QS_POSTMESSAGE | PM_QS_PAINT | PM_QS_SENDMESSAGE);
    return kinds == 0 || (kinds & kind) != 0;
}

// Never yields PM_QS_PAINT or PM_QS_SENDMESSAGE. Everything outside the key and mouse blocks
// counts as a posted message, WM_IME_CHAR included.
UINT KindOf(UINT m) {
    return IsMouseMessage(m) || (m >= WM_KEYFIRST && m <= WM_KEYLAST) ? PM_QS_INPUT : PM_QS_POSTMESSAGE;
}

// Each key-state byte uses 0x80 for "down" and 0x01 as a toggle. A down event flips the toggle
// only when the key was up, so repeated key-downs keep it. Example: byte 0x00, key down gives
// 0x81, a repeat stays 0x81, key up gives 0x01.
void SyncKeyState(const MSG& msg) {
    auto& ks = WS().keyState;
    auto press = [&](int vk, bool down) {
        // The virtual key is masked to its low byte before indexing.
        auto& s = ks[static_cast<std::size_t>(vk & 0xFF)];
        if (down && !(s & 0x80)) s ^= 0x01;
        s = down ? (s | 0x80) : (s & ~0x80);
    };
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        press(static_cast<int>(msg.wParam), true);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        press(static_cast<int>(msg.wParam), false);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        press(VK_LBUTTON, true);
        break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        press(VK_LBUTTON, false);
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
        press(VK_RBUTTON, true);
        break;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP:
        press(VK_RBUTTON, false);
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
        press(VK_MBUTTON, true);
        break;
    case WM_MBUTTONUP:
    case WM_NCMBUTTONUP:
        press(VK_MBUTTON, false);
        break;
    default:
        break;
    }
}

// Searches depth first, the window before its children, in the order of each children list.
// Subtrees whose paintBelow count is 0 are skipped without being visited. It fills in only hwnd
// and message; PeekOnce adds time and point.
bool FindPaint(TWindow& w, HWND filter, MSG& out) {
    if (w.paintBelow == 0) return false;
    if (NeedsPaint(w) && MatchesWindow(filter, w.handle)) {
        out = MSG{};
        out.hwnd = w.handle;
        out.message = WM_PAINT;
        return true;
    }
    for (HWND c : w.children)
        if (auto* cw = FindWindowState(c); cw && FindPaint(*cw, filter, out)) return true;
    return false;
}

// Scans the queue in order and takes the first message that passes the range, window and kind
// filters. Entries still carrying raw input are resolved when the scan reaches them, so only those
// ahead of the first match get resolved. The seq number lets the resolved copy be found again even
// if sends during resolving moved or removed it.
bool TakePosted(MSG& msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    auto& ws = WS();
    for (std::size_t i = 0; i < ws.posted.size();) {
        if (ws.posted[i].raw.kind != TRawKind::None) {
            // Resolving sends messages that may change the queue: work on a copy, then find it again.
            TQueued copy = ws.posted[i];
            const bool keep = ResolveInput(copy);
            auto it = std::find_if(ws.posted.begin(), ws.posted.end(),
                                   [&](const TQueued& q) { return q.seq == copy.seq; });
            if (it != ws.posted.end()) {
                if (keep) {
                    copy.raw.kind = TRawKind::None;
                    *it = copy;
                } else {
                    ws.posted.erase(it);
                }
            }
            // The queue may have changed anywhere, so the scan starts over from the front.
            i = 0;
            continue;
        }
        const MSG& candidate = ws.posted[i].msg;
        if (!InRange(candidate.message, first, last) || !MatchesWindow(hwnd, candidate.hwnd) ||
            !TakesKind(remove, KindOf(candidate.message))) {
            ++i;
            continue;
        }
        msg = candidate;
        // A peek without PM_REMOVE returns here, before mouse hooks run or key state is updated.
        if (!(remove & PM_REMOVE)) return true;
        ws.posted.erase(ws.posted.begin() + static_cast<std::ptrdiff_t>(i));
        // A nonzero answer from the WH_MOUSE chain swallows the removed message. Key state is
        // still updated for it, and the scan restarts for the next match.
        if (IsMouseMessage(msg.message) && !ws.hooks.empty()) {
            // Client-area messages report HTCLIENT as their hit test. Non-client ones report the
            // hit-test code they carry in wParam.
            MOUSEHOOKSTRUCT data{msg.pt, msg.hwnd, HTCLIENT};
            if (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK)
                data.hitTestCode = static_cast<LRESULT>(msg.wParam);
            if (CallHookChain(WH_MOUSE, HC_ACTION, msg.message, reinterpret_cast<LPARAM>(&data)) != 0) {
                SyncKeyState(msg);
                i = 0;
                continue;
            }
        }
        SyncKeyState(msg);
        return true;
    }
    return false;
}

bool TakeTimer(MSG& msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    auto& ws = WS();
    // WM_TIMER must lie inside the range, and the peek's kinds must include posted messages.
    if (!InRange(WM_TIMER, first, last) || !TakesKind(remove, PM_QS_POSTMESSAGE)) return false;
    const std::uint64_t now = GetMessageTickCount();
    // nextTimerDue is the earliest due time across the list, so nothing can be due before it.
    if (now < ws.nextTimerDue) return false;
    for (auto& t : ws.timers) {
        // A nonzero window filter skips timers that have no window. The first due timer in list
        // order wins.
        if (t.due > now || !MatchesWindow(hwnd, t.hwnd) || (hwnd && !t.hwnd)) continue;
        msg = MSG{};
        msg.hwnd = t.hwnd;
        msg.message = WM_TIMER;
        msg.wParam = t.id;
        msg.time = now;
        msg.pt = ws.cursorPos;
        msg.timerSerial = t.serial;
        // Without PM_REMOVE the due time stays, so the same timer is returned again. Example:
        // interval 100, due 1000, taken at 1350: due becomes 1450.
        if (remove & PM_REMOVE) {
            // One message however late the timer is; the next period starts now.
            t.due = now + t.interval;
            RecalcNextTimerDue();
        }
        return true;
    }
    return false;
}

// Sources are tried in a fixed order: posted messages, then WM_QUIT, then paint, then timers. A
// pending WM_QUIT is therefore taken only when no posted message matches the filters.
bool PeekOnce(MSG& msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    auto& ws = WS();
    if (!ws.posted.empty() && TakePosted(msg, hwnd, first, last, remove)) return true;
    if (ws.quitPosted && InRange(WM_QUIT, first, last) && TakesKind(remove, PM_QS_POSTMESSAGE)) {
        msg = MSG{};
        msg.message = WM_QUIT;
        msg.wParam = static_cast<WPARAM>(ws.quitCode);
        msg.time = GetMessageTickCount();
        if (remove & PM_REMOVE) ws.quitPosted = false;
        return true;
    }
    // Only the first window found needing paint produces a message, in topLevels order.
    if (ws.paintPending > 0 && InRange(WM_PAINT, first, last) && TakesKind(remove, PM_QS_PAINT)) {
        std::vector<HWND> tops = ws.topLevels;
        for (HWND t : tops) {
            auto* w = FindWindowState(t);
            if (w && FindPaint(*w, hwnd, msg)) {
                msg.time = GetMessageTickCount();
                msg.pt = ws.cursorPos;
                return true;
            }
        }
    }
    return !ws.timers.empty() && TakeTimer(msg, hwnd, first, last, remove);
}

} // namespace

// Calls the window procedure directly, with no queue involved. An unknown window, or one a
// WH_CALLWNDPROC hook destroyed, yields 0.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TWindow* w = FindWindowState(hwnd);
    if (!w) return 0;
    auto& hooks = WS().hooks;
    if (!hooks.empty()) {
        CWPSTRUCT data{lParam, wParam, msg, hwnd};
        CallHookChain(WH_CALLWNDPROC, HC_ACTION, 1, reinterpret_cast<LPARAM>(&data));
        // A hook may have replaced the window procedure or destroyed the window.
        if (!(w = FindWindowState(hwnd))) return 0;
    }
    return w->proc(hwnd, msg, wParam, lParam);
}

// Delivers synchronously like SendMessage and drops the result. It reports only whether the window
// existed.
bool SendNotifyMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(hwnd)) return false;
    SendMessage(hwnd, msg, wParam, lParam);
    return true;
}

bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A window of 0 is accepted and queues a message with no window.
    if (hwnd && !IsWindow(hwnd)) return false;
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = GetMessageTickCount();
    m.pt = WS().cursorPos;
    TQueued q;
    q.msg = m;
    // seq rises by one per queued entry. TakePosted uses it to find an entry again after the queue
    // has changed.
    q.seq = WS().nextSeq++;
    WS().posted.push_back(q);
    return true;
}

// Only a flag and a code, not a queued entry. Calling it twice leaves one WM_QUIT carrying the
// last exit code.
void PostQuitMessage(int exitCode) {
    WS().quitPosted = true;
    WS().quitCode = exitCode;
}

bool QueueIsEmpty() {
    const auto& ws = WS();
    if (!ws.posted.empty() || ws.quitPosted || ws.paintPending > 0) return false;
    // Timers make the queue non-empty only once the earliest one is due.
    return ws.timers.empty() || GetMessageTickCount() < ws.nextTimerDue;
}

bool PeekMessage(MSG& msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    auto& ws = WS();
    // Platform events are pumped first, so input waiting in the backend reaches the queue before
    // it is inspected.
    if (ws.backend) ws.backend->PumpEvents();
    // Whenever nothing is returned, pending back-buffer drawing is presented. Painting thus
    // reaches the screen as the loop goes idle.
    if (ws.posted.empty() && !ws.quitPosted && ws.paintPending == 0 && ws.timers.empty()) {
        if (ws.presentPending) PresentPendingWindows();
        return false;
    }
    if (!PeekOnce(msg, hwnd, first, last, remove)) {
        if (ws.presentPending) PresentPendingWindows();
        return false;
    }
    // The WH_GETMESSAGE chain gets the remove flag as its wParam and the message by address.
    if (!ws.hooks.empty())
        CallHookChain(WH_GETMESSAGE, HC_ACTION, remove & PM_REMOVE, reinterpret_cast<LPARAM>(&msg));
    if (remove & PM_REMOVE) lastMessage = msg;
    return true;
}

void WaitMessage() {
    auto& ws = WS();
    if (ws.backend) ws.backend->PumpEvents();
    if (!QueueIsEmpty()) return;
    // With timers present, the wait ends at the earliest due time; without any, it waits with no
    // deadline.
    std::optional<std::uint64_t> deadline;
    if (!ws.timers.empty()) deadline = ws.nextTimerDue;
    // The exception is thrown only when the queue is empty and there is nothing to wait on.
    if (!ws.backend)
        throw EInvalidOperation("The message loop is waiting for input, but no display is installed");
    ws.backend->WaitForEvents(deadline);
}

// Loops until some message is removed. It returns false only for WM_QUIT.
bool GetMessage(MSG& msg, HWND hwnd, UINT first, UINT last) {
    while (!PeekMessage(msg, hwnd, first, last, PM_REMOVE))
        WaitMessage();
    return msg.message != WM_QUIT;
}

// Only Return, Escape, Backspace, Tab, Ctrl+letter and Alt+letter or digit produce a character
// here; other key-downs return false. The character goes to the front of the queue, so it is taken
// before anything already posted.
bool TranslateMessage(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    const auto vk = static_cast<int>(msg.wParam);
    // Bit 0x8000 of GetKeyState means the key is down.
    const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    WPARAM ch = 0;
    UINT kind = WM_CHAR;
    if (msg.message == WM_SYSKEYDOWN) {
        // Example: Alt+A (vk 65) gives 97, a lower-case 'a'; Alt+5 (vk 53) stays 53.
        if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
            ch = static_cast<WPARAM>(vk >= 'A' ? vk + 32 : vk);
        kind = WM_SYSCHAR;
    } else if (vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_BACK || vk == VK_TAB) {
        ch = static_cast<WPARAM>(vk);
    } else if (ctrl && !alt && vk >= 'A' && vk <= 'Z') {
        // Example: Ctrl+C (vk 67) gives 67 - 65 + 1 = 3.
        ch = static_cast<WPARAM>(vk - 'A' + 1);
    }
    if (!ch) return false;
    MSG c = msg;
    c.message = kind;
    c.wParam = ch;
    TQueued q;
    q.msg = c;
    q.seq = WS().nextSeq++;
    WS().posted.push_front(q);
    return true;
}

LRESULT DispatchMessage(const MSG& msg) {
    // An event handled inside another's handler (a modal loop, a long job that lets events through)
    // is one of its own.
    const TEventDispatchScope dispatch;
    // WM_TIMER is matched to its timer by serial, not by id. A timer with its own procedure gets
    // the call instead of the window, with the message time as the last argument.
    if (msg.message == WM_TIMER && msg.timerSerial) {
        auto& timers = WS().timers;
        auto it = std::find_if(timers.begin(), timers.end(),
                               [&](const TTimerEntry& t) { return t.serial == msg.timerSerial; });
        if (it == timers.end()) return 0; // killed or reset since the message was made
        if (it->proc) {
            TIMERPROC proc = it->proc;
            proc(msg.hwnd, WM_TIMER, msg.wParam, msg.time);
            return 0;
        }
    }
    // Messages for a window that no longer exists are dropped and return 0.
    TWindow* w = FindWindowState(msg.hwnd);
    if (!w) return 0;
    return w->proc(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

// Both values come from the last removed message, not from the current cursor or clock.
TPoint GetMessagePos() {
    return lastMessage.pt;
}
std::uint64_t GetMessageTime() {
    return lastMessage.time;
}

} // namespace zorvy
