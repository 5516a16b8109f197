#pragma once
// The summary classes the table view's data controller creates: the footer and default group
// summary item linked to a column, with a display text and a flag for the customization lists, and
// the link of a summary group to a grouping column. In a stored layout each keeps its column's
// stored name.
#include "controls/datacontroller/DataSummary.h"
#include "controls/grid/view/CustomView.h"

#include <string>

namespace zorvy {

class TcxGridColumn;
class TcxGridTableView;

class TcxGridTableSummaryItem : public TcxDataSummaryItem, public IcxGridStoredObject {
    ZORVY_CLASS(TcxGridTableSummaryItem, TcxDataSummaryItem)
  public:
    explicit TcxGridTableSummaryItem(TCollection* collection) : TcxDataSummaryItem(collection) {}
    void Assign(TPersistent* source) override;
    // The view whose data controller holds the item (nil for another controller).
    TcxGridTableView* GetGridView() const;

    TcxGridColumn* GetColumn() const;
    void SetColumn(TcxGridColumn* value);
    const std::string& GetDisplayText() const { return displayText_; }
    void SetDisplayText(const std::string& value);
    bool GetVisibleForCustomization() const { return visibleForCustomization_; }
    void SetVisibleForCustomization(bool value);

    // ---- stored layout: no name of its own, its column's stored name as "Column" ----
    std::string GetStoredObjectName() const override { return {}; }
    bool GetStoredProperties(TStrings* properties) override;
    void GetStoredPropertyValue(const std::string& name, Variant& value) override;
    void SetStoredPropertyValue(const std::string& name, const Variant& value) override;

  private:
    void PropertyChanged();
    std::string displayText_;
    bool visibleForCustomization_ = true;
};

class TcxGridTableSummaryGroupItemLink : public TcxDataSummaryGroupItemLink, public IcxGridStoredObject {
    ZORVY_CLASS(TcxGridTableSummaryGroupItemLink, TcxDataSummaryGroupItemLink)
  public:
    explicit TcxGridTableSummaryGroupItemLink(TCollection* collection) : TcxDataSummaryGroupItemLink(collection) {}
    TcxGridTableView* GetGridView() const;
    TcxGridColumn* GetColumn() const;
    void SetColumn(TcxGridColumn* value);

    // ---- stored layout: as the summary item's ----
    std::string GetStoredObjectName() const override { return {}; }
    bool GetStoredProperties(TStrings* properties) override;
    void GetStoredPropertyValue(const std::string& name, Variant& value) override;
    void SetStoredPropertyValue(const std::string& name, const Variant& value) override;
};

} // namespace zorvy
