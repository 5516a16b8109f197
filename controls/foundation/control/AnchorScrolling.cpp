// Middle-button anchor scrolling of a TcxControl: a round anchor window at the pointer, and a modal
// loop that scrolls towards the pointer, faster the farther it is from the anchor, until a click,
// Esc, a lost capture or a quit request ends it.
#include "controls/foundation/control/Control.h"

#include "controls/foundation/services/ControlUnit.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Region.h"
#include "platform/classlib/Bitmap.h"
#include "platform/classlib/Forms.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Painting.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/Timers.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Windows.h"

#include <algorithm>
#include <cstdlib>

namespace zorvy {
namespace {

constexpr const char* AnchorWindowClass = "ZorvyAnchorScrollWindow";
constexpr int AnchorSize = 28;
constexpr UINT AnchorTickMs = 20;

LRESULT AnchorWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Reporting the anchor window as transparent to hit tests sends mouse input to the window
    // beneath, so the pointer never lands on the anchor itself.
    if (msg == WM_NCHITTEST) return HTTRANSPARENT;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The anchor picture: a disc with an arrow towards each side the content can scroll to
// ("CX_VERSCROLLBITMAP", "CX_HORSCROLLBITMAP", "CX_FULLSCROLLBITMAP").
void DrawAnchorBitmap(TBitmap& bitmap, bool horizontal, bool vertical) {
    bitmap.SetSize(AnchorSize, AnchorSize);
    TCanvas* c = bitmap.GetCanvas();
    c->GetBrush()->SetColor(clWindow);
    c->FillRect(Rect(0, 0, AnchorSize, AnchorSize));
    c->GetBrush()->SetColor(clWindowText);
    c->GetPen()->SetColor(clWindowText);
    // m is the centre, 14 for a 28-pixel anchor: the dot spans 12 to 16, and the arrow tips lie at
    // 3 and 24 on their axis.
    const int m = AnchorSize / 2;
    c->Ellipse(m - 2, m - 2, m + 2, m + 2);
    if (vertical) {
        const TPoint up[] = {{m, 3}, {m - 4, 8}, {m + 4, 8}};
        const TPoint down[] = {{m, AnchorSize - 4}, {m - 4, AnchorSize - 9}, {m + 4, AnchorSize - 9}};
        c->Polygon(up);
        c->Polygon(down);
    }
    if (horizontal) {
        const TPoint left[] = {{3, m}, {8, m - 4}, {8, m + 4}};
        const TPoint right[] = {{AnchorSize - 4, m}, {AnchorSize - 9, m - 4}, {AnchorSize - 9, m + 4}};
        c->Polygon(left);
        c->Polygon(right);
    }
}

} // namespace

void TcxControl::RunAnchorScrolling() {
    const bool hShown = HorzScrollBarShown(), vShown = VertScrollBarShown();
    // With nothing to scroll, or no window to capture the mouse with, the mode does not start.
    if ((!hShown && !vShown) || !HandleAllocated()) return;
    // Turns null if the control is freed inside the nested message loop; each later use of members
    // checks it first.
    TWeakLink<TcxControl> self(this);
    scrollingContent_ = true;
    bool moved = false;
    TPoint anchor;
    GetCursorPos(anchor);

    TBitmap bitmap;
    DrawAnchorBitmap(bitmap, hShown, vShown);
    TWindowClass cls;
    // Registered on first use; later runs find the class already there.
    if (!GetClassInfo(AnchorWindowClass, cls)) RegisterClass({AnchorWindowClass, 0, &AnchorWindowProc, 0, clNone});
    // WS_EX_NOACTIVATE and SW_SHOWNA leave activation and focus where they are; the window is
    // centred on the pointer.
    const HWND window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, AnchorWindowClass, "",
                                       WS_POPUP, anchor.X - AnchorSize / 2, anchor.Y - AnchorSize / 2, AnchorSize,
                                       AnchorSize, 0, 0);
    HRGN ellipse = CreateEllipticRgn(0, 0, AnchorSize + 1, AnchorSize + 1);
    if (window) {
        SetWindowRgn(window, &ellipse->region, false);
        ShowWindow(window, SW_SHOWNA);
        HDC dc = GetDC(window);
        BitBlt(dc, 0, 0, AnchorSize, AnchorSize, bitmap.GetCanvas()->GetHandle(), 0, 0, SRCCOPY);
        TBrush frame;
        frame.SetColor(clWindowText);
        FrameRgn(dc, ellipse, frame.GetHandle(), 1, 1);
        ReleaseDC(window, dc);
        // The picture is drawn once here; WM_PAINT messages for the window are only validated in
        // the loop below.
        ValidateRect(window, nullptr);
    }
    DeleteObject(ellipse);

    int direction = 0, speed = 0, ticks = 0;
    auto setCursor = [&] {
        // Indexed by direction: 1 left, 2 right, 3 up, 4 down. Entry 0 is never read, because
        // direction 0 picks a cursor for the scrollable sides instead.
        static constexpr TCursor directed[] = {0, crcxLeftScroll, crcxRightScroll, crcxUpScroll, crcxDownScroll};
        const TCursor cursor = direction != 0 ? directed[direction]
                               : hShown && vShown ? crcxFullScroll
                               : hShown           ? crcxHorScroll
                                                  : crcxVerScroll;
        if (Screen) SetCursor(Screen->GetCursorHandle(cursor));
    };
    auto follow = [&](TPoint p) {
        // The neutral zone spans the whole screen across a direction that cannot scroll.
        const int half = AnchorSize / 2;
        // With only a vertical bar, neutralX is always true, so only the vertical distance
        // decides.
        const bool neutralX = !hShown || std::abs(p.X - anchor.X) <= half;
        const bool neutralY = !vShown || std::abs(p.Y - anchor.Y) <= half;
        if (neutralX && neutralY) {
            direction = speed = 0;
            return;
        }
        moved = true;
        const int dx = p.X - anchor.X, dy = p.Y - anchor.Y;
        int distance;
        // The vertical axis wins ties and every case without a horizontal bar: with both bars, dx
        // = 30 and dy = -30 give up (3) at distance 30.
        if (!hShown || (vShown && std::abs(dy) >= std::abs(dx))) {
            direction = dy < 0 ? 3 : 4;
            distance = std::abs(dy);
        } else {
            direction = dx < 0 ? 1 : 2;
            distance = std::abs(dx);
        }
        // Speed rises by one for every 5 pixels beyond the neutral zone, capped at 12: distance 40
        // gives (40 - 14) / 5 + 1 = 6, distance 74 gives 13, capped to 12.
        speed = std::min((distance - half) / 5 + 1, 12);
    };
    setCursor();
    // A thread timer with no window, firing every 20 ms; its messages are picked out by hwnd 0 and
    // the timer id in wParam.
    const std::uintptr_t timer = SetTimer(0, 0, AnchorTickMs);
    // Holding the capture keeps the loop running; losing it to another window ends the mode.
    SetCapture(handle_);
    TPoint last = anchor;
    // Runs on every way out of the loop. If the control is gone, it touches only the timer and the
    // anchor window, not the control.
    TScopeGuard finish{[&] {
        if (self && handle_ && GetCapture() == handle_) ReleaseCapture();
        KillTimer(0, timer);
        if (window) DestroyWindow(window);
        if (self) scrollingContent_ = false;
    }};
    while (self && GetCapture() == handle_) {
        MSG msg;
        // GetMessage returns false for WM_QUIT; posting it again lets the outer message loop see
        // the quit too.
        if (!GetMessage(msg, 0, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_PAINT && msg.hwnd == window) {
            ValidateRect(window, nullptr);
            continue;
        }
        if (msg.message == WM_TIMER && msg.hwnd == 0 && static_cast<std::uintptr_t>(msg.wParam) == timer) {
            ++ticks;
            // One scroll step every 13 - speed ticks: speed 1 scrolls every 12 ticks (240 ms), and
            // speed 12 every tick (20 ms). At speed 0, direction 0 is passed every 13 ticks.
            if (ticks % (13 - speed) == 0) ScrollContentInDirection(direction);
            continue;
        }
        // Any mouse button or wheel message, in the client or the non-client area.
        const bool button = (msg.message >= WM_LBUTTONDOWN && msg.message <= WM_MOUSEWHEEL) ||
                            (msg.message >= WM_NCLBUTTONDOWN && msg.message <= WM_NCMBUTTONDBLCLK);
        bool done = false;
        if (msg.message == WM_MBUTTONUP) {
            // Press and release without moving keeps the mode until the next click.
            done = moved;
        } else if (button) {
            break; // ends the mode without reaching anyone
        } else if ((msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && msg.wParam == VK_ESCAPE) {
            done = true;
        } else if (msg.message == WM_MOUSEMOVE && (msg.pt.X != last.X || msg.pt.Y != last.Y)) {
            last = msg.pt;
            follow(msg.pt);
            setCursor();
        }
        // Messages that do not end the mode, and the middle-button release and Esc that do, still
        // reach their windows.
        TranslateMessage(msg);
        DispatchMessage(msg);
        if (done) break;
    }
}

} // namespace zorvy
