// The unbound and record value readers.
#include "controls/datacontroller/DataReaders.h"

#include "controls/datacontroller/DataController.h"

#include <algorithm>

namespace zorvy {

namespace {

// Maps an internal twin definition to its main definition and returns any other definition
// unchanged. ReadValue uses it because FillRecord passes internal definitions for internal
// records, while values are set under the main ones.
TcxValueDef* MainDef(TcxValueDef* def) {
    auto* internal = dynamic_cast<TcxInternalValueDef*>(def);
    return internal ? internal->GetMainDef() : def;
}

} // namespace

void TcxValueDefUnboundReader::SetValue(TcxValueDef* def, const Variant& value) {
    // A definition seen for the first time is appended, so `index` (taken before the push_back)
    // equals its new slot.
    auto it = std::find(defs_.begin(), defs_.end(), def);
    size_t index = static_cast<size_t>(it - defs_.begin());
    if (it == defs_.end()) defs_.push_back(def);
    // values_ can be shorter than defs_ after TrimToCount; growing it adds empty slots, and those
    // read as Null until they are set.
    if (values_.size() < defs_.size()) values_.resize(defs_.size());
    if (!values_[index]) values_[index] = std::make_unique<Variant>();
    *values_[index] = value;
}

void TcxValueDefUnboundReader::ReadValue(TcxValueDef* def, Variant& value) {
    def = MainDef(def);
    auto it = std::find(defs_.begin(), defs_.end(), def);
    size_t index = static_cast<size_t>(it - defs_.begin());
    // Reads Null for an unknown definition, for a slot past the trimmed end, and for a slot that
    // was never filled.
    value = it != defs_.end() && index < values_.size() && values_[index] ? *values_[index] : Variant::Null();
}

bool TcxValueDefUnboundReader::SkipsValueDef(TcxValueDef* def) {
    return IsDefinitionSkippedByReaders(def);
}

void TcxValueDefUnboundReader::TrimToCount(int count) {
    // A negative count frees every value, as Clear does.
    while (static_cast<int>(values_.size()) > std::max(count, 0))
        values_.pop_back();
}

void TcxValueDefRecordReader::ReadDisplayText(TcxValueDef* def, std::string& text) {
    auto* field = static_cast<TcxCustomDataField*>(def->GetLink());
    // An internal field gets an empty text without asking the controller.
    text = field->IsInternal() ? std::string() : dataController_->GetFieldDisplayText(recordIndex_, field);
}

void TcxValueDefRecordReader::ReadValue(TcxValueDef* def, Variant& value) {
    value = dataController_->GetFieldValue(recordIndex_, static_cast<TcxCustomDataField*>(def->GetLink()));
}

bool TcxValueDefRecordReader::SkipsValueDef(TcxValueDef* def) {
    return IsDefinitionSkippedByReaders(def);
}

} // namespace zorvy
