/*
 * Implements IcxGridTableControllerLink over one table controller, so model code can drive focus,
 * record navigation, paging, append, insert and delete checks, editing and incremental search
 * without depending on the controller's type. The only state is the controller pointer, so every
 * answer reflects the controller at the time of the call. Nothing here caches or validates values
 * on the way through.
 */
#pragma once
// The table controller seen from the model: each call goes on unchanged to the controller, or to its
// editing controller for the editor's value.
#include "controls/grid/table/model/TableControllerLink.h"

namespace zorvy {

// A forward declaration is enough, because only the pointer is stored here and members are called
// in the .cpp.
class TcxCustomGridTableController;

class TcxGridTableControllerAdapter final : public IcxGridTableControllerLink {
  public:
    // explicit stops a bare controller pointer from turning into an adapter implicitly. The
    // pointer is stored as given, with no null check.
    explicit TcxGridTableControllerAdapter(TcxCustomGridTableController* controller)
        : controller_(controller) {}

    TcxCustomGridTableItem* GetFocusedItem() const override;
    void SetFocusedItem(TcxCustomGridTableItem* value) override;
    bool FocusFirstItem() override;
    bool FocusNextItem(int visibleIndex, bool goForward, bool cycle) override;
    void ItemRemoved(TcxCustomGridTableItem* item) override;
    TcxCustomGridRecord* GetFocusedRecord() const override;
    bool IsFocusedRecord(TcxCustomGridRecord* record) const override;
    void InvalidateFocusedRecord() override;
    void SetFocusedRecord(TcxCustomGridRecord* value) override;
    void FocusedRecordChanged(int prevRowIndex, int rowIndex, bool newItemRecordFocusingChanged) override;
    void CheckFocusedRecord() override;
    void MakeRecordVisible(TcxCustomGridRecord* record) override;
    int GetTopRecordIndex() const override;
    TcxCustomGridRecord* GetDragHighlightedRecord() const override;
    void ForgetRecords() override;
    bool IsAtFirstRecord() const override;
    bool IsAtLastRecord() const override;
    bool FocusFirstRecord(bool syncSelection) override;
    bool FocusLastRecord(bool syncSelection) override;
    bool FocusNextRecord(bool syncSelection) override;
    bool FocusPrevRecord(bool syncSelection) override;
    void GoToNextPage(bool syncSelection) override;
    void GoToPrevPage(bool syncSelection) override;
    bool CanAppend(bool checkOptions) const override;
    bool CanDelete(bool checkOptions) const override;
    bool CanEdit() const override;
    bool CanInsert(bool checkOptions) const override;
    void CreateNewRecord(bool append) override;
    void DeleteSelection() override;
    TcxCustomGridTableItem* GetEditingItem() const override;
    void SetEditingItem(TcxCustomGridTableItem* value) override;
    bool IsEditing() const override;
    void CheckAutoEdit() override;
    void SwallowNextChar() override;
    void UpdateEditValue() override;
    void UpdateValue() override;
    void DropEditingItem() override;
    bool IsIncSearching() const override;
    TcxCustomGridTableItem* GetIncSearchingItem() const override;
    void CancelIncSearching() override;

  private:
    // Not owned: the implicit destructor does not delete it, so the controller must outlive the
    // adapter.
    TcxCustomGridTableController* controller_;
};

} // namespace zorvy
