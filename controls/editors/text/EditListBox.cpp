/*
 * A list box used by the text editors' drop-down lists. Every line has the height of one line of
 * the list font, measured on the screen canvas. Item text comes from the editor's lookup data when
 * it is set, and otherwise from the list's own strings. Selecting by index, by click or by
 * hot-track mouse movement goes through SelectLine and NotifySelected, which refreshes the scroll
 * bars and then raises OnSelectItem. Unless DrawItemCustom draws an item, the item is drawn as
 * single-line text indented two pixels.
 */
#include "controls/editors/text/EditListBox.h"

#include "controls/editors/text/TextEdit.h"
#include "controls/foundation/graphics/Canvas.h"
#include "platform/gdi/Text.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"
#include "platform/win/Styles.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/Windows.h"

namespace zorvy {

TcxCustomEditListBox::TcxCustomEditListBox(TComponent* owner) : TcxCustomInnerListBox(owner) {
    // Borderless: the inner list's window has no client edge.
    // Every line is as high as the list says, whatever the window asks.
    OnMeasureItem = [this](TWinControl*, int index, int& height) { height = GetItemHeight(index); };
}

void TcxCustomEditListBox::CreateParams(TCreateParams& params) {
    TcxCustomInnerListBox::CreateParams(params);
    // Items wider than the list scroll sideways.
    params.style |= WS_HSCROLL;
}

TcxCustomTextEdit* TcxCustomEditListBox::GetOwnerEdit() const {
    // Returns null when no lookup data is set or when its owner object is not a text editor.
    return lookupData_ ? dynamic_cast<TcxCustomTextEdit*>(lookupData_->GetOwnerObject()) : nullptr;
}

std::string TcxCustomEditListBox::GetItemText(int index) const {
    if (lookupData_) return lookupData_->GetItemText(index);
    // Without lookup data, an out-of-range index gives an empty string instead of reaching the
    // strings.
    return index >= 0 && index < GetCount() ? const_cast<TcxCustomEditListBox*>(this)->GetItems()->Get(index) : std::string();
}

int TcxCustomEditListBox::MeasureRowsHeight(int rows) {
    // Every row has the same height, so 8 rows of 15 pixels give 120.
    return rows * GetItemHeight(-1);
}

// Measured on the screen canvas: measuring asks for no window of the list's own.
int TcxCustomEditListBox::GetItemHeight(int) {
    TcxScreenCanvas* canvas = ScreenCanvasInstance();
    canvas->AssignFont(GetFont());
    // The height of a sample string with both an ascender and a descender, the same for every
    // index.
    return canvas->MeasureTextHeight("Wg");
}

int TcxCustomEditListBox::GetItemWidth(int index) {
    TcxScreenCanvas* canvas = ScreenCanvasInstance();
    canvas->AssignFont(GetFont());
    return canvas->MeasureTextWidth(GetItemText(index));
}

void TcxCustomEditListBox::SetItemCount(int count) {
    // A negative count becomes 0. Blank strings are added, or the last ones removed, until the
    // count matches, all inside one BeginUpdate/EndUpdate pair that the guard closes even if a
    // step throws.
    count = std::max(count, 0);
    if (GetCount() == count) return;
    TStrings* items = GetItems();
    items->BeginUpdate();
    TScopeGuard endUpdate{[&] { items->EndUpdate(); }};
    while (GetCount() < count) items->Add(std::string());
    while (GetCount() > count) items->Delete(GetCount() - 1);
}

bool TcxCustomEditListBox::IsVisible() const {
    return Window() != 0 && IsWindowVisible(Window());
}

void TcxCustomEditListBox::NotifySelected() {
    // The weak link shows whether the list was destroyed during the scroll-bar refresh, so the
    // event is raised only on a list that still exists.
    TWeakLink<TcxCustomEditListBox> self(this);
    RefreshScrollBars();
    if (self && OnSelectItem) OnSelectItem(this);
}

void TcxCustomEditListBox::SetItemIndex(int index) {
    SelectLine(index);
}

void TcxCustomEditListBox::SelectLine(int index) {
    TcxCustomInnerListBox::SetItemIndex(index);
    NotifySelected();
}

void TcxCustomEditListBox::Click() {
    // The base click may run handlers that free the list; the selection is reported only if the
    // list survived.
    TWeakLink<TcxCustomEditListBox> self(this);
    TcxCustomInnerListBox::Click();
    if (self) NotifySelected();
}

// When the base class does not handle the wheel, the list scrolls by the system's lines per notch
// (3 if the query leaves the value unchanged), sending one WM_VSCROLL per line, upward for a
// positive delta.
bool TcxCustomEditListBox::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    if (TcxCustomInnerListBox::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
    if (!HandleAllocated()) return false;
    UINT lines = 3;
    SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines);
    LRESULT last = 1;
    for (UINT i = 0; i < lines; ++i) last = SendMessage(GetHandle(), WM_VSCROLL, wheelDelta > 0 ? SB_LINEUP : SB_LINEDOWN);
    // Reports the wheel as handled when the last scroll message returned 0; with zero lines, last
    // stays 1 and the result is false.
    return last == 0;
}

void TcxCustomEditListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    if (DrawItemCustom(index, rect, state)) return;
    TCanvas* c = GetCanvas();
    // The background is filled even for an index outside the list; text is drawn only for valid
    // lines.
    c->FillRect(rect);
    if (index < 0 || index >= GetCount()) return;
    TRect r = rect;
    // Two pixels of space on the reading side: on the right for right-to-left text, on the left
    // otherwise.
    const bool rightToLeft = UseRightToLeftAlignment();
    if (rightToLeft)
        r.Right -= 2;
    else
        r.Left += 2;
    unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (rightToLeft) flags |= DT_RIGHT | DT_RTLREADING;
    // A clear brush keeps the text from painting its own background over the fill; the solid brush
    // is restored afterwards.
    c->GetBrush()->SetStyle(bsClear);
    DrawText(c->GetHandle(), GetItemText(index), r, flags);
    c->GetBrush()->SetStyle(bsSolid);
}

bool TcxCustomEditListBox::DrawsFocusRect() const {
    TcxCustomTextEdit* edit = GetOwnerEdit();
    // Only the list-only and no-typing input styles draw a focus rectangle, and never when there
    // is no owner editor.
    if (!edit) return false;
    const TcxEditInputStyle style = edit->GetTextProperties()->GetInputStyle();
    return style == istListOnly || style == istNoTyping;
}

void TcxCustomEditListBox::MouseMove(TShiftState shift, int x, int y) {
    TWeakLink<TcxCustomEditListBox> self(this);
    TcxCustomInnerListBox::MouseMove(shift, x, y);
    if (!self || !HotTrack || GetMouseCapture()) return;
    int index = ItemAtPos({x, y}, true);
    // Below the last line no line is under the pointer.
    if (index < 0 && GetCount() > 0 && y >= ItemRect(GetCount() - 1).Bottom) index = GetCount();
    // ItemAtPos gives -1 when no line is found, which leaves the selection unchanged; a line is
    // selected only when it differs from the current one.
    if (index != -1 && index != GetItemIndex()) SelectLine(index);
}

void TcxCustomEditListBox::Dispatch(TMessage& m) {
    TcxCustomInnerListBox::Dispatch(m);
    // The shown list paints as focused while the keyboard stays in the editor.
    if (m.Msg == CM_SHOWINGCHANGED && HandleAllocated()) {
        // The message goes straight to TListBox's default handler rather than through Dispatch.
        TMessage focus{WM_SETFOCUS, 0, 0, 0};
        TListBox::DefaultHandler(focus);
    }
}

} // namespace zorvy
