/*
 * Helpers for ";"-separated field-name lists and for TField values. Names are split with blanks
 * trimmed, compared case-insensitively, and bracketed when they are not identifiers. Values of one
 * field travel as a plain variant and those of several as a zero-based variant array;
 * SameKeyValues compares keys in the same shape. The remaining predicates sort a field by its data
 * type, kind, formats and event handlers to decide whether it can be edited, whether its display
 * text must be stored, and whether it shows as currency.
 */
#include "controls/datacontroller/db/DBFieldFunctions.h"

#include "controls/datacontroller/Variants.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Components.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Variant.h"

namespace zorvy {

namespace {

// Trims only spaces, not tabs, from both ends of text[from, to); an all-blank range gives "". For
// example, Trimmed(" a ;b", 0, 3) is "a".
std::string Trimmed(const std::string& text, size_t from, size_t to) {
    while (from < to && text[from] == ' ') ++from;
    while (to > from && text[to - 1] == ' ') --to;
    return text.substr(from, to - from);
}

bool IsAscii(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// ftBlob..ftCursor and ftADT..ftDataSet are tested as ranges, so this relies on the declaration
// order of TFieldType.
bool IsBinaryOrStructured(TFieldType type) {
    return type == TFieldType::ftBytes || type == TFieldType::ftVarBytes ||
           (type >= TFieldType::ftBlob && type <= TFieldType::ftCursor) ||
           (type >= TFieldType::ftADT && type <= TFieldType::ftDataSet);
}

bool IsFloatLike(TFieldType type) {
    return type == TFieldType::ftFloat || type == TFieldType::ftCurrency || type == TFieldType::ftBCD ||
           type == TFieldType::ftFMTBcd;
}

bool IsNumeric(TFieldType type) {
    switch (type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftAutoInc:
    case TFieldType::ftLargeint:
        return true;
    default:
        return IsFloatLike(type);
    }
}

bool IsDateTime(TFieldType type) {
    return type == TFieldType::ftDate || type == TFieldType::ftTime || type == TFieldType::ftDateTime ||
           type == TFieldType::ftTimeStamp || type == TFieldType::ftOraTimeStamp;
}

} // namespace

// Trace of "A; B;": end 1 gives "A", then pos 2 and end 4 give "B", then pos 5 equals the size and
// the loop stops, giving {"A", "B"}. An empty string gives no names.
std::vector<std::string> SplitFieldNames(const std::string& names) {
    std::vector<std::string> result;
    size_t pos = 0;
    while (pos < names.size()) {
        size_t end = names.find(';', pos);
        if (end == std::string::npos) end = names.size();
        std::string name = Trimmed(names, pos, end);
        // An empty name is kept only when a ";" follows it, so "A;;B" gives three names while the
        // blank tail of "A; " is dropped.
        if (!name.empty() || end < names.size()) result.push_back(name);
        pos = end + 1;
    }
    return result;
}

int FieldNameCount(const std::string& names) {
    return static_cast<int>(SplitFieldNames(names).size());
}

// Only checks that some character follows the first ";". "A;" is false, while "A; " is true even
// though SplitFieldNames returns one name for it.
bool HasSeveralFieldNames(const std::string& names) {
    size_t end = names.find(';');
    return end != std::string::npos && end + 1 < names.size();
}

bool SameFieldName(const std::string& a, const std::string& b) {
    // Upper case maps only a-z among ASCII characters, so two ASCII names (nearly all of them) compare
    // without building their upper-case copies; a character beyond ASCII may map to ASCII ones.
    if (IsAscii(a) && IsAscii(b)) return SameText(a, b);
    return AnsiUpperCase(a) == AnsiUpperCase(b);
}

void QuoteFieldName(std::string& name) {
    // For example, "Order Date" becomes "[Order Date]", while "OrderDate" is left as it is.
    if (!IsValidIdent(name)) name = "[" + name + "]";
}

std::string GetFieldFilterName(const TField* field, bool ignoreOrigin) {
    if (!field) return {};
    // A non-empty Origin is returned as it stands, without quoting; only the FieldName fallback
    // goes through QuoteFieldName.
    std::string name = ignoreOrigin ? std::string() : field->GetOrigin();
    if (name.empty()) {
        name = field->GetFieldName();
        QuoteFieldName(name);
    }
    return name;
}

Variant ReadFieldValue(const TField* field) {
    // Aggregate fields skip the IsNull test and always give GetAsVariant.
    if (field->GetFieldKind() != TFieldKind::fkAggregate && field->IsNull()) return Variant::Null();
    return field->GetAsVariant();
}

Variant ReadFieldValues(const std::vector<TField*>& fields) {
    if (fields.empty()) return Variant::Null();
    // A single field gives its bare value, not a one-element array, and no null check is made as
    // in ReadFieldValue.
    if (fields.size() == 1) return fields[0]->GetAsVariant();
    // Three fields give an array with bounds 0..2, and element i holds fields[i].
    Variant values = VarArrayCreate({{0, static_cast<int>(fields.size()) - 1}}, varVariant);
    for (size_t i = 0; i < fields.size(); ++i)
        values[static_cast<int>(i)] = fields[i]->GetAsVariant();
    return values;
}

void WriteFieldValue(TField* field, const Variant& value) {
    TFieldType type = field->GetDataType();
    // Only ftDate, ftTime and ftDateTime take the AsDateTime route for a double; ftTimeStamp and
    // the other types go through SetAsVariant.
    bool dateTime = type == TFieldType::ftDate || type == TFieldType::ftTime || type == TFieldType::ftDateTime;
    if (dateTime && value.VarType() == varDouble)
        field->SetAsDateTime(value.AsDouble());
    else
        field->SetAsVariant(value);
}

void WriteFieldValues(const std::vector<TField*>& fields, const Variant& value) {
    if (fields.empty()) return;
    if (fields.size() == 1) {
        fields[0]->SetAsVariant(value);
        return;
    }
    // Element i is read at index i, so the array is expected to start at 0, as ReadFieldValues
    // builds it.
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i]->SetAsVariant(value[static_cast<int>(i)]);
}

bool SameKeyValues(const Variant& a, const Variant& b, int count) {
    if (count == 1) return VariantsEqual(a, b);
    // For a count above 1, both sides must be arrays with exactly count elements. Their low bounds
    // may differ, because elements are paired by position from each low bound.
    if (!a.IsArray() || !b.IsArray()) return false;
    int lowA = VarArrayLowBound(a, 1), lowB = VarArrayLowBound(b, 1);
    if (VarArrayHighBound(a, 1) - lowA + 1 != count || VarArrayHighBound(b, 1) - lowB + 1 != count) return false;
    for (int i = 0; i < count; ++i)
        if (!VariantsEqual(a[lowA + i], b[lowB + i])) return false;
    return true;
}

bool CanEditField(const TField* field, bool anyKind) {
    if (!field->CanModify()) return false;
    if (anyKind) return true;
    // Binary and structured types are editable as text only when an OnSetText handler is assigned.
    return !IsBinaryOrStructured(field->GetDataType()) || static_cast<bool>(field->OnSetText);
}

bool CanModifyLookupField(const TField* field) {
    TDataSet* dataSet = field->GetDataSet();
    if (!dataSet) return false;
    std::vector<TField*> keys = dataSet->GetFieldList(field->GetKeyFields());
    if (keys.empty()) return false;
    for (TField* key : keys)
        if (!key->CanModify()) return false;
    return true;
}

bool FieldNeedsDisplayText(const TField* field, bool editable) {
    // An OnGetText handler or an edit mask always requires stored text, whatever the type.
    if (field->OnGetText || !field->GetEditMask().empty()) return true;
    TFieldType type = field->GetDataType();
    // Binary, structured and boolean fields need text only when they are being edited.
    if (IsBinaryOrStructured(type) || type == TFieldType::ftBoolean) return editable;
    if (field->GetFieldKind() == TFieldKind::fkAggregate)
        return !field->GetDisplayFormat().empty() || field->GetCurrency();
    if (IsNumeric(type)) {
        if (!field->GetDisplayFormat().empty() || !field->GetEditFormat().empty()) return true;
        // Integer types with Currency set do not count; only float-like ones do.
        return IsFloatLike(type) && field->GetCurrency();
    }
    if (IsDateTime(type)) return !field->GetDisplayFormat().empty();
    return false;
}

bool IsCurrencyField(const TField* field) {
    // A currency field that formats itself, through a display format or OnGetText, is not treated
    // as currency here.
    return IsFloatLike(field->GetDataType()) && field->GetCurrency() && field->GetDisplayFormat().empty() &&
           !field->OnGetText;
}

} // namespace zorvy
