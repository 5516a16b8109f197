#pragma once
// Windows that fit the screen they open on: a minimum size no larger than the work area, a place inside
// it, and contents that scroll where a window is smaller than its layout needs instead of being cut off.
#include "platform/classlib/Forms.h"
#include "platform/classlib/stdctrls/ScrollBox.h"

namespace zorvy {

class TPanel;

// The room a window manager's frame takes beyond a window: borders at the sides and below, a title
// bar above.
inline constexpr int FrameRoomWide = 8;
inline constexpr int FrameRoomHigh = 32;

// The work area of the monitor that holds the middle of bounds (screen coordinates).
TRect WorkAreaOf(const TRect& bounds);
// The largest window that shows whole, with its frame, in workArea.
TSize UsableSize(const TRect& workArea);
// The form's minimum size: need (the whole window), but no larger than what its monitor shows whole.
void LimitMinimumToScreen(TForm* form, TSize need);
// Moves the form into the work area of its monitor, and makes it smaller (not below its minimum) where
// it is larger than what shows there.
void PlaceOnScreen(TForm* form);

// A scroll box without a border (its client is its whole size when no bar shows) whose one panel,
// Content, fills it but is never smaller than the need: the controls on the panel keep their layout and
// scroll where the box is smaller.
class TContentScroller : public TScrollBox {
    ZORVY_CLASS(TContentScroller, TScrollBox)
  public:
    TContentScroller(TComponent* owner, TWinControl* parent, const std::string& name);
    TPanel* Content = nullptr;
    TSize GetNeed() const { return need_; }
    void SetNeed(TSize need);

  protected:
    void AlignControls(TControl* control, TRect& rect) override;

  private:
    TSize need_{0, 0};
};

} // namespace zorvy
