// A table item's best fit: the width that shows the widest value of its records.
#include "controls/editors/framework/EditProperties.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/foundation/services/ControlRoutines.h"
#include "controls/grid/table/model/Records.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/table/model/TableItem.h"
#include "controls/grid/table/model/TableOptions.h"
#include "controls/grid/table/model/TableView.h"
#include "controls/grid/table/model/TableItemStyles.h"
#include "controls/grid/view/ViewInfo.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace zorvy {

void TcxCustomGridTableItem::ApplyBestFit(bool checkSizingAbility, bool fireEvents) {
    TcxCustomGridTableView* view = GetGridView();
    // No view, a pattern view, or a failed sizing check when one is asked for, leaves the width as
    // it is.
    if (!view || view->IsPattern() || (checkSizingAbility && !CanApplyBestFit())) return;
    PushHourglassCursor();
    // The guard pops the hourglass and reports the size change even if measuring or setting the
    // width throws.
    TScopeGuard endBestFit{[this, fireEvents] {
        PopHourglassCursor();
        DoSizeChanged(fireEvents);
    }};
    SetBestFitWidth(GetBestFitWidth());
}

void TcxCustomGridTableItem::SetBestFitWidth(int value) {
    auto* controller = gridView_ ? dynamic_cast<TcxCustomGridTableController*>(gridView_->GetController()) : nullptr;
    if (!controller) {
        SetWidth(value);
        return;
    }
    TcxCustomGridTableItem* previous = controller->GetSizingItem();
    // The item is the controller's sizing item only while SetWidth runs, which IsWidthLocked
    // reports; the previous one is restored afterwards.
    controller->SetSizingItem(this);
    TScopeGuard restoreSizing{[controller, previous] { controller->SetSizingItem(previous); }};
    SetWidth(value);
}

bool TcxCustomGridTableItem::IsWidthLocked() const {
    if (HasFixedWidth()) return true;
    auto* controller = gridView_ ? dynamic_cast<TcxCustomGridTableController*>(gridView_->GetController()) : nullptr;
    // Locked by a fixed width, or while this item is being sized through SetBestFitWidth.
    return controller && controller->GetSizingItem() == this;
}

int TcxCustomGridTableItem::GetBestFitWidth() {
    const int width = CalculateBestFitWidth();
    // A maximum of 0 means no cap; width 340 with a maximum of 200 gives 200.
    return bestFitMaxWidth_ != 0 ? std::min(width, bestFitMaxWidth_) : width;
}

int TcxCustomGridTableItem::CalculateBestFitWidth() {
    TcxCustomGridTableView* view = GetGridView();
    TcxCustomEditProperties* properties = GetPropertiesValue();
    TcxCanvas* canvas = view->GetViewInfo() ? view->GetViewInfo()->GetCanvas() : nullptr;
    // Without edit properties or a canvas the best fit is 0.
    if (!properties || !canvas) return 0;
    TcxCustomGridTableViewData* viewData = view->GetViewData();
    const int recordCount = viewData->GetRecordCount();
    const int maxRecords = view->GetOptionsBehavior()->GetBestFitMaxRecordCount();
    // With a record limit only records from the top one are measured, so top 30, limit 50 and 60
    // records gives 30 to 59; without one, every record.
    const int first = maxRecords != 0 ? std::max(view->GetController()->GetTopRecordIndex(), 0) : 0;
    const int last = maxRecords != 0 ? std::min(recordCount, first + maxRecords) - 1 : recordCount - 1;

    TcxCustomEditStyle* style = AcquireCellStyle();
    TScopeGuard releaseStyle{[this] { ReleaseCellStyle(); }};
    int width = 0;
    // Each record is measured in the font of its own content style (its events may change it).
    TFont* font = nullptr;
    TcxEditSizeProperties limits;
    // Each value is measured as one line.
    limits.MaxLineCount = 1;
    // Columns of draws repeat few texts: each is measured once per font.
    std::unordered_map<const TFont*, std::unordered_set<std::string>> measured;
    for (int i = first; i <= last; ++i) {
        TcxCustomGridRecord* record = viewData->GetRecord(i);
        // Records without cells are skipped.
        if (!record->HasCells()) continue;
        TcxPartParams params;
        GetStyles()->GetContentParams(record, params);
        // The style's font changes only when a record's font differs from the previous one.
        if (params.Font && params.Font != font) {
            font = params.Font;
            style->BeginChanges();
            style->SetFont(font);
            style->EndChanges();
        }
        std::string text = record->GetDisplayText(GetIndex());
        // insert fails for a text already measured in this font, so that record is skipped.
        if (!measured[font].insert(text).second) continue;
        TSize size{0, 0};
        properties->MeasureEditorSize(canvas, style, true, Variant(std::move(text)), size, limits);
        width = std::max(width, static_cast<int>(size.cx));
    }
    // 2 is added to a measured width; nothing measured gives 0.
    return width != 0 ? width + 2 : 0;
}

} // namespace zorvy
