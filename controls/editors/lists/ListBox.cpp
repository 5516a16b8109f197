/*
 * Implements the styled list box: TcxListBox owns an inner window list box made by a factory,
 * relays the window's list-box messages to it, and moves the selected entry's text to and from a
 * data binding through the binding's data-change and update events. The inner box asks its owner
 * before focusing, drawing and clicking, so when the binding refuses changes a press focuses and
 * is reported but selects nothing, and navigation and printable keys are dropped. Whole-row
 * heights are worked out by AdjustToIntegralRows, both when the control is resized and when the
 * inner box is placed. Leaving the control stores the value before the container's own exit runs.
 */
#include "controls/editors/lists/ListBox.h"

#include "controls/foundation/containers/EditorPopup.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/scrollbars/ScrollBar.h"
#include "controls/foundation/services/ControlRoutines.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/VirtualKeys.h"

namespace zorvy {
namespace {

// LoadDataValue and StoreDataValue pass this same source to the binding.
constexpr int SelectedTextSource = 1;

} // namespace

void ExitListUpdatingData(TcxContainer* list, bool& exiting, TcxCustomDataBinding& binding,
                          const std::function<void()>& containerExit) {
    // A list being destroyed, or one already inside this exit, does nothing.
    if (ContainerIsDestroying(list) || exiting) return;
    exiting = true;
    TWeakLink<TcxContainer> self(list);
    try {
        binding.UpdateDataOnExit();
    } catch (...) {
        // Only on failure: the list is not left while its value cannot be stored; it keeps the focus.
        exiting = false;
        list->SetFocus();
        // The container's exit is skipped and the binding's exception goes on to the caller.
        throw;
    }
    // Clears the flag even if containerExit throws, but only while the list lives.
    TScopeGuard clearExiting{[&] {
        if (self) exiting = false;
    }};
    containerExit();
}

// Rows are added until the total passes the requested height. E.g. borders 2+2, rows 16, no scroll
// width, request 50: 20, 36, 52; 52 passes 50, so height becomes 36. An exact match stays. The
// loop always ends, since each row adds at least 1.
void AdjustToIntegralRows(TcxContainer* control, int& height, int count, int scrollWidth,
                          const std::function<int(int row)>& rowHeight) {
    const TRect border = control->GetBorderExtent();
    const int vBarWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int hBarHeight = GetSystemMetrics(SM_CYHSCROLL);
    // Without a scroll width the horizontal bar is never added.
    const int neededWidth = scrollWidth > 0 ? scrollWidth + 4 : 0;
    // acc pixels of rows and borders, with the horizontal bar when the rows leave too little width.
    auto withBars = [&](int acc, bool vBar) {
        const int freeWidth = control->GetWidth() - border.Left - border.Right - (vBar ? vBarWidth : 0);
        return freeWidth < neededWidth ? acc + hBarHeight : acc;
    };
    int acc = border.Top + border.Bottom;
    for (int i = 0;; ++i) {
        const int h = std::max(rowHeight(i), 1);
        acc += h;
        // The vertical bar is assumed while rows remain beyond those counted, and it narrows the
        // width left for the horizontal bar.
        const int candidate = withBars(acc, i + 1 < count);
        if (height == candidate) return;
        if (height < candidate) {
            // Steps back one row; with only the first row counted, its height is kept even though
            // it passes the request.
            height = i > 0 ? withBars(acc - h, i < count) : candidate;
            return;
        }
    }
}

bool IsListNavigationKey(std::uint16_t key) {
    return key >= VK_PRIOR && key <= VK_DOWN;
}

// ---- TcxInnerListBox ----

TcxListBox* TcxInnerListBox::GetOwnerListBox() const {
    // Null when the owner is not a TcxListBox; the methods below then behave as the base list
    // does, or report actions as unhandled.
    return dynamic_cast<TcxListBox*>(GetOwner());
}

bool TcxInnerListBox::CanFocus() const {
    if (TcxListBox* box = GetOwnerListBox()) return box->CanReceiveFocus();
    return TcxCustomInnerListBox::CanFocus();
}

bool TcxInnerListBox::ExecuteAction(TBasicAction* action) {
    TcxListBox* box = GetOwnerListBox();
    return box && box->ExecuteAction(action);
}

bool TcxInnerListBox::UpdateAction(TBasicAction* action) {
    TcxListBox* box = GetOwnerListBox();
    return box && box->UpdateAction(action);
}

void TcxInnerListBox::SetScrollWidth(int value) {
    scrollWidth_ = value;
    // Stored even without a window; CreateWnd re-sends it, and negatives reach the window as 0.
    if (HandleAllocated()) SendMessage(GetHandle(), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(std::max(value, 0)));
}

void TcxInnerListBox::CreateWnd() {
    TcxCustomInnerListBox::CreateWnd();
    if (scrollWidth_ > 0) SendMessage(GetHandle(), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(scrollWidth_));
    RefreshScrollBars();
}

void TcxInnerListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    TcxListBox* box = GetOwnerListBox();
    const TRect r = rect;
    // The owner's OnDrawItem draws the row when it is set; only otherwise does the default drawing
    // run.
    if (!box || !box->DoDrawItem(GetCanvasWrapper(), index, state, r))
        TcxCustomInnerListBox::DrawItem(index, rect, state);
}

void TcxInnerListBox::Click() {
    // While the binding refuses changes the click is not reported.
    if (TcxListBox* box = GetOwnerListBox(); box && !box->GetDataBinding()->CanChangeValue()) return;
    TcxCustomInnerListBox::Click();
}

void TcxInnerListBox::Dispatch(TMessage& m) {
    TcxListBox* box = GetOwnerListBox();
    // Messages other than a left press, and any press when there is no owner list or its binding
    // allows changes, take the normal path.
    if (m.Msg != WM_LBUTTONDOWN || !box || box->GetDataBinding()->CanChangeValue()) {
        TcxCustomInnerListBox::Dispatch(m);
        return;
    }
    // Read-only: the press focuses the list and is told, but selects nothing.
    TWeakLink<TcxInnerListBox> self(this);
    if (CanFocus()) SetFocus();
    if (self) MouseDown(mbLeft, KeysToShiftState(m.WParam), GetXLParam(m.LParam), GetYLParam(m.LParam));
}

// ---- TcxListBox ----

TcxListBox::TcxListBox(TComponent* owner)
    : TcxListBox(
          owner, [](TcxListBox* box) { return new TcxInnerListBox(box); },
          [](TcxListBox* box) -> TcxCustomDataBinding* { return new TcxDataBinding(box, box); }) {}

TcxListBox::TcxListBox(TComponent* owner, const TcxInnerListBoxFactory& makeInner,
                       const TcxDataBindingFactory& makeBinding)
    : TcxContainer(owner) {
    // The binding's handlers are set before the inner box exists, and both reload or store through
    // this container.
    dataBinding_.reset(makeBinding(this));
    dataBinding_->OnDataChange = [this](TObject*, TObject*) { LoadDataValue(); };
    dataBinding_->OnUpdateData = [this](TObject*, TObject*) { StoreDataValue(); };
    inner_ = makeInner(this);
    inner_->SetParent(this);
    inner_->SetContainer(this);
    SetInnerControl(inner_);
    inner_->GetLookAndFeel()->SetMaster(GetStyle()->GetLookAndFeel());
    // Keeps the position and gives a default 121 by 97 size.
    SetBounds(GetLeft(), GetTop(), 121, 97);
}

TcxListBox::~TcxListBox() {
    // The inner box is detached from the container before it is deleted; the binding goes last.
    Destroying();
    SetInnerControl(nullptr);
    delete inner_;
    inner_ = nullptr;
    dataBinding_.reset();
}

void TcxListBox::SetColumns(int value) {
    if (inner_->GetColumns() == value) return;
    inner_->SetColumns(value);
    // The column count changes the layout, so the scroll bars are updated.
    inner_->RefreshScrollBars();
}

void TcxListBox::SetItems(TStrings* value) {
    GetItems()->Assign(value);
    // After new entries the selection is looked up again from the stored value.
    LoadDataValue();
}

void TcxListBox::SetIntegralHeight(bool value) {
    if (integralHeight_ == value) return;
    integralHeight_ = value;
    // Placement applies or drops the whole-row height.
    PlaceInnerControl();
}

void TcxListBox::SetOnMeasureItem(TcxListBoxMeasureItemEvent handler) {
    onMeasureItem_ = std::move(handler);
    // The inner box gets a measuring handler only while one is set; it relays with the container
    // as sender, and RowHeight tests for it.
    if (onMeasureItem_)
        inner_->OnMeasureItem = [this](TWinControl*, int index, int& height) {
            if (onMeasureItem_) onMeasureItem_(this, index, height);
        };
    else
        inner_->OnMeasureItem = nullptr;
}

int ListIndexAtPoint(TCustomListBox* inner, TPoint p, bool existing) {
    // Container client coordinates become the inner box's by subtracting its position.
    const TPoint q{p.X - inner->GetLeft(), p.Y - inner->GetTop()};
    const int index = inner->ItemAtPos(q, true);
    if (index >= 0 || existing) return index;
    const int count = inner->GetCount();
    // An empty list gives 0 when existing is false.
    if (count == 0) return count;
    // Past the last entry: below it, or (in columns) below it in its column or right of its column.
    const TRect last = inner->ItemRect(count - 1);
    // E.g. 5 entries and a point under the last: 5. Points elsewhere get the nearest entry.
    if (inner->GetColumns() > 0 ? q.X >= last.Right || (q.X >= last.Left && q.Y >= last.Bottom) : q.Y >= last.Bottom)
        return count;
    return inner->ItemAtPos(q, false);
}

int TcxListBox::ItemIndexAtPoint(TPoint p, bool existing) const {
    return ListIndexAtPoint(inner_, p, existing);
}

TRect TcxListBox::GetItemBounds(int index) const {
    TRect r = inner_->ItemRect(index);
    // Inner-box rectangles are moved into container coordinates.
    OffsetRect(r, inner_->GetLeft(), inner_->GetTop());
    return r;
}

bool TcxListBox::DoDrawItem(TcxCanvas* canvas, int index, TOwnerDrawState state, const TRect& rect) {
    if (!OnDrawItem) return false;
    OnDrawItem(this, canvas, index, rect, state);
    return true;
}

// ---- value routing ----

void TcxListBox::LoadDataValue() {
    // Without data nothing is selected.
    if (!dataBinding_->IsDataAvailable()) {
        SetItemIndex(-1);
        return;
    }
    Variant value;
    dataBinding_->GetStoredValue(SelectedTextSource, IsFocused(), value);
    // The stored text is looked up among the entries; text not found gives -1, no selection.
    SetItemIndex(GetItems()->IndexOf(VarToStr(value)));
}

void TcxListBox::StoreDataValue() {
    const int index = GetItemIndex();
    // No selection is stored as an empty string.
    dataBinding_->SetStoredValue(SelectedTextSource, Variant(index < 0 ? std::string() : GetItems()->Get(index)));
}

void TcxListBox::KeyDown(std::uint16_t& key, TShiftState shift) {
    TcxContainer::KeyDown(key, shift);
    // The container handles the key first; a read-only list then drops navigation keys so the
    // selection cannot move.
    if (IsListNavigationKey(key) && !dataBinding_->CanChangeValue()) key = 0;
}

void TcxListBox::KeyPress(char32_t& key) {
    TcxContainer::KeyPress(key);
    // Escape (27) marks the binding modified; printable characters are dropped while the binding
    // refuses changes.
    if (key == 27)
        dataBinding_->SetModified();
    else if (IsPrintableChar(key) && !dataBinding_->CanChangeValue())
        key = 0;
}

void TcxListBox::DoExit() {
    ExitListUpdatingData(this, isExitProcessing_, *dataBinding_, [this] { TcxContainer::DoExit(); });
}

// ---- messages and placement ----

void TcxListBox::WndProc(TMessage& m) {
    // List-box messages sent to the container are answered by the inner window, so callers can
    // treat the container as a list box.
    if (inner_ && m.Msg >= LB_ADDSTRING && m.Msg <= LB_MSGMAX) {
        m.Result = SendMessage(inner_->GetHandle(), m.Msg, m.WParam, m.LParam);
        return;
    }
    TWeakLink<TcxListBox> self(this);
    TcxContainer::WndProc(m);
    // The handlers may free the container; a selection change refreshes the inner scroll bars.
    if (self && inner_ && m.Msg == WM_COMMAND && HiWord(m.WParam) == LBN_SELCHANGE) inner_->RefreshScrollBars();
}

bool TcxListBox::IsInternalChildControl(TControl* control) const {
    // With no inner box every child counts as internal; the inner box's scroll bars always do.
    if (!inner_) return true;
    if (control == static_cast<TControl*>(inner_->GetHScrollBar()) ||
        control == static_cast<TControl*>(inner_->GetVScrollBar()))
        return true;
    return TcxContainer::IsInternalChildControl(control);
}

bool TcxListBox::AlignedToFill() const {
    const TAlign align = GetAlign();
    // These alignments give the height to the parent, so no whole-row adjustment is made.
    return align == alLeft || align == alRight || align == alClient;
}

bool TcxListBox::CanResize(int& newWidth, int& newHeight) {
    const bool allowed = TcxContainer::CanResize(newWidth, newHeight);
    // The requested height is rounded to whole rows, except while loading or filling by alignment.
    if (allowed && integralHeight_ && !HasState(csLoading) && !AlignedToFill()) AdjustToIntegralHeight(newHeight);
    return allowed;
}

// Owner-draw fixed and virtual rows use the item height; variable rows ask the measuring handler,
// for existing rows only; other styles use the font line height.
int TcxListBox::RowHeight(int row) {
    switch (GetListStyle()) {
    case lbOwnerDrawFixed:
    case lbVirtualOwnerDraw:
        return GetItemHeight();
    case lbOwnerDrawVariable: {
        int height = GetItemHeight();
        if (row < GetCount() && inner_->OnMeasureItem) inner_->OnMeasureItem(inner_, row, height);
        return height;
    }
    default:
        return GetCanvasWrapper()->MeasureFontLineHeight(GetFont());
    }
}

void TcxListBox::AdjustToIntegralHeight(int& height) {
    AdjustToIntegralRows(this, height, GetCount(), GetScrollWidth(), [this](int row) { return RowHeight(row); });
}

void TcxListBox::PlaceInnerControl() {
    if (HasState(csLoading) || !inner_) return;
    const TRect before = inner_->GetBoundsRect();
    // SetHeight places the inner box again; adjustingHeight_ stops that nested call from adjusting
    // once more.
    if (integralHeight_ && !AlignedToFill() && !adjustingHeight_) {
        int height = GetHeight();
        AdjustToIntegralHeight(height);
        if (height != GetHeight()) {
            adjustingHeight_ = true;
            TWeakLink<TcxListBox> self(this);
            SetHeight(height);
            // Setting the height may free the container.
            if (!self) return;
            adjustingHeight_ = false;
        }
    }
    TcxContainer::PlaceInnerControl();
    // The list moved under the pointer: the moves meant for its old place are stale.
    if (inner_->GetBoundsRect() != before && inner_->HandleAllocated())
        DrainPendingMessages(inner_->GetHandle(), WM_MOUSEMOVE, WM_MOUSEMOVE, true);
}

void TcxListBox::FontPropertyChanged() {
    TcxContainer::FontPropertyChanged();
    // The font changes row heights, so the placement is redone and an existing inner window is
    // recreated.
    PlaceInnerControl();
    if (inner_ && inner_->HandleAllocated()) inner_->RecreateWnd();
}

} // namespace zorvy
