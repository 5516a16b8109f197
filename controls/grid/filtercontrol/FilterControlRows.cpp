// The filter control's rows: building a condition from a criteria item or on the default item,
// fitting values to the operator, and each row's layout and hit test.
#include "controls/grid/filtercontrol/FilterControlRows.h"

#include "controls/datacontroller/FilterCriteria.h"
#include "controls/editors/framework/Edit.h"
#include "controls/editors/framework/EditProperties.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/editors/framework/EditViewData.h"
#include "controls/editors/framework/EditViewInfo.h"
#include "controls/editors/framework/InplaceEditList.h"
#include "controls/editors/text/TextEditUnit.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/grid/filtercontrol/FilterControl.h"
#include "controls/grid/filtercontrol/FilterControlTexts.h"
#include "controls/grid/filtercontrol/FilterControlViewInfo.h"

#include <algorithm>

namespace zorvy {

namespace {

// Builds and lays out the filter control's row objects: groups own their child rows, and
// conditions hold an item, an operator and a list of values. A condition comes either from a
// criteria item, matched to the link's items by item link, or from SetItemIndex, which picks a
// default item and operator. InitEditorData then derives the editor properties, helper class,
// value type and supported operators from that item. AdjustValues fits the value count to the
// operator. Calculate receives each row's rectangle and places the button and then the parts from
// left to right, and HitTestAt checks those rectangles with the button first.
TSize TextSize(TcxCustomFilterControl* control, TFont* font, const std::string& text) {
    TcxCanvas* canvas = control->GetActiveCanvas();
    canvas->AssignFont(font);
    TSize size{};
    canvas->MeasureTextExtentSize(text, size);
    return size;
}

bool IsRangeOperator(int code) {
    return code == fcoBetween || code == fcoNotBetween;
}
bool IsListOperator(int code) {
    return code == fcoInList || code == fcoNotInList;
}

} // namespace

// ---- the row base ----

TcxCustomRowViewInfo::TcxCustomRowViewInfo(TcxCustomFilterControl* control, TcxCustomFilterCriteriaItem* criteriaItem,
                                           TcxGroupViewInfo* parent)
    : control_(control), criteriaItem_(criteriaItem), parent_(parent) {
    // A row adds itself to its parent on construction and erases itself on destruction, so
    // deleting a row keeps the group's list consistent.
    if (parent_) parent_->rows_.push_back(this);
}

TcxCustomRowViewInfo::~TcxCustomRowViewInfo() {
    if (!parent_) return;
    auto& siblings = parent_->rows_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
}

bool TcxCustomRowViewInfo::IsLast() const {
    // The root always counts as last.
    return !parent_ || parent_->GetRow(parent_->GetCount() - 1) == this;
}

int TcxCustomRowViewInfo::ButtonWidth() const {
    // The root's button is as wide as its caption plus two '0' characters. Other buttons are one
    // '0' width per character of their text, so '...' is three '0' widths.
    if (!parent_) return TextSize(control_, control_->GetFont(), buttonText_ + "00").cx;
    return TextSize(control_, control_->GetFont(), "0").cx * static_cast<int>(buttonText_.size());
}

int TcxCustomRowViewInfo::MeasureWidth() const {
    // Covers the indent and the button plus 5 pixels; subclasses add the widths of their own
    // parts.
    return ButtonWidth() + indent_ + 5;
}

TRect TcxCustomRowViewInfo::CenteredPart(int left, int width, int height) const {
    // Centres vertically in the row. Example: with a row 24 high and a part 16 high, the top is 4
    // pixels below the row's top.
    const int top = rowRect_.Top + (rowRect_.Height() - height) / 2;
    return Rect(left, top, left + width, top + height);
}

TRect TcxCustomRowViewInfo::TextPart(int left, const std::string& text, TFont* font) const {
    const TSize size = TextSize(control_, font, text);
    // Text parts get 1 pixel of padding on each side.
    return CenteredPart(left, size.cx + 2, size.cy + 2);
}

void TcxCustomRowViewInfo::Calculate(const TRect& rowRect) {
    TcxFilterControlViewInfo* viewInfo = control_->GetViewInfo();
    rowRect_ = rowRect;
    level_ = 0;
    // The level is the number of ancestors, so the root is at 0. Each level indents by one row
    // height; a condition inside one subgroup has level 2 and, with rows 20 high, an indent of 40.
    for (TcxGroupViewInfo* p = parent_; p; p = p->GetParent()) ++level_;
    indent_ = viewInfo->GetRowHeight() * level_;
    buttonText_ = parent_ ? "..." : ResolveResourceString(cxSFilterRootButtonCaption);
    // The button is 4 pixels shorter than a row and starts 4 pixels past the indent.
    buttonRect_ = CenteredPart(rowRect.Left + indent_ + 4, ButtonWidth(), viewInfo->GetRowHeight() - 4);
    buttonState_ = viewInfo->ButtonStateFor(this, fhtButton);
}

void TcxCustomRowViewInfo::HitTestAt(TPoint p, TcxFilterControlHitInfo& info) {
    // Sets only the part kind, leaving the other fields of info as the caller passed them.
    if (PtInRect(buttonRect_, p)) info.HitTest = fhtButton;
}

// ---- groups ----

TcxGroupViewInfo::TcxGroupViewInfo(TcxCustomFilterControl* control, TcxCustomFilterCriteriaItem* criteriaItem,
                                   TcxGroupViewInfo* parent)
    : TcxCustomRowViewInfo(control, criteriaItem, parent) {
    // A group built from a criteria list takes that list's bool operator; otherwise BoolOperator
    // keeps its initial value.
    if (criteriaItem && criteriaItem->IsItemList())
        BoolOperator = static_cast<TcxFilterCriteriaItemList*>(criteriaItem)->GetBoolOperatorKind();
    caption_ = control->GetGroupCaption();
}

TcxGroupViewInfo::~TcxGroupViewInfo() {
    ClearRows();
}

// Each child's destructor erases it from rows_, so deleting back() shrinks the list until it is
// empty; a subgroup clears its own children first.
void TcxGroupViewInfo::ClearRows() {
    while (!rows_.empty()) delete rows_.back();
}

int TcxGroupViewInfo::IndexOf(const TcxCustomRowViewInfo* row) const {
    auto it = std::find(rows_.begin(), rows_.end(), row);
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

void TcxGroupViewInfo::Calculate(const TRect& rowRect) {
    TcxCustomRowViewInfo::Calculate(rowRect);
    TcxCustomFilterControl* control = GetControl();
    // The root's caption is read again on each layout; other groups keep the caption they got at
    // construction.
    if (!GetParent()) caption_ = control->GetRootCaption();
    boolOperatorText_ = control->GetBoolOperatorText(BoolOperator);
    boolOperatorRect_ = TextPart(GetButtonRect().Right + 8, boolOperatorText_, control->GetFontBoolOperator());
    captionRect_ = TextPart(boolOperatorRect_.Right + 8, caption_, control->GetFont());
}

int TcxGroupViewInfo::MeasureWidth() const {
    // Adds both text parts and their two 8-pixel gaps.
    return TcxCustomRowViewInfo::MeasureWidth() + boolOperatorRect_.Width() + captionRect_.Width() + 16;
}

void TcxGroupViewInfo::HitTestAt(TPoint p, TcxFilterControlHitInfo& info) {
    TcxCustomRowViewInfo::HitTestAt(p, info);
    // Where the button and the bool operator overlap, the button wins.
    if (info.HitTest == fhtNone && PtInRect(boolOperatorRect_, p)) info.HitTest = fhtBoolOperator;
}

// ---- values ----

TcxValueInfo::TcxValueInfo() = default;
TcxValueInfo::~TcxValueInfo() = default;

TcxValueInfo* TcxValuesViewInfo::AddValue() {
    // The list owns its values; the returned pointer lasts until that value is deleted, truncated
    // or cleared.
    values_.push_back(std::make_unique<TcxValueInfo>());
    return values_.back().get();
}

void TcxValuesViewInfo::DeleteValue(int index) {
    if (index >= 0 && index < GetCount()) values_.erase(values_.begin() + index);
}

void TcxValuesViewInfo::Truncate(int count) {
    // Only shrinks the list; a larger count leaves it unchanged.
    if (GetCount() > count) values_.resize(static_cast<size_t>(count));
}

// Lays the values out from left to right after the operator text, measuring each one with the
// properties and style an editor would use. Ranges use the cxSFilterAndCaption resource text as
// their separator. Lists use ', ', start after an opening parenthesis and end with an add button.
void TcxValuesViewInfo::Calculate() {
    TcxConditionViewInfo* condition = condition_;
    addButtonRect_ = {};
    if (!condition->HasValues()) {
        // Operators without values get empty rectangles, which hit tests never match.
        for (auto& value : values_) value->ValueRect = {};
        return;
    }
    TcxCustomFilterControl* control = condition->GetControl();
    TcxFilterControlViewInfo* viewInfo = control->GetViewInfo();
    TFont* valueFont = control->GetFontValue();
    const int code = condition->Operator;
    int x = condition->GetOperatorRect().Right + 8;
    separator_.clear();
    if (IsRangeOperator(code)) separator_ = ResolveResourceString(cxSFilterAndCaption);
    if (IsListOperator(code)) {
        x += TextSize(control, valueFont, "(").cx;
        separator_ = ", ";
    }
    const TcxFilterControlHitInfo& hot = control->GetHotInfo();
    const TcxFilterControlHitInfo& focused = control->GetFocusedInfo();
    const bool canHotTrack = control->CanHotTrack();
    const bool hasFocus = control->IsFocusedOrEditing();
    TcxCustomEditStyle* style = control->GetValueEditStyle();
    TcxCanvas* canvas = control->GetActiveCanvas();
    const auto* helper = FilterEditHelper(condition->GetEditorHelper());
    for (int i = 0; i < GetCount(); ++i) {
        TcxValueInfo* info = GetValue(i);
        TcxCustomEditProperties* properties;
        Variant value;
        // A null value is shown as the control's null string, using its default properties.
        if (VarIsNull(info->Value)) {
            properties = control->GetDefaultProperties();
            value = Variant(control->GetNullString());
        } else {
            properties = condition->GetEditorProperties();
            // Helpers that filter by display text show the stored text instead of the raw value.
            value = helper->FiltersByDisplayText() ? Variant(info->ValueText) : info->Value;
        }
        // A value is active when it is hot with no drop-down open, or focused while the control or
        // one of its editors has focus. Active values get a window background, visible buttons and
        // at least the minimum value width.
        const bool active =
            canHotTrack && ((hot.HitTest == fhtValue && hot.Row == condition && hot.ValueIndex == i &&
                             control->GetDropDownKind() == fddNone) ||
                            (hasFocus && focused.HitTest == fhtValue && focused.Row == condition &&
                             focused.ValueIndex == i));
        // The default-values provider is detached and change notifications are suppressed while
        // measuring; both are then restored to how they were.
        IcxEditDefaultValuesProvider* provider = properties->GetDefaultValuesProvider();
        const bool locked = properties->IsChangeLocked();
        properties->SuppressChanged(true);
        properties->AttachDefaultValuesProvider(nullptr);
        style->SetTextColor(viewInfo->GetEnabled() ? valueFont->GetColor() : clBtnShadow);
        style->SetButtonTransparency(active ? ebtNone : ebtHideInactive);
        style->SetColor(active ? clWindow : control->GetColor());
        std::unique_ptr<TcxCustomEditViewData> viewData(properties->MakeViewData(style, true));
        viewData->Enabled = viewInfo->GetEnabled();
        info->ViewInfo.reset(properties->CreateViewInfo());
        TSize size{};
        viewData->MeasureEditorSize(canvas, value, TcxEditSizeProperties{}, info->ViewInfo.get(), size);
        int width = size.cx;
        if (active) width = std::max(width, viewInfo->GetMinValueWidth());
        const int top = condition->GetRowRect().Top + (condition->GetRowRect().Height() - size.cy) / 2;
        info->ValueRect = Rect(x, top, x + width, top + size.cy);
        viewData->FillViewInfo(canvas, info->ValueRect, {-1, -1}, 0, 0, info->ViewInfo.get(), false);
        viewData->FillEditorViewInfo(value, info->ViewInfo.get());
        properties->AttachDefaultValuesProvider(provider);
        properties->SuppressChanged(locked);
        // Between values, range and list operators (codes fcoBetween to fcoNotInList) leave the
        // separator's width plus 8 pixels; other operators leave 4.
        x += width + (code >= fcoBetween && code <= fcoNotInList ? TextSize(control, valueFont, separator_).cx + 8 : 4);
    }
    if (IsListOperator(code) && GetCount() > 0) {
        // The add-value button starts the width of ')0' past the last value. It is three '0'
        // widths wide and 4 pixels shorter than a row.
        const int left = GetValue(GetCount() - 1)->ValueRect.Right + TextSize(control, valueFont, ")0").cx;
        const int height = viewInfo->GetRowHeight() - 4;
        const int top = condition->GetRowRect().Top + (condition->GetRowRect().Height() - height) / 2;
        addButtonRect_ = Rect(left, top, left + TextSize(control, valueFont, "000").cx, top + height);
        addButtonState_ = viewInfo->ButtonStateFor(condition, fhtAddValue);
    }
}

void TcxValuesViewInfo::HitTestAt(TPoint p, TcxFilterControlHitInfo& info) {
    // The add-value button is checked before the values; among the values, the first rectangle
    // holding the point wins.
    if (PtInRect(addButtonRect_, p)) {
        info.HitTest = fhtAddValue;
        return;
    }
    for (int i = 0; i < GetCount(); ++i)
        if (PtInRect(GetValue(i)->ValueRect, p)) {
            info.HitTest = fhtValue;
            info.ValueIndex = i;
            return;
        }
}

// ---- conditions ----

TcxConditionViewInfo::TcxConditionViewInfo(TcxCustomFilterControl* control, TcxFilterCriteriaItem* criteriaItem,
                                           TcxGroupViewInfo* parent)
    : TcxCustomRowViewInfo(control, criteriaItem, parent) {
    // Without a criteria item, the condition starts on the default item and operator through
    // SetItemIndex(-1).
    if (!criteriaItem) {
        SetItemIndex(-1);
        return;
    }
    IcxFilterControl* link = control->GetFilterLink();
    itemLink_ = criteriaItem->GetItemLink();
    const int count = control->HasItems() ? link->GetCount() : 0;
    itemIndex_ = -1;
    // Finds the link item whose item link matches the criteria item's; when none matches, an error
    // is raised and the row is not built.
    for (int i = 0; i < count && itemIndex_ < 0; ++i)
        if (link->GetItemLink(i) == itemLink_) itemIndex_ = i;
    if (itemIndex_ < 0) RaiseFilterControlError(ResolveResourceString(cxSFilterErrorBuilding));
    itemText_ = link->GetCaption(itemIndex_);
    // Whether the criteria value is null is passed along when the control operator is chosen.
    Operator = CriteriaOperatorToControlOperator(criteriaItem->GetOperatorKind(),
                                                 criteriaItem->IsNullValue(criteriaItem->GetValue()));
    SetOperatorTextFromCode();
    const Variant& value = criteriaItem->GetValue();
    // Range and list operators take an array value. Each element is paired with the next
    // semicolon-separated part of the display text.
    if (Operator >= fcoBetween && Operator <= fcoNotInList) {
        if (VarIsArray(value)) {
            const std::string& display = criteriaItem->GetDisplayValue();
            int position = 1;
            for (int i = VarArrayLowBound(value, 1); i <= VarArrayHighBound(value, 1); ++i) {
                TcxValueInfo* info = values_.AddValue();
                info->Value = value.Array()->At({i});
                info->ValueText = ExtractSemicolonItem(display, position);
            }
        } else if (!value.IsNull() && !value.IsEmpty()) {
            // A file may hold a single value where a range or list is due: keep it rather than
            // drop it.
            TcxValueInfo* info = values_.AddValue();
            info->Value = value;
            info->ValueText = criteriaItem->GetDisplayValue();
        }
    } else {
        TcxValueInfo* info = values_.AddValue();
        info->Value = value;
        info->ValueText = criteriaItem->GetDisplayValue();
    }
    InitEditorData();
}

TcxConditionViewInfo::~TcxConditionViewInfo() {
    delete editData_;
}

bool TcxConditionViewInfo::HasValues() const {
    // Blanks, non-blanks and every code from fcoYesterday upward take no values.
    return Operator != fcoBlanks && Operator != fcoNonBlanks && Operator < fcoYesterday;
}

void TcxConditionViewInfo::SetOperatorTextFromCode() {
    operatorText_ = GetFilterOperatorText(Operator);
}

TcxCustomEditProperties* TcxConditionViewInfo::GetItemProperties() const {
    TcxCustomFilterControl* control = GetControl();
    // Falls back to the control's default properties when there are no items, the index is out of
    // range or the item has no properties.
    if (control->HasItems() && itemIndex_ >= 0 && itemIndex_ < control->GetFilterLink()->GetCount())
        if (TcxCustomEditProperties* properties = control->GetFilterLink()->GetProperties(itemIndex_))
            return properties;
    return control->GetDefaultProperties();
}

void TcxConditionViewInfo::InitEditorData() {
    // Rebuilt whenever the item changes; the old edit data and properties are dropped first.
    delete editData_;
    editData_ = nullptr;
    editorProperties_.reset();
    TcxCustomEditProperties* source = GetItemProperties();
    // The helper class is looked up by the class of the item's properties, with the text helper as
    // the fallback. The helper may then substitute another properties class for filtering.
    editorHelper_ = GetFilterEditHelperRegistry()->LookupHelperClass(source->ClassType());
    if (!editorHelper_) editorHelper_ = TcxFilterTextEditHelper::StaticClass();
    const auto* helper = FilterEditHelper(editorHelper_);
    const TMetaClass* propertiesClass = helper->GetEditorClassForFilter(source, nullptr);
    if (!propertiesClass) propertiesClass = source->ClassType();
    editorProperties_.reset(CreateInstance<TcxCustomEditProperties>(propertiesClass, nullptr));
    helper->PrepareFilterProperties(editorProperties_.get(), source, true);
    TcxCustomFilterControl* control = GetControl();
    valueType_ = control->HasItems() && itemIndex_ >= 0 ? control->GetFilterLink()->GetValueType(itemIndex_) : nullptr;
    supportedOperators_ = helper->GetAllowedOperators(source, valueType_, true);
    control->ValidateSupportedOperators(supportedOperators_);
}

void TcxConditionViewInfo::SetItemIndex(int index) {
    // Choosing the current item again does nothing, and a negative index asks for the default
    // item.
    if (index >= 0 && index == itemIndex_) return;
    TcxCustomFilterControl* control = GetControl();
    if (!control->HasItems()) return;
    IcxFilterControl* link = control->GetFilterLink();
    if (index < 0) {
        index = 0;
        // With sorted items, the default is the item whose caption sorts first, the earliest one
        // on ties; otherwise it is item 0.
        if (control->GetSortItems()) {
            std::string first = link->GetCaption(0);
            for (int i = 1; i < link->GetCount(); ++i)
                if (link->GetCaption(i) < first) {
                    first = link->GetCaption(i);
                    index = i;
                }
        }
    }
    itemIndex_ = index;
    itemLink_ = link->GetItemLink(index);
    itemText_ = link->GetCaption(index);
    InitEditorData();
    Operator = fcoNone;
    // Like is the default operator when it is supported; otherwise the lowest supported code is
    // used, or fcoNone when none is supported.
    if (supportedOperators_ & FilterOperatorBit(fcoLike))
        Operator = fcoLike;
    else
        for (int code = 0; code <= fcoInFuture; ++code)
            if (supportedOperators_ & FilterOperatorBit(code)) {
                Operator = TcxFilterControlOperator(code);
                break;
            }
    SetOperatorTextFromCode();
    AdjustValues(false);
    values_.Calculate();
    if (control->GetValueEditor()) control->GetEditList()->RemoveEditor(control->GetValueEditor()->GetProperties());
}

void TcxConditionViewInfo::AdjustValues(bool keep) {
    SetOperatorTextFromCode();
    // With keep, the existing values are fitted: ranges get exactly two, lists keep all, and other
    // operators keep the first, with at least one remaining. Example: going from in-list with 3
    // values to between keeps the first 2. Without keep, or for operators that take no values, the
    // list restarts with one empty value, or two for ranges.
    if (keep && HasValues()) {
        if (IsRangeOperator(Operator)) {
            values_.Truncate(2);
            while (values_.GetCount() < 2) values_.AddValue();
        } else if (!IsListOperator(Operator)) {
            values_.Truncate(1);
        }
        if (values_.GetCount() == 0) values_.AddValue();
        return;
    }
    values_.Clear();
    values_.AddValue();
    if (IsRangeOperator(Operator)) values_.AddValue();
}

void TcxConditionViewInfo::Calculate(const TRect& rowRect) {
    TcxCustomRowViewInfo::Calculate(rowRect);
    TcxCustomFilterControl* control = GetControl();
    itemRect_ = TextPart(GetButtonRect().Right + 8, itemText_, control->GetFontItem());
    operatorRect_ = TextPart(itemRect_.Right + 8, operatorText_, control->GetFontCondition());
    values_.Calculate();
}

int TcxConditionViewInfo::MeasureWidth() const {
    int valuesWidth = 0;
    if (HasValues() && values_.GetCount() > 0) {
        // A list row ends at its add button; other rows end at their last value.
        const int right = IsListOperator(Operator) ? values_.GetAddButtonRect().Right
                                                   : values_.GetValue(values_.GetCount() - 1)->ValueRect.Right;
        valuesWidth = right - operatorRect_.Right;
    }
    // The 16 pixels cover the two 8-pixel gaps between item, operator and values.
    return TcxCustomRowViewInfo::MeasureWidth() + itemRect_.Width() + operatorRect_.Width() + valuesWidth + 16;
}

void TcxConditionViewInfo::HitTestAt(TPoint p, TcxFilterControlHitInfo& info) {
    TcxCustomRowViewInfo::HitTestAt(p, info);
    // The button is checked first; values are hit-tested only when the operator takes any.
    if (info.HitTest != fhtNone) return;
    if (PtInRect(itemRect_, p))
        info.HitTest = fhtItem;
    else if (PtInRect(operatorRect_, p))
        info.HitTest = fhtOperator;
    else if (HasValues())
        values_.HitTestAt(p, info);
}

} // namespace zorvy
