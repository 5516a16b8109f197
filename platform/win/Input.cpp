/*
 * Holds the window system's focus, active window, mouse capture, cursor and key state, all kept in
 * fields reached through WS(), and turns injected input into window messages. The Inject functions
 * record button and key state at once and append raw records to ws.posted. ResolveInput later
 * picks each record's target and fills in its message: mouse records by capture, hit test and
 * click activation at that moment, keys and characters by the focus (BindQueuedKeyboardInput can
 * bind those early). SetFocus, SetActiveWindow and the capture calls send their notices
 * synchronously and look windows up again after each send, since a handler may destroy a window or
 * move the focus. NativeWindowFocused and InjectApplicationActive bring the display's own focus
 * and activation changes in through the same paths.
 */
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/WindowState.h"

#include <algorithm>
#include <cstdlib>

namespace zorvy {
namespace {

// Milliseconds two presses may lie apart and still make a double click.
UINT doubleClickTime = 500;
// Counts MessageBeep calls; no sound is made.
int beeps = 0;
HWND focusedByDisplay = 0; // while the window system follows the display's own focus change
// In pixels; a second press may lie up to half of this, 2 pixels, from the first on each axis.
constexpr int DoubleClickSize = 4;

bool IsInside(HWND root, HWND hwnd) {
    // True for the root itself or any window under it; a null window is never inside.
    return hwnd && (hwnd == root || IsChild(root, hwnd));
}

WPARAM MouseKeyFlags() {
    // Bit 0x80 of each entry marks a key or button as down, as recorded at injection time.
    auto& ks = WS().asyncKeyState;
    WPARAM f = 0;
    if (ks[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
    if (ks[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
    if (ks[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
    if (ks[VK_SHIFT] & 0x80) f |= MK_SHIFT;
    if (ks[VK_CONTROL] & 0x80) f |= MK_CONTROL;
    return f;
}

// The next window to activate when `leaving` stops being active: its owner, else the frontmost
// visible top-level window.
HWND NextActivation(HWND leaving) {
    auto* w = FindWindowState(leaving);
    // The owner is taken only if it is visible and enabled; after that topLevels is searched front
    // first, skipping hidden, disabled, no-activate and tool windows.
    if (w && w->owner && IsWindowVisible(w->owner) && IsWindowEnabled(w->owner)) return w->owner;
    for (HWND t : WS().topLevels)
        if (t != leaving && IsWindowVisible(t) && IsWindowEnabled(t) &&
            !(GetWindowExStyle(t) & (WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW)))
            return t;
    return 0;
}

// The frontmost shown, enabled window that top (disabled) owns, directly or through others: the modal
// window it waits for (0: none).
HWND ModalWindowOf(HWND top) {
    for (HWND h : WS().topLevels) {
        const TWindow* w = FindWindowState(h);
        if (!w || h == top || !IsWindowVisible(h) || (w->style & WS_DISABLED) || (w->exStyle & WS_EX_NOACTIVATE))
            continue;
        // The owner chain is followed for at most 32 links, which also ends a chain that loops.
        // Example: for dialog D owned by M, which T owns, D is returned at the second link.
        for (int depth = 0; w && depth < 32; ++depth) {
            if (w->owner == top) return h;
            w = FindWindowState(w->owner);
        }
    }
    return 0;
}

// Without a window manager nobody keeps what stays in front of a window (a modal dialog, and what
// that owns) there when the window is raised: the display raises it too, back to front.
void RaiseWindowsInFrontOf(HWND owner) {
    auto& ws = WS();
    const std::vector<HWND> tops = ws.topLevels; // front first
    auto at = std::find(tops.begin(), tops.end(), owner);
    std::vector<HWND> raise;
    // Walks the windows in front of owner from the nearest to the frontmost; a window is raised
    // only when every window on its owner chain up to owner has inFront set. Raising the nearest
    // first leaves the frontmost on top.
    for (auto it = std::make_reverse_iterator(at); it != tops.rend(); ++it) {
        const TWindow* w = FindWindowState(*it);
        bool inFront = false;
        for (int depth = 0; w && w->inFront && depth < 32 && !inFront; ++depth) {
            inFront = w->owner == owner;
            w = FindWindowState(w->owner);
        }
        if (inFront && IsWindowVisible(*it) && FindWindowState(*it)->hasNative) raise.push_back(*it);
    }
    for (HWND h : raise)
        ws.backend->RaiseNativeWindow(h);
}

} // namespace

HWND SetFocus(HWND hwnd) {
    auto& ws = WS();
    const HWND old = ws.focus;
    // Focusing the window that already has the focus sends nothing.
    if (hwnd == old) return old;
    if (hwnd) {
        auto* w = FindWindowState(hwnd);
        if (!w) return 0;
        // A window that has WS_DISABLED set, on itself or on any ancestor, cannot take the focus.
        for (auto* p = w; p; p = FindWindowState(p->parent))
            if (p->style & WS_DISABLED) return 0;
        TWindow* top = TopLevelOf(w);
        // Focus in an inactive top-level window activates that window first. Activation handlers
        // may destroy hwnd, activate another window, or focus hwnd themselves, and in that last
        // case nothing more is sent.
        if (top->handle != ws.active) {
            SetActiveWindow(top->handle);
            if (!IsWindow(hwnd) || ws.active != top->handle) return 0;
            if (ws.focus == hwnd) return old;
        }
    }
    const HWND previous = ws.focus;
    // ws.focus changes before the notices, so GetFocus inside WM_KILLFOCUS already answers the new
    // window.
    ws.focus = hwnd;
    if (previous && IsWindow(previous)) SendMessage(previous, WM_KILLFOCUS, hwnd);
    // A handler of the kill-focus notice may have moved the focus elsewhere.
    if (hwnd && ws.focus == hwnd && IsWindow(hwnd)) SendMessage(hwnd, WM_SETFOCUS, previous);
    // Answers the window that lost the focus; with none, the window just focused, and 0 only when
    // no window had or got the focus.
    return previous ? previous : (hwnd ? hwnd : 0);
}

HWND GetFocus() {
    return WS().focus;
}

HWND SetActiveWindow(HWND hwnd) {
    auto& ws = WS();
    if (hwnd) {
        auto* w = FindWindowState(hwnd);
        if (!w) return 0;
        // A child stands for its top-level window.
        hwnd = TopLevelOf(w)->handle;
    }
    const HWND old = ws.active;
    if (hwnd == old) return old;
    // The old window hears of its deactivation first, with the new window in lParam.
    if (old && IsWindow(old)) {
        SendMessage(old, WM_NCACTIVATE, 0, static_cast<LPARAM>(hwnd));
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, static_cast<LPARAM>(hwnd));
    }
    // Focus inside the old window is cleared before WM_KILLFOCUS, so GetFocus answers 0 during it.
    if (ws.focus && old && IsInside(old, ws.focus)) {
        const HWND f = ws.focus;
        ws.focus = 0;
        SendMessage(f, WM_KILLFOCUS, 0);
    }
    ws.active = hwnd;
    // The first activation while the application is inactive sends WM_ACTIVATEAPP to every
    // top-level window; the list is copied since handlers may create or destroy windows.
    if (hwnd && !ws.appActive) {
        ws.appActive = true;
        std::vector<HWND> tops = ws.topLevels;
        for (HWND t : tops)
            SendMessage(t, WM_ACTIVATEAPP, 1);
    }
    // Checked again because the notices above may have destroyed hwnd or activated another window.
    if (hwnd && IsWindow(hwnd) && ws.active == hwnd) {
        BringWindowToTop(hwnd);
        // The display server moves its keyboard along: without a window manager nobody else would. A
        // change the display made itself is not asked back of it.
        if (auto* w = FindWindowState(hwnd);
            w && w->hasNative && ws.backend && IsWindowVisible(hwnd) && hwnd != focusedByDisplay) {
            ws.backend->ActivateNativeWindow(hwnd);
            if (!ws.backend->WindowManagerRunning()) RaiseWindowsInFrontOf(hwnd);
        }
        SendMessage(hwnd, WM_NCACTIVATE, 1, static_cast<LPARAM>(old));
        SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, static_cast<LPARAM>(old));
    }
    // Answers the window that was active before.
    return old;
}

HWND GetActiveWindow() {
    return WS().active;
}
HWND GetForegroundWindow() {
    // 0 whenever the application is inactive, even if ws.active is set.
    return WS().appActive ? WS().active : 0;
}
bool IsApplicationActive() {
    return WS().appActive;
}

HWND SetCapture(HWND hwnd) {
    auto& ws = WS();
    // A stale handle is refused with 0 and changes nothing; passing 0 releases the mouse like
    // ReleaseCapture.
    if (hwnd && !IsWindow(hwnd)) return 0;
    const HWND old = ws.capture;
    ws.capture = hwnd;
    // Only a different, still existing old holder hears WM_CAPTURECHANGED, with the new holder in
    // lParam.
    if (old && old != hwnd && IsWindow(old))
        SendMessage(old, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(hwnd));
    return old;
}

bool ReleaseCapture() {
    auto& ws = WS();
    const HWND old = ws.capture;
    ws.capture = 0;
    // Always answers true, even when no window held the mouse.
    if (old && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return true;
}

HWND GetCapture() {
    return WS().capture;
}

// Prepares for hiding or destroying hwnd. Capture anywhere inside it is released, activation
// passes to NextActivation or is simply dropped, and focus inside it moves to the visible parent
// when hiding and nowhere when destroying.
void DetachInputFrom(HWND hwnd, bool destroying) {
    auto& ws = WS();
    if (ws.capture && IsInside(hwnd, ws.capture)) ReleaseCapture();
    if (ws.active && ws.active == hwnd) {
        const HWND next = NextActivation(hwnd);
        if (next)
            SetActiveWindow(next);
        else {
            SendMessage(hwnd, WM_NCACTIVATE, 0);
            SendMessage(hwnd, WM_ACTIVATE, WA_INACTIVE);
            ws.active = 0;
        }
    }
    if (ws.focus && IsInside(hwnd, ws.focus)) {
        const HWND f = ws.focus;
        HWND parent = destroying ? 0 : GetAncestor(hwnd, GA_PARENT);
        if (parent && !IsWindowVisible(parent)) parent = 0;
        ws.focus = 0;
        // The parent, if there is one, is named as the window gaining the focus.
        SendMessage(f, WM_KILLFOCUS, parent);
        if (parent) SetFocus(parent);
    }
}

std::int16_t GetKeyState(int vk) {
    const auto s = WS().keyState[static_cast<std::size_t>(vk & 0xFF)];
    // High bit for down and low bit for the toggle: an entry of 0x81 answers 0x8001. Only the low
    // 8 bits of vk are used.
    return static_cast<std::int16_t>(((s & 0x80) ? 0x8000 : 0) | (s & 0x01));
}

std::int16_t GetAsyncKeyState(int vk) {
    const auto s = WS().asyncKeyState[static_cast<std::size_t>(vk & 0xFF)];
    // Only the down bit, taken from the state updated at injection time rather than from keyState.
    return static_cast<std::int16_t>((s & 0x80) ? 0x8000 : 0);
}

void GetKeyboardState(std::uint8_t state[256]) {
    // state must hold 256 entries; keyState is copied, not asyncKeyState.
    for (std::size_t i = 0; i < 256; ++i)
        state[i] = WS().keyState[i];
}

bool GetCursorPos(TPoint& p) {
    // The last injected pointer position; the call never fails.
    p = WS().cursorPos;
    return true;
}

bool SetCursorPos(int x, int y) {
    // Queues a move like real input: the position changes at once, and the messages come later.
    InjectMouseMove({x, y});
    return true;
}

HCURSOR SetCursor(HCURSOR cursor) {
    auto& ws = WS();
    const HCURSOR old = ws.cursor;
    // The backend is told only of an actual change.
    if (cursor != old) {
        ws.cursor = cursor;
        if (ws.backend) ws.backend->SetCursorShape(cursor);
    }
    return old;
}

HCURSOR GetCursor() {
    return WS().cursor;
}
UINT GetDoubleClickTime() {
    return doubleClickTime;
}
void SetDoubleClickTime(UINT ms) {
    // Zero restores 500.
    doubleClickTime = ms ? ms : 500;
}
void MessageBeep(UINT) {
    ++beeps;
}
int MessageBeepCount() {
    return beeps;
}

namespace {

// Only the point, time and order number are set here; the target and message are filled in later
// by ResolveInput.
void Enqueue(const TRawInput& raw, TPoint pt) {
    auto& ws = WS();
    TQueued q;
    q.raw = raw;
    q.msg.pt = pt;
    q.msg.time = GetMessageTickCount();
    q.seq = ws.nextSeq++;
    ws.posted.push_back(q);
}

void SetMessage(TQueued& q, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    q.msg.hwnd = hwnd;
    q.msg.message = msg;
    q.msg.wParam = wParam;
    q.msg.lParam = lParam;
}

bool MouseMessage(TQueued& q, TWindow& target, UINT clientMsg, UINT ncMsg, LRESULT hit) {
    const TPoint screen = q.msg.pt;
    // A window holding the mouse always gets client messages with client coordinates, even outside
    // itself, where they may be negative; otherwise a nonclient message carries the hit code and
    // screen coordinates. Example: the screen point (100, 50) in a window whose client origin is
    // at (80, 40) becomes (20, 10).
    if (hit == HTCLIENT || WS().capture == target.handle) {
        TPoint c = screen;
        ScreenToClient(target.handle, c);
        SetMessage(q, target.handle, clientMsg, q.raw.keyFlags, MakeLParam(c.X, c.Y));
    } else {
        SetMessage(q, target.handle, ncMsg, static_cast<WPARAM>(hit), MakeLParam(screen.X, screen.Y));
    }
    return true;
}

bool ResolveMouse(TQueued& q) {
    auto& ws = WS();
    const TPoint screen = q.msg.pt;
    const bool move = q.raw.kind == TRawKind::MouseMove;
    // Indexed by the button's value, one entry per button.
    static constexpr UINT clientDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static constexpr UINT clientUp[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    static constexpr UINT clientDbl[] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
    static constexpr UINT ncDown[] = {WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN, WM_NCMBUTTONDOWN};
    static constexpr UINT ncUp[] = {WM_NCLBUTTONUP, WM_NCRBUTTONUP, WM_NCMBUTTONUP};
    static constexpr UINT ncDbl[] = {WM_NCLBUTTONDBLCLK, WM_NCRBUTTONDBLCLK, WM_NCMBUTTONDBLCLK};
    const auto b = static_cast<std::size_t>(q.raw.button);

    // The capture holder takes every mouse message; otherwise WindowFromPointIn picks the target.
    HWND target = ws.capture ? ws.capture : WindowFromPointIn(q.raw.over, screen);
    auto* w = FindWindowState(target);
    if (!w) return false;
    LRESULT hit = HTCLIENT;
    // There is no hit test under capture; captured input counts as client area.
    if (!ws.capture) hit = SendMessage(target, WM_NCHITTEST, 0, MakeLParam(screen.X, screen.Y));
    // Looked up again after each send, since the handler may have destroyed the window.
    if (!(w = FindWindowState(target))) return false;
    if (move) {
        if (!ws.capture && !(w->style & WS_DISABLED))
            SendMessage(target, WM_SETCURSOR, target, MakeLParam(static_cast<int>(hit), WM_MOUSEMOVE));
        if (!(w = FindWindowState(target))) return false;
        return MouseMessage(q, *w, WM_MOUSEMOVE, WM_NCMOUSEMOVE, hit);
    }
    // A disabled window gets nothing, and only presses beep.
    if (w->style & WS_DISABLED) {
        if (q.raw.down) {
            MessageBeep(0);
            // A press on a window that waits for a modal one brings that one forward (back from an
            // icon too, where a window manager iconified it alone).
            if (HWND waitedFor = ModalWindowOf(TopLevelOf(w)->handle)) {
                // Still the active one for the window system when the window manager iconified it.
                if (waitedFor != ws.active)
                    SetActiveWindow(waitedFor);
                else if (FindWindowState(waitedFor)->hasNative && ws.backend)
                    ws.backend->ActivateNativeWindow(waitedFor);
            }
        }
        return false;
    }
    // Releases skip activation and double-click tracking.
    if (!q.raw.down) return MouseMessage(q, *w, clientUp[b], ncUp[b], hit);

    // Activation by a click in an inactive top-level window.
    TWindow* top = TopLevelOf(w);
    if (!ws.capture && top->handle != ws.active && !(top->exStyle & WS_EX_NOACTIVATE)) {
        const LRESULT answer =
            SendMessage(target, WM_MOUSEACTIVATE, top->handle,
                        MakeLParam(static_cast<int>(hit), static_cast<int>(clientDown[b])));
        // An answer of 0 activates like MA_ACTIVATE; either EAT answer swallows the press.
        if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT || answer == 0) SetActiveWindow(top->handle);
        if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) return false;
        if (!(w = FindWindowState(target))) return false;
    }
    if (!ws.capture)
        SendMessage(target, WM_SETCURSOR, target,
                    MakeLParam(static_cast<int>(hit), static_cast<int>(clientDown[b])));
    if (!(w = FindWindowState(target))) return false;

    const std::uint64_t now = q.msg.time;
    // A double click needs CS_DBLCLKS, the same window and button as the last press, at most
    // doubleClickTime ms after it and at most 2 pixels off on each axis. Example: presses at
    // (10,10) and then, 300 ms later, at (12,9) pair up; presses at (10,10) and (13,10) do not.
    const bool dbl = (w->classStyle & CS_DBLCLKS) && ws.lastClickWindow == target &&
                     ws.lastClickMessage == clientDown[b] && now - ws.lastClickTime <= doubleClickTime &&
                     std::abs(screen.X - ws.lastClickPos.X) <= DoubleClickSize / 2 &&
                     std::abs(screen.Y - ws.lastClickPos.Y) <= DoubleClickSize / 2;
    if (dbl) {
        // Cleared so that a third press starts a new pair instead of making another double click.
        ws.lastClickWindow = 0;
        return MouseMessage(q, *w, clientDbl[b], ncDbl[b], hit);
    }
    ws.lastClickWindow = target;
    ws.lastClickMessage = clientDown[b];
    ws.lastClickTime = now;
    ws.lastClickPos = screen;
    return MouseMessage(q, *w, clientDown[b], ncDown[b], hit);
}

} // namespace

// Keyboard input goes to the focused window, else the active one, else the window holding the mouse
// (an open menu that takes no focus).
HWND KeyboardTarget() {
    auto& ws = WS();
    if (IsWindow(ws.focus)) return ws.focus;
    if (IsWindow(ws.active)) return ws.active;
    return IsWindow(ws.capture) ? ws.capture : 0;
}

bool ResolveInput(TQueued& q) {
    switch (q.raw.kind) {
    case TRawKind::MouseMove:
    case TRawKind::MouseButton:
        return ResolveMouse(q);
    case TRawKind::Wheel: {
        // The control under the pointer scrolls (one that does not scroll passes it to its parent);
        // a window holding the mouse (an open list) takes it wherever the pointer is.
        auto& ws = WS();
        HWND target = ws.capture ? ws.capture : WindowFromPointIn(q.raw.over, q.msg.pt);
        auto* w = FindWindowState(target);
        if (!w || (w->style & WS_DISABLED)) return false;
        // Key flags go in wParam's low half and the delta in its high half; the point stays in
        // screen coordinates.
        SetMessage(q, target, WM_MOUSEWHEEL, MakeWParam(static_cast<int>(q.raw.keyFlags), q.raw.delta),
                   MakeLParam(q.msg.pt.X, q.msg.pt.Y));
        return true;
    }
    case TRawKind::Key: {
        HWND target = KeyboardTarget();
        if (!target) return false;
        // The usual Win32 keystroke layout: a repeat count of 1, bits 30 and 31 set on a release,
        // and bit 30 alone on an autorepeat.
        LPARAM lp = 1;
        if (q.raw.alt) lp |= KF_ALTDOWN_LPARAM;
        if (!q.raw.down) lp |= static_cast<LPARAM>(0xC0000000u);
        if (q.raw.down && q.raw.repeat) lp |= 0x40000000;
        const UINT msg =
            q.raw.sys ? (q.raw.down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (q.raw.down ? WM_KEYDOWN : WM_KEYUP);
        SetMessage(q, target, msg, q.raw.vk, lp);
        return true;
    }
    case TRawKind::Char: {
        HWND target = KeyboardTarget();
        if (!target) return false;
        // The character was stored in msg.wParam by InjectText.
        SetMessage(q, target, WM_CHAR, q.msg.wParam, 1);
        return true;
    }
    default:
        // Other kinds, including records already bound, are left as they are.
        return true;
    }
}

// A bound record is marked None, so a later ResolveInput leaves its message alone: keys and
// characters go to the window focused now, not to the one focused at dispatch.
void BindQueuedKeyboardInput() {
    // Resolving a key or a character sends nothing, so the queue can be walked in place.
    for (TQueued& q : WS().posted)
        if ((q.raw.kind == TRawKind::Key || q.raw.kind == TRawKind::Char) && ResolveInput(q))
            q.raw.kind = TRawKind::None;
}

void InjectMouseMove(TPoint screen, HWND over) {
    WS().cursorPos = screen;
    TRawInput raw;
    raw.kind = TRawKind::MouseMove;
    // The flags are read when the move is injected, not when it is handled.
    raw.keyFlags = MouseKeyFlags();
    raw.over = over;
    Enqueue(raw, screen);
}

void InjectMouseButton(TInputButton button, bool down, TPoint screen, HWND over) {
    auto& ws = WS();
    ws.cursorPos = screen;
    const int vk = button == TInputButton::Left    ? VK_LBUTTON
                   : button == TInputButton::Right ? VK_RBUTTON
                                                   : VK_MBUTTON;
    auto& s = ws.asyncKeyState[static_cast<std::size_t>(vk)];
    // The button's state changes before the flags are read, so a press includes its own button and
    // a release leaves it out.
    s = down ? (s | 0x80) : (s & ~0x80);
    TRawInput raw;
    raw.kind = TRawKind::MouseButton;
    raw.button = button;
    raw.down = down;
    raw.keyFlags = MouseKeyFlags();
    raw.over = over;
    Enqueue(raw, screen);
}

void InjectMouseWheel(int delta, TPoint screen, HWND over) {
    WS().cursorPos = screen;
    TRawInput raw;
    raw.kind = TRawKind::Wheel;
    raw.delta = delta;
    raw.keyFlags = MouseKeyFlags();
    raw.over = over;
    Enqueue(raw, screen);
}

void InjectKey(std::uint16_t vk, bool down) {
    auto& ws = WS();
    // Read before the update: a down while the key is already down is an autorepeat.
    const bool wasDown = (ws.asyncKeyState[static_cast<std::size_t>(vk & 0xFF)] & 0x80) != 0;
    auto set = [&](int k) {
        auto& s = ws.asyncKeyState[static_cast<std::size_t>(k)];
        s = down ? (s | 0x80) : (s & ~0x80);
    };
    set(vk);
    int generic = vk;
    // A left or right key also sets the shared key, and the message carries the shared one:
    // VK_LSHIFT down sets both entries and sends VK_SHIFT.
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) generic = VK_SHIFT;
    if (vk == VK_LCONTROL || vk == VK_RCONTROL) generic = VK_CONTROL;
    if (vk == VK_LMENU || vk == VK_RMENU) generic = VK_MENU;
    set(generic);
    const bool alt = (ws.asyncKeyState[VK_MENU] & 0x80) != 0;
    const bool ctrl = (ws.asyncKeyState[VK_CONTROL] & 0x80) != 0;
    TRawInput raw;
    raw.kind = TRawKind::Key;
    raw.vk = static_cast<std::uint16_t>(generic);
    raw.down = down;
    raw.alt = alt;
    // A system key is Alt held without Ctrl, the Alt key itself, or F10, so Alt's own release is a
    // WM_SYSKEYUP too.
    raw.sys = (alt && !ctrl) || generic == VK_MENU || vk == VK_F10;
    raw.repeat = wasDown && down;
    Enqueue(raw, ws.cursorPos);
}

void InjectText(const std::string& utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp = c;
        std::size_t len = 1;
        // Decodes UTF-8 by its lead byte into one character record per code point: C3 A9 gives
        // (0x03 << 6) | 0x29 = 0xE9. A byte below 0xC0, continuation bytes included, stands alone
        // as its own value.
        if (c >= 0xF0)
            len = 4, cp = c & 0x07;
        else if (c >= 0xE0)
            len = 3, cp = c & 0x0F;
        else if (c >= 0xC0)
            len = 2, cp = c & 0x1F;
        // A sequence cut short at the end stops the loop and is dropped.
        if (i + len > utf8.size()) break;
        for (std::size_t k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += len;
        TRawInput raw;
        raw.kind = TRawKind::Char;
        auto& ws = WS();
        TQueued q;
        q.raw = raw;
        q.msg.pt = ws.cursorPos;
        q.msg.wParam = cp;
        q.msg.time = GetMessageTickCount();
        q.seq = ws.nextSeq++;
        ws.posted.push_back(q);
    }
}

namespace {
// The current preedit and its cursor, kept for GetImeCompositionString.
std::string composition;
int compositionCursor = 0;
} // namespace

void InjectComposition(const std::string& preedit, int cursor) {
    const bool was = !composition.empty();
    composition = preedit;
    // The cursor is a byte offset clamped to the preedit: on "ka", -1 becomes 0 and 9 becomes 2.
    compositionCursor = std::clamp(cursor, 0, static_cast<int>(preedit.size()));
    HWND target = KeyboardTarget();
    // The text is stored even with no keyboard target; only the messages are skipped.
    if (!target) return;
    // Starting posts START then COMPOSITION, a change posts COMPOSITION alone, and clearing posts
    // COMPOSITION then END.
    if (!was && !preedit.empty()) PostMessage(target, WM_IME_STARTCOMPOSITION);
    if (was || !preedit.empty()) PostMessage(target, WM_IME_COMPOSITION, 0, GCS_COMPSTR | GCS_CURSORPOS);
    if (was && preedit.empty()) PostMessage(target, WM_IME_ENDCOMPOSITION);
}

std::string GetImeCompositionString(int* cursor) {
    if (cursor) *cursor = compositionCursor;
    return composition;
}

void NativeWindowFocused(HWND hwnd) {
    auto& ws = WS();
    auto* w = FindWindowState(hwnd);
    // Only a visible, enabled, activatable top-level window that is not already active is taken
    // up.
    if (!w || w->parent || hwnd == ws.active || !IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd) ||
        (w->exStyle & WS_EX_NOACTIVATE))
        return;
    // A press in progress (or a window holding the mouse) keeps the window it began in: a notice
    // that comes late must not take the activation from under the click.
    if (ws.capture || (ws.asyncKeyState[VK_LBUTTON] & 0x80) || (ws.asyncKeyState[VK_RBUTTON] & 0x80) ||
        (ws.asyncKeyState[VK_MBUTTON] & 0x80))
        return;
    // Marked so that SetActiveWindow does not ask the display to activate the window the display
    // has just reported.
    focusedByDisplay = hwnd;
    SetActiveWindow(hwnd);
    focusedByDisplay = 0;
}

void InjectApplicationActive(bool active) {
    auto& ws = WS();
    if (active == ws.appActive) return;
    // The deactivation notices go out before appActive clears; the focus is killed with ws.focus
    // already 0, and the active window is forgotten last.
    if (!active) {
        const HWND old = ws.active;
        if (old) {
            SendMessage(old, WM_NCACTIVATE, 0);
            SendMessage(old, WM_ACTIVATE, WA_INACTIVE);
        }
        ws.appActive = false;
        std::vector<HWND> tops = ws.topLevels;
        for (HWND t : tops)
            SendMessage(t, WM_ACTIVATEAPP, 0);
        if (ws.focus) {
            const HWND f = ws.focus;
            ws.focus = 0;
            SendMessage(f, WM_KILLFOCUS, 0);
        }
        ws.active = 0;
    } else {
        // SetActiveWindow sets appActive and sends WM_ACTIVATEAPP itself; with nothing to
        // activate, the flag is set without any messages.
        HWND next = NextActivation(0);
        if (next)
            SetActiveWindow(next);
        else
            ws.appActive = true;
    }
}

} // namespace zorvy
