// The display and expression texts of filter criteria.
#include "controls/datacontroller/DataResources.h"
#include "controls/datacontroller/FilterCriteria.h"

namespace zorvy {

namespace {

// Each child is wrapped in parentheses and joined by the group word. goOr and goNotOr use OR;
// every other operator uses AND. NOT groups wrap the whole text. Display text uses resource
// captions; expression text uses fixed keywords. Example: a goNotAnd group of A and B gives "NOT
// ((A) AND (B))". An empty group gives "".
std::string GroupText(const TcxFilterCriteria& criteria, const TcxFilterCriteriaItemList& group,
                      bool forDisplay) {
    TcxFilterGroupOperator op = group.GetBoolOperatorKind();
    std::string word;
    if (op == goOr || op == goNotOr)
        word = forDisplay ? GetDataResourceText(cxSFilterOrCaption) : "OR";
    else
        word = forDisplay ? GetDataResourceText(cxSFilterAndCaption) : "AND";
    std::string text;
    for (int i = 0; i < group.GetCount(); ++i) {
        const TcxCustomFilterCriteriaItem* child = group.GetItem(i);
        if (i > 0) text += " " + word + " ";
        text += "(";
        // The static_cast relies on IsItemList telling groups from conditions.
        text += child->IsItemList()
                    ? GroupText(criteria, *static_cast<const TcxFilterCriteriaItemList*>(child), forDisplay)
                    : criteria.GetItemText(static_cast<const TcxFilterCriteriaItem*>(child), forDisplay);
        text += ")";
    }
    if (op == goNotAnd || op == goNotOr)
        text = (forDisplay ? GetDataResourceText(cxSFilterNotCaption) : "NOT") + " (" + text + ")";
    return text;
}

} // namespace

std::string TcxFilterCriteria::BuildFilterText(bool forDisplay) const {
    return GroupText(*this, *root_, forDisplay);
}

std::string TcxFilterCriteria::GetItemText(const TcxFilterCriteriaItem* item, bool forDisplay) const {
    // For expressions, an operator that writes the whole condition supplies everything, including
    // the field name. Display text never takes this path.
    if (!forDisplay && item->GetOperator()->WritesWholeCondition()) {
        std::string text;
        item->GetOperator()->WriteConditionExpression(item->GetValue(), text);
        return text;
    }
    std::string text = GetItemFieldText(item, forDisplay) + " " + GetItemOperatorText(item, forDisplay);
    std::string value = GetItemValueText(item, forDisplay);
    // An empty value text adds nothing, so no trailing space is left, for example after a null
    // operator has cleared its display value.
    if (!value.empty()) text += " " + value;
    return text;
}

std::string TcxFilterCriteria::GetItemFieldText(const TcxFilterCriteriaItem* item, bool forDisplay) const {
    return forDisplay ? item->GetFieldCaption() : item->GetFieldName();
}

std::string TcxFilterCriteria::GetItemOperatorText(const TcxFilterCriteriaItem* item, bool forDisplay) const {
    const TcxFilterOperator* op = item->GetOperator();
    if (forDisplay && (op->AlwaysShowsCaption() || HasOption(fcoShowOperatorDescription)))
        return op->GetCaption();
    return op->GetSymbol();
}

std::string TcxFilterCriteria::GetItemValueText(const TcxFilterCriteriaItem* item, bool forDisplay) const {
    return item->GetValueText(forDisplay);
}

void TcxFilterCriteria::ValueToDisplayText(const Variant& value, std::string& text) const {
    text = VarToStr(value);
}

// WriteValueExpression uses this for date values. dateTimeFormat_ applies only when it is set;
// otherwise VarToStr is used, as for display.
void TcxFilterCriteria::ValueToFilterText(const Variant& value, std::string& text) const {
    if (!dateTimeFormat_.empty())
        text = FormatDateTime(dateTimeFormat_, value.AsDateTime());
    else
        text = VarToStr(value);
}

} // namespace zorvy
