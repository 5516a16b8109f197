/*
 * Checks the window tree of the same layer: parent, owner and z-order links, topmost and owned
 * ordering, placements reported by the native window manager, destruction order, refused creation,
 * client and frame geometry, hit testing, show, size and text messages, procedure replacement, and
 * layered attributes. Each test builds windows with TopLevel, Child or CreateWindowEx on the "Rec"
 * class. It then reads the results through GetWindow, GetWindowRect, WindowFromPoint, the message
 * Log or the display's native window record.
 */
#include "RecordingWindows.h"

#include <gtest/gtest.h>

namespace zorvy::test {
namespace {

class WindowTree : public ::testing::Test, public TWindowTest {};

TEST_F(WindowTree, ParentChildOwnerAndZOrder) {
    HWND top = TopLevel(100, 100, 300, 200);
    HWND a = Child(top, 0, 0, 50, 50);
    HWND b = Child(top, 10, 10, 50, 50);
    // The popup's parent argument is b, a child window, yet its owner becomes top, the top-level
    // ancestor.
    HWND owned = CreateWindowEx(0, "Rec", "popup", WS_POPUP, 0, 0, 10, 10, b, 0);
    ASSERT_TRUE(top && a && b && owned);

    EXPECT_EQ(GetParent(a), top);
    EXPECT_EQ(GetParent(owned), top) << "an owned window's owner is the top-level ancestor";
    EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
    EXPECT_TRUE(IsChild(top, a));
    EXPECT_FALSE(IsChild(top, owned));
    // The window created last is in front.
    EXPECT_EQ(GetWindow(top, GW_CHILD), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
    // With SWP_NOMOVE and SWP_NOSIZE, the call only changes the z-order.
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), b);
}

TEST_F(WindowTree, TopmostWindowsStayInFront) {
    HWND normal = TopLevel(0, 0, 10, 10);
    // topmost is created between the other two. It still comes first, while later still goes ahead
    // of normal.
    HWND topmost = CreateWindowEx(WS_EX_TOPMOST, "Rec", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, 0, 0);
    HWND later = TopLevel(0, 0, 10, 10);
    EXPECT_EQ(GetTopWindow(0), topmost);
    EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), later);
    EXPECT_EQ(GetWindow(later, GW_HWNDNEXT), normal);
}

TEST_F(WindowTree, OwnedWindowsStayInFrontOfTheirOwnerAsItComesForward) {
    HWND owner = TopLevel(0, 0, 300, 300);
    HWND dialog = TopLevel(50, 50, 100, 100);
    HWND list = TopLevel(60, 60, 40, 40);
    HWND other = TopLevel(0, 0, 300, 300);
    // Builds the owner chain owner <- dialog <- list.
    SetWindowOwner(dialog, owner);
    SetWindowOwner(list, dialog);
    // Bringing the owner forward also brings its owned windows, and theirs, in front of it.
    BringWindowToTop(owner);
    // Front to back: the owner's windows in front of it, theirs in front of them, then the rest.
    EXPECT_EQ(GetTopWindow(0), list);
    EXPECT_EQ(GetWindow(list, GW_HWNDNEXT), dialog);
    EXPECT_EQ(GetWindow(dialog, GW_HWNDNEXT), owner);
    EXPECT_EQ(GetWindow(owner, GW_HWNDNEXT), other);
    // list covers 60..100, so (55, 55) misses it. The point falls in dialog (50..150), which is in
    // front of owner.
    EXPECT_EQ(WindowFromPoint({55, 55}), dialog) << "a click where the dialog shows reaches it";
    BringWindowToTop(other);
    EXPECT_EQ(GetTopWindow(0), other) << "an unrelated window still comes in front";
}

TEST_F(WindowTree, APlacementOfTheWindowManagerIsTakenAsItIs) {
    HWND top = TopLevel(100, 100, 400, 300, WS_OVERLAPPEDWINDOW);
    // Creation messages are pumped out first so the cleared log holds only what the placement
    // causes.
    Pump();
    Log().clear();
    // Bounds takes position and size like TopLevel, unlike Rect, which takes edges.
    const TRect screen = Bounds(0, 0, 1280, 881);
    NativeWindowPlaced(top, true, screen);
    TRect r;
    GetWindowRect(top, r);
    EXPECT_EQ(r, screen);
    EXPECT_TRUE(GetWindowStyle(top) & WS_MAXIMIZE);
    // The WM_SIZE must carry SIZE_MAXIMIZED and the new width 1280 in the low word of lParam.
    auto sizes = std::count_if(Log().begin(), Log().end(), [&](const TRecorded& m) {
        return m.hwnd == top && m.msg == WM_SIZE && m.wParam == SIZE_MAXIMIZED && LoWord(m.lParam) == 1280;
    });
    EXPECT_EQ(sizes, 1) << "one WM_SIZE, maximised, at the size given";
    EXPECT_EQ(display->NativeWindow(top)->desc.bounds, screen);

    // The same size, no longer maximised (a window manager that restores to the whole screen): the
    // state change is news on its own.
    Log().clear();
    // The bounds are the same, but the window is no longer maximised. The state change alone must
    // send one SIZE_RESTORED.
    NativeWindowPlaced(top, false, screen);
    EXPECT_FALSE(GetWindowStyle(top) & WS_MAXIMIZE);
    auto restored = std::count_if(Log().begin(), Log().end(), [&](const TRecorded& m) {
        return m.hwnd == top && m.msg == WM_SIZE && m.wParam == SIZE_RESTORED;
    });
    EXPECT_EQ(restored, 1);

    NativeWindowPlaced(top, false, Bounds(0, 0, 0, 0));
    GetWindowRect(top, r);
    EXPECT_EQ(r, screen) << "an empty placement (an icon's) changes nothing";
}

// The window manager maximised it (a double click on its title): restored by the program, it goes back
// to where it was, at the size it had.
TEST_F(WindowTree, RestoringAWindowTheWindowManagerMaximisedReturnsItToItsOldPlace) {
    HWND top = TopLevel(100, 100, 400, 300, WS_OVERLAPPEDWINDOW);
    Pump();
    NativeWindowPlaced(top, true, Bounds(0, 0, 1280, 881));
    ASSERT_TRUE(GetWindowStyle(top) & WS_MAXIMIZE);
    // SW_RESTORE takes the window back to the bounds it had before the window manager maximised
    // it, and the native window follows.
    ShowWindow(top, SW_RESTORE);
    TRect r;
    GetWindowRect(top, r);
    EXPECT_EQ(r, Bounds(100, 100, 400, 300));
    EXPECT_FALSE(GetWindowStyle(top) & WS_MAXIMIZE);
    EXPECT_EQ(display->NativeWindow(top)->desc.bounds, Bounds(100, 100, 400, 300));
}

TEST_F(WindowTree, DestroyNotifiesParentFirstThenChildrenLastAndTakesOwnedWindows) {
    HWND top = TopLevel(0, 0, 100, 100);
    HWND child = Child(top, 0, 0, 10, 10);
    HWND grandchild = Child(child, 0, 0, 5, 5);
    HWND owned = CreateWindowEx(0, "Rec", "", WS_POPUP, 0, 0, 10, 10, top, 0);
    Log().clear();
    ASSERT_TRUE(DestroyWindow(top));

    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& r : Log())
        if (r.msg == WM_DESTROY || r.msg == WM_NCDESTROY) order.emplace_back(r.hwnd, r.msg);
    const std::vector<std::pair<HWND, UINT>> expected = {
        {owned, WM_DESTROY},      {owned, WM_NCDESTROY},      {top, WM_DESTROY},     {child, WM_DESTROY},
        {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    for (HWND h : {top, child, grandchild, owned})
        EXPECT_FALSE(IsWindow(h));
    // After destruction, each call on the old handle fails quietly: DestroyWindow and PostMessage
    // return false, and SendMessage returns 0.
    EXPECT_FALSE(DestroyWindow(top)) << "a stale handle is refused, not dereferenced";
    EXPECT_EQ(SendMessage(top, WM_USER), 0);
    EXPECT_FALSE(PostMessage(top, WM_USER));
}

TEST_F(WindowTree, TheSystemsStaticClassNeedsNoRegistration) {
    // "STATIC" is never registered in these tests, yet creation succeeds.
    HWND anchor = CreateWindowEx(WS_EX_TOPMOST, "STATIC", "", WS_POPUP, 10, 10, 28, 28, 0, 0);
    ASSERT_NE(anchor, 0u);
    EXPECT_EQ(GetClassName(anchor), "STATIC");
}

TEST_F(WindowTree, RefusedCreationAndBadArguments) {
    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, 0, 0), 0u);
    // WS_CHILD with no parent is refused, and 0 is returned.
    EXPECT_EQ(CreateWindowEx(0, "Rec", "", WS_CHILD, 0, 0, 1, 1, 0, 0), 0u) << "a child needs a parent";
    EXPECT_EQ(CreateWindowEx(0, "Rec", "", WS_CHILD, 0, 0, 1, 1, 0xDEAD, 0), 0u);

    // Returning -1 from WM_CREATE refuses creation. Every other message goes to DefWindowProc.
    RegisterClass({"Refuses", 0, [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                       return m == WM_CREATE ? -1 : DefWindowProc(h, m, w, l);
                   }});
    EXPECT_EQ(CreateWindowEx(0, "Refuses", "", WS_POPUP, 0, 0, 1, 1, 0, 0), 0u);
    // No other window exists yet in this test, so any top window would be a leftover of the
    // refused one.
    EXPECT_EQ(GetTopWindow(0), 0u) << "the refused window left nothing behind";

    HWND top = TopLevel(0, 0, 10, 10);
    HWND child = Child(top, 0, 0, 5, 5);
    // Making top a child of its own child would form a cycle, so 0 is returned.
    EXPECT_EQ(SetParent(top, child), 0u) << "a window cannot become its own descendant's child";
}

TEST_F(WindowTree, ClientAreaFrameAndCoordinateMapping) {
    HWND top = TopLevel(100, 50, 300, 200);
    HWND bordered = CreateWindowEx(WS_EX_CLIENTEDGE, "Rec", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 30,
                                   100, 80, top, 0);
    TRect client, window;
    ASSERT_TRUE(GetClientRect(bordered, client));
    // 100 - 2 * (1 + 2) = 94 wide and 80 - 6 = 74 high.
    EXPECT_EQ(client, Rect(0, 0, 94, 74)) << "1-pixel border plus 2-pixel client edge on each side";
    GetWindowRect(bordered, window);
    // top's origin (100, 50) plus the offset (20, 30) gives (120, 80). Adding the size 100x80
    // gives (220, 160).
    EXPECT_EQ(window, Rect(120, 80, 220, 160));

    TPoint p{0, 0};
    ClientToScreen(bordered, p);
    // The client origin is 3 pixels inside the window rectangle, at (123, 83). Converting to top's
    // client gives (23, 33), so top's client area starts at its window origin.
    EXPECT_EQ(p, Point(123, 83));
    ScreenToClient(top, p);
    EXPECT_EQ(p, Point(23, 33));
    TPoint pts[2] = {{0, 0}, {5, 5}};
    MapWindowPoints(bordered, top, pts, 2);
    EXPECT_EQ(pts[0], Point(23, 33));
    EXPECT_EQ(pts[1], Point(28, 38));
    TPoint q{10, 10};
    // A target of 0 means screen coordinates: (10 + 100, 10 + 50).
    MapWindowPoints(top, 0, &q, 1);
    EXPECT_EQ(q, Point(110, 60));
}

TEST_F(WindowTree, WindowFromPointSkipsHiddenDisabledTransparentAndOutsideTheRegion) {
    HWND top = TopLevel(0, 0, 200, 200);
    HWND a = Child(top, 0, 0, 100, 100);
    // hidden is created after a and sits in front of it, but hit testing passes over it.
    HWND hidden = Child(top, 0, 0, 50, 50);
    ShowWindow(hidden, SW_HIDE);
    EXPECT_EQ(WindowFromPoint({10, 10}), a);

    HWND disabled = Child(top, 0, 0, 50, 50);
    EnableWindow(disabled, false);
    EXPECT_EQ(WindowFromPoint({10, 10}), a) << "a disabled child lets the window below take the point";

    HWND glass = Child(top, 0, 0, 60, 60);
    // HTTRANSPARENT from WM_NCHITTEST makes hit testing look past glass to the window behind.
    Handlers()[glass] = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_NCHITTEST) return HTTRANSPARENT;
        return std::nullopt;
    };
    EXPECT_EQ(WindowFromPoint({10, 10}), a);

    HWND round = Child(top, 120, 0, 80, 80);
    TRegion ellipse = TRegion::Ellipse(Rect(0, 0, 80, 80));
    SetWindowRgn(round, &ellipse, true);
    // Top-level (160, 40) is round's (40, 40), the centre of the ellipse. (121, 1) is its (1, 1),
    // a corner outside the ellipse.
    EXPECT_EQ(WindowFromPoint({160, 40}), round);
    EXPECT_EQ(WindowFromPoint({121, 1}), top) << "the corner lies outside the elliptic region";
    EXPECT_EQ(WindowFromPoint({500, 500}), 0u);
}

TEST_F(WindowTree, ShowHideSizeAndTextMessages) {
    HWND top = TopLevel(0, 0, 100, 100);
    HWND child = CreateWindowEx(0, "Rec", "", WS_CHILD, 0, 0, 10, 10, top, 0);
    EXPECT_FALSE(IsWindowVisible(child));
    Log().clear();
    // ShowWindow returns the visibility before the call: false before showing, true before hiding.
    // Each change sends one WM_SHOWWINDOW.
    EXPECT_FALSE(ShowWindow(child, SW_SHOWNA));
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(ShowWindow(child, SW_HIDE));
    EXPECT_EQ(MessagesOf(child, {WM_SHOWWINDOW}).size(), 2u);

    Log().clear();
    MoveWindow(child, 5, 5, 40, 30, true);
    auto msgs = MessagesOf(child, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE});
    EXPECT_EQ(msgs, (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
    auto size =
        std::find_if(Log().begin(), Log().end(), [&](const TRecorded& r) { return r.msg == WM_SIZE; });
    // WM_SIZE carries the new client width in the low word of lParam and the height in the high
    // word.
    EXPECT_EQ(LoWord(static_cast<std::uintptr_t>(size->lParam)), 40);
    EXPECT_EQ(HiWord(static_cast<std::uintptr_t>(size->lParam)), 30);

    SetWindowText(top, "标题");
    EXPECT_EQ(GetWindowText(top), "标题");
    // The UTF-8 text reaches the native window's caption unchanged.
    EXPECT_EQ(display->NativeWindow(top)->desc.caption, "标题");
}

TEST_F(WindowTree, WindowProcedureReplacementCallsTheOldOne) {
    HWND top = TopLevel(0, 0, 10, 10);
    // The procedure must be a capture-free lambda to convert to WNDPROC, so the old procedure and
    // the counter live in statics.
    static WNDPROC old = nullptr;
    static int seen = 0;
    // Statics keep their value across tests in the process, so the counter is reset here.
    seen = 0;
    old = SetWindowProc(top, [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_USER) ++seen;
        return CallWindowProc(old, h, m, w, l);
    });
    Log().clear();
    SendMessage(top, WM_USER, 1, 2);
    EXPECT_EQ(seen, 1);
    ASSERT_EQ(MessagesOf(top, {WM_USER}).size(), 1u) << "the original procedure still got the message";
    // Once the old procedure is back, WM_USER no longer passes the replacement, and seen stays at
    // 1.
    SetWindowProc(top, old);
    SendMessage(top, WM_USER);
    EXPECT_EQ(seen, 1);
}

TEST_F(WindowTree, LayeredAttributesReachTheDisplay) {
    HWND popup = CreateWindowEx(WS_EX_LAYERED, "Rec", "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, 0, 0);
    ASSERT_TRUE(SetLayeredWindowAttributes(popup, RGB(255, 0, 255), 180, LWA_ALPHA | LWA_COLORKEY));
    EXPECT_EQ(display->NativeWindow(popup)->alpha, 180);
    EXPECT_EQ(display->NativeWindow(popup)->colorKey, RGB(255, 0, 255));
    HWND plain = TopLevel(0, 0, 10, 10);
    // plain lacks WS_EX_LAYERED, so setting attributes fails.
    EXPECT_FALSE(SetLayeredWindowAttributes(plain, 0, 10, LWA_ALPHA))
        << "only layered windows take attributes";
}

} // namespace
} // namespace zorvy::test
