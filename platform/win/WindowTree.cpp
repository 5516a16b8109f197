// The window tree: parents, owners and z-order, placement and sizes, visibility, the client area, the
// native windows of top-level ones, and the lookups by point and by relation.
// Sections: the window system and its lookups; window classes; creating and destroying windows; parents,
//   owners and size limits; relations; styles, data, procedures and text; showing and enabling; position,
//   size and z-order; coordinates and lookups by point; window regions and layering; shutdown.
#include "platform/rtl/Strings.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Painting.h"
#include "platform/win/SystemClasses.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WindowState.h"

#include <algorithm>
#include <utility>

namespace zorvy {
namespace {

// A window without a parent counts as top-level even when it has an owner; owned windows sit in
// topLevels, never in their owner's children list.
bool IsTopLevel(const TWindow& w) {
    return w.parent == 0;
}

// The z-ordered list the window belongs to, front first: its parent's children, or topLevels for a
// window without a parent. The parent's state is dereferenced directly, so a child's parent must
// still exist.
std::vector<HWND>& SiblingList(TWindow& w) {
    if (w.parent) return FindWindowState(w.parent)->children;
    return WS().topLevels;
}

// Removes only this handle, keeping the order of the rest; the window's parent and owner fields
// are left as they are.
void Unlink(TWindow& w) {
    auto& list = SiblingList(w);
    list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
}

// A handle that no longer names a window counts as not topmost.
bool IsTopmost(HWND h) {
    auto* w = FindWindowState(h);
    return w && (w->exStyle & WS_EX_TOPMOST);
}

// Whether an owned window stays in front of its owner: a pop-up does (a menu, a list, a border-less
// tool window), and so does a window shown while its owner waits for it (a modal dialog). A window
// with a title bar shown beside a usable owner (the analysis or the help window) does only where a
// window manager lets the user move it aside, iconify or close it; without one, the owner, once
// clicked, comes in front of it, or nothing could be reached behind it.
bool StaysInFront(const TWindow& w) {
    // Without a live owner there is nothing to stay in front of.
    const TWindow* owner = FindWindowState(w.owner);
    if (!owner) return false;
    // WS_CAPTION is a pair of bits and both must be set; a WS_POPUP window counts as untitled even
    // with a caption.
    const bool titled = !(w.style & WS_POPUP) && (w.style & WS_CAPTION) == WS_CAPTION;
    // Untitled windows stay in front; a titled one does only when its owner is disabled (waiting
    // on it), when no display backend is installed, or when the backend reports a window manager.
    return !titled || (owner->style & WS_DISABLED) || !WS().backend || WS().backend->WindowManagerRunning();
}

// The windows a top-level window owns and that stay in front of it come forward to just in front of
// it, as a window manager stacks them: in their order, and theirs in front of them.
void KeepOwnedInFront(HWND owner, int depth = 0) {
    // Each call goes one owner level deeper, so the bound stops a loop of owners from recursing
    // without end.
    if (depth > 32) return; // an ownership cycle
    auto& list = WS().topLevels;
    // Only windows from the owner's position toward the back are gathered; owned windows already
    // in front of it stay where they are.
    std::vector<HWND> behind;
    auto at = std::find(list.begin(), list.end(), owner);
    for (auto it = at; it != list.end(); ++it)
        if (auto* o = FindWindowState(*it); o && o->owner == owner && o->inFront && *it != owner) behind.push_back(*it);
    // Each is reinserted just before the owner, so they keep their order: with A then B gathered,
    // the list ends as A, B, owner.
    for (HWND h : behind) {
        list.erase(std::remove(list.begin(), list.end(), h), list.end());
        list.insert(std::find(list.begin(), list.end(), owner), h);
    }
    // Done after all have moved, so each moved window's own in-front windows come forward to just
    // in front of it.
    for (HWND h : behind)
        KeepOwnedInFront(h, depth + 1);
}

// Places a window in its sibling list: at the front (after topmost windows when it is not topmost
// itself), at the back, or right behind another sibling.
void Place(TWindow& w, HWND insertAfter) {
    // Removing first lets Place serve both a new window and a restack without leaving a duplicate.
    auto& list = SiblingList(w);
    list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
    const bool topLevel = IsTopLevel(w);
    // HWND_BOTTOM goes to the very back with no topmost check and without pulling owned windows
    // forward.
    if (insertAfter == HWND_BOTTOM) {
        list.push_back(w.handle);
        return;
    }
    // A sibling handle places the window right behind it, i.e. the next entry; a handle not found
    // in the list falls through to front placement.
    if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
        auto it = std::find(list.begin(), list.end(), insertAfter);
        if (it != list.end()) {
            list.insert(it + 1, w.handle);
            return;
        }
    }
    // A non-topmost top-level window skips the leading run of topmost ones; a topmost window or a
    // child goes to the very front. Example: placing B into [T (topmost), A] gives [T, B, A].
    auto pos = list.begin();
    if (topLevel && !(w.exStyle & WS_EX_TOPMOST))
        while (pos != list.end() && IsTopmost(*pos))
            ++pos;
    list.insert(pos, w.handle);
    // Only top-level windows have owned windows, and KeepOwnedInFront works on topLevels.
    if (topLevel) KeepOwnedInFront(w.handle);
}

} // namespace

int FrameWidth(const TWindow& w) {
    // A decorated top-level window gets its frame from the display server, outside our rectangle.
    if (IsTopLevel(w) && !(w.style & WS_POPUP) && (w.style & WS_CAPTION) == WS_CAPTION) return 0;
    // Each style bit adds its width: WS_BORDER with WS_EX_CLIENTEDGE gives 1 + 2 = 3.
    int b = 0;
    if (w.style & WS_BORDER) b += 1;
    if (w.style & WS_DLGFRAME) b += 2;
    if (w.style & WS_THICKFRAME) b += 2;
    if (w.exStyle & WS_EX_CLIENTEDGE) b += 2;
    if (w.exStyle & WS_EX_STATICEDGE) b += 1;
    return b;
}

namespace {

void RecalcClient(TWindow& w) {
    // The window procedure answers WM_NCCALCSIZE by shrinking rgrc[0], which starts as the window
    // rectangle in parent (or screen) coordinates.
    NCCALCSIZE_PARAMS params;
    params.rgrc[0] = w.windowRect;
    SendMessage(w.handle, WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&params));
    // The handler may destroy the window, leaving w dangling.
    if (!FindWindowState(w.handle)) return;
    TRect c = params.rgrc[0];
    // Example: windowRect (10,20)-(110,120) and an answer of (12,22)-(108,118) give clientRect
    // (2,2)-(98,98).
    OffsetRect(c, -w.windowRect.Left, -w.windowRect.Top);
    // An inverted answer becomes an empty client area, never a negative width or height.
    c.Right = std::max(c.Left, c.Right);
    c.Bottom = std::max(c.Top, c.Bottom);
    w.clientRect = c;
}

void CollectSubtree(const TWindow& w, std::vector<HWND>& out) {
    // Preorder: a window before its descendants, children in z-order; a child handle without state
    // is skipped along with its subtree.
    out.push_back(w.handle);
    for (HWND c : w.children)
        if (auto* cw = FindWindowState(c)) CollectSubtree(*cw, out);
}

TNativeWindowDesc NativeDesc(const TWindow& w) {
    TNativeWindowDesc d;
    d.bounds = w.windowRect;
    d.caption = w.text;
    // The display sees a pop-up unless the window has the full caption and neither WS_POPUP nor
    // WS_CHILD; sizeable and dialog only apply to non-pop-ups.
    d.popup = (w.style & WS_POPUP) || (w.style & WS_CHILD) || (w.style & WS_CAPTION) != WS_CAPTION;
    d.topmost = (w.exStyle & WS_EX_TOPMOST) != 0;
    d.toolWindow = (w.exStyle & WS_EX_TOOLWINDOW) != 0;
    d.sizeable = (w.style & WS_THICKFRAME) != 0 && !d.popup;
    d.dialog = (w.exStyle & WS_EX_DLGMODALFRAME) != 0 && !d.popup;
    // The owner is passed only when it already has a native window; otherwise the native window is
    // created unowned.
    if (auto* owner = FindWindowState(w.owner); owner && owner->hasNative) {
        d.owner = w.owner;
        d.inFront = w.inFront;
    }
    return d;
}

void AttachNative(TWindow& w) {
    // Only a top-level window gets a native window, once, and only with a backend installed;
    // otherwise hasNative stays false and this may run again later.
    if (w.hasNative || !IsTopLevel(w)) return;
    if (auto* b = WS().backend) {
        b->CreateNativeWindow(w.handle, NativeDesc(w));
        w.hasNative = true;
        // Layering, shape and size limits set while there was no native window are replayed onto
        // the new one; defaults (opaque, no key, no region, all-zero limits) are not sent.
        if (w.alpha != 255 || w.colorKey) b->SetNativeWindowLayering(w.handle, w.alpha, w.colorKey);
        if (w.windowRegion) b->SetNativeWindowShape(w.handle, &*w.windowRegion);
        if (w.sizeLimits.minWidth || w.sizeLimits.minHeight || w.sizeLimits.maxWidth || w.sizeLimits.maxHeight)
            b->SetNativeWindowSizeLimits(w.handle, w.sizeLimits);
    }
}

void DetachNative(TWindow& w) {
    if (w.hasNative)
        if (auto* b = WS().backend) b->DestroyNativeWindow(w.handle);
    // Cleared and the back buffer released even when there was no native window or backend.
    w.hasNative = false;
    ReleaseBackBuffer(w);
}

HWND HitTestWindow(TWindow& w, TPoint screen) {
    // Returns the deepest window of this subtree under the screen point, or 0 for a miss.
    if (!(w.style & WS_VISIBLE)) return 0;
    TPoint origin = WindowOrigin(w);
    TRect r = w.windowRect;
    // windowRect is relative to the parent's client origin, so it is moved to the window's screen
    // origin first.
    OffsetRect(r, origin.X - r.Left, origin.Y - r.Top);
    if (!PtInRect(r, screen)) return 0;
    // The region is in window coordinates, so the point is taken relative to the window origin.
    if (w.windowRegion && !w.windowRegion->Contains({screen.X - origin.X, screen.Y - origin.Y})) return 0;
    TRect client = w.clientRect;
    OffsetRect(client, origin.X, origin.Y);
    // Nothing inside a disabled window takes input (a top-level window waiting behind a modal one).
    if (PtInRect(client, screen) && !(w.style & WS_DISABLED)) {
        // A copy, since the WM_NCHITTEST sent below may change the children. Front first, so the
        // frontmost hit wins; disabled children are skipped with their subtrees, letting the point
        // fall to siblings behind or to this window.
        std::vector<HWND> children = w.children;
        for (HWND c : children) {
            auto* cw = FindWindowState(c);
            if (!cw || (cw->style & WS_DISABLED)) continue;
            if (HWND hit = HitTestWindow(*cw, screen)) return hit;
        }
    }
    // Asked only when no child took the point; HTTRANSPARENT turns it into a miss, so the search
    // goes on with windows behind.
    LRESULT code = SendMessage(w.handle, WM_NCHITTEST, 0, MakeLParam(screen.X, screen.Y));
    if (code == HTTRANSPARENT) return 0;
    return w.handle;
}

} // namespace

// ---- the window system and its lookups ----

TWindowSystem& WS() {
    // Never destroyed: objects with static lifetime (hidden message windows of the control library)
    // may still destroy their windows while the program exits.
    static TWindowSystem& system = *new TWindowSystem;
    return system;
}

TWindow* FindWindowState(HWND hwnd) {
    // A null handle is never looked up.
    if (!hwnd) return nullptr;
    auto& map = WS().windows;
    auto it = map.find(hwnd);
    return it == map.end() ? nullptr : it->second.get();
}

TPoint WindowOrigin(const TWindow& w) {
    // A top-level windowRect is already in screen coordinates; a child's is relative to its
    // parent's client origin, so origins add up the parent chain. A missing parent counts as
    // (0,0).
    if (!w.parent) return w.windowRect.TopLeft();
    auto* p = FindWindowState(w.parent);
    TPoint o = p ? ClientOrigin(*p) : TPoint{};
    return {o.X + w.windowRect.Left, o.Y + w.windowRect.Top};
}

TPoint ClientOrigin(const TWindow& w) {
    // Example: a top-level window at (100,50) with client offset (0,0) holding a child at (10,20)
    // with client offset (2,2): the child's client origin is (112,72).
    TPoint o = WindowOrigin(w);
    return {o.X + w.clientRect.Left, o.Y + w.clientRect.Top};
}

TWindow* TopLevelOf(TWindow* w) {
    // Follows parents only, never owners; a broken chain yields nullptr.
    while (w && w->parent)
        w = FindWindowState(w->parent);
    return w;
}

// ---- window classes ----

bool RegisterClass(const TWindowClass& cls) {
    if (cls.name.empty()) return false;
    // The key is lower-cased, so "Button" and "BUTTON" name one class; registering a name again
    // replaces it.
    WS().classes[LowerCase(cls.name)] = cls;
    return true;
}

bool GetClassInfo(const std::string& name, TWindowClass& out) {
    const std::string key = LowerCase(name);
    auto it = WS().classes.find(key);
    // An unknown name gets one chance to be registered as a system class before the lookup fails.
    if (it == WS().classes.end() && RegisterSystemClass(key)) it = WS().classes.find(key);
    if (it == WS().classes.end()) return false;
    out = it->second;
    return true;
}

bool UnregisterClass(const std::string& name) {
    // Windows already created keep their own copies of the class fields.
    return WS().classes.erase(LowerCase(name)) > 0;
}

// ---- creating and destroying windows ----

HWND CreateWindowEx(std::uint32_t exStyle, const std::string& className, const std::string& text,
                    std::uint32_t style, int x, int y, int width, int height, HWND parent, std::uintptr_t id,
                    void* createParams) {
    auto& ws = WS();
    TWindowClass cls;
    if (!GetClassInfo(className, cls)) return 0;
    auto* parentState = FindWindowState(parent);
    // A child needs a live parent, and a non-child given a handle that is not a window fails as
    // well.
    if ((style & WS_CHILD) && !parentState) return 0;
    if (parent && !parentState) return 0;

    auto w = std::make_unique<TWindow>();
    // Handles come from a counter that only this code advances.
    const HWND handle = ws.nextHandle++;
    w->handle = handle;
    w->className = cls.name;
    w->classStyle = cls.style;
    w->classBackground = cls.background;
    w->classCursor = cls.cursor;
    // A class without a procedure gets DefWindowProc, so every window has one to call.
    w->proc = cls.proc ? cls.proc : &DefWindowProc;
    w->id = id;
    // WS_VISIBLE is held back and applied by ShowWindow at the end, after WM_CREATE, WM_SIZE and
    // WM_MOVE.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->windowRect = Bounds(x, y, std::max(0, width), std::max(0, height));
    // For WS_CHILD the handle is the parent; otherwise it becomes the owner, lifted to its
    // top-level ancestor, so ownership links top-level windows only.
    if (style & WS_CHILD) {
        w->parent = parent;
    } else if (parentState) {
        w->owner = TopLevelOf(parentState)->handle;
        w->inFront = StaysInFront(*w);
    }
    // The reference stays valid after the unique_ptr moves into the map, as the pointee does not
    // move.
    TWindow& ref = *w;
    ws.windows.emplace(handle, std::move(w));
    // Linked at the front before any message is sent, so handlers already find it in the tree.
    Place(ref, HWND_TOP);

    CREATESTRUCT cs;
    cs.createParams = createParams;
    cs.id = id;
    cs.parent = parent;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.style = style;
    cs.exStyle = exStyle;
    cs.className = className;
    cs.text = text;
    // Zero from WM_NCCREATE cancels creation: the window is destroyed and 0 returned.
    if (!SendMessage(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyWindow(handle);
        return 0;
    }
    // Any handler may destroy the window; each send is followed by a lookup so ref is never used
    // after its state is erased.
    if (!FindWindowState(handle)) return 0;
    // The client area comes from WM_NCCALCSIZE after WM_NCCREATE, and the native window exists
    // before WM_CREATE.
    RecalcClient(ref);
    AttachNative(ref);
    // -1 from WM_CREATE cancels creation likewise.
    if (SendMessage(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(handle);
        return 0;
    }
    if (!FindWindowState(handle)) return 0;
    SendMessage(handle, WM_SIZE, SIZE_RESTORED, MakeLParam(ref.clientRect.Width(), ref.clientRect.Height()));
    if (!FindWindowState(handle)) return 0;
    // WM_MOVE gives the client origin in parent coordinates: windowRect at (10,20) with client
    // offset (2,2) sends (12,22).
    SendMessage(
        handle, WM_MOVE, 0,
        MakeLParam(ref.windowRect.Left + ref.clientRect.Left, ref.windowRect.Top + ref.clientRect.Top));
    if (!FindWindowState(handle)) return 0;
    // Children show with SW_SHOWNA, neither activating nor restacking; other windows with SW_SHOW.
    if (style & WS_VISIBLE) ShowWindow(handle, (style & WS_CHILD) ? SW_SHOWNA : SW_SHOW);
    return FindWindowState(handle) ? handle : 0;
}

bool DestroyWindow(HWND hwnd) {
    auto& ws = WS();
    TWindow* w = FindWindowState(hwnd);
    // The flag makes a second call during destruction (from a handler, or from an owned window)
    // return false instead of starting over.
    if (!w || w->destroying) return false;
    w->destroying = true;

    // Owned windows go first.
    std::vector<HWND> owned;
    // Gathered before destroying, since DestroyWindow edits topLevels; windows owned by these go
    // in their own recursive calls.
    for (HWND t : ws.topLevels)
        if (auto* tw = FindWindowState(t); tw && tw->owner == hwnd) owned.push_back(t);
    for (HWND t : owned)
        DestroyWindow(t);

    // Handlers of owned windows may have destroyed this one already.
    w = FindWindowState(hwnd);
    if (!w) return true;
    // A visible child's area is repainted in its parent; a top-level window's native window is
    // hidden instead.
    if (IsWindowVisible(hwnd) && w->parent) InvalidateUnder(*w, w->windowRect);
    if (w->hasNative && ws.backend) ws.backend->ShowNativeWindow(hwnd, false, false);
    // Focus, activation and capture leave the window before any destroy message is sent.
    DetachInputFrom(hwnd, true);

    std::vector<HWND> subtree;
    if ((w = FindWindowState(hwnd))) CollectSubtree(*w, subtree);
    // WM_DESTROY goes ancestors first; each window is marked first so its handler cannot start
    // destroying it again.
    for (HWND h : subtree) {
        if (auto* sw = FindWindowState(h)) {
            sw->destroying = true;
            SendMessage(h, WM_DESTROY);
        }
    }
    subtree.clear();
    // Collected again because WM_DESTROY handlers may change the tree; reversed preorder sends
    // WM_NCDESTROY to descendants before ancestors.
    if ((w = FindWindowState(hwnd))) CollectSubtree(*w, subtree);
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        SendMessage(*it, WM_NCDESTROY);

    subtree.clear();
    w = FindWindowState(hwnd);
    if (!w) return true;
    CollectSubtree(*w, subtree);
    // A zero serial marks a timer of the subtree for the single removal pass that follows; the
    // next due time is then recomputed.
    for (HWND h : subtree)
        for (auto& t : ws.timers)
            if (t.hwnd == h) t.hwnd = 0, t.serial = 0;
    std::erase_if(ws.timers, [](const TTimerEntry& t) { return t.serial == 0; });
    RecalcNextTimerDue();
    // Only the root leaves a sibling list; descendants vanish along with their states.
    Unlink(*w);
    for (HWND h : subtree) {
        auto* sw = FindWindowState(h);
        if (!sw) continue;
        // Paint counts, native windows and back buffers are released, and remaining focus, capture
        // or activation references cleared, while the states still exist.
        SetPaintState(*sw, false);
        DetachNative(*sw);
        if (ws.focus == h) ws.focus = 0;
        if (ws.capture == h) ws.capture = 0;
        if (ws.active == h) ws.active = 0;
    }
    // States are freed last, after everything above has used them.
    for (HWND h : subtree)
        ws.windows.erase(h);
    return true;
}

bool IsWindow(HWND hwnd) {
    return FindWindowState(hwnd) != nullptr;
}

std::string GetClassName(HWND hwnd) {
    auto* w = FindWindowState(hwnd);
    return w ? w->className : std::string();
}

// ---- parents, owners and size limits ----

HWND GetParent(HWND hwnd) {
    auto* w = FindWindowState(hwnd);
    if (!w) return 0;
    // A child's parent, a top-level window's owner, or 0 for neither.
    return w->parent ? w->parent : w->owner;
}

HWND SetParent(HWND hwnd, HWND newParent) {
    auto* w = FindWindowState(hwnd);
    if (!w) return 0;
    // A new parent must be a live window other than this one and not among its descendants, or the
    // tree would loop.
    if (newParent && (!FindWindowState(newParent) || newParent == hwnd || IsChild(hwnd, newParent))) return 0;
    const HWND old = w->parent;
    // An unchanged parent moves nothing and is returned as is.
    if (old == newParent) return old;
    const bool visible = IsWindowVisible(hwnd);
    // The old area is repainted in the old parent while the window is still linked there.
    if (visible && old) InvalidateUnder(*w, w->windowRect);
    // What the subtree has to paint is counted with its new ancestors from now on.
    if (auto* o = old ? FindWindowState(old) : nullptr) CountPaintUp(*o, -w->paintBelow);
    Unlink(*w);
    // Leaving top level gives up the native window and back buffer; becoming top-level gets a
    // native window, shown at once without activation when WS_VISIBLE is set.
    if (!old) DetachNative(*w);
    w->parent = newParent;
    if (auto* p = newParent ? FindWindowState(newParent) : nullptr) CountPaintUp(*p, w->paintBelow);
    Place(*w, HWND_TOP);
    if (!newParent) {
        AttachNative(*w);
        if ((w->style & WS_VISIBLE) && WS().backend) WS().backend->ShowNativeWindow(hwnd, true, false);
    }
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    // The previous parent, 0 when the window was top-level.
    return old;
}

namespace {

void TellNativeOwner(const TWindow& w) {
    if (!WS().backend) return;
    const TWindow* o = FindWindowState(w.owner);
    // Without a native owner the display is told the window is unowned and not in front.
    const bool known = o && o->hasNative;
    WS().backend->SetNativeWindowOwner(w.handle, known ? w.owner : 0, known && w.inFront);
}

} // namespace

HWND SetWindowOwner(HWND hwnd, HWND owner) {
    auto* w = FindWindowState(hwnd);
    // Only top-level windows have owners; a child is refused.
    if (!w || w->parent) return 0;
    if (owner) {
        auto* o = FindWindowState(owner);
        if (!o || owner == hwnd) return 0;
        // Like CreateWindowEx, the owner is lifted to its top-level ancestor.
        owner = TopLevelOf(o)->handle;
        // An owner cannot belong to the window it owns.
        for (auto* up = FindWindowState(owner); up; up = FindWindowState(up->owner))
            if (up->handle == hwnd) return 0;
    }
    const HWND old = std::exchange(w->owner, owner);
    // inFront is recomputed for the new owner, then the owner's in-front windows are restacked
    // before it.
    const bool wasInFront = std::exchange(w->inFront, StaysInFront(*w));
    if (owner) KeepOwnedInFront(owner);
    // The display hears only of an actual change, and only for a window with a native window.
    if ((old != owner || wasInFront != w->inFront) && w->hasNative) TellNativeOwner(*w);
    return old;
}

namespace {

void ClampToLimits(const TNativeSizeLimits& limits, int& width, int& height) {
    // A zero maximum means none. Maxima apply before minima, so a minimum wins a conflict: min 300
    // and max 200 give 300.
    if (limits.maxWidth > 0) width = std::min(width, limits.maxWidth);
    if (limits.maxHeight > 0) height = std::min(height, limits.maxHeight);
    width = std::max(width, limits.minWidth);
    height = std::max(height, limits.minHeight);
}

} // namespace

void SetWindowSizeLimits(HWND hwnd, int minWidth, int minHeight, int maxWidth, int maxHeight) {
    auto* w = FindWindowState(hwnd);
    if (!w || w->parent) return;
    // Negative limits become 0, which means no limit.
    w->sizeLimits = {std::max(0, minWidth), std::max(0, minHeight), std::max(0, maxWidth), std::max(0, maxHeight)};
    if (w->hasNative && WS().backend) WS().backend->SetNativeWindowSizeLimits(hwnd, w->sizeLimits);
    int width = w->windowRect.Width(), height = w->windowRect.Height();
    ClampToLimits(w->sizeLimits, width, height);
    // The current size is clamped at once; a change resizes in place without moving, restacking or
    // activating.
    if (width != w->windowRect.Width() || height != w->windowRect.Height())
        SetWindowPos(hwnd, 0, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- relations ----

HWND GetWindow(HWND hwnd, UINT relation) {
    auto* w = FindWindowState(hwnd);
    if (!w) return 0;
    // GW_OWNER and GW_CHILD read fields directly; the rest use the window's own sibling list,
    // front first. Example with [A, B, C]: GW_HWNDNEXT of B is C, GW_HWNDPREV of A is 0.
    switch (relation) {
    case GW_OWNER:
        return w->owner;
    case GW_CHILD:
        return w->children.empty() ? 0 : w->children.front();
    default:
        break;
    }
    auto& list = SiblingList(*w);
    if (list.empty()) return 0;
    auto it = std::find(list.begin(), list.end(), hwnd);
    switch (relation) {
    case GW_HWNDFIRST:
        return list.front();
    case GW_HWNDLAST:
        return list.back();
    case GW_HWNDNEXT:
        return (it == list.end() || it + 1 == list.end()) ? 0 : *(it + 1);
    case GW_HWNDPREV:
        return (it == list.end() || it == list.begin()) ? 0 : *(it - 1);
    default:
        return 0;
    }
}

HWND GetAncestor(HWND hwnd, UINT kind) {
    auto* w = FindWindowState(hwnd);
    if (!w) return 0;
    // GA_PARENT gives the direct parent (0 for top-level); any other kind gives the top-level
    // ancestor by parents, never owners.
    if (kind == GA_PARENT) return w->parent;
    return TopLevelOf(w)->handle;
}

HWND GetTopWindow(HWND parent) {
    // A null parent means the frontmost top-level window.
    if (!parent) return WS().topLevels.empty() ? 0 : WS().topLevels.front();
    return GetWindow(parent, GW_CHILD);
}

bool IsChild(HWND parent, HWND hwnd) {
    auto* w = FindWindowState(hwnd);
    if (!w || !parent) return false;
    // Only the parent chain counts, so an owned window is not a child of its owner, and a window
    // is not its own child.
    for (HWND p = w->parent; p;) {
        if (p == parent) return true;
        auto* state = FindWindowState(p);
        p = state ? state->parent : 0;
    }
    return false;
}

// ---- styles, data, procedures and text ----

std::uint32_t GetWindowStyle(HWND hwnd) {
    auto* w = FindWindowState(hwnd);
    return w ? w->style : 0;
}

std::uint32_t SetWindowStyle(HWND hwnd, std::uint32_t style) {
    auto* w = FindWindowState(hwnd);
    if (!w) return 0;
    const auto old = w->style;
    // Only the stored bits change here; client area, frame and native window are left as they are.
    w->style = style;
    return old;
}

std::uint32_t GetWindowExStyle(HWND hwnd) {
    auto* w = FindWindowState(hwnd);
    return w ? w->exStyle : 0;
}

std::uint32_t SetWindowExStyle(HWND hwnd, std::uint32_t exStyle) {
    auto* w = FindWindowState(hwnd);
    if (!w) return 0;
    const auto old = w->exStyle;
    w->exStyle = exStyle;
    // Changing WS_EX_TOPMOST restacks at the front of the new group: into the very front, or just
    // behind the topmost windows.
    if ((old ^ exStyle) & WS_EX_TOPMOST) Place(*w, HWND_TOP);
    return old;
}

std::uint32_t GetClassStyle(HWND hwnd) {
    auto* w = FindWindowState(hwnd);
    return w ? w->classStyle : 0;
}

std::uintptr_t GetDlgCtrlID(HWND hwnd) {
    auto* w = FindWindowState(hwnd);
    return w ? w->id : 0;
}

std::intptr_t GetWindowUserData(HWND hwnd) {
    auto* w = FindWindowState(hwnd);
    return w ? w->userData : 0;
}

std::intptr_t SetWindowUserData(HWND hwnd, std::intptr_t data) {
    auto* w = FindWindowState(hwnd);
    if (!w) return 0;
    // Returns the previous value.
    return std::exchange(w->userData, data);
}

WNDPROC GetWindowProc(HWND hwnd) {
    auto* w = FindWindowState(hwnd);
    return w ? w->proc : nullptr;
}

WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc) {
    auto* w = FindWindowState(hwnd);
    // A null procedure is refused, so every window keeps one to call.
    if (!w || !proc) return nullptr;
    return std::exchange(w->proc, proc);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!proc) return 0;
    return proc(hwnd, msg, wParam, lParam);
}

bool SetWindowText(HWND hwnd, const std::string& text) {
    if (!IsWindow(hwnd)) return false;
    // The window procedure receives a pointer to the std::string and decides where the text goes;
    // the result is whether it answered nonzero.
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(&text)) != 0;
}

std::string GetWindowText(HWND hwnd) {
    std::string text;
    // The handler fills the string through the pointer; an invalid handle yields an empty string.
    if (IsWindow(hwnd)) SendMessage(hwnd, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(&text));
    return text;
}

// ---- showing and enabling ----

bool ShowWindow(HWND hwnd, int command) {
    auto* w = FindWindowState(hwnd);
    if (!w) return false;
    // The result is this previous WS_VISIBLE bit of the window itself, whatever its ancestors
    // show.
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    if (command == SW_HIDE) {
        // Hiding a hidden window sends nothing and returns false.
        if (!wasVisible) return false;
        SendMessage(hwnd, WM_SHOWWINDOW, 0, 0);
        SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        return wasVisible;
    }
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW;
    // No-activate commands and WS_EX_NOACTIVATE windows show without activation; SW_SHOWNA also
    // keeps the z-order.
    if (command == SW_SHOWNA || command == SW_SHOWNOACTIVATE || command == SW_SHOWMINIMIZED ||
        (w->exStyle & WS_EX_NOACTIVATE))
        flags |= SWP_NOACTIVATE;
    if (command == SW_SHOWNA) flags |= SWP_NOZORDER;
    TRect target = w->windowRect;
    auto* backend = w->hasNative ? WS().backend : nullptr;
    if (command == SW_SHOWMAXIMIZED && !w->parent) {
        // restoreRect is saved only on entering maximised state, so maximising twice never stores
        // the maximised bounds as the ones to return to.
        if (!(w->style & WS_MAXIMIZE)) w->restoreRect = w->windowRect;
        w->style |= WS_MAXIMIZE;
        if (backend) backend->SetNativeWindowMaximized(hwnd, true);
        target = GetWorkAreaAt(w->windowRect.TopLeft());
        flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
    } else if ((command == SW_RESTORE || command == SW_SHOWNORMAL) && (w->style & WS_MAXIMIZE)) {
        w->style &= ~WS_MAXIMIZE;
        if (backend) backend->SetNativeWindowMaximized(hwnd, false);
        // An empty restoreRect leaves the bounds alone and only clears the maximised state.
        if (!IsRectEmpty(w->restoreRect)) {
            target = w->restoreRect;
            flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
        }
    }
    if (!wasVisible) {
        SendMessage(hwnd, WM_SHOWWINDOW, 1, 0);
        // The WM_SHOWWINDOW handler may destroy the window.
        if (!IsWindow(hwnd)) return false;
    }
    // HWND_TOP is ignored when SWP_NOZORDER is set.
    SetWindowPos(hwnd, HWND_TOP, target.Left, target.Top, target.Width(), target.Height(), flags);
    return wasVisible;
}

bool IsWindowVisible(HWND hwnd) {
    // Visible only when the window and every ancestor up to the top-level one have WS_VISIBLE; a
    // broken parent chain counts as hidden.
    for (auto* w = FindWindowState(hwnd); w; w = FindWindowState(w->parent)) {
        if (!(w->style & WS_VISIBLE)) return false;
        if (!w->parent) return true;
    }
    return false;
}

bool EnableWindow(HWND hwnd, bool enable) {
    auto* w = FindWindowState(hwnd);
    if (!w) return false;
    const bool wasDisabled = (w->style & WS_DISABLED) != 0;
    // No change sends nothing: enabling an enabled window returns false at once.
    if (wasDisabled == !enable) return wasDisabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        auto& ws = WS();
        // Disabling moves focus out and releases capture when either lies in the window's subtree.
        if (ws.focus && (ws.focus == hwnd || IsChild(hwnd, ws.focus))) SetFocus(0);
        if (ws.capture && (ws.capture == hwnd || IsChild(hwnd, ws.capture))) ReleaseCapture();
    }
    if (w->hasNative && WS().backend) WS().backend->NativeWindowEnabled(hwnd, enable);
    SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0);
    return wasDisabled;
}

bool IsWindowEnabled(HWND hwnd) {
    auto* w = FindWindowState(hwnd);
    return w && !(w->style & WS_DISABLED);
}

// ---- position, size and z-order ----

bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    auto& ws = WS();
    TWindow* w = FindWindowState(hwnd);
    if (!w) return false;
    WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
    // Fields the flags exclude get current values, so the WM_WINDOWPOSCHANGING handler sees a
    // complete position; it may change pos, and what follows uses its answer.
    if (flags & SWP_NOMOVE) pos.x = w->windowRect.Left, pos.y = w->windowRect.Top;
    if (flags & SWP_NOSIZE) pos.cx = w->windowRect.Width(), pos.cy = w->windowRect.Height();
    SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = FindWindowState(hwnd))) return false;

    // Size limits apply after the handler, to top-level windows only.
    if (!w->parent) ClampToLimits(w->sizeLimits, pos.cx, pos.cy);
    const bool wasVisible = IsWindowVisible(hwnd);
    // Whether a window stays in front of its owner is decided as it shows: whether the owner waits.
    if (!w->parent && (pos.flags & SWP_SHOWWINDOW) && !wasVisible && w->owner) {
        const bool inFront = StaysInFront(*w);
        if (inFront != w->inFront) {
            w->inFront = inFront;
            if (w->hasNative) TellNativeOwner(*w);
        }
    }
    const TRect oldRect = w->windowRect;
    // Negative sizes become 0.
    const TRect newRect = Bounds(pos.x, pos.y, std::max(0, pos.cx), std::max(0, pos.cy));
    const bool moved = newRect.Left != oldRect.Left || newRect.Top != oldRect.Top;
    const bool sized = newRect.Width() != oldRect.Width() || newRect.Height() != oldRect.Height();
    bool zChanged = false;
    if (!(pos.flags & SWP_NOZORDER)) {
        // The topmost bit is set first so Place puts the window into the right group.
        if (pos.hwndInsertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
        if (pos.hwndInsertAfter == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
        auto before = SiblingList(*w);
        Place(*w, pos.hwndInsertAfter);
        // The list is copied before Place, which keeps the window in the same list, so comparing
        // shows whether the order changed.
        zChanged = before != SiblingList(*w);
    }
    // Visibility changes before the rectangle, so IsWindowVisible below sees the new state.
    if (pos.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (pos.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    // SWP_FRAMECHANGED recomputes the client area even at unchanged bounds.
    if (moved || sized || (pos.flags & SWP_FRAMECHANGED)) {
        w->windowRect = newRect;
        RecalcClient(*w);
        if (!(w = FindWindowState(hwnd))) return false;
    }
    const bool visible = IsWindowVisible(hwnd);

    if (!w->parent) {
        // The pixels follow the size once the window has any; until its first drawing (MakeDC) it has
        // none, which saves every window that is never shown its buffer.
        if (sized && w->backBuffer) EnsureBackBuffer(*w);
        if (w->hasNative && ws.backend) {
            if (moved || sized) ws.backend->SetNativeWindowBounds(hwnd, w->windowRect);
            // Showing activates the native window unless SWP_NOACTIVATE is given.
            if (visible != wasVisible)
                ws.backend->ShowNativeWindow(hwnd, visible, !(pos.flags & SWP_NOACTIVATE));
        }
    } else if (wasVisible && (moved || sized || !visible || zChanged)) {
        // A visible child that moved, resized, hid or restacked has its old area repainted in its
        // parent.
        InvalidateUnder(*w, oldRect);
    }
    // The whole window, frame and children repaint when it shows, moves, resizes, restacks or its
    // frame changes, unless SWP_NOREDRAW.
    if (visible && (!wasVisible || moved || sized || zChanged || (pos.flags & SWP_FRAMECHANGED)) &&
        !(pos.flags & SWP_NOREDRAW))
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    if (wasVisible && !visible) DetachInputFrom(hwnd, false);
    if (!IsWindow(hwnd)) return false;
    // A newly shown top-level window becomes active unless SWP_NOACTIVATE.
    if (visible && !wasVisible && !w->parent && !(pos.flags & SWP_NOACTIVATE)) SetActiveWindow(hwnd);
    if (!(w = FindWindowState(hwnd))) return false;

    WINDOWPOS done{hwnd,
                   pos.hwndInsertAfter,
                   w->windowRect.Left,
                   w->windowRect.Top,
                   w->windowRect.Width(),
                   w->windowRect.Height(),
                   pos.flags};
    // The flags report what happened: a call that gave the same x and y without SWP_NOMOVE still
    // reports SWP_NOMOVE.
    if (!moved) done.flags |= SWP_NOMOVE;
    if (!sized) done.flags |= SWP_NOSIZE;
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    return true;
}

bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) {
    // Never restacks or activates; repaint false adds SWP_NOREDRAW.
    return SetWindowPos(hwnd, 0, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

void NativeWindowPlaced(HWND hwnd, bool maximized, const TRect& bounds) {
    auto* w = FindWindowState(hwnd);
    // Reports from the display about top-level windows; empty or negative bounds are ignored.
    if (!w || w->parent || bounds.Width() <= 0 || bounds.Height() <= 0) return;
    const bool was = (w->style & WS_MAXIMIZE) != 0;
    if (maximized && !was) {
        // The bounds before maximising become the restore bounds; the state bit changes before
        // SetWindowPos so its messages see the new state.
        w->restoreRect = w->windowRect;
        w->style |= WS_MAXIMIZE;
    } else if (!maximized && was) {
        w->style &= ~WS_MAXIMIZE;
    }
    // Computed before SetWindowPos updates windowRect.
    const bool sized = bounds.Width() != w->windowRect.Width() || bounds.Height() != w->windowRect.Height();
    if (bounds != w->windowRect)
        SetWindowPos(hwnd, 0, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // A state that changed at the same size is news too (the form keeps its window state from it).
    if (!sized && maximized != was && (w = FindWindowState(hwnd)))
        SendMessage(hwnd, WM_SIZE, maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                    MakeLParam(w->clientRect.Width(), w->clientRect.Height()));
}

bool BringWindowToTop(HWND hwnd) {
    // No activation; a non-topmost window stays behind topmost ones.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool GetWindowRect(HWND hwnd, TRect& r) {
    auto* w = FindWindowState(hwnd);
    if (!w) return false;
    TPoint o = WindowOrigin(*w);
    // Screen coordinates, from the origins of the parent chain.
    r = Bounds(o.X, o.Y, w->windowRect.Width(), w->windowRect.Height());
    return true;
}

bool GetClientRect(HWND hwnd, TRect& r) {
    auto* w = FindWindowState(hwnd);
    if (!w) return false;
    // Always at (0,0), with the client area's size.
    r = Rect(0, 0, w->clientRect.Width(), w->clientRect.Height());
    return true;
}

// ---- coordinates and lookups by point ----

int MapWindowPoints(HWND from, HWND to, TPoint* points, int count) {
    // A null handle stands for the screen, origin (0,0).
    TPoint a{}, b{};
    if (from) {
        auto* w = FindWindowState(from);
        if (!w) return 0;
        a = ClientOrigin(*w);
    }
    if (to) {
        auto* w = FindWindowState(to);
        if (!w) return 0;
        b = ClientOrigin(*w);
    }
    // Example: from a client origin (112,72) to one at (100,50), point (5,5) becomes (17,27). An
    // invalid handle returns 0 and leaves the points unchanged.
    const int dx = a.X - b.X, dy = a.Y - b.Y;
    for (int i = 0; i < count; ++i)
        points[i].X += dx, points[i].Y += dy;
    return static_cast<int>(MakeLParam(dx, dy));
}

bool ClientToScreen(HWND hwnd, TPoint& p) {
    auto* w = FindWindowState(hwnd);
    if (!w) return false;
    TPoint o = ClientOrigin(*w);
    p.X += o.X, p.Y += o.Y;
    return true;
}

bool ScreenToClient(HWND hwnd, TPoint& p) {
    auto* w = FindWindowState(hwnd);
    if (!w) return false;
    TPoint o = ClientOrigin(*w);
    p.X -= o.X, p.Y -= o.Y;
    return true;
}

HWND WindowFromPoint(TPoint screen) {
    // A copy, since WM_NCHITTEST handlers may restack; top-level windows are tried front to back
    // and the first hit wins.
    std::vector<HWND> tops = WS().topLevels;
    for (HWND t : tops)
        if (auto* w = FindWindowState(t))
            if (HWND hit = HitTestWindow(*w, screen)) return hit;
    return 0;
}

HWND WindowFromPointIn(HWND top, TPoint screen) {
    auto* w = FindWindowState(top);
    // The given top-level window is tried first, even if others are in front of it; otherwise the
    // whole screen is searched.
    if (w && !w->parent)
        if (HWND hit = HitTestWindow(*w, screen)) return hit;
    return WindowFromPoint(screen);
}

HWND ChildWindowFromPoint(HWND parent, TPoint client) {
    auto* w = FindWindowState(parent);
    if (!w) return 0;
    // The point is in the parent's client coordinates, where children's windowRects also are;
    // outside the client area returns 0.
    if (!PtInRect(Rect(0, 0, w->clientRect.Width(), w->clientRect.Height()), client)) return 0;
    // Only direct visible children by rectangle, frontmost first; no region, disabled or
    // WM_NCHITTEST check, and the parent itself when none contains the point.
    for (HWND c : w->children) {
        auto* cw = FindWindowState(c);
        if (cw && (cw->style & WS_VISIBLE) && PtInRect(cw->windowRect, client)) return c;
    }
    return parent;
}

// ---- window regions and layering ----

bool SetWindowRgn(HWND hwnd, const TRegion* region, bool redraw) {
    auto* w = FindWindowState(hwnd);
    if (!w) return false;
    // A visible child's area under its old shape is repainted in its parent before the shape
    // changes.
    if (w->parent && IsWindowVisible(hwnd)) InvalidateUnder(*w, w->windowRect);
    // The region is stored by value; null removes the shape.
    if (region)
        w->windowRegion = *region;
    else
        w->windowRegion.reset();
    if (w->hasNative && WS().backend)
        WS().backend->SetNativeWindowShape(hwnd, w->windowRegion ? &*w->windowRegion : nullptr);
    if (redraw)
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN);
    return true;
}

bool GetWindowRgn(HWND hwnd, TRegion& out) {
    auto* w = FindWindowState(hwnd);
    if (!w || !w->windowRegion) return false;
    out = *w->windowRegion;
    return true;
}

bool SetLayeredWindowAttributes(HWND hwnd, COLORREF colorKey, std::uint8_t alpha, std::uint32_t flags) {
    auto* w = FindWindowState(hwnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED)) return false;
    // Without LWA_ALPHA the window is opaque; without LWA_COLORKEY it has no key, and a key keeps
    // only its low 24 bits.
    w->alpha = (flags & LWA_ALPHA) ? alpha : 255;
    if (flags & LWA_COLORKEY)
        w->colorKey = colorKey & 0xFFFFFF;
    else
        w->colorKey.reset();
    if (w->hasNative && WS().backend) WS().backend->SetNativeWindowLayering(hwnd, w->alpha, w->colorKey);
    return true;
}

bool GetLayeredWindowAttributes(HWND hwnd, COLORREF* colorKey, std::uint8_t* alpha, std::uint32_t* flags) {
    auto* w = FindWindowState(hwnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED)) return false;
    if (colorKey) *colorKey = w->colorKey.value_or(0);
    if (alpha) *alpha = w->alpha;
    // Flags are rebuilt from state: alpha 255 set with LWA_ALPHA reads back without LWA_ALPHA.
    if (flags) *flags = (w->colorKey ? LWA_COLORKEY : 0) | (w->alpha != 255 ? LWA_ALPHA : 0);
    return true;
}

// ---- shutdown ----

void ShutdownWindowSystem() {
    auto& ws = WS();
    // Destroys front first until none remain; a handle DestroyWindow refuses is dropped from the
    // list directly so the loop ends.
    while (!ws.topLevels.empty()) {
        HWND h = ws.topLevels.front();
        if (!DestroyWindow(h)) std::erase(ws.topLevels, h);
    }
    // Drops any state not reached through topLevels; classes, the handle counter, the backend and
    // the clipboard are kept.
    ws.windows.clear();
    ws.posted.clear();
    ws.quitPosted = false;
    ws.quitCode = 0;
    ws.endSessionAsked = false;
    ws.endSessionAsking = false;
    ws.endQuestions = 0;
    ws.paintPending = 0;
    ws.timers.clear();
    ws.nextTimerDue = UINT64_MAX;
    ws.hooks.clear();
    ws.focus = ws.active = ws.capture = 0;
    ws.appActive = false;
    ws.keyState.fill(0);
    ws.asyncKeyState.fill(0);
    ws.lastClickWindow = 0;
    ws.lastClickTime = 0;
    ws.cursor = 0;
}

} // namespace zorvy
