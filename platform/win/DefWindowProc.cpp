// DefWindowProc: what a window does with a message its own procedure leaves: the frame's painting,
// erasing the background, closing, activation and the default cursor.
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Painting.h"
#include "platform/win/ScrollBarInternal.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/WindowState.h"

namespace zorvy {
namespace {

// Draws the non-client frame into the whole-window context in window coordinates. Each part
// narrows r, so the next part lies inside it: first a one-pixel line for WS_BORDER, then a raised
// edge, then the sunken client or static edge. clientRect is relative to the window, so it can be
// cut out of r directly.
void PaintFrame(HWND hwnd, TWindow& w) {
    HDC dc = GetWindowDC(hwnd);
    if (!dc) return;
    TRect r = Rect(0, 0, w.windowRect.Width(), w.windowRect.Height());
    if (w.style & WS_BORDER) {
        FrameRect(dc, r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(r, -1, -1);
    }
    if (w.style & (WS_DLGFRAME | WS_THICKFRAME)) {
        DrawEdge(dc, r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        TRect inner = w.clientRect;
        // The ring between the raised edge and the client area is filled band by band, so the
        // client area itself is never painted over here.
        TRegion ring = TRegion(r).Subtract(TRegion(inner));
        for (const auto& band : ring.Rects())
            FillRect(dc, band, GetSysColorBrush(COLOR_BTNFACE));
        r = inner;
        // With a client edge, r grows two pixels around the client area, so that the sunken edge
        // drawn next lies around the client area rather than over it.
        InflateRect(r, (w.exStyle & WS_EX_CLIENTEDGE) ? 2 : 0, (w.exStyle & WS_EX_CLIENTEDGE) ? 2 : 0);
    }
    if (w.exStyle & WS_EX_CLIENTEDGE) DrawEdge(dc, r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (w.exStyle & WS_EX_STATICEDGE) DrawEdge(dc, r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    ReleaseDC(hwnd, dc);
}

} // namespace

// Windows without state answer 0 to every message. Each case returns its own result, and unlisted
// messages get 0.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TWindow* w = FindWindowState(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_NCCREATE:
        if (lParam) w->text = reinterpret_cast<CREATESTRUCT*>(lParam)->text;
        // Returning 1 lets the creation go on.
        return 1;
    case WM_NCCALCSIZE: {
        auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
        if (!params) return 0;
        // Example: frame width 3 and a window of 100×50 at (0,0) give a client rectangle of
        // (3,3)-(97,47). A window narrower than two frames gets a zero-width rectangle instead of
        // an inverted one, and the scroll bars are then taken from what is left.
        const int b = FrameWidth(*w);
        TRect& r = params->rgrc[0];
        r.Left += b, r.Top += b, r.Right -= b, r.Bottom -= b;
        if (r.Right < r.Left) r.Right = r.Left;
        if (r.Bottom < r.Top) r.Bottom = r.Top;
        ReserveScrollBars(*w, r);
        return 0;
    }
    case WM_NCHITTEST: {
        TPoint p{GetXLParam(lParam), GetYLParam(lParam)};
        TRect wr;
        GetWindowRect(hwnd, wr);
        // The window's own scroll bars are tested before the client rectangle because they lie
        // outside it. Any other point in the window but outside the client area counts as border.
        if (!PtInRect(wr, p)) return HTNOWHERE;
        if (const LRESULT bar = HitTestOwnScrollBars(hwnd, p); bar != HTNOWHERE) return bar;
        ScreenToClient(hwnd, p);
        TRect cr;
        GetClientRect(hwnd, cr);
        return PtInRect(cr, p) ? HTCLIENT : HTBORDER;
    }
    case WM_NCPAINT:
        PaintFrame(hwnd, *w);
        PaintOwnScrollBars(hwnd);
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // A press on a scroll bar starts tracking at the pressed point. Other non-client presses
        // do nothing.
        if (wParam == static_cast<WPARAM>(HTVSCROLL) || wParam == static_cast<WPARAM>(HTHSCROLL))
            TrackScrollBar(hwnd, wParam == static_cast<WPARAM>(HTVSCROLL) ? SB_VERT : SB_HORZ,
                           {GetXLParam(lParam), GetYLParam(lParam)});
        return 0;
    case WM_ERASEBKGND: {
        // With no class background nothing is erased and 0 is returned. The brush is made for this
        // erase alone and deleted right after.
        if (w->classBackground == clNone) return 0;
        HDC dc = reinterpret_cast<HDC>(wParam);
        TRect r;
        GetClientRect(hwnd, r);
        HBRUSH brush = CreateSolidBrush(ColorToRGB(w->classBackground));
        FillRect(dc, r, brush);
        DeleteObject(brush);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, ps);
        EndPaint(hwnd, ps);
        return 0;
    }
    case WM_PRINTCLIENT:
    case WM_PRINT:
        return 0;
    case WM_SETTEXT:
        // Here lParam is a std::string pointer, not a C string, and null empties the text. Only a
        // window with a native window passes the caption on to the display.
        w->text = lParam ? *reinterpret_cast<const std::string*>(lParam) : std::string();
        if (w->hasNative && GetDisplayBackend()) GetDisplayBackend()->SetNativeWindowCaption(hwnd, w->text);
        return 1;
    case WM_GETTEXT:
        if (lParam) *reinterpret_cast<std::string*>(lParam) = w->text;
        // The result is the byte count of the text, whether or not lParam asked for a copy.
        return static_cast<LRESULT>(w->text.size());
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_SETREDRAW:
        // While off, nothing of the window is invalidated; the caller repaints once it is back on.
        w->redrawOff = wParam == 0;
        return 0;
    case WM_SETFONT:
        w->font = static_cast<std::intptr_t>(wParam);
        return 0;
    case WM_GETFONT:
        return w->font;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_QUERYENDSESSION:
        return 1;
    case WM_SETCURSOR: {
        // The parent gets the first say. Its handling may destroy this window, so the state is
        // looked up again instead of trusting w.
        if (w->parent && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return 1;
        if (!(w = FindWindowState(hwnd))) return 0;
        // The low word of lParam is the hit-test code. The client area shows the class cursor, or
        // the arrow when the class has none.
        if (LoWord(static_cast<std::uintptr_t>(lParam)) == HTCLIENT) {
            SetCursor(w->classCursor ? w->classCursor : LoadCursor(IDC_ARROW));
            return 1;
        }
        SetCursor(LoadCursor(IDC_ARROW));
        return 0;
    }
    case WM_MOUSEACTIVATE:
        if (w->parent) {
            const LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (r) return r;
        }
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        // A minimised window is activated without taking the keyboard focus.
        if (LoWord(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) SetFocus(hwnd);
        return 0;
    case WM_NCACTIVATE:
        return 1;
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
        // A window without a parent answers 0.
        return w->parent ? SendMessage(w->parent, msg, wParam, lParam) : 0;
    case WM_WINDOWPOSCHANGED: {
        auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!pos) return 0;
        // The rectangles and the size kind are read before any message is sent. The IsWindow check
        // skips WM_SIZE when the WM_MOVE handler destroyed the window. Example: window at (100,50)
        // with its client area at (3,3) reports a move to (103,53).
        const TRect wr = w->windowRect, cr = w->clientRect;
        const WPARAM kind = (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
        if (!(pos->flags & SWP_NOMOVE))
            SendMessage(hwnd, WM_MOVE, 0, MakeLParam(wr.Left + cr.Left, wr.Top + cr.Top));
        if (!(pos->flags & SWP_NOSIZE) && IsWindow(hwnd))
            SendMessage(hwnd, WM_SIZE, kind, MakeLParam(cr.Width(), cr.Height()));
        return 0;
    }
    case WM_RBUTTONUP: {
        TPoint p{GetXLParam(lParam), GetYLParam(lParam)};
        ClientToScreen(hwnd, p);
        // The point goes to screen coordinates, as WM_CONTEXTMENU carries them, and this window is
        // named as the one clicked.
        SendMessage(hwnd, WM_CONTEXTMENU, hwnd, MakeLParam(p.X, p.Y));
        return 0;
    }
    case WM_KEYUP:
        // The menu key asks for the context menu at the keyboard's place: (-1, -1).
        if (wParam == VK_APPS) SendMessage(hwnd, WM_CONTEXTMENU, hwnd, MakeLParam(-1, -1));
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4 && (lParam & KF_ALTDOWN_LPARAM)) {
            // Alt+F4 closes the top-level window that holds this one, not necessarily this window.
            SendMessage(TopLevelOf(w)->handle, WM_CLOSE);
            return 0;
        }
        if (wParam == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000))
            SendMessage(hwnd, WM_CONTEXTMENU, hwnd, MakeLParam(-1, -1));
        return 0;
    case WM_CANCELMODE:
        // Only a capture this window holds is given up.
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    default:
        return 0;
    }
}

} // namespace zorvy
