// A table item's content style and its fallback to the view's content colours.
#include "controls/grid/table/model/TableItemStyles.h"

#include "controls/grid/table/model/Records.h"
#include "controls/grid/table/model/TableItem.h"
#include "controls/grid/table/model/TableView.h"

namespace zorvy {

// The owner component is cast to a table item without a check; every later call here goes through
// item_, so the owner must be one.
TcxCustomGridTableItemStyles::TcxCustomGridTableItemStyles(TComponent* item)
    : TcxCustomGridStyles(item), item_(static_cast<TcxCustomGridTableItem*>(item)) {}

TcxCustomGridView* TcxCustomGridTableItemStyles::GetGridView() const { return item_->GetGridView(); }

void TcxCustomGridTableItemStyles::Assign(TPersistent* source) {
    TcxCustomGridStyles::Assign(source);
    auto* other = dynamic_cast<TcxCustomGridTableItemStyles*>(source);
    if (!other) return;
    // Content and the handler are copied through their setters, so each reports its change as a
    // direct set would; a source of another class stops after the base copy.
    SetContent(other->GetContent());
    SetOnGetContentStyle(other->onGetContentStyle_);
}

void TcxCustomGridTableItemStyles::SetOnGetContentStyle(TcxGridGetCellStyleEvent value) {
    onGetContentStyle_ = std::move(value);
    item_->Changed(vckProperty);
}

void TcxCustomGridTableItemStyles::GetContentParams(TcxCustomGridRecord* record, TcxPartParams& params) {
    TcxStyle* style = nullptr;
    // The handler runs only for a real record; with a null record or no handler, style stays null
    // and only the item's Content can stand against the view's colours.
    if (record && onGetContentStyle_) onGetContentStyle_(item_->GetGridView(), record, item_, style);
    TcxCustomGridTableView* view = item_->GetGridView();
    auto* viewStyles = view ? static_cast<TcxCustomGridTableViewStyles*>(view->GetStyles()) : nullptr;
    // Nothing of the item's own: the view's params are the answer, without a merge.
    if (!style && !GetStyle(isContent) && viewStyles) {
        viewStyles->GetContentParams(record, item_, params);
        return;
    }
    // Otherwise the handler's style and Content go to the base GetViewParams, with the record
    // passed as its data pointer, which GetDefaultViewParams turns back into a record.
    GetViewParams(isContent, static_cast<TObject*>(record), style, params);
}

void TcxCustomGridTableItemStyles::GetDefaultViewParams(int index, void* data, TcxPartParams& params) {
    TcxCustomGridStyles::GetDefaultViewParams(index, data, params);
    // Only the content index falls back to the view; every other index keeps the base defaults.
    if (index != isContent) return;
    TcxCustomGridTableView* view = item_->GetGridView();
    if (auto* viewStyles = view ? static_cast<TcxCustomGridTableViewStyles*>(view->GetStyles()) : nullptr)
        viewStyles->GetContentParams(dynamic_cast<TcxCustomGridRecord*>(static_cast<TObject*>(data)), item_, params);
}

} // namespace zorvy
