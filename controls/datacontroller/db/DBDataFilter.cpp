/*
 * Filters for the dataset-bound controller. Condition items let the dataset's filter operator
 * adapter adjust their operator class. The criteria can hand their expression text to the
 * dataset's own Filter/Filtered properties, in place of in-memory filtering. DoChanged runs on
 * each change: it first finishes a pending dataset edit, then raises OnBeforeChange, pushes the
 * filter to the dataset when that mode is in effect, and runs the base change. The two options are
 * streamed only when they differ from the defaults that RestoreDefaults sets.
 */
#include "controls/datacontroller/db/DBDataFilter.h"

#include "controls/datacontroller/db/DBAdapters.h"
#include "controls/datacontroller/db/DBDataController.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

TcxFilterOperatorClass TcxDBDataFilterCriteriaItem::GetOperatorClass() const {
    TcxFilterOperatorClass operatorClass = TcxDataFilterCriteriaItem::GetOperatorClass();
    auto* criteria = dynamic_cast<TcxDataFilterCriteria*>(GetCriteria());
    // With no DB controller or no dataset, the base operator class is returned unchanged.
    auto* controller = criteria ? dynamic_cast<TcxDBDataController*>(criteria->GetDataController()) : nullptr;
    TDataSet* dataSet = controller ? controller->GetDataSet() : nullptr;
    if (!dataSet) return operatorClass;
    if (auto* adapter = dynamic_cast<TcxDBFilterOperatorAdapter*>(FilterOperatorAdapters().FindFor(dataSet)))
        adapter->PrepareOperatorClass(const_cast<TcxDBDataFilterCriteriaItem*>(this), dataSet, operatorClass);
    return operatorClass;
}

TcxDBDataFilterCriteria::TcxDBDataFilterCriteria(TcxDBDataController* dataController)
    : TcxDataFilterCriteria(dataController) {}

TcxDBDataController* TcxDBDataFilterCriteria::DBController() const {
    return static_cast<TcxDBDataController*>(GetDataController());
}

void TcxDBDataFilterCriteria::SetAutoDataSetFilter(bool value) {
    // Only a real change is noted.
    if (autoDataSetFilter_ == value) return;
    autoDataSetFilter_ = value;
    NoteChange();
}

void TcxDBDataFilterCriteria::SetIgnoreOrigin(bool value) {
    if (ignoreOrigin_ == value) return;
    ignoreOrigin_ = value;
    NoteChange();
}

bool TcxDBDataFilterCriteria::IsDataSetFilterInEffect() const {
    return autoDataSetFilter_ && !DBController()->GetDBProvider().IsSmartRefresh();
}

bool TcxDBDataFilterCriteria::IsFiltering() const {
    // A criteria with an OnBeforeChange handler never filters the loaded records itself.
    return TcxDataFilterCriteria::IsFiltering() && !OnBeforeChange && !IsDataSetFilterInEffect();
}

void TcxDBDataFilterCriteria::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxDBDataFilterCriteria*>(source);
    // A source of another class copies only the base state and leaves both options as they were.
    if (!other) {
        TcxDataFilterCriteria::Assign(source);
        return;
    }
    LockChanges();
    // The guard unlocks even if the base Assign throws, so changes are never left locked.
    TScopeGuard unlockChanges{[&] { UnlockChanges(); }};
    TcxDataFilterCriteria::Assign(source);
    SetAutoDataSetFilter(other->autoDataSetFilter_);
    SetIgnoreOrigin(other->ignoreOrigin_);
}

void TcxDBDataFilterCriteria::RestoreDefaults() {
    LockChanges();
    TScopeGuard unlockChanges{[&] { UnlockChanges(); }};
    TcxDataFilterCriteria::RestoreDefaults();
    // These match the member initializers: dataset filtering off, origin ignored.
    SetAutoDataSetFilter(false);
    SetIgnoreOrigin(true);
}

TcxFilterCriteriaItem* TcxDBDataFilterCriteria::CreateItem(TcxFilterCriteriaItemList* parent) {
    return new TcxDBDataFilterCriteriaItem(parent);
}

void TcxDBDataFilterCriteria::FormatFilterTextValue(const TcxFilterCriteriaItem*, const Variant& value,
                                                    std::string& text) const {
    // With no handler, text is left as the caller passed it.
    if (OnFormatFilterTextValue)
        OnFormatFilterTextValue(const_cast<TcxDBDataFilterCriteria*>(this), value, text);
}

void TcxDBDataFilterCriteria::CopyEventHandlers(TcxFilterCriteria* source) {
    TcxDataFilterCriteria::CopyEventHandlers(source);
    if (auto* other = dynamic_cast<TcxDBDataFilterCriteria*>(source)) {
        OnBeforeChange = other->OnBeforeChange;
        OnFormatFilterTextValue = other->OnFormatFilterTextValue;
    }
}

void TcxDBDataFilterCriteria::DefinePublishedProperties(TFiler* filer) {
    TcxDataFilterCriteria::DefinePublishedProperties(filer);
    filer->DefineProperty(
        "AutoDataSetFilter", [this](TReader& r) { SetAutoDataSetFilter(r.ReadBoolean()); },
        [this](TWriter& w) { w.WriteBoolean(autoDataSetFilter_); }, autoDataSetFilter_);
    filer->DefineProperty(
        "IgnoreOrigin", [this](TReader& r) { SetIgnoreOrigin(r.ReadBoolean()); },
        [this](TWriter& w) { w.WriteBoolean(ignoreOrigin_); }, !ignoreOrigin_);
}

void TcxDBDataFilterCriteria::DoChanged() {
    TcxDBDataController* controller = DBController();
    // Extra filters and criteria or controllers being destroyed neither touch the dataset nor
    // raise events.
    if (IsExtraFilter() || IsDestroying() || controller->IsDestroying()) return;
    TDataSet* dataSet = controller->GetDataSet();
    if (dataSet && controller->GetDBProvider().IsDataSetEditing() && !checkingBrowseMode_) {
        // The flag stops a change raised inside CheckBrowseMode from calling it again.
        checkingBrowseMode_ = true;
        TScopeGuard clearCheckingBrowseMode{[&] { checkingBrowseMode_ = false; }};
        try {
            controller->CheckBrowseMode();
        } catch (...) {
            // Only on failure: the filter is not applied over an edit that could not be finished.
            SetActive(false);
            throw;
        }
    }
    // The handler is not called while the controller is loading.
    if (OnBeforeChange && !controller->IsLoading()) OnBeforeChange(this, dataSet, GetFilterText());
    // The dataset filter is set before the base change runs, so the controller sees the dataset's
    // new records.
    if (IsDataSetFilterInEffect() && dataSet) ApplyToDataSet();
    TcxDataFilterCriteria::DoChanged();
    // In sync mode, the focused row is checked again after filtering.
    if (controller->GetDBProvider().IsSyncMode()) controller->CheckFocusedRow();
}

void TcxDBDataFilterCriteria::ApplyToDataSet() {
    TDataSet* dataSet = DBController()->GetDataSet();
    std::string text = GetFilterText();
    // Only case-insensitivity carries over to the dataset's options; other criteria options are
    // not passed on.
    TFilterOptions options = HasOption(fcoCaseInsensitive) ? TFilterOptions(foCaseInsensitive) : TFilterOptions(0);
    // Filtered is true only for an active filter with text. An active filter whose text is empty
    // turns the dataset filter off.
    bool filtered = GetActive() && !text.empty();
    // When all three values already match, nothing is set, so no reload is triggered.
    if (dataSet->GetFilter() == text && dataSet->GetFilterOptions() == options && dataSet->GetFiltered() == filtered)
        return;
    // Controls stay disabled across the three setters, so the dataset does not announce each one
    // separately.
    dataSet->DisableControls();
    TScopeGuard enableControls{[&] {
        dataSet->EnableControls(); // its change notice reloads the records
    }};
    dataSet->SetFilter(text);
    dataSet->SetFilterOptions(options);
    dataSet->SetFiltered(filtered);
}

} // namespace zorvy
