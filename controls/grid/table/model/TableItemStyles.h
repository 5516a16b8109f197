#pragma once
// The style set of a table item: its own content style and the event that proposes one per record;
// without either the item's cells take the view's content colours.
#include "controls/grid/table/model/TableViewStyles.h"

namespace zorvy {

class TcxCustomGridTableItem;

enum TcxGridTableItemStyleIndex { isContent = 0 };

class TcxCustomGridTableItemStyles : public TcxCustomGridStyles {
    ZORVY_CLASS(TcxCustomGridTableItemStyles, TcxCustomGridStyles)
  public:
    // The owner is the item (a component, so the class factory needs no item type).
    explicit TcxCustomGridTableItemStyles(TComponent* item);
    void Assign(TPersistent* source) override;
    TcxCustomGridView* GetGridView() const override;
    TcxCustomGridTableItem* GetItem() const { return item_; }

    // The handler's style for the record first, then Content over the view's content params.
    virtual void GetContentParams(TcxCustomGridRecord* record, TcxPartParams& params);

    TcxStyle* GetContent() const { return dynamic_cast<TcxStyle*>(GetStyle(isContent)); }
    void SetContent(TcxStyle* value) { SetStyle(isContent, value); }
    const TcxGridGetCellStyleEvent& GetOnGetContentStyle() const { return onGetContentStyle_; }
    // Reports a plain change of the item.
    void SetOnGetContentStyle(TcxGridGetCellStyleEvent value);

  protected:
    // Index 0 defaults to the view's content params of the record (data) and this item.
    void GetDefaultViewParams(int index, void* data, TcxPartParams& params) override;

  private:
    TcxCustomGridTableItem* item_;
    TcxGridGetCellStyleEvent onGetContentStyle_;
};

} // namespace zorvy
