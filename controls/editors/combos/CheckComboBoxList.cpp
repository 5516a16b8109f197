// The check combo box's drop-down list: row metrics, painting a check and a Description per row, the
// hot and pressed checks, and toggling by click and Space.
#include "controls/editors/combos/CheckComboBox.h"

#include "controls/editors/framework/EditStyle.h"
#include "controls/foundation/containers/Container.h"
#include "controls/foundation/graphics/Canvas.h"
#include "platform/gdi/Text.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"
#include "platform/win/Painting.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Windows.h"

namespace zorvy {

TcxCustomCheckComboBoxListBox::TcxCustomCheckComboBoxListBox(TComponent* owner)
    : TcxCustomComboBoxListBox(owner) {
    SetStyle(lbOwnerDrawFixed);
}

TcxCustomCheckComboBoxListBox::~TcxCustomCheckComboBoxListBox() {
    StopMouseTracking(this);
}

TcxCustomCheckComboBox* TcxCustomCheckComboBoxListBox::GetCheckComboBox() const {
    return dynamic_cast<TcxCustomCheckComboBox*>(GetComboBox());
}

const TcxCustomCheckComboBoxProperties* TcxCustomCheckComboBoxListBox::CheckProperties() const {
    TcxCustomCheckComboBox* combo = GetCheckComboBox();
    return combo ? combo->GetCheckProperties() : nullptr;
}

void TcxCustomCheckComboBoxListBox::SetItemIndex(int index) {
    if (internalUpdate_) return;
    TcxCustomComboBoxListBox::SetItemIndex(index);
}

// ---- metrics ----

void TcxCustomCheckComboBoxListBox::UpdateItemMetrics() {
    // The measured check size includes its frame; removing the inset on both sides gives the net
    // size, e.g. measured 17x17 with inset 2 gives 13x13. The check is measured with the popup's
    // look-and-feel, while the inset uses the editor's own skin painter.
    TcxCustomCheckComboBox* combo = GetCheckComboBox();
    auto* p = const_cast<TcxCustomCheckComboBoxProperties*>(CheckProperties());
    if (!combo || !p) return;
    combo->UpdateNativeStyle();
    TBitmap* glyph = p->HasGlyph() ? p->GetGlyph() : nullptr;
    TcxLookAndFeel* popupLook = combo->GetPopupLookAndFeel();
    const TSize size = MeasureEditCheck(GetCanvasWrapper(), popupLook->GetNativeStyle(), glyph,
                                        popupLook->GetSkinPainter(), p->GetGlyphCount());
    // A glyph counts only when it is usable for the configured count and that count is positive;
    // otherwise the inset is taken as for a drawn check.
    const bool hasGlyph = glyph && IsCheckGlyphUsable(glyph, p->GetGlyphCount()) && p->GetGlyphCount() > 0;
    checkFrameInset_ = CheckFrameInset(combo->GetCheckFrameStyle(), combo->GetNativeCheck(), hasGlyph,
                                       combo->GetStyle()->GetLookAndFeel()->GetSkinPainter());
    netCheckSize_ = {size.cx - 2 * checkFrameInset_, size.cy - 2 * checkFrameInset_};
    // Must follow the netCheckSize_ update: GetItemHeight(-1) takes the row height from the new
    // net check height.
    SetItemHeight(GetItemHeight(-1));
    // Rows become variable-height only when the combo box has its own measure handler; otherwise
    // every row uses the height set just above.
    SetStyle(combo->HasCustomMeasureItem() ? lbOwnerDrawVariable : lbOwnerDrawFixed);
}

int TcxCustomCheckComboBoxListBox::GetItemHeight(int index) {
    const TcxCustomCheckComboBoxProperties* p = CheckProperties();
    const int fixed = p ? p->GetItemHeight() : 0;
    const int height = fixed > 0 ? fixed : TcxCustomComboBoxListBox::GetItemHeight(index);
    // For example, no fixed ItemHeight, a text height of 12 and a 13-pixel check give max(12, 15)
    // = 15.
    return std::max(height, netCheckSize_.cy + 2);
}

int TcxCustomCheckComboBoxListBox::GetItemWidth(int index) {
    // The row height is added to the text width as room for the check square at the row's left.
    return TcxCustomComboBoxListBox::GetItemWidth(index) + GetItemHeight(-1);
}

void TcxCustomCheckComboBoxListBox::HandleLookAndFeelChange() {
    TcxCustomComboBoxListBox::HandleLookAndFeelChange();
    // A new look can change the check size, so the inset, net size and row height are measured
    // again.
    UpdateItemMetrics();
}

// ---- geometry and hot checks ----

int TcxCustomCheckComboBoxListBox::CheckAt(int x, int y) {
    // Any index outside 0..Count-1 becomes -1, so callers can test for "no row" with a single sign
    // check.
    const int index = ItemAtPos({x, y}, true);
    return index >= 0 && index < GetCount() ? index : -1;
}

TRect TcxCustomCheckComboBoxListBox::GetCheckRect(const TRect& row, bool inflate) const {
    // The check is centred vertically and sits as far from the left edge as from the top, e.g. a
    // 20-pixel row and a 13-pixel check give offset 3 and the rect (3, Top+3, 16, Top+16); a row
    // no taller than the check uses left 1.
    const int offset = (row.Height() - netCheckSize_.cy) / 2;
    const int left = offset > 0 ? offset : 1;
    TRect r{left, row.Top + offset, left + netCheckSize_.cx, row.Top + offset + netCheckSize_.cy};
    // Inflating adds the frame inset on every side, so the rect covers the whole painted check.
    if (inflate) InflateRect(r, checkFrameInset_, checkFrameInset_);
    return r;
}

void TcxCustomCheckComboBoxListBox::InvalidateCheck(int index) {
    // Before the window exists, or for an index that is no row, there is nothing to repaint.
    if (!HandleAllocated() || index < 0 || index >= GetCount()) return;
    const TRect r = GetCheckRect(ItemRect(index), true);
    InvalidateRect(GetHandle(), &r, false);
}

void TcxCustomCheckComboBoxListBox::SetHotAndPressed(int hot, int pressed) {
    checks_.SetHotAndPressed(hot, pressed);
}

void TcxCustomCheckComboBoxListBox::RecalcHotAndPressed(TPoint p, TShiftState shift) {
    // The row under the pointer is made hot only while the list holds no capture and no shift key
    // or mouse button is down.
    checks_.Recompute(CheckAt(p.X, p.Y), !GetMouseCapture() && !IsShiftOrButtonHeld(shift));
}

void TcxCustomCheckComboBoxListBox::MouseTrackingLeft() {
    // Clears both the hot and the pressed check, then ends tracking, so no row keeps a highlight
    // once the pointer leaves.
    checks_.Clear();
    StopMouseTracking(this);
}

void TcxCustomCheckComboBoxListBox::MouseEntered(TControl* control) {
    TcxCustomComboBoxListBox::MouseEntered(control);
    StartMouseTracking(this, GetBoundsRect(), this);
}

void TcxCustomCheckComboBoxListBox::MouseExited(TControl* control) {
    TcxCustomComboBoxListBox::MouseExited(control);
    MouseTrackingLeft();
}

// ---- painting ----

void TcxCustomCheckComboBoxListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    // A custom draw handler that reports it has drawn the row replaces all of the painting below.
    if (DrawItemCustom(index, rect, state)) return;
    TcxCustomCheckComboBox* combo = GetCheckComboBox();
    auto* p = const_cast<TcxCustomCheckComboBoxProperties*>(CheckProperties());
    TCanvas* canvas = GetCanvas();
    // The background is filled before the checks below, so rows that are not items still come out
    // blank.
    canvas->FillRect(rect);
    if (!combo || !p || index < 0 || index >= p->GetItems()->GetCount()) return;
    TcxCheckPaintHelper* helper = p->GetPaintHelper();
    // The helper's glyph pointer and count are refreshed for each row from the settings, which own
    // the bitmap.
    helper->Glyph = p->HasGlyph() ? p->GetGlyph() : nullptr;
    helper->GlyphCount = p->GetGlyphCount();
    TRect text = TcxCheckPaintHelper::GetTextRect(rect);
    unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (UseRightToLeftAlignment()) flags |= DT_RIGHT | DT_RTLREADING;
    canvas->GetBrush()->SetStyle(bsClear);
    DrawText(canvas->GetHandle(), GetItemText(index), text, flags);
    canvas->GetBrush()->SetStyle(bsSolid);
    // A row starting above the client area gets its text but no check.
    if (rect.Top < 0) return;
    RememberCanvasColors();
    TcxEditCheckState buttonState = ecsNormal;
    // Disabled outranks hot, and hot outranks pressed, so a pressed row under the pointer paints
    // as hot.
    if (!p->GetItems()->GetItem(index)->GetEnabled())
        buttonState = ecsDisabled;
    else if (index == checks_.Hot())
        buttonState = ecsHot;
    else if (index == checks_.Pressed())
        buttonState = ecsPressed;
    TcxEditBorderStyle frame = combo->GetCheckFrameStyle();
    // A flat frame is drawn as 3D while the check is hot or pressed, except when the native check
    // is used.
    if (frame == TcxEditBorderStyle::ebsFlat && (buttonState == ecsHot || buttonState == ecsPressed) &&
        !combo->GetNativeCheck())
        frame = TcxEditBorderStyle::ebs3D;
    PaintEditCheck(GetCanvasWrapper(), GetCheckRect(rect, true), combo->GetItemState(index), buttonState,
                   helper->Glyph, helper->GlyphCount, frame, combo->GetNativeCheck(), clBtnText, GetColor(), false,
                   false, false, false, combo->GetStyle()->GetLookAndFeel()->GetSkinPainter(), nssGrayedChecked);
    RestoreCanvasColors();
}

// ---- toggling ----

void TcxCustomCheckComboBoxListBox::ToggleItem(int index) {
    TcxCustomCheckComboBox* combo = GetCheckComboBox();
    // The index is bounded by the combo box's states, not by the item count.
    if (!combo || index < 0 || index >= static_cast<int>(combo->GetStates().size())) return;
    // CanToggleItem and SetItemState can run OnClickCheck and other handlers that may destroy the
    // list or the editor, so each step after them checks both weak links.
    TWeakLink<TcxCustomCheckComboBoxListBox> self(this);
    TWeakLink<TcxCustomCheckComboBox> edit(combo);
    if (!combo->CanToggleItem(index) || !self || !edit) return;
    // Checked or grayed becomes unchecked, and unchecked becomes checked.
    combo->SetItemState(index, TcxCheckPaintHelper::NextState(combo->GetItemState(index)));
    if (!self || !edit) return;
    combo->SetChangedSinceEnter(true);
    // With ImmediatePost, each toggle posts the value at once when input is pending.
    if (combo->GetCheckProperties()->ImmediatePost && combo->HasPendingInput()) combo->PostEditValue(false);
    if (self) InvalidateCheck(index);
}

// ---- mouse and keys ----

void TcxCustomCheckComboBoxListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        // A left press captures the row under the pointer and shows it as pressed, with no hot
        // row; any other button clears both.
        checks_.SetCaptured(CheckAt(x, y));
        checks_.SetHotAndPressed(-1, checks_.Captured());
    } else {
        checks_.SetHotAndPressed(-1, -1);
    }
    TcxCustomComboBoxListBox::MouseDown(button, shift, x, y);
}

void TcxCustomCheckComboBoxListBox::MouseMove(TShiftState shift, int x, int y) {
    TWeakLink<TcxCustomCheckComboBoxListBox> self(this);
    TcxCustomCheckComboBox* combo = GetCheckComboBox();
    // The flag skips exactly one move and is reset here, so hot tracking resumes with the next
    // move.
    if (combo && combo->IgnoreNextListMouseMove) {
        combo->IgnoreNextListMouseMove = false;
        return;
    }
    RecalcHotAndPressed({x, y}, shift);
    StartMouseTracking(this, GetBoundsRect(), this);
    TcxCustomComboBoxListBox::MouseMove(shift, x, y);
}

void TcxCustomCheckComboBoxListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TWeakLink<TcxCustomCheckComboBoxListBox> self(this);
    // The base handler runs first and may destroy the list, hence the weak link.
    TcxCustomComboBoxListBox::MouseUp(button, shift, x, y);
    if (!self || button != mbLeft) return;
    SetMouseCapture(false);
    const int under = CheckAt(x, y);
    const TcxCustomCheckComboBoxProperties* p = CheckProperties();
    const int selected = GetItemIndex();
    // A toggle needs a row under the pointer and an enabled selected item; it also needs the
    // release to land on the same row that was pressed.
    if (under >= 0 && p && selected >= 0 && selected < p->GetItems()->GetCount() &&
        p->GetItems()->GetItem(selected)->GetEnabled()) {
        // The lookup's current key moves to the row under the pointer before the toggle.
        if (TcxCustomTextEditLookupData* data = GetLookupData()) data->SetCurrentKey(under);
        if (!self) return;
        if (under == checks_.Pressed()) ToggleItem(under);
        if (!self) return;
    }
    // With a shift key or button still held, nothing is left hot; otherwise the row under the
    // pointer becomes hot.
    checks_.Release(IsShiftOrButtonHeld(shift) ? -1 : CheckAt(x, y));
}

bool TcxCustomCheckComboBoxListBox::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    TWeakLink<TcxCustomCheckComboBoxListBox> self(this);
    const bool handled = TcxCustomComboBoxListBox::DoMouseWheel(shift, wheelDelta, mousePos);
    if (self && HandleAllocated()) {
        TPoint p{};
        GetCursorPos(p);
        // Scrolling moves the rows under a still pointer, so the hot row is recomputed from the
        // cursor's current position.
        RecalcHotAndPressed(ScreenToClient(p), CurrentShiftState());
    }
    return handled;
}

void TcxCustomCheckComboBoxListBox::KeyDown(std::uint16_t& key, TShiftState shift) {
    // A click leaves the list open and focused: the keys that accept, cancel or close it still reach
    // the editor.
    TcxCustomCheckComboBox* combo = GetCheckComboBox();
    const bool alt = (shift & ssAlt) != 0;
    // The closing keys are Escape, Enter, Tab, F4 without Alt, and Alt+Up or Alt+Down.
    const bool closing = key == VK_ESCAPE || key == VK_RETURN || key == VK_TAB || (key == VK_F4 && !alt) ||
                         (alt && (key == VK_UP || key == VK_DOWN));
    if (combo && closing && combo->HandleAllocated()) {
        SendMessage(combo->GetHandle(), WM_KEYDOWN, key, 0);
        // Zeroing the key keeps the list's own handling from acting on it as well.
        key = 0;
        return;
    }
    TcxCustomComboBoxListBox::KeyDown(key, shift);
}

void TcxCustomCheckComboBoxListBox::KeyPress(char32_t& key) {
    const int selected = GetItemIndex();
    const TcxCustomCheckComboBoxProperties* p = CheckProperties();
    // With no selected row, keys keep the base list's behaviour.
    if (selected < 0 || !p) {
        TcxCustomComboBoxListBox::KeyPress(key);
        return;
    }
    if (key == U' ' && selected < p->GetItems()->GetCount() && p->GetItems()->GetItem(selected)->GetEnabled()) {
        internalUpdate_ = true;
        // The guard clears the flag however ToggleItem ends, and checks the weak link because the
        // toggle's handlers may destroy the list.
        TScopeGuard clear{[list = TWeakLink<TcxCustomCheckComboBoxListBox>(this)] {
            if (list) list->internalUpdate_ = false;
        }};
        ToggleItem(selected);
    }
    // With a row selected, every character is swallowed, not only Space.
    key = 0;
}

void TcxCustomCheckComboBoxListBox::Dispatch(TMessage& m) {
    // The rows carry no text of their own: the Descriptions are drawn from the items.
    if (m.Msg == LB_GETTEXTLEN) {
        // Every row reports zero text length.
        m.Result = 0;
        return;
    }

    TcxCustomComboBoxListBox::Dispatch(m);
}

} // namespace zorvy
