// Painting the banded footer group by group, so scrolled cells never cover a fixed part.
#include "controls/grid/bandedview/paint/BandedFooterPainter.h"

#include "controls/foundation/graphics/Canvas.h"
#include "controls/grid/bandedview/layout/BandedFooter.h"
#include "controls/grid/bandedview/layout/BandedViewInfo.h"

#include <algorithm>

namespace zorvy {

namespace {

TcxGridBandFixedKind FooterCellFixedKind(TcxGridColumnHeaderViewInfo* cell) {
    auto* column = dynamic_cast<TcxGridBandedColumn*>(cell->GetColumn());
    TcxGridBand* band = column ? column->GetPosition()->GetBand() : nullptr;
    return band ? band->GetFixedKind() : fkNone;
}

} // namespace

void TcxGridBandedFooterPainter::DrawSeparatorStrips() {
    auto* footer = static_cast<TcxGridBandedFooterViewInfo*>(GetViewInfo());
    TcxGridBandedTableViewInfo* viewInfo = footer->GetBandedViewInfo();
    if (!viewInfo) return;
    const TColor color = viewInfo->GetBandsViewInfo()->GetSeparatorColor();
    for (const TRect& strip : footer->GetSeparatorStrips()) {
        GetCanvas()->FillRectSolid(strip, color);
        GetCanvas()->ClipExcludeRect(strip);
    }
}

void TcxGridBandedFooterPainter::DrawItems() {
    auto* footer = static_cast<TcxGridBandedFooterViewInfo*>(GetViewInfo());
    TcxCanvas* canvas = GetCanvas();
    // The strips first: cells scrolled under a fixed band must not cover them.
    DrawSeparatorStrips();
    const TRect leftPart = footer->GetFixedPartBounds(fkLeft);
    const TRect rightPart = footer->GetFixedPartBounds(fkRight);
    // Right-fixed cells keep off the left-fixed part, the others off both fixed parts; what a cell
    // drew is then taken out, so neither the background nor a later cell covers it.
    auto allowedFor = [&](TcxGridBandFixedKind kind) {
        TRect r = footer->Bounds;
        if (kind != fkLeft && !IsRectEmpty(leftPart)) r.Left = std::max(r.Left, leftPart.Right);
        if (kind == fkNone && !IsRectEmpty(rightPart)) r.Right = std::min(r.Right, rightPart.Left);
        return r;
    };
    for (int i = 0; i < footer->GetCount(); ++i) {
        TcxGridColumnHeaderViewInfo* item = footer->GetCreatedItem(i);
        if (!item || !item->IsCalculated() || IsRectEmpty(item->Bounds)) continue;
        const TRect allowed = allowedFor(FooterCellFixedKind(item));
        TRect drawn;
        if (!IntersectRect(drawn, item->Bounds, allowed)) continue;
        {
            TClipRegionKeeper keeper(canvas);
            canvas->ClipIntersectRect(allowed);
            item->Paint(canvas);
        }
        canvas->ClipExcludeRect(drawn);
    }
}

} // namespace zorvy
