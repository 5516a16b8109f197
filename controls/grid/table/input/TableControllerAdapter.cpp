// The table controller's side of the model's link: plain forwarding.
#include "controls/grid/table/input/TableControllerAdapter.h"

#include "controls/grid/table/input/EditingController.h"
#include "controls/grid/table/input/TableController.h"

namespace zorvy {

// Every method below passes its arguments and its result through unchanged. controller_ is
// dereferenced without a check, so it must point to a live controller for as long as the adapter
// is called.
TcxCustomGridTableItem* TcxGridTableControllerAdapter::GetFocusedItem() const {
    return controller_->GetFocusedItem();
}
void TcxGridTableControllerAdapter::SetFocusedItem(TcxCustomGridTableItem* value) {
    controller_->SetFocusedItem(value);
}
bool TcxGridTableControllerAdapter::FocusFirstItem() {
    return controller_->FocusFirstItem();
}
// visibleIndex, goForward and cycle reach the controller in the same order. The returned bool is
// the controller's own answer and is not recomputed here.
bool TcxGridTableControllerAdapter::FocusNextItem(int visibleIndex, bool goForward, bool cycle) {
    return controller_->FocusNextItem(visibleIndex, goForward, cycle);
}
// The adapter keeps no item state, so the controller is the only place the removal has to reach.
void TcxGridTableControllerAdapter::ItemRemoved(TcxCustomGridTableItem* item) {
    controller_->ItemRemoved(item);
}
TcxCustomGridRecord* TcxGridTableControllerAdapter::GetFocusedRecord() const {
    return controller_->GetFocusedRecord();
}
bool TcxGridTableControllerAdapter::IsFocusedRecord(TcxCustomGridRecord* record) const {
    return controller_->IsFocusedRecord(record);
}
void TcxGridTableControllerAdapter::InvalidateFocusedRecord() {
    controller_->InvalidateFocusedRecord();
}
void TcxGridTableControllerAdapter::SetFocusedRecord(TcxCustomGridRecord* value) {
    controller_->SetFocusedRecord(value);
}
// Both row indices and the flag are passed on as given, without being validated or swapped.
void TcxGridTableControllerAdapter::FocusedRecordChanged(int prevRowIndex, int rowIndex,
                                                         bool newItemRecordFocusingChanged) {
    controller_->FocusedRecordChanged(prevRowIndex, rowIndex, newItemRecordFocusingChanged);
}
void TcxGridTableControllerAdapter::CheckFocusedRecord() {
    controller_->CheckFocusedRecord();
}
void TcxGridTableControllerAdapter::MakeRecordVisible(TcxCustomGridRecord* record) {
    controller_->MakeRecordVisible(record);
}
int TcxGridTableControllerAdapter::GetTopRecordIndex() const {
    return controller_->GetTopRecordIndex();
}
TcxCustomGridRecord* TcxGridTableControllerAdapter::GetDragHighlightedRecord() const {
    return controller_->GetDragHighlightedRecord();
}
// The adapter caches no records, so it has nothing of its own to reset and only forwards the call.
void TcxGridTableControllerAdapter::ForgetRecords() {
    controller_->ForgetRecords();
}
bool TcxGridTableControllerAdapter::IsAtFirstRecord() const {
    return controller_->IsAtFirstRecord();
}
bool TcxGridTableControllerAdapter::IsAtLastRecord() const {
    return controller_->IsAtLastRecord();
}
// syncSelection is handed on unchanged by each focus and paging method that takes it, including
// GoToNextPage and GoToPrevPage.
bool TcxGridTableControllerAdapter::FocusFirstRecord(bool syncSelection) {
    return controller_->FocusFirstRecord(syncSelection);
}
bool TcxGridTableControllerAdapter::FocusLastRecord(bool syncSelection) {
    return controller_->FocusLastRecord(syncSelection);
}
bool TcxGridTableControllerAdapter::FocusNextRecord(bool syncSelection) {
    return controller_->FocusNextRecord(syncSelection);
}
bool TcxGridTableControllerAdapter::FocusPrevRecord(bool syncSelection) {
    return controller_->FocusPrevRecord(syncSelection);
}
void TcxGridTableControllerAdapter::GoToNextPage(bool syncSelection) {
    controller_->GoToNextPage(syncSelection);
}
void TcxGridTableControllerAdapter::GoToPrevPage(bool syncSelection) {
    controller_->GoToPrevPage(syncSelection);
}
// checkOptions goes through unchanged for CanAppend, CanDelete and CanInsert. CanEdit takes no
// such argument.
bool TcxGridTableControllerAdapter::CanAppend(bool checkOptions) const {
    return controller_->CanAppend(checkOptions);
}
bool TcxGridTableControllerAdapter::CanDelete(bool checkOptions) const {
    return controller_->CanDelete(checkOptions);
}
bool TcxGridTableControllerAdapter::CanEdit() const {
    return controller_->CanEdit();
}
bool TcxGridTableControllerAdapter::CanInsert(bool checkOptions) const {
    return controller_->CanInsert(checkOptions);
}
void TcxGridTableControllerAdapter::CreateNewRecord(bool append) {
    controller_->CreateNewRecord(append);
}
void TcxGridTableControllerAdapter::DeleteSelection() {
    controller_->DeleteSelection();
}
TcxCustomGridTableItem* TcxGridTableControllerAdapter::GetEditingItem() const {
    return controller_->GetEditingItem();
}
void TcxGridTableControllerAdapter::SetEditingItem(TcxCustomGridTableItem* value) {
    controller_->SetEditingItem(value);
}
bool TcxGridTableControllerAdapter::IsEditing() const {
    return controller_->IsEditing();
}
void TcxGridTableControllerAdapter::CheckAutoEdit() {
    controller_->CheckAutoEdit();
}
void TcxGridTableControllerAdapter::SwallowNextChar() {
    controller_->SwallowNextChar();
}
// These three calls go to the editing controller, which is fetched from the controller on every
// call and not kept here. GetEditingController must therefore return a non-null object whenever
// they run.
void TcxGridTableControllerAdapter::UpdateEditValue() {
    controller_->GetEditingController()->UpdateEditValue();
}
void TcxGridTableControllerAdapter::UpdateValue() {
    controller_->GetEditingController()->UpdateValue();
}
void TcxGridTableControllerAdapter::DropEditingItem() {
    controller_->GetEditingController()->DropEditingItem();
}
// The incremental-search state is read from the controller at the moment of each call.
bool TcxGridTableControllerAdapter::IsIncSearching() const {
    return controller_->IsIncSearching();
}
TcxCustomGridTableItem* TcxGridTableControllerAdapter::GetIncSearchingItem() const {
    return controller_->GetIncSearchingItem();
}
void TcxGridTableControllerAdapter::CancelIncSearching() {
    controller_->CancelIncSearching();
}

} // namespace zorvy
