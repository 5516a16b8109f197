#include "platform/display/SdlDisplay.h"
#include "platform/display/DisplayLoss.h"
#include "platform/display/EndSignalWatch.h"
#include "platform/display/SdlKeys.h"
#include "platform/display/X11Clipboard.h"
#include "platform/display/X11Session.h"
#include "platform/display/X11Stacking.h"
#include "platform/display/X11WindowType.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Painting.h"
#include "platform/win/SessionEnd.h"
#include "platform/win/Styles.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/Windows.h"

#include <SDL.h>
#include <SDL_shape.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>

namespace zorvy {
namespace {

SDL_SystemCursor SdlCursorFor(HCURSOR cursor) {
    switch (cursor) {
    case IDC_IBEAM:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case IDC_WAIT:
        return SDL_SYSTEM_CURSOR_WAIT;
    case IDC_CROSS:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case IDC_SIZENWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case IDC_SIZENESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case IDC_SIZEWE:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case IDC_SIZENS:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case IDC_SIZEALL:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case IDC_NO:
        return SDL_SYSTEM_CURSOR_NO;
    case IDC_HAND:
        return SDL_SYSTEM_CURSOR_HAND;
    case IDC_APPSTARTING:
        return SDL_SYSTEM_CURSOR_WAITARROW;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

TRect FromSdl(const SDL_Rect& r) {
    return Bounds(r.x, r.y, r.w, r.h);
}

// SDL hides a window before destroying it and waits for the hiding: a window another program destroyed
// would keep it waiting for ever.
void DestroySdlWindow(SDL_Window* window) {
    if (!NativeWindowExists(window)) AnswerHidingOfGoneWindow(window);
    SDL_DestroyWindow(window);
}

// Why no display could be opened, in the user's words first.
std::string NoDisplayText() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "无法打开显示：没有设置 DISPLAY（Cannot open the display: DISPLAY is not set）";
    return std::string("无法打开显示：无法连接显示服务器 ") + display +
           "（Cannot open the display: no X server could be reached at " + display + "）";
}

// The drivers SDL falls back on where no display server can be reached: their windows show nowhere, and
// the program would run on unseen, never to be closed.
bool ShowsNothing(const char* driver) {
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

} // namespace

TSdlDisplay::TSdlDisplay() : previous_(GetDisplayBackend()) {
    // Pixels are copied into the window's own surface; an accelerated surface would make SDL replace
    // each window with a new one the first time it is drawn.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL drops a click that comes with the window manager's focus change (the click that activates a
    // window); on a Linux desktop that click acts too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Closing a window is that window's business (WM_CLOSE, which may ask first); a quit event of its
    // own after the last one would ask the session's question over the window's.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The program speaks to an X server (its clipboard, stacking and window types are X11's): where none
    // can be reached, SDL would try its other drivers, and one's library writes a line of its own on
    // stderr before the program's. A driver the user names in SDL_VIDEODRIVER still wins over the hint.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // Before SDL opens the display: SDL puts back the handler it found when it closes its connections, and
    // what the server says last (a refused wake-up message to a window just destroyed) is read then.
    InstallDisplayErrorHandler();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        RemoveDisplayErrorHandler();
        throw EOutOfResources(NoDisplayText());
    }
    if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        RemoveDisplayErrorHandler();
        throw EOutOfResources(NoDisplayText());
    }
    endSignals_ = std::make_unique<TEndSignalWatch>();
    // The display server's own events come too: the one that says another program destroyed a window.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_StartTextInput();
    SetDisplayBackend(this);
}

TSdlDisplay::~TSdlDisplay() {
    // The clipboard's thread answers other programs until it stops: it goes while the error handler
    // that keeps a paste from a vanished window harmless is still in place.
    clipboard_.reset();
    endSignals_.reset();
    ShutdownWindowSystem();
    for (auto& [id, cursor] : cursors_)
        SDL_FreeCursor(cursor);
    for (auto& [hwnd, native] : windows_)
        DestroySdlWindow(native.window);
    SetDisplayBackend(previous_);
    lossWatch_.reset();
    // The display's connections close reading what the server still has to say: a refusal of a request to
    // a window already gone is met by our handler, not by Xlib's default one, which would end a program
    // that has just ended well with status 1.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    RemoveDisplayErrorHandler();
}

namespace {

Uint32 WindowFlags(const TNativeWindowDesc& desc) {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (desc.popup) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    if (desc.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (desc.toolWindow || desc.owner) flags |= SDL_WINDOW_SKIP_TASKBAR;
    if (desc.sizeable) flags |= SDL_WINDOW_RESIZABLE;
    return flags;
}

// A hidden SDL window for desc at bounds; nullptr when SDL cannot make it (or, shaped, when the display
// server has no shaped windows).
SDL_Window* NewSdlWindow(const TNativeWindowDesc& desc, const TRect& b, bool shaped) {
    if (shaped)
        return SDL_CreateShapedWindow(desc.caption.c_str(), static_cast<unsigned>(b.Left),
                                      static_cast<unsigned>(b.Top),
                                      static_cast<unsigned>(std::max(1, b.Width())),
                                      static_cast<unsigned>(std::max(1, b.Height())), WindowFlags(desc));
    return SDL_CreateWindow(desc.caption.c_str(), b.Left, b.Top, std::max(1, b.Width()),
                            std::max(1, b.Height()), WindowFlags(desc));
}

} // namespace

void TSdlDisplay::CreateNativeWindow(HWND hwnd, const TNativeWindowDesc& desc) {
    SDL_Window* window = NewSdlWindow(desc, desc.bounds, false);
    if (!window) throw EOutOfResources(std::string("Cannot create a window: ") + SDL_GetError());
    if (desc.dialog && !desc.sizeable) MarkFixedSizeDialog(window);
    if (!lossWatch_) {
        std::string name;
        if (const int connection = DisplayConnectionOf(window, name); connection >= 0)
            lossWatch_ = std::make_unique<TDisplayLossWatch>(connection, name);
    }
    TNative& native = windows_[hwnd];
    native.window = window;
    native.bounds = desc.bounds;
    native.popup = desc.popup;
    native.desc = desc;
    ApplySizeLimits(native);
    ArrangeStacking();
}

void TSdlDisplay::ApplySizeLimits(TNative& native) {
    if (native.popup) return;
    const TNativeSizeLimits& l = native.limits;
    if (l.minWidth || l.minHeight) SDL_SetWindowMinimumSize(native.window, std::max(1, l.minWidth), std::max(1, l.minHeight));
    if (l.maxWidth || l.maxHeight)
        SDL_SetWindowMaximumSize(native.window, l.maxWidth ? l.maxWidth : 16384, l.maxHeight ? l.maxHeight : 16384);
}

// The windows the program waits on stand in a chain: the front one (shown and enabled while its owner
// waits, disabled), then each owner of a window in the chain that is shown while its own owner waits
// (数据维护 under its box). Each is modal in the window manager's sense. The first of the chain stays in
// front of the program's windows as a group, each later one in front of the window it was opened from. While
// a chain is up every other window stays in front of its owner alone: a window transient for the group
// belongs to each window of the group that is not, so the chain belongs to them all, and a click on any
// of them brings the chain forward with the keyboard on its front window. Otherwise they stay in front
// of the group (see TTransience).
void TSdlDisplay::ArrangeStacking() {
    auto ownerOf = [this](const TNative& native) -> const TNative* {
        if (native.popup || !native.desc.inFront) return nullptr;
        auto it = windows_.find(native.desc.owner);
        return it == windows_.end() ? nullptr : &it->second;
    };
    auto waitedOn = [&](const TNative& native) {
        return native.visible && ownerOf(native) && !IsWindowEnabled(native.desc.owner);
    };
    std::set<HWND> chain;
    for (const auto& [hwnd, native] : windows_) {
        if (!waitedOn(native) || !IsWindowEnabled(hwnd)) continue;
        for (HWND h = hwnd; h && waitedOn(windows_.at(h)) && chain.insert(h).second;)
            h = windows_.at(h).desc.owner;
    }
    for (auto& [hwnd, native] : windows_) {
        if (native.popup) continue;
        TStackingHints hints;
        if (const TNative* owner = ownerOf(native)) {
            hints.owner = owner->window;
            hints.modal = chain.contains(hwnd);
            const bool ownerAlone = hints.modal ? chain.contains(native.desc.owner) : !chain.empty();
            hints.transience = ownerAlone ? TTransience::Owner : TTransience::Group;
        }
        if (native.told == hints) continue;
        TellStacking(native.window, hints);
        native.told = hints;
    }
}

bool TSdlDisplay::WindowManagerRunning() {
    if (windowManager_) return *windowManager_;
    if (windows_.empty()) return true;
    windowManager_ = WindowManagerRunningFor(windows_.begin()->second.window);
    return *windowManager_;
}

void TSdlDisplay::SetNativeWindowOwner(HWND hwnd, HWND owner, bool inFront) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    it->second.desc.owner = owner;
    it->second.desc.inFront = inFront;
    ArrangeStacking();
}

void TSdlDisplay::SetNativeWindowSizeLimits(HWND hwnd, const TNativeSizeLimits& limits) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    it->second.limits = limits;
    ApplySizeLimits(it->second);
}

void TSdlDisplay::SetNativeWindowMaximized(HWND hwnd, bool maximized) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end() || it->second.maximized == maximized) return;
    it->second.maximized = maximized;
    if (!WindowManagerRunning()) return; // the window system sets the size itself
    if (maximized)
        SDL_MaximizeWindow(it->second.window);
    else
        SDL_RestoreWindow(it->second.window);
}

void TSdlDisplay::ActivateNativeWindow(HWND hwnd) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end() || it->second.popup || !it->second.visible) return;
    // A window the window manager iconified is hidden in SDL's eyes, which raises no hidden window:
    // shown again, it comes back from the icon.
    if (!(SDL_GetWindowFlags(it->second.window) & SDL_WINDOW_SHOWN)) SDL_ShowWindow(it->second.window);
    SDL_RaiseWindow(it->second.window);
    // Without a window manager the keyboard stays where it was (or nowhere, when that window went).
    if (!WindowManagerRunning()) SDL_SetWindowInputFocus(it->second.window);
}

void TSdlDisplay::RaiseNativeWindow(HWND hwnd) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end() || !it->second.visible) return;
    SDL_RaiseWindow(it->second.window);
}

void TSdlDisplay::FollowWindowManager(HWND hwnd) {
    auto it = windows_.find(hwnd);
    // Without a window manager nobody but the window system sizes a window.
    if (it == windows_.end() || !it->second.visible || !WindowManagerRunning()) return;
    TNative& native = it->second;
    TManagedState state;
    if (!QueryManagedState(native.window, state)) {
        const Uint32 flags = SDL_GetWindowFlags(native.window);
        state.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
        state.iconified = (flags & SDL_WINDOW_MINIMIZED) != 0;
    }
    // An icon keeps the layout it had; the size it comes back with is taken then.
    if (state.iconified) return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(native.window, &x, &y);
    SDL_GetWindowSize(native.window, &w, &h);
    if (w <= 0 || h <= 0) return;
    native.maximized = state.maximized;
    native.bounds = Bounds(x, y, w, h);
    native.desc.bounds = native.bounds;
    NativeWindowPlaced(hwnd, state.maximized, native.bounds);
}

void TSdlDisplay::GiveKeyboardToActiveWindow(HWND leaving, bool onlyWhenLost) {
    const HWND active = GetActiveWindow();
    if (!active || active == leaving) return;
    auto it = windows_.find(active);
    if (it == windows_.end() || !it->second.visible) return;
    // SDL learns of a focus change only when its notice arrives: right after showing a window it may
    // still name the old one.
    if (onlyWhenLost && SDL_GetKeyboardFocus() == it->second.window) return;
    SDL_SetWindowInputFocus(it->second.window);
}

void TSdlDisplay::MakeShaped(HWND, TNative& native) {
    if (native.shaped) return;
    const TRect b = native.bounds;
    SDL_Window* shaped = NewSdlWindow(native.desc, b, true);
    // A display server without shaped windows keeps the plain, rectangular window.
    if (!shaped) return;
    DestroySdlWindow(native.window);
    native.window = shaped;
    native.shaped = true;
    // SDL makes a shaped window off-screen and brings it back at its first shape: that comes at once.
    ApplyShape(native, nullptr);
    SDL_SetWindowPosition(shaped, b.Left, b.Top);
    native.told.reset();
    ApplySizeLimits(native);
    ArrangeStacking();
    if (native.visible) SDL_ShowWindow(shaped);
}

void TSdlDisplay::ApplyShape(TNative& native, const TPixelView* pixels) {
    if (!native.shaped) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(native.window, &w, &h);
    SDL_Surface* mask = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!mask) return;
    // The key is 0x00BBGGRR; pixels are 0x00RRGGBB.
    std::optional<std::uint32_t> key;
    if (native.colorKey)
        key = ((*native.colorKey & 0xFF) << 16) | (*native.colorKey & 0xFF00) |
              ((*native.colorKey >> 16) & 0xFF);
    SDL_LockSurface(mask);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(mask->pixels) +
                                                     static_cast<std::size_t>(y) *
                                                         static_cast<std::size_t>(mask->pitch));
        for (int x = 0; x < w; ++x) {
            bool inside = !native.region || native.region->Contains({x, y});
            if (inside && key && pixels && x < pixels->width && y < pixels->height)
                inside =
                    (pixels->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels->stride) +
                                    static_cast<std::size_t>(x)] &
                     0xFFFFFF) != *key;
            row[x] = inside ? 0xFF000000u : 0u;
        }
    }
    SDL_UnlockSurface(mask);
    SDL_WindowShapeMode mode;
    mode.mode = ShapeModeBinarizeAlpha;
    mode.parameters.binarizationCutoff = 128;
    SDL_SetWindowShape(native.window, mask, &mode);
    SDL_FreeSurface(mask);
}

void TSdlDisplay::SetNativeWindowShape(HWND hwnd, const TRegion* region) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    if (region)
        it->second.region = *region;
    else
        it->second.region.reset();
    if (region) MakeShaped(hwnd, it->second);
    ApplyShape(it->second, nullptr);
}

void TSdlDisplay::DestroyNativeWindow(HWND hwnd) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    DestroySdlWindow(it->second.window);
    windows_.erase(it);
}

void TSdlDisplay::ReplaceGoneWindow(TNative& native) {
    SDL_Window* fresh = NewSdlWindow(native.desc, native.bounds, native.shaped);
    if (!fresh) throw EOutOfResources(std::string("Cannot create a window: ") + SDL_GetError());
    DestroySdlWindow(std::exchange(native.window, fresh));
    if (native.desc.dialog && !native.desc.sizeable) MarkFixedSizeDialog(fresh);
    ApplySizeLimits(native);
    if (native.shaped) {
        ApplyShape(native, nullptr);
        SDL_SetWindowPosition(fresh, native.bounds.Left, native.bounds.Top);
    }
    native.told.reset();
    native.lost = false;
    ArrangeStacking();
}

void TSdlDisplay::WindowDestroyedElsewhere(HWND hwnd, TNative& native) {
    ReplaceGoneWindow(native);
    native.lost = native.visible;
    // As by its close box: a modal window gives its owner back, the main window asks to end the program.
    // A window that waits on one it opened (数据维护 under its box) takes no input, so it is not asked:
    // it comes back below that window.
    if (!native.popup && IsWindowEnabled(hwnd)) PostMessage(hwnd, WM_CLOSE);
}

void TSdlDisplay::BringBackLostWindows() {
    std::vector<HWND> back;
    for (auto& [hwnd, native] : windows_)
        if (native.lost && native.visible) {
            ShowNativeWindow(hwnd, true, false);
            back.push_back(hwnd);
        }
    if (back.empty()) return;
    // Shown last, a window made again stands in front of the windows it had in front of it (its box):
    // they come forward again, each after its owner, told again what they stay in front of now that
    // it is on the screen, and the active one keeps the keyboard.
    std::vector<HWND> inFront;
    auto addOwnedBy = [&](HWND owner) {
        for (const auto& [hwnd, native] : windows_)
            if (native.visible && !native.popup && native.desc.inFront && native.desc.owner == owner &&
                std::find(back.begin(), back.end(), hwnd) == back.end() &&
                std::find(inFront.begin(), inFront.end(), hwnd) == inFront.end())
                inFront.push_back(hwnd);
    };
    for (const HWND hwnd : back)
        addOwnedBy(hwnd);
    for (std::size_t i = 0; i < inFront.size(); ++i)
        addOwnedBy(inFront[i]);
    if (inFront.empty()) return;
    for (const HWND hwnd : inFront)
        windows_.at(hwnd).told.reset();
    ArrangeStacking();
    for (const HWND hwnd : inFront)
        SDL_RaiseWindow(windows_.at(hwnd).window);
    if (const HWND active = GetActiveWindow();
        std::find(inFront.begin(), inFront.end(), active) != inFront.end())
        ActivateNativeWindow(active);
}

void TSdlDisplay::ShowNativeWindow(HWND hwnd, bool show, bool activate) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    // Gone without its destruction read yet: SDL would wait for ever for it to leave or reach the screen.
    if (!NativeWindowExists(it->second.window)) ReplaceGoneWindow(it->second);
    it->second.lost = false;
    it->second.visible = show;
    if (!show) {
        SDL_HideWindow(it->second.window);
        // Without a window manager the keyboard of a window that goes goes nowhere: it returns to the
        // active window (which the window system picks anew when this one was it).
        if (!WindowManagerRunning()) GiveKeyboardToActiveWindow(hwnd, false);
        return;
    }
    // The window manager forgets a window's state when it leaves the screen: it is told again before
    // the window comes back.
    it->second.told.reset();
    ArrangeStacking();
    SDL_ShowWindow(it->second.window);
    if (activate && !it->second.popup) SDL_RaiseWindow(it->second.window);
    // Without a window manager, SDL hands the keyboard to every window it shows: a window shown
    // without activation (a hint) gives it straight back. One that is activated keeps it (a pop-up
    // the display is not asked to activate, a calendar, relies on that).
    if (!WindowManagerRunning() && !activate) GiveKeyboardToActiveWindow(hwnd, false);
}

void TSdlDisplay::SetNativeWindowBounds(HWND hwnd, const TRect& bounds) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end() || it->second.bounds == bounds) return;
    it->second.bounds = bounds;
    it->second.desc.bounds = bounds;
    // The window manager sizes a maximised window, and restores the size it had before.
    if (it->second.maximized && WindowManagerRunning()) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(it->second.window, &w, &h);
    if (w != std::max(1, bounds.Width()) || h != std::max(1, bounds.Height())) {
        SDL_SetWindowSize(it->second.window, std::max(1, bounds.Width()), std::max(1, bounds.Height()));
        // SDL parks a resized shaped window off-screen until its next shape (a colour key's waits for
        // the next present): the shape comes at once, and the window goes where it belongs below.
        if (it->second.shaped) ApplyShape(it->second, nullptr);
    }
    SDL_SetWindowPosition(it->second.window, bounds.Left, bounds.Top);
}

void TSdlDisplay::SetNativeWindowCaption(HWND hwnd, const std::string& caption) {
    if (auto it = windows_.find(hwnd); it != windows_.end()) {
        it->second.desc.caption = caption;
        SDL_SetWindowTitle(it->second.window, caption.c_str());
    }
}

void TSdlDisplay::SetNativeWindowLayering(HWND hwnd, std::uint8_t alpha,
                                          std::optional<std::uint32_t> colorKey) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    // A colour key becomes the window's shape, made again from its pixels at each present.
    it->second.colorKey = colorKey;
    if (colorKey) MakeShaped(hwnd, it->second);
    SDL_SetWindowOpacity(it->second.window, alpha / 255.0f);
}

void TSdlDisplay::Present(HWND hwnd, const TPixelView& pixels, const TRect& dirty) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    SDL_Surface* surface = SDL_GetWindowSurface(it->second.window);
    if (!surface) return;
    TRect r;
    if (!IntersectRect(r, dirty,
                       Rect(0, 0, std::min(pixels.width, surface->w), std::min(pixels.height, surface->h))))
        return;
    const auto* src = pixels.pixels + static_cast<std::size_t>(r.Top) * pixels.stride + r.Left;
    auto* dst = static_cast<std::uint8_t*>(surface->pixels) +
                static_cast<std::size_t>(r.Top) * surface->pitch +
                static_cast<std::size_t>(r.Left) * surface->format->BytesPerPixel;
    SDL_LockSurface(surface);
    SDL_ConvertPixels(r.Width(), r.Height(), SDL_PIXELFORMAT_RGB888, src, pixels.stride * 4,
                      surface->format->format, dst, surface->pitch);
    SDL_UnlockSurface(surface);
    SDL_Rect rect{r.Left, r.Top, r.Width(), r.Height()};
    SDL_UpdateWindowSurfaceRects(it->second.window, &rect, 1);
    if (it->second.colorKey) ApplyShape(it->second, &pixels);
}

void TSdlDisplay::SetTextInputArea(const TRect& screen) {
    // SDL places the candidate list relative to the window with the keyboard focus.
    SDL_Window* focus = SDL_GetKeyboardFocus();
    int wx = 0, wy = 0;
    if (focus) SDL_GetWindowPosition(focus, &wx, &wy);
    SDL_Rect r{screen.Left - wx, screen.Top - wy, screen.Width(), screen.Height()};
    SDL_SetTextInputRect(&r);
}

void TSdlDisplay::SetCursorShape(HCURSOR cursor) {
    TPoint hot;
    if (HBITMAP image = GetCursorImage(cursor, &hot)) {
        auto& c = cursors_[cursor];
        if (!c) {
            SDL_Surface* surface =
                SDL_CreateRGBSurfaceWithFormatFrom(image->bits.data(), image->width, image->height, 32,
                                                   image->width * 4, SDL_PIXELFORMAT_ARGB8888);
            if (surface) {
                c = SDL_CreateColorCursor(surface, hot.X, hot.Y);
                SDL_FreeSurface(surface);
            }
        }
        if (c) {
            SDL_SetCursor(c);
            return;
        }
    }
    const SDL_SystemCursor shape = SdlCursorFor(cursor);
    // System shapes are cached under negative keys, apart from drawn cursors' handles.
    auto& c = cursors_[-1 - static_cast<HCURSOR>(shape)];
    if (!c) c = SDL_CreateSystemCursor(shape);
    if (c) SDL_SetCursor(c);
}

TX11Clipboard* TSdlDisplay::X11Clipboard() {
    // On X11 the program serves and reads its clipboard itself: SDL's would hand a large text to the
    // server in one refused request, and take the clipboard from a program whose text it cannot read.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!clipboard_ && driver && std::strcmp(driver, "x11") == 0) clipboard_ = TX11Clipboard::Open();
    return clipboard_.get();
}

void TSdlDisplay::SetClipboardText(std::string text) {
    if (TX11Clipboard* clipboard = X11Clipboard()) {
        if (!clipboard->Own(std::move(text)))
            throw EOutOfResources("无法复制：显示服务器没有交出剪贴板。剪贴板里原有的内容未作改动。");
        return;
    }
    SDL_SetClipboardText(text.c_str());
}

std::optional<std::string> TSdlDisplay::GetClipboardText() {
    if (TX11Clipboard* clipboard = X11Clipboard()) {
        using TStatus = TX11ClipboardRead::TStatus;
        TX11ClipboardRead read = clipboard->Read();
        if (read.status != TStatus::Text && read.status != TStatus::Nothing) KeepTypingForItsControl();
        switch (read.status) {
        case TStatus::Text:
            return std::move(read.text);
        case TStatus::Nothing:
            return std::nullopt;
        case TStatus::TimedOut:
            throw EOutOfResources("无法粘贴：持有剪贴板的程序没有应答。剪贴板里的内容仍在该程序中，未作改动。");
        case TStatus::Flooded:
            throw EOutOfResources("无法粘贴：读剪贴板时有程序不停地发来无关的消息，已放弃，什么也没有粘贴。剪贴板未作改动。");
        case TStatus::NotWritten:
            throw EOutOfResources("无法粘贴：持有剪贴板的程序说已交出文字，却什么也没有交来，什么也没有粘贴。"
                                  "剪贴板里的内容仍在该程序中，未作改动。");
        case TStatus::TooSlow:
            throw EOutOfResources("无法粘贴：持有剪贴板的程序 " +
                                  std::to_string(clipboard->Limits().readingTotal.count() / 1000) +
                                  " 秒内没有交完文字，已放弃，什么也没有粘贴。剪贴板里的内容仍在该程序中，未作改动。");
        case TStatus::TooLarge:
            throw EOutOfResources("无法粘贴：剪贴板里的文字超过 " +
                                  std::to_string(clipboard->Limits().readingSize >> 20) +
                                  " MB，太大，已放弃，什么也没有粘贴。剪贴板未作改动。");
        case TStatus::Gone:
            throw EOutOfResources("无法粘贴：持有剪贴板的程序在交完文字之前退出了，什么也没有粘贴。");
        case TStatus::Incomplete:
            throw EOutOfResources("无法粘贴：持有剪贴板的程序没有交完它说的文字，只交了一部分，什么也没有粘贴。");
        case TStatus::Refused:
        case TStatus::NotText:
            throw EOutOfResources("无法粘贴：剪贴板里的内容不是文字。");
        case TStatus::Broken:
            throw EOutOfResources("无法粘贴：持有剪贴板的程序分段交文字时交来了不是文字的一段，已放弃，什么也没有粘贴。"
                                  "剪贴板里的内容仍在该程序中，未作改动。");
        case TStatus::OutOfMemory:
            throw EOutOfResources("无法粘贴：内存不足，放不下剪贴板里的文字。剪贴板未作改动。");
        }
    }
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    std::optional<std::string> result;
    if (text) result = std::string(text);
    SDL_free(text);
    return result;
}

std::vector<TMonitorDesc> TSdlDisplay::Monitors() {
    std::vector<TMonitorDesc> list;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds, usable;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        if (SDL_GetDisplayUsableBounds(i, &usable) != 0) usable = bounds;
        list.push_back({FromSdl(bounds), FromSdl(usable), i == 0});
    }
    return list;
}

HWND TSdlDisplay::FindHandle(std::uint32_t windowId) const {
    for (const auto& [hwnd, native] : windows_)
        if (SDL_GetWindowID(native.window) == windowId) return hwnd;
    return 0;
}

TPoint TSdlDisplay::ScreenPoint(std::uint32_t windowId, int x, int y) const {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    int wx = 0, wy = 0;
    if (window) SDL_GetWindowPosition(window, &wx, &wy);
    return {wx + x, wy + y};
}

void TSdlDisplay::KeepTypingForItsControl() {
    // Only the keyboard's events are taken ahead of the others: they go to the keyboard's window
    // whatever else happened meanwhile, and nothing else is handled inside the caller's paste.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_TEXTINPUT) > 0)
        Translate(event);
    BindQueuedKeyboardInput();
}

void TSdlDisplay::NativeWindowEnabled(HWND, bool) {
    ArrangeStacking(); // a window that starts or stops waiting makes another modal, or none
}

void TSdlDisplay::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Translate(event);
}

void TSdlDisplay::Translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_SYSWMEVENT:
        for (auto& [hwnd, native] : windows_)
            if (TellsDestroyed(event, native.window)) return WindowDestroyedElsewhere(hwnd, native);
        break;
    case SDL_MOUSEMOTION:
        InjectMouseMove(ScreenPoint(event.motion.windowID, event.motion.x, event.motion.y),
                        FindHandle(event.motion.windowID));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const auto b = event.button.button;
        const TInputButton button = b == SDL_BUTTON_RIGHT    ? TInputButton::Right
                                    : b == SDL_BUTTON_MIDDLE ? TInputButton::Middle
                                                             : TInputButton::Left;
        InjectMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN,
                          ScreenPoint(event.button.windowID, event.button.x, event.button.y),
                          FindHandle(event.button.windowID));
        // Without a window manager a click is the only way back for a keyboard that went nowhere.
        if (event.type == SDL_MOUSEBUTTONDOWN && !WindowManagerRunning()) GiveKeyboardToActiveWindow(0, true);
        break;
    }
    case SDL_MOUSEWHEEL: {
        int delta = event.wheel.y * 120;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
        TPoint p;
        GetCursorPos(p);
        if (delta) InjectMouseWheel(delta, p, FindHandle(event.wheel.windowID));
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (auto vk = VirtualKeyFromSdl(event.key.keysym.sym)) InjectKey(vk, event.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        InjectText(event.text.text);
        break;
    case SDL_TEXTEDITING:
        // event.edit.start counts characters; the window system counts bytes.
        InjectComposition(event.edit.text,
                          static_cast<int>(CharToByteIndex(
                              event.edit.text, static_cast<std::size_t>(std::max(event.edit.start, 0)))));
        break;
    case SDL_QUIT:
        // The session asks the program to end (a termination signal): its windows are asked first.
        RequestSessionEnd();
        break;
    case SDL_WINDOWEVENT: {
        const HWND hwnd = FindHandle(event.window.windowID);
        if (!hwnd) break;
        auto& native = windows_[hwnd];
        switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
            break;
        case SDL_WINDOWEVENT_MOVED:
            // Only the program places a popup: a move reported for one is an echo of an earlier
            // placement (or of SDL parking a shaped window), never news.
            if (!native.popup && (native.bounds.Left != event.window.data1 || native.bounds.Top != event.window.data2)) {
                OffsetRect(native.bounds, event.window.data1 - native.bounds.Left,
                           event.window.data2 - native.bounds.Top);
                SetWindowPos(hwnd, 0, native.bounds.Left, native.bounds.Top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            // What the event says depends on the order SDL learnt things in (a window brought back from
            // an icon is "restored" although it is still maximised): the window's state is read as
            // it is now, and the window follows that.
            if (!native.popup) FollowWindowManager(hwnd);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // The pointer left our windows: nothing of ours is under it any more (unless captured).
            if (!GetCapture()) InjectMouseMove({-32000, -32000});
            break;
        case SDL_WINDOWEVENT_CLOSE:
            PostMessage(hwnd, WM_CLOSE);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Followed, never answered: asking the display to activate the window again would bring
            // another notice, and two windows would trade the activation for ever.
            if (!native.popup) NativeWindowFocused(hwnd);
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
}

void TSdlDisplay::WaitForEvents(std::optional<std::uint64_t> deadline) {
    // Every message has been handled, the close asked of a window destroyed elsewhere among them.
    BringBackLostWindows();
    // What is lost if the display goes during the wait stays as it is now.
    RememberDisplayLossNote();
    if (!deadline) {
        SDL_WaitEvent(nullptr);
        lastPump_ = 0;
        return;
    }
    const std::uint64_t now = GetMessageTickCount();
    if (*deadline <= now) return;
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::uint64_t>(*deadline - now, INT_MAX)));
    lastPump_ = 0;
}

} // namespace zorvy
