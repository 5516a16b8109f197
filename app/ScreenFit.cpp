#include "app/ScreenFit.h"

#include "platform/classlib/stdctrls/Panels.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/Windows.h"

#include <algorithm>

namespace zorvy {

TRect WorkAreaOf(const TRect& bounds) {
    const TPoint middle{bounds.Left + bounds.Width() / 2, bounds.Top + bounds.Height() / 2};
    if (Screen) return Screen->MonitorFromPoint(middle).WorkareaRect;
    return GetWorkAreaAt(middle);
}

TSize UsableSize(const TRect& workArea) {
    return {std::max(0, workArea.Width() - FrameRoomWide), std::max(0, workArea.Height() - FrameRoomHigh)};
}

void LimitMinimumToScreen(TForm* form, TSize need) {
    const TSize usable = UsableSize(WorkAreaOf(form->GetBoundsRect()));
    TSizeConstraints* c = form->GetConstraints();
    c->MinWidth = std::min(need.cx, usable.cx);
    c->MinHeight = std::min(need.cy, usable.cy);
    if (form->HandleAllocated())
        SetWindowSizeLimits(form->GetHandle(), c->MinWidth, c->MinHeight, c->MaxWidth, c->MaxHeight);
}

void PlaceOnScreen(TForm* form) {
    const TRect area = WorkAreaOf(form->GetBoundsRect());
    const TSize usable = UsableSize(area);
    const TSizeConstraints* c = form->GetConstraints();
    const int width = std::max(std::min(form->GetWidth(), usable.cx), c->MinWidth);
    const int height = std::max(std::min(form->GetHeight(), usable.cy), c->MinHeight);
    // A window manager puts the frame's corner where the window asks to be; the frame adds its title
    // bar and borders to the window's size.
    const int left = std::clamp(form->GetLeft(), area.Left, std::max(area.Left, area.Right - FrameRoomWide - width));
    const int top = std::clamp(form->GetTop(), area.Top, std::max(area.Top, area.Bottom - FrameRoomHigh - height));
    form->SetBounds(left, top, width, height);
}

TContentScroller::TContentScroller(TComponent* owner, TWinControl* parent, const std::string& name)
    : TScrollBox(owner) {
    SetName(name);
    SetBorderSingle(false);
    SetParent(parent);
    SetAlign(alClient);
    // A step a user sees move: a condition row.
    GetHorzScrollBar()->Increment = 24;
    GetVertScrollBar()->Increment = 24;
    Content = new TPanel(owner);
    Content->SetName(name + "Content");
    Content->SetCaption("");
    Content->SetBevelOuter(bvNone);
    Content->SetParent(this);
}

void TContentScroller::SetNeed(TSize need) {
    need_ = need;
    Realign();
}

void TContentScroller::AlignControls(TControl* control, TRect& rect) {
    // The panel takes its size before the box measures its range. Which bars the need calls for is
    // judged on the whole box; where no bar is called for, the panel takes the client as it stands, so a
    // bar shown before goes and the box's next size brings the panel along.
    if (Content) {
        const int vbar = GetSystemMetrics(SM_CXVSCROLL), hbar = GetSystemMetrics(SM_CYHSCROLL);
        bool vertical = need_.cy > GetHeight();
        const bool horizontal = need_.cx > GetWidth() - (vertical ? vbar : 0);
        vertical = vertical || (horizontal && need_.cy > GetHeight() - hbar);
        const int width = horizontal ? need_.cx : GetClientWidth();
        const int height = vertical ? need_.cy : GetClientHeight();
        if (Content->GetWidth() != width || Content->GetHeight() != height)
            Content->SetBounds(Content->GetLeft(), Content->GetTop(), width, height);
    }
    TScrollBox::AlignControls(control, rect);
}

} // namespace zorvy
