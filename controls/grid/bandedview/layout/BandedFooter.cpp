// The banded footer: cells in column order, the fixed parts and the separator strips through it.
#include "controls/grid/bandedview/layout/BandedFooter.h"

#include "controls/datacontroller/DataSummary.h"
#include "controls/grid/bandedview/layout/BandedViewInfo.h"

#include <algorithm>

namespace zorvy {

// ---- cells ----

bool TcxGridBandedFooterCellViewInfo::SpansLines() const {
    auto* column = dynamic_cast<TcxGridBandedColumn*>(GetColumn());
    // No column, or one that is not banded, counts as spanning one line.
    return column && column->GetPosition()->GetLineCount() > 1;
}

bool TcxGridBandedFooterCellViewInfo::CalculateMultiLine() {
    // Multi-line if the column spans lines or the base footer cell would be anyway.
    return SpansLines() || TcxGridFooterCellViewInfo::CalculateMultiLine();
}

bool TcxGridBandedFooterCellViewInfo::CalculateMultiLinePainting() {
    return SpansLines() || TcxGridFooterCellViewInfo::CalculateMultiLinePainting();
}

// ---- view info ----

TcxGridColumnHeaderViewInfo* TcxGridBandedFooterViewInfo::CreateItem(int index) {
    return new TcxGridBandedFooterCellViewInfo(this, GetSummaryItem(index));
}

TcxGridBandedTableViewInfo* TcxGridBandedFooterViewInfo::GetBandedViewInfo() const {
    return dynamic_cast<TcxGridBandedTableViewInfo*>(GetGridViewInfo());
}

void TcxGridBandedFooterViewInfo::PrepareItems(std::vector<TcxDataSummaryItem*>& items) {
    auto columnIndex = [](TcxDataSummaryItem* item) {
        auto* column = dynamic_cast<TcxGridColumn*>(item->GetItemLink());
        return column ? column->GetVisibleIndex() : -1;
    };
    std::stable_sort(items.begin(), items.end(), [&](TcxDataSummaryItem* a, TcxDataSummaryItem* b) {
        const int ca = columnIndex(a), cb = columnIndex(b);
        // Sorted by column visible index, then summary item index. Items without a column get -1
        // and come first. Example: items 0, 1, 2 on columns 2, 0, 2 become 1, 0, 2.
        return ca != cb ? ca < cb : a->GetIndex() < b->GetIndex();
    });
}

TRect TcxGridBandedFooterViewInfo::GetFixedPartBounds(TcxGridBandFixedKind kind) {
    TcxGridBandedTableViewInfo* viewInfo = GetBandedViewInfo();
    TcxGridBandsViewInfo* bands = viewInfo ? viewInfo->GetBandsViewInfo() : nullptr;
    // Empty without bands view info, for fkNone, or when no band has that kind.
    if (!bands || kind == fkNone || !bands->GetBands()->HasFixedKind(kind)) return TRect{};
    TRect r = Bounds;
    // The left part runs from the footer's left to the left fixed edge; the right part runs from
    // the right fixed edge to the footer's right, each clamped to the footer.
    if (kind == fkLeft)
        r.Right = std::min(r.Right, bands->GetLeftFixedEdge());
    else
        r.Left = std::max(r.Left, bands->GetRightFixedEdge());
    // An edge outside the footer leaves an empty rect, returned as the default TRect.
    return IsRectEmpty(r) ? TRect{} : r;
}

std::vector<TRect> TcxGridBandedFooterViewInfo::GetSeparatorStrips() {
    std::vector<TRect> strips;
    TcxGridBandedTableViewInfo* viewInfo = GetBandedViewInfo();
    TcxGridBandsViewInfo* bands = viewInfo ? viewInfo->GetBandsViewInfo() : nullptr;
    const int width = bands ? bands->GetSeparatorWidth() : 0;
    // A zero separator width gives no strips.
    if (width <= 0) return strips;
    if (const TRect left = GetFixedPartBounds(fkLeft); !IsRectEmpty(left))
        strips.push_back(TRect{std::max(left.Left, left.Right - width), Bounds.Top, left.Right, Bounds.Bottom});
    if (const TRect right = GetFixedPartBounds(fkRight); !IsRectEmpty(right))
        strips.push_back(TRect{right.Left, Bounds.Top, std::min(right.Right, right.Left + width), Bounds.Bottom});
    return strips;
}

} // namespace zorvy
