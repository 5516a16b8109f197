// The filter box strip and its buttons: visibility, sizes, placement, hit tests and clicks.
#include "controls/grid/table/layout/FilterBox.h"

#include "controls/datacontroller/DataController.h"
#include "controls/foundation/painters/Painter.h"
#include "controls/grid/table/layout/RecordHitTests.h"
#include "controls/grid/table/model/TableView.h"
#include "controls/grid/table/model/TableViewStyles.h"
#include "controls/grid/view/CustomView.h"
#include "controls/grid/view/ViewInfo.h"
#include "platform/rtl/ResourceStrings.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace zorvy {

// Text shown when the filter has no caption.
ZORVY_RESOURCESTRING(scxGridFilterIsEmpty, "<Filter is Empty>");
ZORVY_RESOURCESTRING(scxGridFilterCustomizeButtonCaption, "Customize...");

namespace {

// Unchecked cast: the cell is assumed to belong to a table view.
TcxCustomGridTableView* TableViewOf(const TcxCustomGridViewCellViewInfo* cell) {
    return static_cast<TcxCustomGridTableView*>(cell->GetGridView());
}

} // namespace

// ---- the strip ----

TcxGridFilterViewInfo::TcxGridFilterViewInfo(TcxCustomGridTableViewInfo* gridViewInfo)
    : TcxCustomGridPartViewInfo(gridViewInfo) {
    // The strip owns the buttons' layout object through buttons_.
    buttons_.reset(CreateInstance<TcxGridFilterButtonsViewInfo>(GetButtonsViewInfoClass(), this));
}

TcxGridFilterViewInfo::~TcxGridFilterViewInfo() {
    BeginDestruction();
    buttons_.reset();
}

TcxDataFilterCriteria& TcxGridFilterViewInfo::GetFilter() const {
    return TableViewOf(this)->GetDataController()->GetFilter();
}

TcxGridFilterBox* TcxGridFilterViewInfo::GetFilterBox() const { return TableViewOf(this)->GetFilterBox(); }

TcxCustomGridTableFiltering* TcxGridFilterViewInfo::GetFiltering() const { return TableViewOf(this)->GetFiltering(); }

std::string TcxGridFilterViewInfo::GetFilterText() const {
    std::string text = GetFilter().GetFilterCaption();
    // An empty filter caption shows the placeholder text instead.
    return text.empty() ? ResolveResourceString(scxGridFilterIsEmpty) : text;
}

const TMetaClass* TcxGridFilterViewInfo::GetButtonsViewInfoClass() const {
    return TcxGridFilterButtonsViewInfo::StaticClass();
}

TcxGridPartAlignment TcxGridFilterViewInfo::GetAlignment() {
    return GetFilterBox()->GetPosition() == fpTop ? gpaTop : gpaBottom;
}

bool TcxGridFilterViewInfo::GetVisible() {
    // fvAlways always shows the strip, and fvNonEmpty only while a filter is set. Any other
    // setting hides it.
    switch (GetFilterBox()->GetVisible()) {
    case fvAlways:
        return true;
    case fvNonEmpty:
        return !GetFilter().IsEmpty();
    default:
        return false;
    }
}

int TcxGridFilterViewInfo::CalculateHeight() {
    EnsureCalculated();
    // EnsureCalculated comes first, so the text height is measured. The strip takes the taller of
    // the text plus 6 and the buttons' height.
    return std::max(GetTextHeightWithMargins() + 6, buttons_->GetHeight());
}

int TcxGridFilterViewInfo::CalculateWidth() { return GetGridViewInfo()->GetClientWidth(); }

TRect TcxGridFilterViewInfo::CalculateTextAreaBounds() {
    TRect r = TcxCustomGridPartViewInfo::CalculateTextAreaBounds();
    // The text area gives up each side's button width plus a 3-pixel gap.
    r.Left += buttons_->GetLeftWidth() + 3;
    r.Right -= buttons_->GetRightWidth() + 3;
    return r;
}

void TcxGridFilterViewInfo::GetViewParams(TcxPartParams& params) {
    TableViewOf(this)->GetTableStyles()->GetViewParams(vsFilterBox, nullptr, nullptr, params);
}

TBitmap* TcxGridFilterViewInfo::GetBackgroundBitmap() {
    TcxCustomGridBackgroundBitmaps* bitmaps = TableViewOf(this)->GetBackgroundBitmaps();
    // Takes bitmap 2 of the view's background bitmaps, or none when the view has no bitmap set.
    return bitmaps ? bitmaps->GetBitmap(2) : nullptr;
}

const TMetaClass* TcxGridFilterViewInfo::GetHitTestClass() { return TcxGridFilterHitTest::StaticClass(); }

TcxCustomGridHitTest* TcxGridFilterViewInfo::GetHitTest(TPoint p) {
    // Buttons take precedence over the text. A point outside both, such as a gap between them,
    // hits nothing.
    if (TcxCustomGridHitTest* hitTest = buttons_->GetHitTest(p)) return hitTest;
    if (!PtInRect(GetTextAreaBounds(), p)) return nullptr;
    return TcxCustomGridPartViewInfo::GetHitTest(p);
}

bool TcxGridFilterViewInfo::CanPress() {
    // The strip can be pressed only while its drop-down button is shown.
    return buttons_->GetDropDownButton() && buttons_->GetDropDownButton()->GetVisible();
}

void TcxGridFilterViewInfo::StateChanged(TcxCustomGridCellState prevState) {
    TcxCustomGridPartViewInfo::StateChanged(prevState);
    TcxGridFilterDropDownButtonViewInfo* dropDown = buttons_->GetDropDownButton();
    // Pressing the strip presses the drop-down button too. The state check avoids setting the
    // state again when it is already pressed.
    if (GetState() == gcsPressed && dropDown && dropDown->GetState() != gcsPressed) dropDown->SetState(gcsPressed);
}

// Only the text area is repainted; the buttons repaint themselves.
void TcxGridFilterViewInfo::DoInvalidate() { GetGridView()->InvalidateRect(GetTextAreaBounds()); }

void TcxGridFilterViewInfo::Calculate(int left, int top, int width, int height) {
    TcxCustomGridPartViewInfo::Calculate(left, top, width, height);
    // Buttons are laid out inside the bounds the base step has just set.
    buttons_->Calculate(GetButtonsAreaBounds());
}

void TcxGridFilterViewInfo::DoOffset(int dx, int dy) {
    TcxCustomGridPartViewInfo::DoOffset(dx, dy);
    // Buttons move along with the strip.
    for (int i = 0; i < buttons_->GetCount(); ++i) buttons_->GetItem(i)->Offset(dx, dy);
}

int TcxGridFilterViewInfo::GetTextRight() {
    const TRect area = GetTextAreaBounds();
    // Where the text ends, but never past the text area.
    return std::min(area.Right, area.Left + GetTextWidth());
}

// ---- the buttons' placement ----

TcxGridFilterButtonsViewInfo::TcxGridFilterButtonsViewInfo(TcxGridFilterViewInfo* filterViewInfo)
    : filterViewInfo_(filterViewInfo) {
    CreateItems();
}

TcxGridFilterButtonsViewInfo::~TcxGridFilterButtonsViewInfo() { DestroyItems(); }

void TcxGridFilterButtonsViewInfo::CreateItems() {
    // Creation order is layout order. Left-aligned buttons run rightward from the left edge, and
    // right-aligned ones leftward from the right edge, so an earlier right-aligned button sits
    // further right.
    items_.push_back(new TcxGridFilterCloseButtonViewInfo(this));
    items_.push_back(new TcxGridFilterActivateButtonViewInfo(this));
    items_.push_back(new TcxGridFilterCustomizeButtonViewInfo(this));
    dropDownButton_ = new TcxGridFilterDropDownButtonViewInfo(this);
    items_.push_back(dropDownButton_);
}

void TcxGridFilterButtonsViewInfo::DestroyItems() {
    for (TcxCustomGridFilterButtonViewInfo* item : items_) delete item;
    items_.clear();
    // Clears the cached pointer, since the button it points to was deleted above.
    dropDownButton_ = nullptr;
}

int TcxGridFilterButtonsViewInfo::GetHeight() {
    int height = 0;
    bool any = false;
    for (TcxCustomGridFilterButtonViewInfo* item : items_)
        if (item->GetVisible()) {
            any = true;
            height = std::max(height, item->CalculateHeight());
        }
    // The tallest visible button plus 8, or 0 with none visible. Buttons 16 and 22 high give 30.
    return any ? height + 8 : 0;
}

int TcxGridFilterButtonsViewInfo::GetSideWidth(bool right) {
    int width = 0;
    bool any = false;
    for (TcxCustomGridFilterButtonViewInfo* item : items_)
        if (item->GetVisible() && item->IsRightAligned() == right) {
            any = true;
            width += item->CalculateWidth() + 4;
        }
    // Each visible button on that side adds its width plus 4, and 4 more are added once. Buttons
    // 16 and 70 wide give 98; none give 0.
    return any ? width + 4 : 0;
}

int TcxGridFilterButtonsViewInfo::GetLeftWidth() { return GetSideWidth(false); }

int TcxGridFilterButtonsViewInfo::GetRightWidth() { return GetSideWidth(true); }

void TcxGridFilterButtonsViewInfo::Calculate(const TRect& bounds) {
    int left = bounds.Left + 4, right = bounds.Right - 4;
    for (TcxCustomGridFilterButtonViewInfo* item : items_) {
        if (!item->GetVisible()) continue;
        const int width = item->CalculateWidth(), height = item->CalculateHeight();
        // Vertically centered: bounds from 0 to 30 with a height of 16 give a top of 7.
        const int top = static_cast<int>(std::lround((bounds.Top + bounds.Bottom - height) / 2.0));
        if (item->IsRightAligned()) {
            int itemLeft = right - width;
            // The drop-down button follows a short filter text.
            if (item == dropDownButton_) itemLeft = std::min(itemLeft, filterViewInfo_->GetTextRight() + 9);
            item->Calculate(itemLeft, top, width, height);
            // The next right-aligned button goes 4 pixels to the left of this one.
            right = itemLeft - 4;
        } else {
            item->Calculate(left, top, width, height);
            left += width + 4;
        }
    }
}

TcxCustomGridHitTest* TcxGridFilterButtonsViewInfo::GetHitTest(TPoint p) {
    // The first visible button hit wins.
    for (TcxCustomGridFilterButtonViewInfo* item : items_)
        if (item->GetVisible())
            if (TcxCustomGridHitTest* hitTest = item->GetHitTest(p)) return hitTest;
    return nullptr;
}

// ---- the buttons ----

TcxCustomGridFilterButtonViewInfo::TcxCustomGridFilterButtonViewInfo(TcxGridFilterButtonsViewInfo* buttonsViewInfo)
    : TcxCustomGridViewCellViewInfo(buttonsViewInfo->GetFilterViewInfo()->GetGridViewInfo()),
      buttonsViewInfo_(buttonsViewInfo) {}

// By default buttons show only while a filter is set; the customize and drop-down buttons override
// this.
bool TcxCustomGridFilterButtonViewInfo::GetVisible() { return !GetFilterViewInfo()->GetFilter().IsEmpty(); }

// Buttons draw on the strip's canvas.
TcxCanvas* TcxCustomGridFilterButtonViewInfo::GetCanvas() { return GetFilterViewInfo()->GetCanvas(); }

int TcxGridFilterCloseButtonViewInfo::CalculateHeight() { return GetLookAndFeelPainter()->GetFilterCloseButtonExtent().Y; }
int TcxGridFilterCloseButtonViewInfo::CalculateWidth() { return GetLookAndFeelPainter()->GetFilterCloseButtonExtent().X; }
// Removes every filter condition, which empties the filter.
void TcxGridFilterCloseButtonViewInfo::Click() { GetFilterViewInfo()->GetFilter().RemoveAllItems(); }
const TMetaClass* TcxGridFilterCloseButtonViewInfo::GetHitTestClass() {
    return TcxGridFilterCloseButtonHitTest::StaticClass();
}
TcxCustomGridCellPainterClass TcxGridFilterCloseButtonViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridFilterCloseButtonPainter>();
}

int TcxGridFilterActivateButtonViewInfo::CalculateHeight() {
    return GetLookAndFeelPainter()->GetFilterActivateButtonExtent().Y;
}
int TcxGridFilterActivateButtonViewInfo::CalculateWidth() {
    return GetLookAndFeelPainter()->GetFilterActivateButtonExtent().X;
}
void TcxGridFilterActivateButtonViewInfo::Click() {
    TcxDataFilterCriteria& filter = GetFilterViewInfo()->GetFilter();
    // Switches the filter between active and inactive without changing its conditions.
    filter.SetActive(!filter.GetActive());
}
const TMetaClass* TcxGridFilterActivateButtonViewInfo::GetHitTestClass() {
    return TcxGridFilterActivateButtonHitTest::StaticClass();
}
TcxCustomGridCellPainterClass TcxGridFilterActivateButtonViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridFilterActivateButtonPainter>();
}

// Shown according to the filter box option alone, whether or not a filter is set.
bool TcxGridFilterCustomizeButtonViewInfo::GetVisible() { return GetFilterViewInfo()->GetFilterBox()->GetCustomizeDialog(); }

int TcxGridFilterCustomizeButtonViewInfo::GetSideBorderWidth(TcxBorder) {
    return GetLookAndFeelPainter()->GetButtonEdgeWidth(cxbsNormal);
}

TcxBorders TcxGridFilterCustomizeButtonViewInfo::CalculateBorders() { return cxBordersAll; }

int TcxGridFilterCustomizeButtonViewInfo::CalculateHeight() {
    EnsureCalculated();
    // Both borders, the text with its margins and the painter's content offset on each side. Width
    // below is computed the same way.
    return GetBorderWidth(bTop) + GetBorderWidth(bBottom) + GetTextHeightWithMargins() +
           2 * GetLookAndFeelPainter()->GetButtonContentOffset();
}

int TcxGridFilterCustomizeButtonViewInfo::CalculateWidth() {
    EnsureCalculated();
    return GetBorderWidth(bLeft) + GetBorderWidth(bRight) + GetTextWidthWithMargins() +
           2 * GetLookAndFeelPainter()->GetButtonContentOffset();
}

std::string TcxGridFilterCustomizeButtonViewInfo::CalculateText() {
    return ResolveResourceString(scxGridFilterCustomizeButtonCaption);
}

void TcxGridFilterCustomizeButtonViewInfo::GetViewParams(TcxPartParams& params) {
    // The button uses the strip's own view params.
    GetFilterViewInfo()->GetViewParams(params);
}

// The filter dialog is not part of this program's grid yet: the button is shown but opens nothing.
void TcxGridFilterCustomizeButtonViewInfo::Click() { TableViewOf(this)->GetFiltering()->RunCustomizeDialog(nullptr); }

const TMetaClass* TcxGridFilterCustomizeButtonViewInfo::GetHitTestClass() {
    return TcxGridFilterCustomizeButtonHitTest::StaticClass();
}
TcxCustomGridCellPainterClass TcxGridFilterCustomizeButtonViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridFilterCustomizeButtonPainter>();
}

// Shown only while the filtering object has recently used filters.
bool TcxGridFilterDropDownButtonViewInfo::GetVisible() { return GetFilterViewInfo()->GetFiltering()->HasMRUItems(); }
int TcxGridFilterDropDownButtonViewInfo::CalculateHeight() {
    return GetLookAndFeelPainter()->GetFilterCloseButtonExtent().Y;
}
int TcxGridFilterDropDownButtonViewInfo::CalculateWidth() {
    return GetLookAndFeelPainter()->GetFilterCloseButtonExtent().X;
}
void TcxGridFilterDropDownButtonViewInfo::StateChanged(TcxCustomGridCellState prevState) {
    // The drop-down a press opens keeps the messages flowing until it closes: a filter chosen there
    // (or built through Customize...) lays the view out anew, this button with it.
    std::unique_ptr<TcxGridListenerLink> link(GetGridView()->CreateListenerLink());
    TcxCustomGridViewInfo* viewInfo = GetGridViewInfo();
    // Registered as live so the code can tell afterwards whether the relayout mentioned above
    // destroyed this cell.
    viewInfo->AddLiveCell(this);
    TcxCustomGridFilterButtonViewInfo::StateChanged(prevState);
    // If the view or this cell is gone, it returns without touching any member.
    if (!link->GetGridView() || !viewInfo->IsCellLive(this)) return;
    viewInfo->RemoveLiveCell(this);
    TcxGridFilterViewInfo* filter = GetFilterViewInfo();
    // The mirror of the strip's StateChanged: when this button stops being pressed, a pressed
    // strip is released too.
    if (prevState == gcsPressed && GetState() != gcsPressed && filter->GetState() == gcsPressed)
        filter->SetState(gcsNone);
}
const TMetaClass* TcxGridFilterDropDownButtonViewInfo::GetHitTestClass() {
    return TcxGridFilterDropDownButtonHitTest::StaticClass();
}
TcxCustomGridCellPainterClass TcxGridFilterDropDownButtonViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridFilterDropDownButtonPainter>();
}
TcxCustomGridCellPainterClass TcxGridFilterViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridFilterPainter>();
}

// ---- painters ----

void TcxGridFilterPainter::DrawBackgroundRect(const TRect& r) {
    TcxCustomGridCellViewInfo* viewInfo = GetViewInfo();
    static_cast<TcxGridFilterViewInfo*>(viewInfo)->GetLookAndFeelPainter()->DrawFilterPanelBackground(
        GetCanvas(), r, false, viewInfo->ViewParams.Color, viewInfo->GetBackgroundBitmap());
}

void TcxGridFilterPainter::PrepareCanvasForDrawText() {
    const TcxCustomGridCellState state = GetViewInfo()->GetState();
    TFont* font = GetCanvas()->CurrentFont();
    // Hot or pressed text is underlined. It is remembered only when the underline was added here,
    // so a font that is already underlined keeps its style.
    underlineAdded_ = (state == gcsHot || state == gcsPressed) && !(font->GetStyle() & fsUnderline);
    if (underlineAdded_) font->SetStyle(font->GetStyle() | fsUnderline);
}

void TcxGridFilterPainter::UnprepareCanvasForDrawText() {
    // Only an underline this painter added is removed.
    if (!underlineAdded_) return;
    TFont* font = GetCanvas()->CurrentFont();
    font->SetStyle(font->GetStyle() & ~fsUnderline);
    underlineAdded_ = false;
}

void TcxGridFilterPainter::Paint() {
    // The strip is painted first, then each visible button on top of it.
    TcxCustomGridPartPainter::Paint();
    TcxGridFilterButtonsViewInfo* buttons = static_cast<TcxGridFilterViewInfo*>(GetViewInfo())->GetButtons();
    for (int i = 0; i < buttons->GetCount(); ++i)
        if (buttons->GetItem(i)->GetVisible()) buttons->GetItem(i)->Paint(GetCanvas());
}

TcxButtonState TcxCustomGridFilterButtonPainter::ButtonState() const { return GetViewInfo()->GetButtonState(); }

void TcxCustomGridFilterButtonPainter::Paint() { DrawButton(); }

namespace {

const TcxCustomLookAndFeelPainter* LookOf(TcxCustomGridCellViewInfo* viewInfo) {
    return static_cast<TcxCustomGridViewCellViewInfo*>(viewInfo)->GetLookAndFeelPainter();
}

} // namespace

void TcxGridFilterCloseButtonPainter::DrawButton() {
    LookOf(GetViewInfo())->DrawSmallCloseButton(GetCanvas(), GetViewInfo()->Bounds, ButtonState());
}

void TcxGridFilterActivateButtonPainter::DrawButton() {
    auto* button = static_cast<TcxCustomGridFilterButtonViewInfo*>(GetViewInfo());
    // The button's look shows whether the filter is active.
    LookOf(button)->DrawFilterActivateButton(GetCanvas(), button->Bounds, ButtonState(),
                                             button->GetFilterViewInfo()->GetFilter().GetActive());
}

void TcxGridFilterCustomizeButtonPainter::DrawButton() {
    TcxCustomGridCellViewInfo* button = GetViewInfo();
    // The canvas font is replaced only when the button has a font of its own.
    if (button->ViewParams.Font) GetCanvas()->AssignFont(button->ViewParams.Font);
    LookOf(button)->DrawPushButton(GetCanvas(), button->Bounds, button->Text, ButtonState());
}

void TcxGridFilterDropDownButtonPainter::DrawButton() {
    LookOf(GetViewInfo())->DrawFilterDropDownButton(GetCanvas(), GetViewInfo()->Bounds, ButtonState(), false);
}

} // namespace zorvy
