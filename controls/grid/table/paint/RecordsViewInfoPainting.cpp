// The records area painted by its records painter; the cells that hold nothing but their layout
// are let go after the paint.
#include "controls/grid/table/layout/RecordViewInfo.h"
#include "controls/grid/table/layout/RecordsViewInfo.h"
#include "controls/grid/table/paint/TablePainters.h"
#include "platform/rtl/ScopeGuard.h"

#include <memory>

namespace zorvy {

void TcxCustomGridRecordsViewInfo::Paint() {
    std::unique_ptr<TcxCustomGridRecordsPainter> painter(GetPainterClass()(GetCanvas(), this));
    painter->PaintAll();
}

void TcxCustomGridRecordsViewInfo::PaintWith(TcxCustomGridRecordsPainter& painter, const TRect& painted) {
    // The cells fill their editor view infos as they are painted: one view data per item serves them.
    CreateEditViewDatas();
    painting_ = true;
    TScopeGuard finish{[&] {
        painting_ = false;
        DestroyEditViewDatas();
        TRect area;
        IntersectRect(area, Bounds, gridViewInfo_->GetClientBounds());
        for (TcxCustomGridRecordViewInfo* record : items_) {
            if (!record) continue;
            // A record cut by the edge of the area or painted in part is the one a scroll uncovers
            // step by step: the next step paints more of it with the same cells.
            TRect inView, shown;
            const bool uncovering =
                IntersectRect(inView, record->Bounds, area) &&
                (inView.Top != record->Bounds.Top || inView.Bottom != record->Bounds.Bottom ||
                 (IntersectRect(shown, inView, painted) && !EqualRect(shown, inView)));
            record->AfterPaint(!uncovering);
        }
    }};
    painter.PaintAll();
}

} // namespace zorvy
