// The window list box inside a check list box: the row metrics, where checks and images go, the hot
// and pressed checks, and toggling by mouse and keyboard.
#include "controls/editors/lists/CheckListBox.h"

#include "controls/editors/framework/EditPainting.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/services/ControlRoutines.h"
#include "controls/foundation/services/MouseTracking.h"
#include "platform/classlib/Bitmap.h"
#include "platform/classlib/ImageList.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"
#include "platform/win/OwnerDraw.h"
#include "platform/win/Painting.h"
#include "platform/win/Styles.h"

namespace zorvy {

// Turns the cursor's screen position into this list's client coordinates, for the handlers below
// whose message carries no pointer position (scrolling, wheel, double click).
TPoint TcxCustomInnerCheckListBox::CursorClientPos() const {
    TPoint p{};
    GetCursorPos(p);
    return ScreenToClient(p);
}

// Forces fixed owner drawing, so every row goes through DrawItem and all rows share the height
// sent with LB_SETITEMHEIGHT.
TcxCustomInnerCheckListBox::TcxCustomInnerCheckListBox(TComponent* owner)
    : TcxCustomInnerListBox(owner), items_(std::make_unique<TcxCheckListBoxItems>(this)) {
    SetStyle(lbOwnerDrawFixed);
}

// Ends the mouse tracking that MouseEntered and MouseMove start before the items are released.
TcxCustomInnerCheckListBox::~TcxCustomInnerCheckListBox() {
    StopMouseTracking(this);
    items_.reset();
}

// Null when the container is not a check list box; most methods below then fall back to defaults:
// checks shown, no images, left-to-right, a 3D check frame.
TcxCustomCheckListBox* TcxCustomInnerCheckListBox::GetCheckListBox() const {
    return dynamic_cast<TcxCustomCheckListBox*>(const_cast<TcxCustomInnerCheckListBox*>(this)->GetControlContainer());
}

// Actions go to the container; with no check list box container the action counts as unhandled.
bool TcxCustomInnerCheckListBox::ExecuteAction(TBasicAction* action) {
    TcxCustomCheckListBox* box = GetCheckListBox();
    return box && box->ExecuteAction(action);
}

bool TcxCustomInnerCheckListBox::UpdateAction(TBasicAction* action) {
    TcxCustomCheckListBox* box = GetCheckListBox();
    return box && box->UpdateAction(action);
}

// Checks are measured with the container style's look and feel, and with the list's own only when
// there is no such container.
TcxLookAndFeel* TcxCustomInnerCheckListBox::NormalLookAndFeel() const {
    TcxCustomCheckListBox* box = GetCheckListBox();
    return box ? box->GetStyle()->GetLookAndFeel() : GetLookAndFeel();
}

// The width is kept even without a window handle, because CreateWnd sends it again; a negative
// value reaches the window as 0.
void TcxCustomInnerCheckListBox::SetScrollWidth(int value) {
    scrollWidth_ = value;
    if (HandleAllocated()) SendMessage(GetHandle(), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(std::max(value, 0)));
}

// Created on first use; its OnChange recomputes the row metrics, so editing the bitmap in place
// resizes the rows.
TBitmap* TcxCustomInnerCheckListBox::GetGlyph() {
    if (!glyph_) {
        glyph_ = std::make_unique<TBitmap>();
        glyph_->OnChange = [this](TObject*) { RefreshMetrics(); };
    }
    return glyph_.get();
}

// Null drops the glyph and recomputes at once; otherwise the picture is copied into the owned
// bitmap, whose OnChange (set in GetGlyph) does the refresh.
void TcxCustomInnerCheckListBox::SetGlyph(TBitmap* value) {
    if (!value) {
        glyph_.reset();
        RefreshMetrics();
        return;
    }
    GetGlyph()->Assign(value);
}

// The count only matters while a glyph exists, so without one no refresh is needed.
void TcxCustomInnerCheckListBox::SetGlyphCount(int value) {
    if (glyphCount_ == value) return;
    glyphCount_ = value;
    if (glyph_) RefreshMetrics();
}

// ---- metrics ----

TSize TcxCustomInnerCheckListBox::GetNetCheckSize() {
    // The measured check minus its frame inset on each side; e.g. a 17x17 measurement with inset 2
    // gives 13x13. GetCheckRect adds the inset back only for painting.
    TcxLookAndFeel* look = NormalLookAndFeel();
    const TSize size = MeasureEditCheck(GetCanvasWrapper(), look->GetNativeStyle(), glyph_.get(),
                                        look->GetSkinPainter(), glyphCount_);
    const int inset = GetCheckFrameInset();
    return {size.cx - 2 * inset, size.cy - 2 * inset};
}

int TcxCustomInnerCheckListBox::GetCheckFrameInset() {
    // Without a check list box container the frame defaults to 3D, not native, and no skin
    // painter.
    TcxCustomCheckListBox* box = GetCheckListBox();
    const TcxEditBorderStyle frame = box ? box->GetCheckBorderStyle() : TcxEditBorderStyle::ebs3D;
    const bool native = box && box->GetNativeCheck();
    const bool hasGlyph = glyph_ && IsCheckGlyphUsable(glyph_.get(), glyphCount_) && glyphCount_ > 0;
    TcxLookAndFeelPainterClass skin = box ? box->GetLookAndFeel()->GetSkinPainter() : nullptr;
    return CheckFrameInset(frame, native, hasGlyph, skin);
}

// Sums the leading indent, one gap when checks or images show, and each shown block with its two
// margins. E.g. indent 2, gap 4, check margin 1, net check 13: 2+4+2+13 = 21; 16-wide images with
// margin 2 add 20, giving 41.
int TcxCustomInnerCheckListBox::GetTextOffset() {
    TcxCustomCheckListBox* box = GetCheckListBox();
    const TcxCheckListBoxSpacing s = GetSpacing();
    const bool checks = !box || box->GetShowChecks();
    const bool images = box && box->ImagesUsable();
    int offset = s.LeadingIndent;
    if (checks || images) offset += s.TextGap;
    if (checks) offset += 2 * s.CheckMargin + GetNetCheckSize().cx;
    if (images) offset += box->GetImages()->GetWidth() + 2 * s.ImageMargin;
    return offset;
}

// The tallest of the font line, the check with margins and the image with margins. E.g. font 15,
// check 13+2 = 15, images 16+4 = 20: rows are 20 high.
int TcxCustomInnerCheckListBox::GetItemHeight() {
    TcxCustomCheckListBox* box = GetCheckListBox();
    const TcxCheckListBoxSpacing s = GetSpacing();
    int height = GetCanvasWrapper()->MeasureFontLineHeight(GetFont());
    if (!box || box->GetShowChecks()) height = std::max(height, GetNetCheckSize().cy + 2 * s.CheckMargin);
    if (box && box->ImagesUsable()) height = std::max(height, box->GetImages()->GetHeight() + 2 * s.ImageMargin);
    return height;
}

// Empty when the container hides checks. The check is centred vertically (row top 40, height 20,
// check 13: top 43) and, in right-to-left layout, measured from the right edge. Hit testing uses
// the net rectangle; painting and invalidation pass forPainting to include the frame.
TRect TcxCustomInnerCheckListBox::GetCheckRect(const TRect& row, bool forPainting) {
    TcxCustomCheckListBox* box = GetCheckListBox();
    if (box && !box->GetShowChecks()) return {};
    const TcxCheckListBoxSpacing s = GetSpacing();
    const TSize check = GetNetCheckSize();
    int left = s.LeadingIndent + s.CheckMargin;
    // Images placed before the checks push the check right by the image block.
    if (box && box->GetImageLayout() == ilBeforeChecks && box->ImagesUsable())
        left += box->GetImages()->GetWidth() + 2 * s.ImageMargin;
    const int top = row.Top + (row.Height() - check.cy) / 2;
    TRect r = box && box->UseRightToLeftAlignment()
                  ? Rect(row.Right - left - check.cx, top, row.Right - left, top + check.cy)
                  : Rect(row.Left + left, top, row.Left + left + check.cx, top + check.cy);
    if (forPainting) InflateRect(r, GetCheckFrameInset(), GetCheckFrameInset());
    return r;
}

// Empty without usable images; images placed after shown checks move right by the check block, and
// right-to-left layout mirrors them from the row's right edge.
TRect TcxCustomInnerCheckListBox::GetImageRect(const TRect& row) {
    TcxCustomCheckListBox* box = GetCheckListBox();
    if (!box || !box->ImagesUsable()) return {};
    const TcxCheckListBoxSpacing s = GetSpacing();
    int left = s.LeadingIndent + s.ImageMargin;
    if (box->GetShowChecks() && box->GetImageLayout() == ilAfterChecks) left += 2 * s.CheckMargin + GetNetCheckSize().cx;
    const int w = box->GetImages()->GetWidth(), h = box->GetImages()->GetHeight();
    const int top = row.Top + (row.Height() - h) / 2;
    if (box->UseRightToLeftAlignment()) return Rect(row.Right - left - w, top, row.Right - left, top + h);
    return Rect(row.Left + left, top, row.Left + left + w, top + h);
}

// The row index only when the point falls on that row's check; -1 off any row, past the item
// count, or beside the check.
int TcxCustomInnerCheckListBox::CheckAtPoint(TPoint p) {
    const int index = ItemAtPos(p, true);
    if (index < 0 || index >= items_->GetCount()) return -1;
    return PtInRect(GetCheckRect(ItemRect(index), false), p) ? index : -1;
}

// Does nothing without a handle; CreateWnd sends the item height when the window is made.
void TcxCustomInnerCheckListBox::RefreshMetrics() {
    if (!HandleAllocated()) return;
    SendMessage(GetHandle(), LB_SETITEMHEIGHT, 0, GetItemHeight());
    RefreshScrollBars();
    InvalidateAll();
}

void TcxCustomInnerCheckListBox::InvalidateAll() {
    if (HandleAllocated()) Invalidate();
}

void TcxCustomInnerCheckListBox::InvalidateItem(int index) {
    if (!HandleAllocated() || index < 0 || index >= GetCount()) return;
    const TRect r = ItemRect(index);
    // The false leaves the background unerased; the row is simply redrawn.
    InvalidateRect(GetHandle(), &r, false);
}

void TcxCustomInnerCheckListBox::InvalidateCheck(int index) {
    if (!HandleAllocated() || index < 0 || index >= GetCount()) return;
    // Uses the painting rectangle so the check frame is redrawn too.
    const TRect r = GetCheckRect(ItemRect(index), true);
    InvalidateRect(GetHandle(), &r, false);
}

// ---- toggling ----

void TcxCustomInnerCheckListBox::DoClickCheck(int index, TcxCheckBoxState prevState, TcxCheckBoxState newState) {
    // The sender passed is the container, which is null when it is not a check list box.
    if (OnClickCheck) OnClickCheck(GetCheckListBox(), index, prevState, newState);
}

// Cycles checked to unchecked, grayed to checked, and unchecked to grayed only with AllowGrayed
// and a value format other than integer (else to checked). Disabled items, indexes out of range
// and a focused container whose binding refuses changes leave the state as it is.
void TcxCustomInnerCheckListBox::Toggle(int index) {
    if (index < 0 || index >= items_->GetCount()) return;
    TcxCheckListBoxItem* item = items_->GetItem(index);
    if (!item->GetEnabled()) return;
    TcxCustomCheckListBox* box = GetCheckListBox();
    if (box && box->IsFocused() && !box->GetDataBinding()->CanChangeValue()) return;
    const TcxCheckBoxState prev = item->GetState();
    TcxCheckBoxState next = cbsChecked;
    if (prev == cbsChecked)
        next = cbsUnchecked;
    else if (prev == cbsUnchecked && AllowGrayed && (!box || box->GetEditValueFormat() != cvfInteger))
        next = cbsGrayed;
    item->SetState(next);
    DoClickCheck(index, prev, next);
}

// ---- hot and pressed checks ----

void TcxCustomInnerCheckListBox::RecalcHotAndPressed(TPoint p, TShiftState shift) {
    // The second argument is true only when no check is captured and IsShiftOrButtonHeld is false
    // for shift.
    checks_.Recompute(CheckAtPoint(p), checks_.Captured() < 0 && !IsShiftOrButtonHeld(shift));
}

void TcxCustomInnerCheckListBox::MouseTrackingLeft() {
    // Forgets the hot and pressed checks once the pointer has left, and ends tracking until it
    // comes back.
    checks_.Clear();
    StopMouseTracking(this);
}

void TcxCustomInnerCheckListBox::MouseEntered(TControl* control) {
    TcxCustomInnerListBox::MouseEntered(control);
    StartMouseTracking(this, GetBoundsRect(), this);
}

void TcxCustomInnerCheckListBox::MouseExited(TControl* control) {
    TcxCustomInnerListBox::MouseExited(control);
    MouseTrackingLeft();
}

// ---- window ----

void TcxCustomInnerCheckListBox::HandleLookAndFeelChange() {
    // The container updates its check look first, since the metrics measure the check with that
    // look.
    if (TcxCustomCheckListBox* box = GetCheckListBox()) box->RefreshCheckLook();
    RefreshMetrics();
}

void TcxCustomInnerCheckListBox::CreateParams(TCreateParams& params) {
    TcxCustomInnerListBox::CreateParams(params);
    // Keeps a variable owner-draw style if one is set; only a non-owner-draw style is changed to
    // fixed.
    if (!(params.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) params.style |= LBS_OWNERDRAWFIXED;
}

void TcxCustomInnerCheckListBox::CreateWnd() {
    TcxCustomInnerListBox::CreateWnd();
    // Re-sends the scroll width and item height that were stored or computed while there was no
    // window.
    if (scrollWidth_ > 0) SendMessage(GetHandle(), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(scrollWidth_));
    SendMessage(GetHandle(), LB_SETITEMHEIGHT, 0, GetItemHeight());
}

void TcxCustomInnerCheckListBox::WndProc(TMessage& m) {
    // An automatic drag starts from the list's own press handling, which toggles a pressed check first.
    if (m.Msg == WM_LBUTTONDOWN && DragMode == dmAutomatic && !HasState(csDesigning)) {
        TcxContainer* container = GetControlContainer();
        // The container may consume the press in PreviewInnerMessage; otherwise Dispatch is called
        // directly, skipping the base WndProc.
        if (container && container->PreviewInnerMessage(m)) return;
        Dispatch(m);
        return;
    }
    TcxCustomInnerListBox::WndProc(m);
}

void TcxCustomInnerCheckListBox::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
        HandleLButtonDown(m);
        return;
    case CN_MEASUREITEM: {
        // Answers with this list's own row height, whatever the measured item asked for.
        if (auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam)) item->itemHeight = GetItemHeight();
        m.Result = 1;
        return;
    }
    case CN_DRAWITEM: {
        const auto* given = reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam);
        // With no items nothing is drawn and Result stays as it was.
        if (!given || items_->GetCount() == 0) return;
        // The rows are drawn from their text part on; the container draws the check before it.
        DRAWITEMSTRUCT textPart = *given;
        TcxCustomCheckListBox* box = GetCheckListBox();
        if (box && box->UseRightToLeftAlignment())
            textPart.rcItem.Right -= GetTextOffset();
        else
            textPart.rcItem.Left += GetTextOffset();
        TMessage forwarded{m.Msg, m.WParam, reinterpret_cast<LPARAM>(&textPart), 0};
        TcxCustomInnerListBox::Dispatch(forwarded);
        m.Result = forwarded.Result;
        return;
    }
    case CM_FONTCHANGED:
    case CM_COLORCHANGED: {
        // The base handling may free this control, so metrics are recomputed only if it still
        // exists; a new font changes the row height.
        TWeakLink<TcxCustomInnerCheckListBox> self(this);
        TcxCustomInnerListBox::Dispatch(m);
        if (self) RefreshMetrics();
        return;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL: {
        // Scrolling moves the rows under a still pointer, so the hot and pressed checks are
        // recomputed from the current cursor position.
        TWeakLink<TcxCustomInnerCheckListBox> self(this);
        TcxCustomInnerListBox::Dispatch(m);
        if (self && HandleAllocated()) RecalcHotAndPressed(CursorClientPos(), CurrentShiftState());
        return;
    }
    default:
        TcxCustomInnerListBox::Dispatch(m);
        return;
    }
}

void TcxCustomInnerCheckListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    // A check list box container draws the whole row; without one the base drawing is used.
    if (TcxCustomCheckListBox* box = GetCheckListBox())
        box->DrawInnerItem(index, rect, state);
    else
        TcxCustomInnerListBox::DrawItem(index, rect, state);
}

// ---- mouse and keys ----

void TcxCustomInnerCheckListBox::HandleLButtonDown(TMessage& m) {
    TcxCustomCheckListBox* box = GetCheckListBox();
    // A read-only list without checks only takes the focus and reports the press, skipping the
    // base handling, so the selection does not change.
    if (box && !box->GetShowChecks() && !box->GetDataBinding()->CanChangeValue()) {
        TWeakLink<TcxCustomInnerCheckListBox> self(this);
        if (CanFocus()) SetFocus();
        if (self) MouseDown(mbLeft, KeysToShiftState(m.WParam), GetXLParam(m.LParam), GetYLParam(m.LParam));
        return;
    }
    const TPoint p{GetXLParam(m.LParam), GetYLParam(m.LParam)};
    // Stays set only while the base handling below runs, so MouseDown can tell a press on a check.
    checkUnderPress_ = CheckAtPoint(p);
    if (checkUnderPress_ < 0) {
        TcxCustomInnerListBox::Dispatch(m);
        return;
    }
    // True when the pressed row's bottom lies inside the client area; MouseDown toggles a partly
    // hidden row at once.
    pressedRowFullyVisible_ = GetClientHeight() >= ItemRect(checkUnderPress_).Bottom;
    TWeakLink<TcxCustomInnerCheckListBox> self(this);
    const TDragMode containerMode = box ? box->DragMode : DragMode;
    // A press on a check must not start a drag, so drag mode is manual during the base handling;
    // the guard then sets the container's drag mode (or the list's own when there is no container)
    // and clears the press, even if the handling throws, but only while the list lives.
    DragMode = dmManual;
    TScopeGuard endPress{[&] {
        if (!self) return;
        checkUnderPress_ = -1;
        DragMode = containerMode;
    }};
    TcxCustomInnerListBox::Dispatch(m);
}

void TcxCustomInnerCheckListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // Runs from inside HandleLButtonDown's base dispatch. With automatic dragging or a partly
    // hidden row the check toggles now; otherwise it is captured and drawn pressed, and MouseUp
    // toggles it.
    if (button == mbLeft && checkUnderPress_ >= 0) {
        TcxCustomCheckListBox* box = GetCheckListBox();
        const bool automatic = box && box->DragMode == dmAutomatic;
        if (automatic || !pressedRowFullyVisible_) {
            Toggle(checkUnderPress_);
        } else {
            checks_.SetCaptured(checkUnderPress_);
            checks_.SetHotAndPressed(checks_.Hot(), checkUnderPress_);
        }
    }
    TcxCustomInnerListBox::MouseDown(button, shift, x, y);
}

void TcxCustomInnerCheckListBox::MouseMove(TShiftState shift, int x, int y) {
    TcxCustomCheckListBox* box = GetCheckListBox();
    // When this window does not hold the mouse capture while automatic dragging is on, the
    // captured and pressed check is dropped.
    if (box && box->DragMode == dmAutomatic && GetCapture() != GetHandle()) {
        checks_.SetCaptured(-1);
        checks_.SetHotAndPressed(checks_.Hot(), -1);
    }
    RecalcHotAndPressed({x, y}, shift);
    // Tracking is restarted on each move, so leaving is noticed even after MouseTrackingLeft
    // stopped it.
    StartMouseTracking(this, GetBoundsRect(), this);
    TcxCustomInnerListBox::MouseMove(shift, x, y);
}

void TcxCustomInnerCheckListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TWeakLink<TcxCustomInnerCheckListBox> self(this);
    TcxCustomCheckListBox* box = GetCheckListBox();
    if (button == mbLeft && !(box && box->DragMode == dmAutomatic)) {
        const int under = CheckAtPoint({x, y});
        // Toggles only when released over the same enabled check that was pressed.
        if (under >= 0 && under == checks_.Pressed() && items_->GetItem(under)->GetEnabled()) Toggle(under);
        // Toggle's OnClickCheck handler may free the list.
        if (!self) return;
        // Releases with no check under the pointer while IsShiftOrButtonHeld is true.
        checks_.Release(IsShiftOrButtonHeld(shift) ? -1 : CheckAtPoint({x, y}));
    }
    TcxCustomInnerListBox::MouseUp(button, shift, x, y);
}

bool TcxCustomInnerCheckListBox::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    TWeakLink<TcxCustomInnerCheckListBox> self(this);
    const bool handled = TcxCustomInnerListBox::DoMouseWheel(shift, wheelDelta, mousePos);
    // The wheel scrolled the rows, so hot and pressed checks follow the cursor's new place.
    if (self && HandleAllocated()) RecalcHotAndPressed(CursorClientPos(), shift);
    return handled;
}

void TcxCustomInnerCheckListBox::KeyPress(char32_t& key) {
    // Space toggles the current item; with no current item (-1) Toggle does nothing. The key still
    // goes to the base.
    if (key == U' ') Toggle(GetItemIndex());
    TcxCustomInnerListBox::KeyPress(key);
}

void TcxCustomInnerCheckListBox::DblClick() {
    TWeakLink<TcxCustomInnerCheckListBox> self(this);
    TcxCustomInnerListBox::DblClick();
    if (!self) return;
    const int index = GetItemIndex();
    if (index < 0 || index >= items_->GetCount() || !items_->GetItem(index)->GetEnabled()) return;
    // Toggles when the double click lands on the current item's check, or anywhere when
    // AllowDblClickToggle is set.
    if (CheckAtPoint(CursorClientPos()) == index || AllowDblClickToggle) Toggle(index);
}

void TcxCustomInnerCheckListBox::Click() {
    TcxCustomCheckListBox* box = GetCheckListBox();
    // A read-only list without checks reports no click.
    if (box && !box->GetShowChecks() && !box->GetDataBinding()->CanChangeValue()) return;
    TcxCustomInnerListBox::Click();
}

} // namespace zorvy
