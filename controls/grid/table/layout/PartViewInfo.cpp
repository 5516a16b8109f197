// A part of the table view info: listing, stacking position, layout and background custom drawing.
#include "controls/grid/table/layout/PartViewInfo.h"

#include "controls/grid/table/model/TableView.h"

namespace zorvy {

TcxCustomGridPartViewInfo::TcxCustomGridPartViewInfo(TcxCustomGridTableViewInfo* gridViewInfo)
    : TcxCustomGridViewCellViewInfo(gridViewInfo) {}

TcxCustomGridPartViewInfo::~TcxCustomGridPartViewInfo() {
    BeginDestruction();
    GetTableViewInfo()->RemovePart(this);
}

// Listing happens here rather than in the constructor because IsInPartsList is virtual and only
// reaches a descendant's override once construction has finished.
void TcxCustomGridPartViewInfo::AfterConstruction() {
    if (IsInPartsList()) GetTableViewInfo()->AddPart(this);
    TcxCustomGridViewCellViewInfo::AfterConstruction();
}

TcxCustomGridTableViewInfo* TcxCustomGridPartViewInfo::GetTableViewInfo() const {
    return static_cast<TcxCustomGridTableViewInfo*>(GetGridViewInfo());
}

// The position in the table view info's parts list, which is the stacking order; SetIndex moves
// the part within that list.
int TcxCustomGridPartViewInfo::GetIndex() const { return GetTableViewInfo()->IndexOfPart(this); }

void TcxCustomGridPartViewInfo::SetIndex(int value) { GetTableViewInfo()->MovePart(this, value); }

// The first call caches the result; a hidden part caches 0 without calling CalculateHeight.
// HidePart and CalculatePart overwrite the cache.
int TcxCustomGridPartViewInfo::GetPartHeight() {
    if (!heightKnown_) {
        heightKnown_ = true;
        height_ = GetVisible() ? CalculateHeight() : 0;
    }
    return height_;
}

void TcxCustomGridPartViewInfo::RecalculatePart() {
    if (GetVisible())
        CalculatePart();
    else
        HidePart();
}

TRect TcxCustomGridPartViewInfo::GetPartBounds() { return GetTableViewInfo()->GetPartBounds(this); }

// The height is marked as known so that GetPartHeight does not measure a hidden part, and the
// layout runs from an empty rectangle.
void TcxCustomGridPartViewInfo::HidePart() {
    height_ = 0;
    heightKnown_ = true;
    CalculateFromBounds(TRect{});
}

// The part is always measured again, even if a height is already cached, and the height is stored
// before the bounds are asked for, so a GetPartHeight call made meanwhile returns the new value.
void TcxCustomGridPartViewInfo::CalculatePart() {
    height_ = CalculateHeight();
    heightKnown_ = true;
    CalculateFromBounds(GetPartBounds());
}

bool TcxCustomGridPartViewInfo::HasCustomDrawBackground() {
    return TcxCustomGridViewCellViewInfo::HasCustomDrawBackground() ||
           static_cast<TcxCustomGridTableView*>(GetGridView())->HasCustomDrawPartBackground();
}

// The cell's own handler is tried first; when it answers true, the view's part-background handler
// is not called.
bool TcxCustomGridPartViewInfo::DoCustomDrawBackground(TcxCanvas* canvas) {
    if (TcxCustomGridViewCellViewInfo::DoCustomDrawBackground(canvas)) return true;
    return static_cast<TcxCustomGridTableView*>(GetGridView())->DoCustomDrawPartBackground(canvas, this);
}

TcxCustomGridCellPainterClass TcxCustomGridPartViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxCustomGridPartPainter>();
}

} // namespace zorvy
