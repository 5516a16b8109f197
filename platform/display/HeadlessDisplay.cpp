/*
 * Stands in for a real display: for its lifetime it is the display backend and the message clock,
 * and it keeps each native window's description, visibility and state in windows_ and the visible,
 * non-iconified ones in stacking_, topmost last. Test methods turn client coordinates into screen
 * points, find the topmost visible window under them and inject input as a real display would.
 * Focus and placement changes made through FocusWindow and Deiconify queue in notices_ and reach
 * the window system only in PumpEvents, as a server's events would. Waiting never blocks: the
 * clock jumps to the deadline.
 */
#include "platform/display/HeadlessDisplay.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Painting.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/Windows.h"

#include <utility>

namespace zorvy {

// The backend and clock in place are kept before this replaces them and are put back in the
// destructor.
THeadlessDisplay::THeadlessDisplay()
    : previousBackend_(GetDisplayBackend()), previousClock_(&GetMessageClock()),
      monitors_(DefaultMonitors()) {
    SetDisplayBackend(this);
    SetMessageClock(&clock_);
}

THeadlessDisplay::~THeadlessDisplay() {
    // Runs while this is still the backend, so the shutdown's own calls still reach this display.
    ShutdownWindowSystem();
    SetDisplayBackend(previousBackend_);
    SetMessageClock(previousClock_);
}

const THeadlessDisplay::TNativeWindow* THeadlessDisplay::NativeWindow(HWND hwnd) const {
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : &it->second;
}

TPoint THeadlessDisplay::ToScreen(HWND hwnd, int x, int y) const {
    TPoint p{x, y};
    ClientToScreen(hwnd, p);
    return p;
}

// Walks from the top down, skipping hidden windows; iconified ones are not in stacking_ at all.
// With stacking_ [A, B] and both under the point, B is found; 0 when none is.
HWND THeadlessDisplay::NativeWindowAt(TPoint screen) const {
    for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it)
        if (auto w = windows_.find(*it); w != windows_.end() && w->second.visible && PtInRect(w->second.desc.bounds, screen))
            return *it;
    return 0;
}

void THeadlessDisplay::MoveMouse(HWND hwnd, int x, int y) {
    const TPoint p = ToScreen(hwnd, x, y);
    InjectMouseMove(p, NativeWindowAt(p));
}

// The move goes first, so the window under the point sees the pointer arrive before the button,
// and the press is sent to whatever is under it after that move.
void THeadlessDisplay::PressMouse(HWND hwnd, int x, int y, TInputButton button) {
    const TPoint p = ToScreen(hwnd, x, y);
    InjectMouseMove(p, NativeWindowAt(p));
    InjectMouseButton(button, true, p, NativeWindowAt(p));
}

void THeadlessDisplay::ReleaseMouse(HWND hwnd, int x, int y, TInputButton button) {
    const TPoint p = ToScreen(hwnd, x, y);
    InjectMouseButton(button, false, p, NativeWindowAt(p));
}

void THeadlessDisplay::Click(HWND hwnd, int x, int y, TInputButton button) {
    const TPoint p = ToScreen(hwnd, x, y);
    // Looked up once, so the move, press and release all go to the same window even if the press
    // raises another over it.
    const HWND over = NativeWindowAt(p);
    InjectMouseMove(p, over);
    InjectMouseButton(button, true, p, over);
    InjectMouseButton(button, false, p, over);
}

void THeadlessDisplay::Wheel(HWND hwnd, int x, int y, int delta) {
    const TPoint p = ToScreen(hwnd, x, y);
    InjectMouseWheel(delta, p, NativeWindowAt(p));
}

void THeadlessDisplay::PressKey(std::uint16_t vk) {
    InjectKey(vk, true);
    InjectKey(vk, false);
}

void THeadlessDisplay::TypeText(const std::string& utf8) {
    InjectText(utf8);
}

HBITMAP THeadlessDisplay::Capture(HWND hwnd) {
    // Painting still pending is done first, so it shows in the image.
    FlushPainting();
    return CaptureWindowImage(hwnd);
}

void THeadlessDisplay::SavePng(HWND hwnd, const std::string& path) {
    HBITMAP image = Capture(hwnd);
    if (!image) throw EInvalidOperation("Cannot capture a window that does not exist");
    TScopeGuard deleteImage{[&] { DeleteObject(image); }};
    SavePngFile(image, path);
}

void THeadlessDisplay::CreateNativeWindow(HWND hwnd, const TNativeWindowDesc& desc) {
    TNativeWindow w;
    w.desc = desc;
    // A new window starts hidden and out of stacking_ until shown; a handle already known gets a
    // fresh record.
    windows_[hwnd] = w;
}

void THeadlessDisplay::DestroyNativeWindow(HWND hwnd) {
    windows_.erase(hwnd);
    std::erase(stacking_, hwnd);
    if (keyboard_ == hwnd) keyboard_ = 0;
}

void THeadlessDisplay::ShowNativeWindow(HWND hwnd, bool show, bool activate) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    it->second.visible = show;
    if (!show) {
        std::erase(stacking_, hwnd);
        if (keyboard_ == hwnd) keyboard_ = 0;
        return;
    }
    // Only shown windows are stacked; a popup never takes the keyboard, even when activated.
    Raise(hwnd);
    if (activate && !it->second.desc.popup) keyboard_ = hwnd;
}

void THeadlessDisplay::Raise(HWND hwnd) {
    std::erase(stacking_, hwnd);
    stacking_.push_back(hwnd);
    if (!windowManager_) return;
    // What stays in front of the window comes along, in the order it was stacked.
    const std::vector<HWND> before = stacking_;
    for (HWND other : before)
        if (auto it = windows_.find(other);
            it != windows_.end() && it->second.desc.owner == hwnd && it->second.desc.inFront)
            Raise(other);
}

std::vector<HWND> THeadlessDisplay::Stacking() const { return stacking_; }

void THeadlessDisplay::SetNativeWindowOwner(HWND hwnd, HWND owner, bool inFront) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    it->second.desc.owner = owner;
    it->second.desc.inFront = inFront;
    // Only a visible window is raised, so a hidden one is not put into stacking_.
    if (inFront && windowManager_ && it->second.visible) Raise(hwnd);
}

void THeadlessDisplay::SetNativeWindowSizeLimits(HWND hwnd, const TNativeSizeLimits& limits) {
    if (auto it = windows_.find(hwnd); it != windows_.end()) it->second.limits = limits;
}

void THeadlessDisplay::SetNativeWindowMaximized(HWND hwnd, bool maximized) {
    if (auto it = windows_.find(hwnd); it != windows_.end()) it->second.maximized = maximized;
}

void THeadlessDisplay::ActivateNativeWindow(HWND hwnd) {
    // Counted for every request, even for an unknown or hidden window.
    ++activationRequests_;
    auto it = windows_.find(hwnd);
    if (it == windows_.end() || !it->second.visible) return;
    // As a window manager does, an iconified window asked to be active comes back.
    it->second.iconified = false;
    Raise(hwnd);
    if (!it->second.desc.popup) keyboard_ = hwnd;
}

void THeadlessDisplay::RaiseNativeWindow(HWND hwnd) {
    if (auto it = windows_.find(hwnd); it != windows_.end() && it->second.visible) Raise(hwnd);
}

void THeadlessDisplay::SetNativeWindowBounds(HWND hwnd, const TRect& bounds) {
    if (auto it = windows_.find(hwnd); it != windows_.end()) it->second.desc.bounds = bounds;
}

void THeadlessDisplay::SetNativeWindowCaption(HWND hwnd, const std::string& caption) {
    if (auto it = windows_.find(hwnd); it != windows_.end()) it->second.desc.caption = caption;
}

void THeadlessDisplay::SetNativeWindowLayering(HWND hwnd, std::uint8_t alpha,
                                               std::optional<std::uint32_t> colorKey) {
    if (auto it = windows_.find(hwnd); it != windows_.end()) {
        it->second.alpha = alpha;
        it->second.colorKey = colorKey;
    }
}

void THeadlessDisplay::SetNativeWindowShape(HWND hwnd, const TRegion* region) {
    if (auto it = windows_.find(hwnd); it != windows_.end()) {
        if (region)
            it->second.shape = *region;
        else
            it->second.shape.reset();
    }
}

void THeadlessDisplay::Present(HWND hwnd, const TPixelView&, const TRect&) {
    // The pixels are dropped; only the number of presents is kept.
    if (auto it = windows_.find(hwnd); it != windows_.end()) ++it->second.presents;
}

void THeadlessDisplay::FocusWindow(HWND hwnd) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end() || !it->second.visible) return;
    Raise(hwnd);
    keyboard_ = hwnd;
    // Raises and takes the keyboard at once, but the window system hears of it only at the next
    // PumpEvents.
    notices_.push_back({hwnd, true, false, {}});
}

void THeadlessDisplay::Iconify(HWND hwnd) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    // The window stays visible but leaves stacking_, so the mouse cannot find it and it loses the
    // keyboard.
    it->second.iconified = true;
    std::erase(stacking_, hwnd);
    if (keyboard_ == hwnd) keyboard_ = 0;
}

void THeadlessDisplay::Deiconify(HWND hwnd, bool maximized, const TRect& bounds) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    it->second.iconified = false;
    it->second.maximized = maximized;
    it->second.desc.bounds = bounds;
    if (it->second.visible) Raise(hwnd);
    notices_.push_back({hwnd, false, maximized, bounds});
}

void THeadlessDisplay::PumpEvents() {
    if (notices_.empty()) return;
    // Taken out whole, so notices queued while these are delivered wait for the next pump rather
    // than disturbing this loop.
    const std::vector<TNotice> notices = std::exchange(notices_, {});
    for (const TNotice& n : notices) {
        if (n.focus)
            NativeWindowFocused(n.hwnd);
        else
            NativeWindowPlaced(n.hwnd, n.maximized, n.bounds);
    }
}

void THeadlessDisplay::WaitForEvents(std::optional<std::uint64_t> deadline) {
    // Without a deadline the loop would wait for ever, since nothing here ever makes input.
    if (!deadline)
        throw EInvalidOperation(
            "The message loop is waiting for input, but the headless display has none to give");
    // The clock only moves forward: a deadline already past leaves it as it is.
    if (*deadline > clock_.Milliseconds()) clock_.Set(*deadline);
}

} // namespace zorvy
