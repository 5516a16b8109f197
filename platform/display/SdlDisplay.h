#pragma once
// The SDL2 display: top-level windows become SDL windows (popups without decoration and without
// taking the focus), SDL events become window-system input, and cursors and the clipboard are SDL's.
#include "platform/display/QuietPipeSignal.h"
#include "platform/display/X11Stacking.h"
#include "platform/gdi/Region.h"
#include "platform/win/DisplayBackend.h"

#include <map>
#include <memory>
#include <optional>

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace zorvy {

class TDisplayLossWatch;
class TEndSignalWatch;
class TX11Clipboard;

class TSdlDisplay : public TDisplayBackend {
  public:
    // Initialises SDL's video and installs itself as the display; raises EOutOfResources when SDL
    // cannot open a display. The destructor destroys every window and shuts SDL down.
    TSdlDisplay();
    ~TSdlDisplay() override;
    TSdlDisplay(const TSdlDisplay&) = delete;
    TSdlDisplay& operator=(const TSdlDisplay&) = delete;

    void CreateNativeWindow(HWND hwnd, const TNativeWindowDesc& desc) override;
    void DestroyNativeWindow(HWND hwnd) override;
    void ShowNativeWindow(HWND hwnd, bool show, bool activate) override;
    void SetNativeWindowBounds(HWND hwnd, const TRect& bounds) override;
    void SetNativeWindowCaption(HWND hwnd, const std::string& caption) override;
    void SetNativeWindowOwner(HWND hwnd, HWND owner, bool inFront) override;
    void SetNativeWindowSizeLimits(HWND hwnd, const TNativeSizeLimits& limits) override;
    void NativeWindowEnabled(HWND hwnd, bool enabled) override;
    void SetNativeWindowMaximized(HWND hwnd, bool maximized) override;
    void ActivateNativeWindow(HWND hwnd) override;
    void RaiseNativeWindow(HWND hwnd) override;
    bool WindowManagerRunning() override;
    void SetNativeWindowLayering(HWND hwnd, std::uint8_t alpha,
                                 std::optional<std::uint32_t> colorKey) override;
    void SetNativeWindowShape(HWND hwnd, const TRegion* region) override;
    void Present(HWND hwnd, const TPixelView& pixels, const TRect& dirty) override;
    void SetCursorShape(HCURSOR cursor) override;
    void SetTextInputArea(const TRect& screen) override;
    void SetClipboardText(std::string text) override;
    std::optional<std::string> GetClipboardText() override;
    std::vector<TMonitorDesc> Monitors() override;
    void PumpEvents() override;
    void WaitForEvents(std::optional<std::uint64_t> deadline) override;

  private:
    struct TNative {
        SDL_Window* window = nullptr;
        TRect bounds;
        bool popup = false;
        TNativeWindowDesc desc;
        bool visible = false;
        bool shaped = false; // made by SDL's shaped-window call
        std::optional<TRegion> region;
        std::optional<std::uint32_t> colorKey;
        TNativeSizeLimits limits;
        bool maximized = false; // asked of the window manager, which then owns the size
        std::optional<TStackingHints> told; // what the window manager knows of its place (nothing: unknown)
        bool lost = false; // shown, but its display window was destroyed elsewhere and the new one is hidden
    };
    // Replaces a plain window by a shaped one (SDL can shape only windows created so).
    void MakeShaped(HWND hwnd, TNative& native);
    // Another program destroyed a window's display window. A new, hidden one takes its place and the
    // window manager is told its place again; nothing of SDL's is left waiting for the old one.
    void ReplaceGoneWindow(TNative& native);
    // Read from the display server: the window is replaced and asked to close as by its close box. One
    // that stays (its close refused, or a question asked first) comes back on the screen once every
    // message is handled.
    void WindowDestroyedElsewhere(HWND hwnd, TNative& native);
    void BringBackLostWindows();
    // Tells the display server how far the window may be resized.
    void ApplySizeLimits(TNative& native);
    // Tells the window manager what each decorated window stays in front of and which are modal, where
    // that changed: after a window shows, hides, changes owner, or its owner starts or stops waiting.
    void ArrangeStacking();
    // Without a window manager: the keyboard goes back to the active window (unless that is leaving).
    // The window manager maximised, restored, iconified or resized a window: the window system takes
    // its state and size as they are now.
    void FollowWindowManager(HWND hwnd);
    void GiveKeyboardToActiveWindow(HWND leaving, bool onlyWhenLost);
    void ApplyShape(TNative& native, const TPixelView* pixels);
    HWND FindHandle(std::uint32_t windowId) const;
    void Translate(const SDL_Event& event);
    TPoint ScreenPoint(std::uint32_t windowId, int x, int y) const;
    // The program's own clipboard on an X11 display; nullptr on other display servers (SDL's serves).
    TX11Clipboard* X11Clipboard();
    // A paste that failed after a wait: what was typed meanwhile goes to the control it was typed
    // into before the box that says why comes up (a space would press the box's button unread).
    void KeepTypingForItsControl();

    TQuietPipeSignal quietPipe_; // first in, last out: while any connection to the display is open
    TDisplayBackend* previous_;
    std::map<HWND, TNative> windows_;
    std::map<HCURSOR, SDL_Cursor*> cursors_;
    std::uint64_t lastPump_ = 0;
    std::optional<bool> windowManager_;
    std::unique_ptr<TX11Clipboard> clipboard_; // opened at the first copy or paste on an X11 display
    std::unique_ptr<TEndSignalWatch> endSignals_;
    std::unique_ptr<TDisplayLossWatch> lossWatch_; // made with the first window, which names the connection
};

} // namespace zorvy
