#pragma once
// What the model and the layout of a table view ask of its controller: the focused record and item,
// the top record, the editing item and the editor's value, incremental search, the navigator's record
// steps and record operations. They see this interface only; input/ implements it over the table
// controller.
namespace zorvy {

class TcxCustomGridRecord;
class TcxCustomGridTableItem;

class IcxGridTableControllerLink {
  public:
    virtual TcxCustomGridTableItem* GetFocusedItem() const = 0;
    virtual void SetFocusedItem(TcxCustomGridTableItem* value) = 0;
    virtual bool FocusFirstItem() = 0;
    virtual bool FocusNextItem(int visibleIndex, bool goForward, bool cycle) = 0;
    virtual void ItemRemoved(TcxCustomGridTableItem* item) = 0;

    virtual TcxCustomGridRecord* GetFocusedRecord() const = 0;
    virtual bool IsFocusedRecord(TcxCustomGridRecord* record) const = 0;
    virtual void InvalidateFocusedRecord() = 0;
    virtual void SetFocusedRecord(TcxCustomGridRecord* value) = 0;
    virtual void FocusedRecordChanged(int prevRowIndex, int rowIndex, bool newItemRecordFocusingChanged) = 0;
    virtual void CheckFocusedRecord() = 0;
    virtual void MakeRecordVisible(TcxCustomGridRecord* record) = 0;
    virtual int GetTopRecordIndex() const = 0;
    virtual TcxCustomGridRecord* GetDragHighlightedRecord() const = 0;
    virtual void ForgetRecords() = 0;

    // ---- what the navigator steps through and does ----
    virtual bool IsAtFirstRecord() const = 0;
    virtual bool IsAtLastRecord() const = 0;
    virtual bool FocusFirstRecord(bool syncSelection) = 0;
    virtual bool FocusLastRecord(bool syncSelection) = 0;
    virtual bool FocusNextRecord(bool syncSelection) = 0;
    virtual bool FocusPrevRecord(bool syncSelection) = 0;
    virtual void GoToNextPage(bool syncSelection) = 0;
    virtual void GoToPrevPage(bool syncSelection) = 0;
    virtual bool CanAppend(bool checkOptions) const = 0;
    virtual bool CanDelete(bool checkOptions) const = 0;
    virtual bool CanEdit() const = 0;
    virtual bool CanInsert(bool checkOptions) const = 0;
    virtual void CreateNewRecord(bool append) = 0;
    virtual void DeleteSelection() = 0;

    // ---- editing ----
    virtual TcxCustomGridTableItem* GetEditingItem() const = 0;
    virtual void SetEditingItem(TcxCustomGridTableItem* value) = 0;
    virtual bool IsEditing() const = 0;
    virtual void CheckAutoEdit() = 0;
    virtual void SwallowNextChar() = 0;
    // The editing controller's: the editor takes the cell's value, the cell the editor's, the
    // editing item is let go.
    virtual void UpdateEditValue() = 0;
    virtual void UpdateValue() = 0;
    virtual void DropEditingItem() = 0;

    // ---- incremental search ----
    virtual bool IsIncSearching() const = 0;
    virtual TcxCustomGridTableItem* GetIncSearchingItem() const = 0;
    virtual void CancelIncSearching() = 0;

  protected:
    ~IcxGridTableControllerLink() = default;
};

} // namespace zorvy
