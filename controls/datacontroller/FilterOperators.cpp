// The comparison, pattern, range, list and blank-test operators and the texts of ranges and
// lists; the date operators are in FilterDateOperators.cpp.
#include "controls/datacontroller/FilterOperators.h"

#include "controls/datacontroller/DataResources.h"
#include "controls/datacontroller/FilterCriteria.h"
#include "controls/datacontroller/Like.h"
#include "controls/datacontroller/Variants.h"
#include "platform/rtl/Strings.h"

#include <typeinfo>

namespace zorvy {

// ---- base ----

TcxFilterCriteria* TcxFilterOperator::GetCriteria() const {
    // This goes through the criteria item, so criteriaItem_ must be set before any text or
    // matching call.
    return criteriaItem_->GetCriteria();
}

std::string TcxFilterOperator::FieldName() const {
    return criteriaItem_->GetFieldName();
}

// By default only the value is written. GetItemText adds the field name and the operator symbol
// for operators that do not write the whole condition.
void TcxFilterOperator::WriteConditionExpression(const Variant& value, std::string& text) const {
    WriteValueExpression(value, text);
}

// FormatArrayValue handles arrays first for the operators that define it. Otherwise strings are
// quoted with QuotedStr, dates go through ValueToFilterText inside single quotes, booleans take
// their display text, and null becomes NULL. FormatFilterTextValue gets the last word on every
// result, including array results.
void TcxFilterOperator::WriteValueExpression(const Variant& value, std::string& text) const {
    if (!FormatArrayValue(value, text)) {
        switch (value.VarType()) {
        case varString:
        case varOleStr:
            text = QuotedStr(value.RawString());
            break;
        case varDate: {
            std::string date;
            GetCriteria()->ValueToFilterText(value, date);
            text = "'" + date + "'";
            break;
        }
        case varBoolean:
            GetCriteria()->ValueToDisplayText(value, text);
            break;
        case varNull:
            text = "NULL";
            break;
        default:
            text = VarToStr(value);
        }
    }
    GetCriteria()->FormatFilterTextValue(criteriaItem_, value, text);
}

// A blank value turns equal and like into the Null operator, and not-equal and not-like into the
// NotNull operator. Example: ocLike with a blank value gives TcxFilterNullOperator.
TcxFilterOperatorClass FilterOperatorClassOf(TcxFilterOperatorCode code, bool valueIsBlank) {
    if (valueIsBlank && (code == ocEqual || code == ocLike))
        return FilterOperatorClass<TcxFilterNullOperator>();
    if (valueIsBlank && (code == ocNotEqual || code == ocNotLike))
        return FilterOperatorClass<TcxFilterNotNullOperator>();
    // The entries follow the order of the operator codes. A change to the codes must keep this
    // table in step.
    static const TcxFilterOperatorClass classes[FilterOperatorCodeCount] = {
        FilterOperatorClass<TcxFilterEqualOperator>(),
        FilterOperatorClass<TcxFilterNotEqualOperator>(),
        FilterOperatorClass<TcxFilterLessOperator>(),
        FilterOperatorClass<TcxFilterLessEqualOperator>(),
        FilterOperatorClass<TcxFilterGreaterOperator>(),
        FilterOperatorClass<TcxFilterGreaterEqualOperator>(),
        FilterOperatorClass<TcxFilterLikeOperator>(),
        FilterOperatorClass<TcxFilterNotLikeOperator>(),
        FilterOperatorClass<TcxFilterBetweenOperator>(),
        FilterOperatorClass<TcxFilterNotBetweenOperator>(),
        FilterOperatorClass<TcxFilterInListOperator>(),
        FilterOperatorClass<TcxFilterNotInListOperator>(),
        FilterOperatorClass<TcxFilterYesterdayOperator>(),
        FilterOperatorClass<TcxFilterTodayOperator>(),
        FilterOperatorClass<TcxFilterTomorrowOperator>(),
        FilterOperatorClass<TcxFilterLast7DaysOperator>(),
        FilterOperatorClass<TcxFilterLastWeekOperator>(),
        FilterOperatorClass<TcxFilterLast14DaysOperator>(),
        FilterOperatorClass<TcxFilterLastTwoWeeksOperator>(),
        FilterOperatorClass<TcxFilterLast30DaysOperator>(),
        FilterOperatorClass<TcxFilterLastMonthOperator>(),
        FilterOperatorClass<TcxFilterLastYearOperator>(),
        FilterOperatorClass<TcxFilterInPastOperator>(),
        FilterOperatorClass<TcxFilterThisWeekOperator>(),
        FilterOperatorClass<TcxFilterThisMonthOperator>(),
        FilterOperatorClass<TcxFilterThisYearOperator>(),
        FilterOperatorClass<TcxFilterNext7DaysOperator>(),
        FilterOperatorClass<TcxFilterNextWeekOperator>(),
        FilterOperatorClass<TcxFilterNext14DaysOperator>(),
        FilterOperatorClass<TcxFilterNextTwoWeeksOperator>(),
        FilterOperatorClass<TcxFilterNext30DaysOperator>(),
        FilterOperatorClass<TcxFilterNextMonthOperator>(),
        FilterOperatorClass<TcxFilterNextYearOperator>(),
        FilterOperatorClass<TcxFilterInFutureOperator>(),
    };
    // There is no range check here; callers must pass a code below FilterOperatorCodeCount, as
    // ParseChild enforces for streamed codes.
    return classes[code];
}

// ---- comparisons ----

uint8_t ComparisonPassMask(const TcxFilterOperator& op) {
    // Bit 1 stands for less, bit 2 for equal and bit 4 for greater; the mask holds the outcomes
    // that pass. Example: LessEqual gives 3. typeid matches only the exact dynamic type, so
    // NotEqual, which derives from Equal, is not reported as Equal, and any other operator gives
    // 0.
    const std::type_info& type = typeid(op);
    if (type == typeid(TcxFilterEqualOperator)) return 2;
    if (type == typeid(TcxFilterNotEqualOperator)) return 1 | 4;
    if (type == typeid(TcxFilterLessOperator)) return 1;
    if (type == typeid(TcxFilterLessEqualOperator)) return 1 | 2;
    if (type == typeid(TcxFilterGreaterOperator)) return 4;
    if (type == typeid(TcxFilterGreaterEqualOperator)) return 2 | 4;
    return 0;
}

bool TcxFilterEqualOperator::Matches(const Variant& v, const Variant& c) const {
    return CompareVariants(v, c) == 0;
}
std::string TcxFilterEqualOperator::GetCaption() const {
    return GetDataResourceText(cxSFilterOperatorEqual);
}
// Only an array value, compared field by field, makes Equal write the whole condition.
bool TcxFilterEqualOperator::WritesWholeCondition() const {
    return GetCriteriaItem()->GetValue().IsArray();
}

void TcxFilterEqualOperator::WriteConditionExpression(const Variant& value, std::string& text) const {
    if (!value.IsArray()) {
        TcxFilterOperator::WriteConditionExpression(value, text);
        return;
    }
    // FieldName holds semicolon-separated fields, and each array element is paired with the next
    // one. Example: fields "A;B" with [1, 2] give "(A = 1) AND (B = 2)". Once the fields run out,
    // the field name is "".
    std::string fields = FieldName();
    int position = 1;
    text.clear();
    for (int i = VarArrayLowBound(value, 1); i <= VarArrayHighBound(value, 1); ++i) {
        std::string element;
        WriteValueExpression(value[i], element);
        if (!text.empty()) text += " AND ";
        // Appended piece by piece: GCC 12 misreads a literal prefixed to a temporary at -O3.
        text += '(';
        text += ExtractSemicolonItem(fields, position);
        text += " = ";
        text += element;
        text += ')';
    }
}

std::string TcxFilterNotEqualOperator::GetCaption() const {
    return GetDataResourceText(cxSFilterOperatorNotEqual);
}
void TcxFilterNotEqualOperator::WriteConditionExpression(const Variant& value, std::string& text) const {
    TcxFilterEqualOperator::WriteConditionExpression(value, text);
    // Only the array form is wrapped. A scalar NotEqual is written by GetItemText with its symbol.
    if (value.IsArray()) text = "NOT (" + text + ")";
}

bool TcxFilterLessOperator::Matches(const Variant& v, const Variant& c) const {
    return CompareVariants(v, c) < 0;
}
std::string TcxFilterLessOperator::GetCaption() const {
    return GetDataResourceText(cxSFilterOperatorLess);
}
bool TcxFilterLessEqualOperator::Matches(const Variant& v, const Variant& c) const {
    // < 1 is the same test as <= 0.
    return CompareVariants(v, c) < 1;
}
std::string TcxFilterLessEqualOperator::GetCaption() const {
    return GetDataResourceText(cxSFilterOperatorLessEqual);
}
bool TcxFilterGreaterOperator::Matches(const Variant& v, const Variant& c) const {
    return CompareVariants(v, c) > 0;
}
std::string TcxFilterGreaterOperator::GetCaption() const {
    return GetDataResourceText(cxSFilterOperatorGreater);
}
bool TcxFilterGreaterEqualOperator::Matches(const Variant& v, const Variant& c) const {
    return CompareVariants(v, c) >= 0;
}
std::string TcxFilterGreaterEqualOperator::GetCaption() const {
    return GetDataResourceText(cxSFilterOperatorGreaterEqual);
}

// ---- patterns ----

bool TcxFilterLikeOperator::Matches(const Variant& v, const Variant& c) const {
    // The pattern uses the criteria's own wildcard characters.
    const TcxFilterCriteria* criteria = GetCriteria();
    return MatchesLikeMask(VarToStr(v), VarToStr(c), criteria->GetPercentWildcard(),
                           criteria->GetUnderscoreWildcard());
}

// StripLikeWildcards works on a copy of the pattern here. Its result, from 0 to 3, indexes the
// caption tables in the order like, begins with, ends with, contains.
int TcxFilterLikeOperator::PatternShape() const {
    std::string pattern = VarToStr(GetCriteriaItem()->GetValue());
    return StripLikeWildcards(pattern, GetCriteria()->GetPercentWildcard());
}

std::string TcxFilterLikeOperator::GetCaption() const {
    static const TResourceString* words[] = {&cxSFilterOperatorLike, &cxSFilterOperatorBeginsWith,
                                             &cxSFilterOperatorEndsWith, &cxSFilterOperatorContains};
    return GetDataResourceText(*words[PatternShape()]);
}

// The wildcards are stripped from the display text only when operator descriptions are shown.
void TcxFilterLikeOperator::AdjustDisplayValue(std::string& text) const {
    if (GetCriteria()->HasOption(fcoShowOperatorDescription))
        StripLikeWildcards(text, GetCriteria()->GetPercentWildcard());
}

std::string TcxFilterNotLikeOperator::GetCaption() const {
    static const TResourceString* words[] = {&cxSFilterOperatorNotLike, &cxSFilterOperatorDoesNotBeginWith,
                                             &cxSFilterOperatorDoesNotEndWith,
                                             &cxSFilterOperatorDoesNotContain};
    return GetDataResourceText(*words[PatternShape()]);
}

// NotLike is written whole only when TranslateLike is set. The text begins with a space: " NOT (F
// LIKE p)".
bool TcxFilterNotLikeOperator::WritesWholeCondition() const {
    return GetCriteria()->TranslateLike;
}

void TcxFilterNotLikeOperator::WriteConditionExpression(const Variant& value, std::string& text) const {
    std::string pattern;
    WriteValueExpression(value, pattern);
    text = " NOT (" + FieldName() + " LIKE " + pattern + ")";
}

// ---- ranges ----

bool TcxFilterBetweenOperator::Matches(const Variant& v, const Variant& c) const {
    // c needs at least two elements; only the first two are used, and both ends are inclusive. Any
    // other c never matches.
    if (!c.IsArray() || VarArrayHighBound(c, 1) - VarArrayLowBound(c, 1) < 1) return false;
    int low = VarArrayLowBound(c, 1);
    return CompareVariants(c[low], v) <= 0 && CompareVariants(v, c[low + 1]) <= 0;
}
std::string TcxFilterBetweenOperator::GetCaption() const {
    return GetDataResourceText(cxSFilterOperatorBetween);
}
bool TcxFilterBetweenOperator::WritesWholeCondition() const {
    return GetCriteria()->TranslateBetween;
}

// Pairs become "a AND b". Anything else returns false, so WriteValueExpression formats it as a
// scalar.
bool TcxFilterBetweenOperator::FormatArrayValue(const Variant& value, std::string& text) const {
    if (!value.IsArray() || VarArrayHighBound(value, 1) - VarArrayLowBound(value, 1) < 1) return false;
    int low = VarArrayLowBound(value, 1);
    std::string a, b;
    WriteValueExpression(value[low], a);
    WriteValueExpression(value[low + 1], b);
    text = a + " AND " + b;
    return true;
}

// With TranslateBetween set, a pair becomes "(F >= a) AND (F <= b)". Non-pairs fall back to the
// plain value text.
void TcxFilterBetweenOperator::WriteConditionExpression(const Variant& value, std::string& text) const {
    if (!value.IsArray() || VarArrayHighBound(value, 1) - VarArrayLowBound(value, 1) < 1) {
        TcxFilterOperator::WriteConditionExpression(value, text);
        return;
    }
    int low = VarArrayLowBound(value, 1);
    std::string a, b, field = FieldName();
    WriteValueExpression(value[low], a);
    WriteValueExpression(value[low + 1], b);
    text = "(" + field + " >= " + a + ") AND (" + field + " <= " + b + ")";
}

// Example: "1;5" is split into a pair and shown as "1 <and caption> 5".
void TcxFilterBetweenOperator::AdjustDisplayValue(std::string& text) const {
    text = PairToDisplayText(DisplayTextToPair(text));
}

std::string TcxFilterNotBetweenOperator::GetCaption() const {
    return GetDataResourceText(cxSFilterOperatorNotBetween);
}
void TcxFilterNotBetweenOperator::WriteConditionExpression(const Variant& value, std::string& text) const {
    TcxFilterBetweenOperator::WriteConditionExpression(value, text);
    // The result is wrapped in NOT even when it fell back to the plain value text.
    text = "NOT (" + text + ")";
}

// ---- lists ----

namespace {

// An array with its high bound below its low bound, an unassigned value or an empty string counts
// as an empty list.
bool IsEmptyList(const Variant& c) {
    if (c.IsArray()) return VarArrayHighBound(c, 1) < VarArrayLowBound(c, 1);
    return c.IsEmpty() || (c.IsString() && c.RawString().empty());
}

} // namespace

bool TcxFilterInListOperator::Matches(const Variant& v, const Variant& c) const {
    if (IsEmptyList(c)) return false;
    // A single value that is not an array acts as a one-element list and is compared with Variant
    // ==.
    if (!c.IsArray()) return v == c;
    for (int i = VarArrayLowBound(c, 1); i <= VarArrayHighBound(c, 1); ++i)
        if (v == c[i]) return true;
    return false;
}
std::string TcxFilterInListOperator::GetCaption() const {
    return GetDataResourceText(cxSFilterOperatorInList);
}
// Empty lists are never written whole; they keep the "()" from FormatArrayValue.
bool TcxFilterInListOperator::WritesWholeCondition() const {
    return GetCriteria()->TranslateIn && !IsEmptyList(GetCriteriaItem()->GetValue());
}

// An empty list gives "()", a scalar returns false so it is formatted plainly, and an array gives
// "(a, b, c)".
bool TcxFilterInListOperator::FormatArrayValue(const Variant& value, std::string& text) const {
    if (IsEmptyList(value)) {
        text = "()";
        return true;
    }
    if (!value.IsArray()) return false;
    text.assign(1, '(');
    for (int i = VarArrayLowBound(value, 1); i <= VarArrayHighBound(value, 1); ++i) {
        std::string element;
        WriteValueExpression(value[i], element);
        if (i > VarArrayLowBound(value, 1)) text += ", ";
        text += element;
    }
    text += ")";
    return true;
}

void TcxFilterInListOperator::WriteConditionExpression(const Variant& value, std::string& text) const {
    std::string field = FieldName();
    text.clear();
    // A scalar is wrapped as a one-element array. Each element becomes "(F = e)", and the parts
    // are joined by OR.
    Variant list = value.IsArray() ? value : VarArrayFromSingle(value);
    for (int i = VarArrayLowBound(list, 1); i <= VarArrayHighBound(list, 1); ++i) {
        std::string element;
        WriteValueExpression(list[i], element);
        if (!text.empty()) text += " OR ";
        text += "(" + field + " = " + element + ")";
    }
}

// Example: "a;b" becomes "(a, b)".
void TcxFilterInListOperator::AdjustDisplayValue(std::string& text) const {
    text = ListToDisplayText(DisplayTextToList(text));
}

std::string TcxFilterNotInListOperator::GetCaption() const {
    return GetDataResourceText(cxSFilterOperatorNotInList);
}
void TcxFilterNotInListOperator::WriteConditionExpression(const Variant& value, std::string& text) const {
    TcxFilterInListOperator::WriteConditionExpression(value, text);
    text = "NOT (" + text + ")";
}

// ---- blank tests ----

bool TcxFilterNullOperator::Matches(const Variant& v, const Variant&) const {
    // Null tests are decided by the criteria item's IsNullValue.
    return GetCriteriaItem()->IsNullValue(v);
}
std::string TcxFilterNullOperator::GetCaption() const {
    return GetDataResourceText(cxSFilterOperatorIsNull);
}
// With operator descriptions shown, the caption alone says "is null", so the value text is
// cleared.
void TcxFilterNullOperator::AdjustDisplayValue(std::string& text) const {
    if (GetCriteria()->HasOption(fcoShowOperatorDescription)) text.clear();
}
std::string TcxFilterNotNullOperator::GetCaption() const {
    return GetDataResourceText(cxSFilterOperatorIsNotNull);
}

// ---- texts of ranges and lists ----

std::string FilterValueToText(const Variant& value) {
    // Null values are shown with the blank caption instead of as empty text.
    if (value.IsNull()) return GetDataResourceText(cxSFilterBlankCaption);
    return VarToStr(value);
}

// position is 1-based, and anything below 1 counts as 1. The item runs up to the next ';', is
// trimmed, and position moves just past the ';'. Example: "a; b" from 1 gives "a" and position 3,
// then "b" and position 5, which is size + 1. Starting past the end gives "" and size + 1.
std::string ExtractSemicolonItem(const std::string& text, int& position) {
    size_t start = position < 1 ? 0 : static_cast<size_t>(position - 1);
    if (start >= text.size()) {
        position = static_cast<int>(text.size()) + 1;
        return "";
    }
    size_t end = text.find(';', start);
    std::string item = Trim(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    position = end == std::string::npos ? static_cast<int>(text.size()) + 1 : static_cast<int>(end) + 2;
    return item;
}

Variant DisplayTextToPair(const std::string& text) {
    int position = 1;
    std::string first = ExtractSemicolonItem(text, position), second;
    // The second item is read only if text remains after the first, so "5" gives the pair ["5",
    // ""]. Both elements are strings.
    if (position <= static_cast<int>(text.size())) second = ExtractSemicolonItem(text, position);
    return VarArrayFromPair(Variant(first), Variant(second));
}

// Empty text gives an empty string, which IsEmptyList treats as an empty list. A trailing ';' adds
// no element, but an empty item between two semicolons does: "a;;b" gives ["a", "", "b"].
Variant DisplayTextToList(const std::string& text) {
    if (text.empty()) return Variant(std::string());
    Variant list = VarArrayCreate({{0, -1}}, varVariant);
    int position = 1;
    while (position <= static_cast<int>(text.size()))
        VarArrayAppendValue(list, Variant(ExtractSemicolonItem(text, position)));
    return list;
}

std::string PairToDisplayText(const Variant& pair) {
    // A value that is not a pair is shown as a single value.
    if (!pair.IsArray() || VarArrayHighBound(pair, 1) - VarArrayLowBound(pair, 1) < 1)
        return FilterValueToText(pair);
    int low = VarArrayLowBound(pair, 1);
    return FilterValueToText(pair[low]) + " " + GetDataResourceText(cxSFilterAndCaption) + " " +
           FilterValueToText(pair[low + 1]);
}

std::string ListToDisplayText(const Variant& list) {
    // A single value is shown as "(x)", and an empty one as "()".
    if (!list.IsArray()) {
        if (IsEmptyList(list)) return "()";
        std::string single(1, '(');
        single += FilterValueToText(list);
        single += ')';
        return single;
    }
    std::string text = "(";
    for (int i = VarArrayLowBound(list, 1); i <= VarArrayHighBound(list, 1); ++i) {
        if (i > VarArrayLowBound(list, 1)) text += ", ";
        text += FilterValueToText(list[i]);
    }
    return text + ")";
}

} // namespace zorvy
