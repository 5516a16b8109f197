// The shared system-colour listener and its notifiers.
#include "controls/foundation/graphics/PaletteNotifier.h"

#include "controls/foundation/lookandfeel/Office11Colors.h"
#include "platform/classlib/Controls.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/MessageLoop.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace zorvy {

namespace {

// One hidden window receives WM_SYSCOLORCHANGE. The notifiers are kept in two lists, and every
// primary notifier is called before any ordinary one.
class TcxSystemPaletteChangedListener {
  public:
    TcxSystemPaletteChangedListener() {
        // The Office 11 colours exist for the whole life of the window and are released only after
        // the window is gone.
        CreateOffice11Colors();
        window_ = AllocateHWnd([this](TMessage& m) { WindowProc(m); });
    }
    ~TcxSystemPaletteChangedListener() {
        DeallocateHWnd(window_);
        ReleaseOffice11Colors();
    }

    void AddNotifier(TcxSystemPaletteChangedNotifier* notifier, bool primary) {
        (primary ? primary_ : ordinary_).push_back(notifier);
    }
    // Each notifier is listed once, and the one leaving is most often among the latest: searched from
    // the end, not through every look-and-feel's notifier.
    void RemoveNotifier(TcxSystemPaletteChangedNotifier* notifier, bool primary) {
        std::vector<TcxSystemPaletteChangedNotifier*>& list = primary ? primary_ : ordinary_;
        const auto found = std::find(list.rbegin(), list.rend(), notifier);
        // The reverse iterator's base() points one element past it, so std::next(found).base() is
        // the element found.
        if (found != list.rend()) list.erase(std::next(found).base());
    }
    void BroadcastChange() {
        RefreshOffice11Colors();
        // A notifier may unregister others while it runs: walk by index and re-check the bounds.
        for (auto* list : {&primary_, &ordinary_})
            for (size_t i = list->size(); i-- > 0;)
                if (i < list->size()) (*list)[i]->PaletteChanged();
    }
    HWND Window() const { return window_; }
    int References = 0;

  private:
    void WindowProc(TMessage& m) {
        // The guard passes every message to DefWindowProc after handling, WM_SYSCOLORCHANGE
        // included.
        TScopeGuard passOn{[&] { m.Result = DefWindowProc(window_, m.Msg, m.WParam, m.LParam); }};
        if (m.Msg == WM_SYSCOLORCHANGE) BroadcastChange();
    }

    HWND window_ = 0;
    std::vector<TcxSystemPaletteChangedNotifier*> primary_;
    std::vector<TcxSystemPaletteChangedNotifier*> ordinary_;
};

TcxSystemPaletteChangedListener* listener = nullptr;

} // namespace

TcxSystemPaletteChangedNotifier::TcxSystemPaletteChangedNotifier(bool isPrimary) : isPrimary_(isPrimary) {
    // The first notifier creates the listener. References counts the live notifiers, and the last
    // one to be destroyed frees the listener.
    if (!listener) listener = new TcxSystemPaletteChangedListener;
    ++listener->References;
    listener->AddNotifier(this, isPrimary_);
}

TcxSystemPaletteChangedNotifier::~TcxSystemPaletteChangedNotifier() {
    listener->RemoveNotifier(this, isPrimary_);
    if (--listener->References == 0) FreeAndNil(listener);
}

void TcxSystemPaletteChangedNotifier::PaletteChanged() {
    if (OnSystemPaletteChanged) OnSystemPaletteChanged(this);
}

HWND SystemPaletteListenerWindow() {
    // Returns 0 while no notifier exists.
    return listener ? listener->Window() : 0;
}

void BroadcastSystemPaletteChange() {
    // Without a listener, the colours are still refreshed but no notifier is called.
    if (listener)
        listener->BroadcastChange();
    else
        RefreshOffice11Colors();
}

} // namespace zorvy
