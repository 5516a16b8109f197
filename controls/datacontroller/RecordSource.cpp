/*
 * Forwards what the base record source can answer by itself to other calls: values as text, the
 * controller behind the current provider, and reload requests to the attached providers.
 */
#include "controls/datacontroller/RecordSource.h"

#include "controls/datacontroller/DataController.h"

#include <algorithm>

namespace zorvy {

TcxCustomRecordSource::~TcxCustomRecordSource() {
    // This loop ends only if SetCustomDataSource(nullptr) takes the provider out of providers_.
    while (!providers_.empty())
        providers_.back()->SetCustomDataSource(nullptr);
}

TcxDataItemHandle TcxCustomRecordSource::GetItemHandle(int itemIndex) {
    // The index itself becomes the handle, so index 3 gives the handle value 3. It is never
    // dereferenced here.
    return reinterpret_cast<TcxDataItemHandle>(static_cast<intptr_t>(itemIndex));
}

void TcxCustomRecordSource::GetDisplayText(TcxDataRecordHandle record, TcxDataItemHandle item,
                                           std::string& text) {
    Variant value;
    GetValue(record, item, value);
    // Display text is the value's string form, so a source that overrides only GetValue still
    // shows text.
    text = VarToStr(value);
}

TcxCustomDataController* TcxCustomRecordSource::GetDataController() const {
    TcxCustomDataProvider* provider = GetProvider();
    return provider ? provider->GetDataController() : nullptr;
}

void TcxCustomRecordSource::DataChanged() {
    // The loop walks a copy, so it doesn't depend on providers_ staying the same while controllers
    // reload.
    std::vector<TcxCustomDataProvider*> providers = providers_;
    for (TcxCustomDataProvider* provider : providers)
        if (!provider->IsNotificationsLocked()) provider->GetDataController()->ReloadData();
}

} // namespace zorvy
