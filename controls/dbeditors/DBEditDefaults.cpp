/*
 * Supplies an editor's default settings (alignment, formats, limits, read-only state, character
 * checks) from a bound dataset field, falling back to the base provider's answers when no field is
 * bound or its dataset is inactive. A free notificator watches both the data source and the field
 * and clears the matching pointer when either is destroyed, so no getter reads a freed object.
 * Most getters first check HasData, which requires a field whose dataset exists and is active. Min
 * and max values are rounded by Bound to what the field's type can hold.
 */
#include "controls/dbeditors/DBEditDefaults.h"

#include "controls/datacontroller/db/DBFieldFunctions.h"
#include "controls/foundation/classes/Classes.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/Numbers.h"

#include <cmath>

namespace zorvy {

namespace {

// Covers the five integer field classes, including autoincrement and 64-bit fields.
bool IsIntegerType(TFieldType type) {
    using enum TFieldType;
    return type == ftSmallint || type == ftInteger || type == ftWord || type == ftAutoInc || type == ftLargeint;
}

bool IsFloatType(TFieldType type) {
    return type == TFieldType::ftFloat || type == TFieldType::ftCurrency;
}

// The field classes that carry a precision and a currency flag: float, BCD and FMTBCD fields.
bool HasPrecision(TFieldType type) {
    return IsFloatType(type) || type == TFieldType::ftBCD || type == TFieldType::ftFMTBcd;
}

} // namespace

// Integer, float, currency, BCD and FMTBCD fields; these align right and take the field's numeric
// formats.
bool IsNumericType(TFieldType type) {
    return IsIntegerType(type) || HasPrecision(type);
}

TcxCustomDBEditDefaultValuesProvider::TcxCustomDBEditDefaultValuesProvider(TPersistent* owner)
    : TcxCustomEditDefaultValuesProvider(owner), freeNotificator_(std::make_unique<TcxFreeNotificator>(nullptr)) {
    // The callback captures this, so the notificator must not outlive the provider.
    freeNotificator_->OnComponentFreed = [this](TObject*, TComponent* component) { ComponentFreed(component); };
}

TcxCustomDBEditDefaultValuesProvider::~TcxCustomDBEditDefaultValuesProvider() {
    // The notificator is destroyed before the rest of the provider, so its callback cannot reach a
    // half-destroyed object.
    freeNotificator_.reset();
}

// Anything freed that is not the data source is taken to be the field, since only these two are
// ever watched.
void TcxCustomDBEditDefaultValuesProvider::ComponentFreed(TComponent* component) {
    if (component == dataSource_)
        dataSource_ = nullptr;
    else
        field_ = nullptr;
}

void TcxCustomDBEditDefaultValuesProvider::SetDataSource(TDataSource* value) {
    // Returning on the same value avoids unwatching and rewatching the same component.
    if (dataSource_ == value) return;
    if (dataSource_) freeNotificator_->Unwatch(dataSource_);
    dataSource_ = value;
    if (dataSource_) freeNotificator_->Watch(dataSource_);
}

void TcxCustomDBEditDefaultValuesProvider::SetField(TField* value) {
    if (field_ == value) return;
    if (field_) freeNotificator_->Unwatch(field_);
    field_ = value;
    if (field_) freeNotificator_->Watch(field_);
}

bool TcxCustomDBEditDefaultValuesProvider::HasData() {
    return field_ && field_->GetDataSet() && field_->GetDataSet()->GetActive();
}

// Editing can start when the source edits automatically, or when its dataset is already in edit or
// insert state; without a source it never can.
bool TcxCustomDBEditDefaultValuesProvider::CanEnterEditMode() {
    if (!dataSource_) return false;
    TDataSetState state = dataSource_->GetState();
    return dataSource_->GetAutoEdit() || state == TDataSetState::dsEdit || state == TDataSetState::dsInsert;
}

TAlignment TcxCustomDBEditDefaultValuesProvider::GetDefaultAlignment() {
    if (!HasData()) return TcxCustomEditDefaultValuesProvider::GetDefaultAlignment();
    return IsNumericType(field_->GetDataType()) ? taRightJustify : taLeftJustify;
}

// Returns 0 without data and for every type other than the memo, graphic and OLE kinds listed.
int TcxCustomDBEditDefaultValuesProvider::GetDefaultBlobKind() {
    if (!HasData()) return 0;
    switch (field_->GetDataType()) {
    case TFieldType::ftMemo:
    case TFieldType::ftFmtMemo:
        return 3;
    case TFieldType::ftGraphic:
        return 2;
    case TFieldType::ftParadoxOle:
    case TFieldType::ftDBaseOle:
        return 4;
    default:
        return 0;
    }
}

bool TcxCustomDBEditDefaultValuesProvider::CanModifyValue() {
    // Read-only wins over everything; a lookup field, which the field itself may refuse, is asked
    // about separately through CanModifyLookupField.
    if (IsReadOnly() || !HasData()) return false;
    return field_->CanModify() || (field_->GetLookup() && CanModifyLookupField(field_));
}

std::string TcxCustomDBEditDefaultValuesProvider::GetDisplayFormat() {
    if (HasData() && IsNumericType(field_->GetDataType())) return field_->GetDisplayFormat();
    return TcxCustomEditDefaultValuesProvider::GetDisplayFormat();
}

std::string TcxCustomDBEditDefaultValuesProvider::GetEditFormat() {
    if (HasData() && IsNumericType(field_->GetDataType())) return field_->GetEditFormat();
    return TcxCustomEditDefaultValuesProvider::GetEditFormat();
}

std::string TcxCustomDBEditDefaultValuesProvider::GetEditMask() {
    return HasData() ? field_->GetEditMask() : TcxCustomEditDefaultValuesProvider::GetEditMask();
}

bool TcxCustomDBEditDefaultValuesProvider::HoldsFractionalNumbers() {
    if (!HasData()) return TcxCustomEditDefaultValuesProvider::HoldsFractionalNumbers();
    TFieldType type = field_->GetDataType();
    // FMTBCD is left out here although it counts as numeric elsewhere.
    return IsFloatType(type) || type == TFieldType::ftBCD;
}

int TcxCustomDBEditDefaultValuesProvider::GetMaxLength() {
    // Only string and wide string fields limit length, to the field's declared size.
    if (HasData() && (field_->GetDataType() == TFieldType::ftString || field_->GetDataType() == TFieldType::ftWideString))
        return field_->GetSize();
    return TcxCustomEditDefaultValuesProvider::GetMaxLength();
}

// Requires a bound field; both callers check HasData first.
double TcxCustomDBEditDefaultValuesProvider::Bound(double value) {
    TFieldType type = field_->GetDataType();
    // Float and currency limits are cut to the field's significant digits by formatting and
    // parsing, e.g. 1234.56789 with precision 4 becomes 1235.
    if (IsFloatType(type)) return StrToFloat(FloatToStrF(value, TFloatFormat::ffGeneral, field_->GetPrecision(), 0));
    // BCD limits are rounded to four decimals: 1.23456 becomes 12345.6, rounds to 12346, then
    // 1.2346.
    if (type == TFieldType::ftBCD) return static_cast<double>(std::llround(value * 10000)) / 10000; // currency
    return value;
}

double TcxCustomDBEditDefaultValuesProvider::GetMaxValue() {
    // FMTBCD fields keep the base limits, as do non-numeric fields and an inactive dataset.
    if (!HasData() || !IsNumericType(field_->GetDataType()) || field_->GetDataType() == TFieldType::ftFMTBcd)
        return TcxCustomEditDefaultValuesProvider::GetMaxValue();
    return Bound(field_->GetMaxValue());
}

double TcxCustomDBEditDefaultValuesProvider::GetMinValue() {
    if (!HasData() || !IsNumericType(field_->GetDataType()) || field_->GetDataType() == TFieldType::ftFMTBcd)
        return TcxCustomEditDefaultValuesProvider::GetMinValue();
    return Bound(field_->GetMinValue());
}

int TcxCustomDBEditDefaultValuesProvider::GetPrecision() {
    // Unlike the other getters, this needs only a bound field, not an active dataset.
    if (field_ && HasPrecision(field_->GetDataType())) return field_->GetPrecision();
    return TcxCustomEditDefaultValuesProvider::GetPrecision();
}

bool TcxCustomDBEditDefaultValuesProvider::IsReadOnly() {
    return HasData() ? field_->GetReadOnly() : TcxCustomEditDefaultValuesProvider::IsReadOnly();
}

bool TcxCustomDBEditDefaultValuesProvider::IsRequired() {
    return HasData() ? field_->GetRequired() : TcxCustomEditDefaultValuesProvider::IsRequired();
}

bool TcxCustomDBEditDefaultValuesProvider::IsBlobValue() {
    return HasData() && field_->IsBlob();
}

bool TcxCustomDBEditDefaultValuesProvider::IsCurrencyValue() {
    if (HasData() && HasPrecision(field_->GetDataType())) return field_->GetCurrency();
    return TcxCustomEditDefaultValuesProvider::IsCurrencyValue();
}

bool TcxCustomDBEditDefaultValuesProvider::HasDisplayFormat(bool isDisplay) {
    if (!HasData()) return false;
    // An OnGetText handler alone means the field formats its own text.
    if (field_->OnGetText) return true;
    TFieldType type = field_->GetDataType();
    // A currency field counts as formatted only for display, so for editing it falls through to
    // the explicit format test below.
    if (HasPrecision(type) && field_->GetCurrency() && isDisplay) return true;
    if (type == TFieldType::ftDate || type == TFieldType::ftTime || type == TFieldType::ftDateTime ||
        type == TFieldType::ftTimeStamp || IsNumericType(type))
        return !field_->GetDisplayFormat().empty();
    return false;
}

bool TcxCustomDBEditDefaultValuesProvider::LacksExplicitDisplayFormat() {
    // True when the field formats its text but offers no format string here, e.g. through an
    // OnGetText handler on a non-numeric field.
    return HasDisplayFormat(false) && GetDisplayFormat().empty();
}

bool TcxCustomDBEditDefaultValuesProvider::HasTextSetter() {
    return HasData() && static_cast<bool>(field_->OnSetText);
}

bool TcxCustomDBEditDefaultValuesProvider::AcceptsChar(char32_t ch) {
    return HasData() ? field_->IsValidChar(ch) : TcxCustomEditDefaultValuesProvider::AcceptsChar(ch);
}

} // namespace zorvy
