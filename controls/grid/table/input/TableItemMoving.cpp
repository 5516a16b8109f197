// Moving table items: the item drag's destination, the customization form's page of hidden items,
// and the quick customization drop-down (sizing, spreading over columns, toggling and reordering).
#include "controls/grid/table/input/TableItemMoving.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/table/model/TableItem.h"
#include "controls/grid/table/model/TableOptions.h"
#include "controls/grid/table/model/TableView.h"

#include "controls/editors/lists/CheckListBox.h"
#include "controls/foundation/dragdrop/DragAndDrop.h"
#include "controls/foundation/dragdrop/DragImage.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/services/ControlRoutines.h"
#include "controls/foundation/services/Timers.h"
#include "controls/grid/view/HitTests.h"
#include "controls/grid/view/ViewInfo.h"
#include "controls/pages/PageControl.h"
#include "platform/classlib/Forms.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/VirtualKeys.h"

#include <algorithm>
#include <cmath>

namespace zorvy {

namespace {

constexpr unsigned CustomizationScrollInterval = 400;
constexpr int CustomizationScrollZone = 15;

// Rounds a/b to the nearest integer, halves away from zero, through std::lround on a double: 7/2
// gives 4 and 5/3 gives 2. The divisor must not be zero, and both callers keep it at 1 or above.
int RoundedQuotient(int a, int b) {
    return static_cast<int>(std::lround(static_cast<double>(a) / b));
}

} // namespace

// ---- moving objects ----

TcxCustomGridTableController* TcxCustomGridTableMovingObject::GetTableController() const {
    // Unchecked cast: a table moving object assumes its controller is a table controller.
    return static_cast<TcxCustomGridTableController*>(GetController());
}

void TcxCustomGridTableMovingObject::TrackTo(TPoint p, bool& accepted) {
    // The base step runs first, so the controller is told of the point only after `accepted` has
    // been settled.
    TcxCustomGridMovingObject::TrackTo(p, accepted);
    GetTableController()->HandleItemMovingPoint(p);
}

TcxCustomGridTableItemMovingObject::~TcxCustomGridTableItemMovingObject() {
    // The destination zone is freed in this destructor, before the base destructors run.
    destZone_.reset();
}

TcxCustomGridTableItem* TcxCustomGridTableItemMovingObject::GetSourceTableItem() const {
    // Null when the source item is not a table item.
    return dynamic_cast<TcxCustomGridTableItem*>(GetSourceItem());
}

void TcxCustomGridTableItemMovingObject::CalculateDestination(TcxCustomGridHitTest* hitTest, int& containerKind,
                                                              std::unique_ptr<TcxGridItemContainerZone>& zone) {
    // The base rule: no zone, and only a hit test on the customization form is a destination. A
    // null hit test gives ickNone.
    zone.reset();
    containerKind =
        hitTest && hitTest->GetHitTestCode() == htCustomizationForm ? ickCustomizationForm : ickNone;
}

void TcxCustomGridTableItemMovingObject::AdjustContainerKind(int& containerKind) {
    // Dropping into the form hides the item. That is allowed when the drag began in the form,
    // where the item is already hidden, or when CanRemove agrees. A shown item with CanRemove
    // false falls back to ickNone, so the drop is refused.
    if (containerKind == ickCustomizationForm && sourceItemContainerKind_ != ickCustomizationForm && !CanRemove())
        containerKind = ickNone;
}

void TcxCustomGridTableItemMovingObject::ChangeDestZone(std::unique_ptr<TcxGridItemContainerZone> zone) {
    // The same zone object came back. Releasing it stops this unique_ptr from freeing the object
    // that destZone_ still owns.
    if (zone.get() == destZone_.get()) {
        zone.release();
        return;
    }
    // IsEqual is virtual, so a descendant's zone may compare more than ItemIndex. The old zone is
    // kept only when both sides agree; the new one is then freed on return. A null on either side
    // counts as a change.
    if (zone && destZone_ && zone->IsEqual(destZone_.get()) && destZone_->IsEqual(zone.get())) return;
    // Flags the change through SetDirty, as TrackTo also does for a new container kind.
    SetDirty(true);
    destZone_ = std::move(zone);
}

TcxCustomGridItemsListBox* TcxCustomGridTableItemMovingObject::GetCustomizationFormListBox() {
    auto* form = dynamic_cast<TcxCustomGridTableCustomizationForm*>(GetCustomizationForm());
    // Null when no form is open or the form is not a table customization form.
    return form ? form->GetItemsListBox() : nullptr;
}

void TcxCustomGridTableItemMovingObject::StartTracking() {
    // Brings the hidden-items page to the front while an item is dragged.
    if (auto* form = dynamic_cast<TcxCustomGridTableCustomizationForm*>(GetCustomizationForm()))
        form->ActivatePage(form->GetItemsPage());
    // The controller learns of the moving item before base tracking starts. StopTracking clears it
    // only after the base stop, so the two calls mirror each other.
    GetTableController()->SetMovingItem(GetSourceTableItem());
    TcxCustomGridTableMovingObject::StartTracking();
}

void TcxCustomGridTableItemMovingObject::TrackTo(TPoint p, bool& accepted) {
    int kind = ickNone;
    std::unique_ptr<TcxGridItemContainerZone> zone;
    // The zone is stored before the kind is adjusted. A refused kind therefore still leaves the
    // zone in place.
    CalculateDestination(GetViewInfo()->GetHitTest(p), kind, zone);
    ChangeDestZone(std::move(zone));
    AdjustContainerKind(kind);
    if (kind != destItemContainerKind_) {
        destItemContainerKind_ = kind;
        SetDirty(true);
    }
    // Only a drag over some container is accepted. The base TrackTo receives `accepted` by
    // reference and may change it further.
    accepted = kind != ickNone;
    TcxCustomGridTableMovingObject::TrackTo(p, accepted);
}

void TcxCustomGridTableItemMovingObject::StopTracking(bool accepted) {
    TcxCustomGridTableMovingObject::StopTracking(accepted);
    // Cleared after the base stop, so the drop itself still sees the moving item.
    GetTableController()->SetMovingItem(nullptr);
}

// ---- customization form ----

TcxCustomGridTableView* TcxCustomGridTableItemsListBox::GetTableView() const {
    return static_cast<TcxCustomGridTableView*>(GetGridView());
}

void TcxCustomGridTableItemsListBox::RefreshItems() {
    TStrings* items = GetItems();
    items->BeginUpdate();
    // The guard runs EndUpdate even if reading an item's caption throws, so the string list is
    // never left locked.
    TScopeGuard endUpdate{[items] { items->EndUpdate(); }};
    items->Clear();
    TcxCustomGridTableView* view = GetTableView();
    for (int i = 0; i < view->GetItemCount(); ++i) {
        TcxCustomGridTableItem* item = view->GetItem(i);
        // The form lists only hidden items that can be moved and are allowed in customization. A
        // shown item never appears here.
        if (item->CanMove() && item->GetVisibleForCustomization() && !item->GetVisible())
            items->AddObject(item->GetAlternateCaptionText(), item);
    }
}

bool TcxCustomGridTableCustomizationForm::GetItemsPageVisible() const {
    auto* view = static_cast<TcxCustomGridTableView*>(GetGridView());
    return view->GetOptionsCustomize()->GetColumnMoving();
}

void TcxCustomGridTableCustomizationForm::InitPageControl() {
    TcxCustomGridCustomizationForm::InitPageControl();
    // The page is created hidden unless column moving is on. CreateControls uses itemsPage_ as the
    // list box's parent, so it must already exist then.
    itemsPage_ = AddPage(ItemsPageTitle(), GetItemsPageVisible());
}

void TcxCustomGridTableCustomizationForm::CreateControls() {
    TcxCustomGridCustomizationForm::CreateControls();
    // Built from ItemListClass, so a descendant form can supply its own list box class.
    itemsListBox_ = CreateInstance<TcxCustomGridTableItemsListBox>(ItemListClass(), this);
    itemsListBox_->SetParent(itemsPage_);
    itemsListBox_->SetAlign(alClient);
    // Filled once at creation; later changes arrive through RefreshItems.
    itemsListBox_->RefreshItems();
}

void TcxCustomGridTableCustomizationForm::RefreshItems() {
    TcxCustomGridCustomizationForm::RefreshItems();
    // Skipped while the list box does not exist yet.
    if (itemsListBox_) itemsListBox_->RefreshItems();
}

// ---- quick customization popup ----

TcxCustomGridCustomizationPopup::TcxCustomGridCustomizationPopup(TcxCustomGridView* gridView)
    : TcxCustomGridPopup(gridView) {
    scrollTimer_ = std::make_unique<TcxTimer>(nullptr);
    // The timer stays off until a drag enters an edge band; UpdateScrollDirection switches it.
    scrollTimer_->SetEnabled(false);
    scrollTimer_->SetInterval(CustomizationScrollInterval);
    // The callback captures this. The popup owns the timer and frees it in its destructor.
    scrollTimer_->SetOnTimer([this](TObject*) { ScrollTimerFired(); });
    CreateCheckListBox();
}

TcxCustomGridCustomizationPopup::~TcxCustomGridCustomizationPopup() {
    // Destroys the timer before the base destructors run, so no tick can reach a popup that is
    // being torn down.
    scrollTimer_.reset();
}

void TcxCustomGridCustomizationPopup::CreateCheckListBox() {
    checkListBox_ = new TcxCheckListBox(this);
    checkListBox_->SetParent(this);
    // The list follows the grid view's look and feel.
    checkListBox_->GetStyle()->GetLookAndFeel()->SetMaster(GetGridView()->GetLookAndFeel());
    checkListBox_->GetStyle()->SetBorderStyle(cbsNone);
    checkListBox_->GetStyle()->SetHotTrack(false);
    checkListBox_->GetStyle()->SetTransparentBorder(false);
    checkListBox_->GetStyleFocused()->SetBorderStyle(cbsNone);
    checkListBox_->GetStyleHot()->SetBorderStyle(cbsNone);
    checkListBox_->SetParentFont(true);
    // A view may have more items than an integer holds check bits for.
    checkListBox_->SetEditValueFormat(cvfStatesString);
    TcxCustomInnerCheckListBox* inner = checkListBox_->GetInnerCheckListBox();
    inner->OnClickCheck = [this](TObject*, int index, TcxCheckBoxState, TcxCheckBoxState newState) {
        CheckListBoxItemToggled(index, newState == cbsChecked);
    };
    inner->OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState) {
        // Escape in the list closes the whole popup.
        if (key == VK_ESCAPE) ClosePopup();
    };
    inner->OnStartDrag = [this](TObject*, TDragObject*&) {
        TcxCustomInnerCheckListBox* list = checkListBox_->GetInnerCheckListBox();
        const TPoint p = list->ScreenToClient(Mouse->GetCursorPos());
        // A drag may start only over an entry. A press on empty space cancels it; otherwise any
        // stale drop mark is reset.
        if (list->ItemAtPos(p, true) == -1)
            list->EndDrag(false);
        else
            dropIndex_ = -1;
    };
    inner->OnDragOver = [this](TObject*, TObject* source, int x, int y, TDragState state, bool& accept) {
        // Only drags that come from this same list are accepted.
        accept = source == checkListBox_->GetInnerCheckListBox();
        // x and y are relative to the inner list. They are shifted by its left and top into
        // checkListBox_ coordinates, which CalculateDropIndex, UpdateScrollDirection and the timer
        // all use.
        const TPoint p{x + checkListBox_->GetInnerCheckListBox()->GetLeft(),
                       y + checkListBox_->GetInnerCheckListBox()->GetTop()};
        lastDragPoint_ = p;
        // Leaving the list clears the drop arrows, and the (-1, -1) point stops auto-scrolling.
        SetDropIndex(state == dsDragLeave ? -1 : CalculateDropIndex(p));
        UpdateScrollDirection(state == dsDragLeave ? TPoint{-1, -1} : p);
    };
    inner->OnDragDrop = [this](TObject*, TObject*, int, int) {
        // The index is read before SetDropIndex(-1) resets it.
        const int index = dropIndex_;
        SetDropIndex(-1);
        if (index != -1) DropSelectedAt(index);
    };
    inner->OnEndDrag = [this](TObject*, TObject*, int, int) {
        // Runs when the drag finishes or is cancelled: stops scrolling and removes the arrows.
        UpdateScrollDirection(TPoint{-1, -1});
        SetDropIndex(-1);
    };
}

void TcxCustomGridCustomizationPopup::InitializePopup() {
    TcxCustomGridPopup::InitializePopup();
    TcxCustomInnerCheckListBox* inner = checkListBox_->GetInnerCheckListBox();
    // Automatic dragging, and multi-select with it, is on only when reordering is supported. A
    // drag can then move several entries at once.
    inner->SetDragMode(SupportsReordering() ? dmAutomatic : dmManual);
    inner->SetMultiSelect(inner->GetDragMode() == dmAutomatic);
    RefillCheckListBox();
    // Sized as one column first; FitIntoWorkArea may spread the entries over more columns later.
    AdjustCheckListBoxSize(false);
}

void TcxCustomGridCustomizationPopup::RefillCheckListBox() {
    TcxCheckListBoxItems* items = checkListBox_->GetItems();
    items->BeginUpdate();
    TScopeGuard endUpdate{[items] { items->EndUpdate(); }};
    AddCheckListBoxItems();
}

int TcxCustomGridCustomizationPopup::GetCheckListBoxColumnWidth() {
    // Column width is the widest entry plus 10 pixels of spacing.
    return checkListBox_->GetOptimalWidth() + 10;
}

void TcxCustomGridCustomizationPopup::AdjustCheckListBoxSize(bool allInColumns) {
    const int count = checkListBox_->GetCount();
    const int columns = checkListBox_->GetColumns();
    int width, height;
    if (allInColumns) {
        width = GetCheckListBoxColumnWidth() * std::max(columns, 1);
        // Keeps the current height and adds room for a horizontal scroll bar below the rows.
        height = checkListBox_->GetHeight() + GetSystemMetrics(SM_CYHSCROLL);
    } else if (columns <= 1) {
        const int limit = GetDropDownCount();
        // For example, 30 entries with a drop-down count of 10 show 10 rows plus a vertical scroll
        // bar. A count of 0 shows all 30.
        const int rows = limit == 0 ? count : std::min(limit, count);
        width = checkListBox_->GetOptimalWidth();
        if (rows < count) width += GetSystemMetrics(SM_CXVSCROLL);
        height = checkListBox_->GetHeightForRows(rows);
    } else {
        // 30 entries over 4 columns give lround(7.5), which is 8 rows.
        const int rows = std::max(1, RoundedQuotient(count, columns));
        width = GetCheckListBoxColumnWidth() * columns;
        height = checkListBox_->GetHeightForRows(rows);
    }
    // The list sits inside the popup's left and top borders.
    checkListBox_->SetBounds(GetSideBorderWidth(0), GetSideBorderWidth(1), width, height);
}

void TcxCustomGridCustomizationPopup::FitIntoWorkArea(TPoint& p) {
    TRect area;
    GetMonitorWorkArea(ClientToScreen(TPoint{0, 0}), area);
    GetMonitorWorkArea(GetOwnerScreenBounds().TopLeft(), area);
    const int top = p.Y, bottom = p.Y + GetHeight();
    // The number of pixels the popup sticks out past the work area. With the area from 0 to 800,
    // p.Y at 500 and a height of 500, the bottom is 1000 and the overflow is 200.
    const int overflow = std::max(area.Top - top, bottom - area.Bottom);
    if (overflow <= 0) return;
    // The popup sticks out only above, for example when opened upward. It then keeps its bottom
    // edge while its height changes.
    const bool anchoredAtBottom = top < area.Top && bottom <= area.Bottom;
    const int count = checkListBox_->GetCount();
    // At least one column, and never more columns than entries: a zero divisor or a work area
    // lower than one row ends the search instead of looping forever.
    int columns = std::max(1, RoundedQuotient(checkListBox_->GetHeight(), std::max(1, overflow - GetBordersHeight())));
    for (;; ++columns) {
        checkListBox_->SetColumns(columns);
        // The row pass sets the rows for the column count, then the column pass widens the list
        // and adds the scroll bar height.
        AdjustCheckListBoxSize(false);
        AdjustCheckListBoxSize(true);
        const int height = checkListBox_->GetHeight() + GetBordersHeight();
        const int newTop = anchoredAtBottom ? bottom - height : top;
        // The loop stops once the popup fits vertically, or when the columns reach the entry
        // count.
        if ((newTop >= area.Top && newTop + height <= area.Bottom) || columns >= std::max(count, 1)) break;
    }
    FitSizeToContent();
    if (anchoredAtBottom) p.Y = bottom - GetHeight();
    p.Y = std::max<int>(p.Y, area.Top);
    // When the popup is too wide, the columns are cut to what fits. With 500 pixels of room and
    // 120-pixel columns that is 4, never below 1; further entries scroll horizontally.
    if (p.X + GetWidth() > area.Right) {
        const int columnWidth = std::max(1, GetCheckListBoxColumnWidth());
        checkListBox_->SetColumns(std::max(1, (area.Right - p.X - GetBordersWidth()) / columnWidth));
        AdjustCheckListBoxSize(false);
        AdjustCheckListBoxSize(true);
        FitSizeToContent();
    }
}

void TcxCustomGridCustomizationPopup::CheckListBoxItemToggled(int index, bool marked) {
    // Each entry's data holds the object that AddCheckListBoxItems stored there.
    ItemCheckChanged(static_cast<TObject*>(checkListBox_->GetItems()->GetItemData(index)), marked);
}

int TcxCustomGridCustomizationPopup::CalculateDropIndex(TPoint p) const {
    const TRect client = checkListBox_->GetClientRect();
    if (!PtInRect(client, p)) return -1;
    const int index = checkListBox_->ItemIndexAtPoint(p, true);
    if (index != -1) {
        const TRect r = checkListBox_->GetItemBounds(index);
        // With 20-pixel rows from 0, a point at Y 25 lies in entry 1 (20 to 40, middle 30) and
        // gives 1. A point at Y 35 gives 2.
        return p.Y > (r.Top + r.Bottom) / 2 ? index + 1 : index;
    }
    const int count = checkListBox_->GetCount();
    // A point below the last entry means "append after it". An empty list has no drop index.
    if (count > 0 && p.Y >= checkListBox_->GetItemBounds(count - 1).Bottom) return count;
    return -1;
}

void TcxCustomGridCustomizationPopup::InvalidateDropArrows(int index) {
    if (index < 0 || !checkListBox_->HandleAllocated()) return;
    // The whole list is repainted, because the arrows are drawn straight onto the canvas outside
    // normal painting.
    checkListBox_->Invalidate();
}

void TcxCustomGridCustomizationPopup::PaintDropArrows(int index) {
    const int count = checkListBox_->GetCount();
    if (index < 0 || count == 0 || !checkListBox_->HandleAllocated()) return;
    TRect row = checkListBox_->GetItemBounds(std::min(index, count - 1));
    // For an index equal to the count, the last row is shifted one row down, so the mark falls on
    // its bottom edge.
    if (index == count) OffsetRect(row, 0, row.Bottom - row.Top);
    // The row collapses to a horizontal line at its top, where the arrows point.
    row.Bottom = row.Top;
    const TRect clip = checkListBox_->GetClientRect();
    TcxCanvas* canvas = checkListBox_->GetCanvasWrapper();
    // Arrows are painted at placements 0 and 2. Each is shifted by its own width plus one: to the
    // right for 0, to the left for 2.
    for (int place : {0, 2}) {
        TRect r = CalcArrowRect(row, clip, place);
        const int shift = r.Right - r.Left + 1;
        OffsetRect(r, place == 0 ? shift : -shift, 0);
        PaintDragAndDropArrow(canvas, r, place);
    }
}

void TcxCustomGridCustomizationPopup::SetDropIndex(int value) {
    if (value == dropIndex_) return;
    InvalidateDropArrows(dropIndex_);
    dropIndex_ = value;
    // Update flushes the pending repaint now. Without it, that later repaint would erase the
    // arrows painted on the next line.
    if (checkListBox_->HandleAllocated()) checkListBox_->Update();
    PaintDropArrows(dropIndex_);
}

void TcxCustomGridCustomizationPopup::DropSelectedAt(int dropIndex) {
    TcxCheckListBoxItems* items = checkListBox_->GetItems();
    const int count = items->GetCount();
    // Nothing happens for an out-of-range index or an empty list.
    if (dropIndex < 0 || dropIndex > count || count == 0) return;
    // The target is an index among the view's objects, not a list index. A drop past the end means
    // one past the last entry's object.
    int target = dropIndex == count ? GetObjectIndex(static_cast<TObject*>(items->GetItemData(count - 1))) + 1
                                    : GetObjectIndex(static_cast<TObject*>(items->GetItemData(dropIndex)));
    std::vector<TObject*> moved;
    for (int i = 0; i < count; ++i)
        if (checkListBox_->GetSelected(i)) moved.push_back(static_cast<TObject*>(items->GetItemData(i)));
    {
        GetGridView()->BeginUpdate();
        TScopeGuard endUpdate{[this] { GetGridView()->EndUpdate(); }};
        for (TObject* object : moved) {
            // Each later object goes right after the one just moved, keeping list order. For
            // example, objects at 1 and 5 dropped at target 3: the first goes to 2 and the target
            // becomes 3; the second, 5, is not below 3, so it goes to 3.
            ItemMoved(object, target);
            target = GetObjectIndex(object) + 1;
        }
    }
    // The list is refilled in the new order. The moved entries are reselected by object identity,
    // since their positions changed. The item index is capped at the last entry.
    RefillCheckListBox();
    checkListBox_->SetItemIndex(std::min(target, checkListBox_->GetCount() - 1));
    for (int i = 0; i < checkListBox_->GetCount(); ++i) {
        auto* object = static_cast<TObject*>(items->GetItemData(i));
        checkListBox_->SetSelected(i, std::find(moved.begin(), moved.end(), object) != moved.end());
    }
}

void TcxCustomGridCustomizationPopup::UpdateScrollDirection(TPoint p) {
    TcxGridCustomizationPopupScrollDirection direction = cpsdNone;
    // Auto-scrolling applies only to a layout with several columns. A negative X, such as the (-1,
    // -1) sentinel, stops it.
    if (checkListBox_->GetColumns() > 1 && p.X >= 0) {
        if (p.X < CustomizationScrollZone)
            direction = cpsdLeft;
        else if (p.X >= checkListBox_->GetClientWidth() - CustomizationScrollZone)
            direction = cpsdRight;
    }
    scrollDirection_ = direction;
    scrollTimer_->SetEnabled(direction != cpsdNone);
}

void TcxCustomGridCustomizationPopup::ScrollTimerFired() {
    const int top = checkListBox_->GetTopIndex();
    if (scrollDirection_ == cpsdLeft) {
        // Left steps the top index back by one, down to 0.
        checkListBox_->SetTopIndex(std::max(0, top - 1));
    } else if (scrollDirection_ == cpsdRight) {
        // Right keeps raising the requested top index until GetTopIndex reports a change, or the
        // entries run out.
        for (int index = top + 1; index < checkListBox_->GetCount(); ++index) {
            checkListBox_->SetTopIndex(index);
            if (checkListBox_->GetTopIndex() != top) break;
        }
    }
    // The entries under the pointer have moved, so the drop position is recalculated at the last
    // drag point.
    SetDropIndex(CalculateDropIndex(lastDragPoint_));
}

void TcxCustomGridCustomizationPopup::NotifyClosed() {
    scrollTimer_->SetEnabled(false);
    scrollDirection_ = cpsdNone;
    dropIndex_ = -1;
    checkListBox_->Clear();
    // Columns drop to 0, so the next opening sizes the list as a single column again.
    checkListBox_->SetColumns(0);
    TcxCustomGridPopup::NotifyClosed();
    // Focus returns to the view's site when one exists and can take it.
    if (GetGridView()->GetSite() && GetGridView()->GetSite()->CanFocus()) GetGridView()->GetSite()->SetFocus();
}

// ---- items customization popup ----

TcxCustomGridTableView* TcxCustomGridItemsCustomizationPopup::GetTableView() const {
    return static_cast<TcxCustomGridTableView*>(GetGridView());
}

void TcxCustomGridItemsCustomizationPopup::AddCheckListBoxItems() {
    TcxCheckListBoxItems* entries = GetCheckListBox()->GetItems();
    // RefillCheckListBox does not clear the list, so this method does.
    entries->Clear();
    TcxCustomGridTableView* view = GetTableView();
    for (int i = 0; i < view->GetItemCount(); ++i) {
        TcxCustomGridTableItem* item = view->GetItem(i);
        // Every item allowed in customization gets an entry, hidden or not. The check shows
        // whether the item is visible, and the data holds the item.
        if (!item->GetVisibleForCustomization()) continue;
        TcxCheckListBoxItem* entry = entries->Add();
        entry->SetText(item->GetAlternateCaptionText());
        entry->SetChecked(item->GetVisible());
        entry->SetData(item);
    }
}

int TcxCustomGridItemsCustomizationPopup::GetDropDownCount() const {
    return GetTableView()->GetOptionsCustomize()->GetColumnsQuickCustomizationMaxDropDownCount();
}

bool TcxCustomGridItemsCustomizationPopup::SupportsReordering() const {
    return GetTableView()->GetOptionsCustomize()->SupportsColumnsQuickCustomizationReordering();
}

void TcxCustomGridItemsCustomizationPopup::ItemCheckChanged(TObject* object, bool marked) {
    // Checking shows the item and unchecking hides it; the designer is then told of the change.
    static_cast<TcxCustomGridTableItem*>(object)->SetVisible(marked);
    GetTableView()->GetController()->DesignerModified();
}

int TcxCustomGridItemsCustomizationPopup::GetObjectIndex(TObject* object) const {
    return static_cast<TcxCustomGridTableItem*>(object)->GetIndex();
}

void TcxCustomGridItemsCustomizationPopup::ItemMoved(TObject* object, int index) {
    auto* item = static_cast<TcxCustomGridTableItem*>(object);
    // Moving forward subtracts one, because taking the item out first shifts the later items down.
    // An item at 1 with target 3 lands at 2, just before the item that was at 3.
    item->SetIndex(item->GetIndex() < index ? index - 1 : index);
    GetTableView()->GetController()->DesignerModified();
}

} // namespace zorvy
