// The filter control's model: construction, the row tree and its conversions to and from criteria,
// adding and removing rows and values, apply, load and save, and the link to the filtered component.
#include "controls/grid/filtercontrol/FilterControl.h"

#include "controls/datacontroller/Variants.h"
#include "controls/editors/framework/Edit.h"
#include "controls/editors/framework/EditButtons.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/editors/framework/InplaceEditList.h"
#include "controls/editors/popup/ComboBox.h"
#include "controls/editors/text/TextEdit.h"
#include "controls/grid/filtercontrol/FilterControlTexts.h"
#include "controls/grid/filtercontrol/FilterControlViewInfo.h"
#include "platform/classlib/Menus.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Streams.h"
#include "platform/win/VirtualKeys.h"

namespace zorvy {

namespace {

// Entry i is the color of fonts_[i] and pairs with PartFontStyles[i]; both arrays are read only
// once, in the constructor, and CopyFontToParts later changes only name, height and charset, so
// these colors and styles survive font changes.
constexpr TColor PartFontColors[4] = {clRed, clGreen, clMaroon, clBlue};
constexpr TFontStyles PartFontStyles[4] = {fsUnderline, fsUnderline, fsUnderline, 0};

// A null value is shown as the blank caption instead of its ValueText; every piece of text that
// BuildGroupCriteria joins with ";" goes through here.
std::string ValueTextOrBlank(const TcxValueInfo* value) {
    return VarIsNull(value->Value) ? ResolveResourceString(cxSFilterBlankCaption) : value->ValueText;
}

} // namespace

// ---- construction ----

TcxCustomFilterControl::TcxCustomFilterControl(TComponent* owner) : TcxControl(owner) {
    wantTabs_ = true; // so that SetWantTabs below sets the wanted keys
    // Because wantTabs_ was just set to true, this call passes the equality check and sets the
    // wanted keys to all, arrow and char keys without the tab key.
    SetWantTabs(false);
    criteria_ = std::make_unique<TcxFilterControlCriteria>(this);
    groupCaption_ = ResolveResourceString(cxSFilterGroupCaption);
    rootCaption_ = ResolveResourceString(cxSFilterRootGroupCaption);
    for (int i = 0; i < 4; ++i) boolOperatorTexts_[i] = GetBoolOperatorText(i);
    // The root row wraps the criteria root and is put in rows_ first, so rows_ is never empty;
    // NearestGroup relies on this when it takes rows_.back().
    root_ = std::make_unique<TcxGroupViewInfo>(this, criteria_->GetRoot(), nullptr);
    rows_.push_back(root_.get());
    viewInfo_ = std::make_unique<TcxFilterControlViewInfo>(this);
    for (int i = 0; i < 4; ++i) {
        fonts_[i] = std::make_unique<TFont>();
        fonts_[i]->Assign(GetFont());
        fonts_[i]->SetColor(PartFontColors[i]);
        fonts_[i]->SetStyle(PartFontStyles[i]);
        // Any later change to a part font, such as a color set from outside, is routed to
        // PartFontChanged.
        fonts_[i]->OnChange = [this](TObject* sender) { PartFontChanged(sender); };
    }
    // The combo box, menu, edit style and default properties are created here without a parent;
    // AttachChildControls parents the combo box later.
    CreateInternalControls();
    SetBounds(GetLeft(), GetTop(), 300, 200);
    // Focus starts on the root's bool operator, the same state that ClearRows restores.
    focused_.Row = root_.get();
    focused_.HitTest = fhtBoolOperator;
    nullString_ = ResolveResourceString(cxSFilterControlNullString);
    // The control is registered as a format listener here and removed in the destructor.
    SharedFormatController()->AddListener(this);
    SetParentColor(false);
    SetColor(clBtnFace);
    SetTabStop(false);
}

TcxCustomFilterControl::~TcxCustomFilterControl() {
    // Internal controls go before the row tree, and rows_ is cleared before root_ is reset,
    // because rows_ holds raw pointers into the tree that root_ owns.
    PrepareDestruction();
    SharedFormatController()->RemoveListener(this);
    StopMouseTracking(this);
    DestroyInternalControls();
    rows_.clear();
    root_.reset();
    viewInfo_.reset();
    criteria_.reset();
}

void TcxCustomFilterControl::CreateInternalControls() {
    comboBox_ = new TcxComboBox(nullptr);
    comboBox_->GetStyle()->GetLookAndFeel()->SetMaster(GetLookAndFeel());
    comboBox_->SetVisible(false);
    comboBox_->SetParentColor(true);
    comboBox_->GetProperties()->SetDropDownListStyle(lsFixedList);
    comboBox_->GetProperties()->GetButtons()->ButtonAt(0)->SetVisible(false);
    comboBox_->GetProperties()->OnCloseUp = [this](TObject*) { ComboCloseUp(); };
    // In the combo box, Space acts as Enter, and the space character is then dropped in OnKeyPress
    // so it is not also typed.
    comboBox_->OnKeyDown = [](TObject*, std::uint16_t& key, TShiftState) {
        if (key == VK_SPACE) key = VK_RETURN;
    };
    comboBox_->OnKeyPress = [](TObject*, char32_t& key) {
        if (key == U' ') key = 0;
    };
    comboBox_->OnExit = [this](TObject*) { ComboExit(); };
    valueEditStyle_ = std::make_unique<TcxEditStyle>(nullptr);
    valueEditStyle_->SetFont(GetFontValue());
    valueEditStyle_->GetLookAndFeel()->SetMaster(GetLookAndFeel());
    valueEditStyle_->SetButtonTransparency(ebtHideUnselected);
    rowMenu_ = new TPopupMenu(this);
    // A nullptr entry becomes the "-" separator. The tag is the item's index (0 add condition, 1
    // add group, 2 separator, 3 remove row), which RowMenuClick can read from the sender.
    const TResourceString* captions[] = {&cxSFilterAddCondition, &cxSFilterAddGroup, nullptr, &cxSFilterRemoveRow};
    for (int i = 0; i < 4; ++i) {
        auto* item = new TMenuItem(rowMenu_);
        item->Caption = captions[i] ? ResolveResourceString(*captions[i]) : "-";
        item->SetTag(i);
        item->OnClick = [this](TObject* sender) { RowMenuClick(sender); };
        rowMenu_->GetItems()->Add(item);
    }
    editList_ = std::make_unique<TcxInplaceEditList>();
    defaultProperties_ = std::make_unique<TcxTextEditProperties>(nullptr);
}

void TcxCustomFilterControl::DestroyInternalControls() {
    // valueEditor_ is a raw pointer; it is detached from its parent before the pointer is cleared.
    if (valueEditor_) valueEditor_->SetParent(nullptr);
    valueEditor_ = nullptr;
    editList_.reset();
    valueEditStyle_.reset();
    defaultProperties_.reset();
    delete rowMenu_;
    rowMenu_ = nullptr;
    delete comboBox_;
    comboBox_ = nullptr;
}

void TcxCustomFilterControl::RefreshTexts() {
    const TResourceString* captions[] = {&cxSFilterAddCondition, &cxSFilterAddGroup, nullptr, nullptr};
    for (int i = 0; i < 2; ++i) rowMenu_->GetItems()->GetItem(i)->Caption = ResolveResourceString(*captions[i]);
    rootCaption_ = ResolveResourceString(cxSFilterRootGroupCaption);
    groupCaption_ = ResolveResourceString(cxSFilterGroupCaption);
    viewInfo_->SetAddConditionCaption(ResolveResourceString(cxSFilterFooterAddCondition));
    for (int i = 0; i < 4; ++i) boolOperatorTexts_[i] = GetBoolOperatorText(i);
    nullString_ = ResolveResourceString(cxSFilterControlNullString);
    Refresh();
}

std::string TcxCustomFilterControl::GetBoolOperatorText(int code) const {
    static const TResourceString* const texts[] = {&cxSFilterBoolOperatorAnd, &cxSFilterBoolOperatorOr,
                                                   &cxSFilterBoolOperatorNotAnd, &cxSFilterBoolOperatorNotOr};
    // Codes outside 0..3 give an empty string; the order And, Or, NotAnd, NotOr is the index order
    // of boolOperatorTexts_.
    return code >= 0 && code < 4 ? ResolveResourceString(*texts[code]) : std::string();
}

void TcxCustomFilterControl::AttachChildControls() {
    TcxControl::AttachChildControls();
    comboBox_->SetParent(this);
    // Texts are refreshed once the combo box has a parent; the Refresh at the end of RefreshTexts
    // does nothing until a window handle exists.
    RefreshTexts();
}

// ---- settings ----

void TcxCustomFilterControl::SetNullString(const std::string& value) {
    if (nullString_ == value) return;
    nullString_ = value;
    Refresh();
}

void TcxCustomFilterControl::SetShowLevelLines(bool value) {
    if (showLevelLines_ == value) return;
    showLevelLines_ = value;
    Invalidate();
}

void TcxCustomFilterControl::SetWantTabs(bool value) {
    if (wantTabs_ == value) return;
    wantTabs_ = value;
    // The tab key is included only when value is true, so false gives wkAllKeys | wkArrowKeys |
    // wkCharKeys.
    SetWantedKeys(wkAllKeys | wkArrowKeys | wkCharKeys | (value ? unsigned(wkTabKey) : 0u));
}

// Only name, height and charset are copied, so each part keeps its own color and style.
void TcxCustomFilterControl::CopyFontToParts() {
    for (auto& font : fonts_) {
        font->SetName(GetFont()->GetName());
        font->SetHeight(GetFont()->GetHeight());
        font->SetCharset(GetFont()->GetCharset());
    }
}

void TcxCustomFilterControl::FontPropertyChanged() {
    TcxControl::FontPropertyChanged();
    // Part fonts follow the control font except while the control is being loaded outside the
    // reading state and outside design mode.
    if (!IsBeingLoaded() || HasState(csReading) || InDesignMode()) CopyFontToParts();
    Refresh();
}

void TcxCustomFilterControl::Loaded() {
    TcxControl::Loaded();
    Refresh();
}

void TcxCustomFilterControl::CMEnabledChanged(TMessage& m) {
    TcxControl::CMEnabledChanged(m);
    Refresh();
}

void TcxCustomFilterControl::Resize() {
    TcxControl::Resize();
    if (HandleAllocated()) Refresh();
}

TcxCustomEditProperties* TcxCustomFilterControl::GetDefaultProperties() {
    return defaultProperties_.get();
}

void TcxCustomFilterControl::ValidateSupportedOperators(TcxFilterControlOperators& operators) {
    // Without Like support in the criteria, both the Like and NotLike bits are cleared from the
    // caller's set; other bits are left unchanged.
    if (!criteria_->SupportedLike) operators &= ~(FilterOperatorBit(fcoLike) | FilterOperatorBit(fcoNotLike));
}

bool TcxCustomFilterControl::HasItems() {
    IcxFilterControl* link = GetFilterLink();
    // A missing link and a link with zero items both count as having no items; the add and remove
    // commands and LoadFromStream stop on this.
    return link && link->GetCount() > 0;
}

void TcxCustomFilterControl::BeginUpdate() {
    ++lockCount_;
}

void TcxCustomFilterControl::EndUpdate() {
    // An EndUpdate at zero is ignored, and only the call that brings the count back to zero
    // refreshes. For example, Begin, Begin, End (count 1, no refresh), End (count 0, refresh).
    if (lockCount_ > 0 && --lockCount_ == 0) Refresh();
}

void TcxCustomFilterControl::Refresh() {
    // Refresh does nothing while updates are locked, during destruction or loading, without a
    // handle, or while the combo list is dropped down.
    if (lockCount_ != 0 || IsBeingDestroyed() || IsBeingLoaded() || !HandleAllocated()) return;
    if (comboBox_ && comboBox_->GetDroppedDown()) return;
    // The count is raised during LayoutChanged so that a nested Refresh it triggers returns early;
    // the guard lowers the count again even if LayoutChanged throws.
    ++lockCount_;
    TScopeGuard unlock{[this] { --lockCount_; }};
    LayoutChanged();
}

// ---- rows ----

int TcxCustomFilterControl::IndexOfRow(const TcxCustomRowViewInfo* row) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] == row) return static_cast<int>(i);
    return -1;
}

// This is a depth-first walk with each group before its children, so rows_ follows display order
// and rows_[0] is the root. For example, root{A, G{B}} gives root, A, G, B.
void TcxCustomFilterControl::RefillRows() {
    rows_.clear();
    auto add = [this](auto&& self, TcxCustomRowViewInfo* row) -> void {
        rows_.push_back(row);
        if (!row->IsGroup()) return;
        auto* group = static_cast<TcxGroupViewInfo*>(row);
        for (int i = 0; i < group->GetCount(); ++i) self(self, group->GetRow(i));
    };
    add(add, root_.get());
}

// The child rows are dropped but the root is kept. Focus, hot state, scroll positions and the root
// operator (set back to And) are reset together.
void TcxCustomFilterControl::ClearRows() {
    root_->ClearRows();
    rows_.assign(1, root_.get());
    focused_ = {};
    focused_.Row = root_.get();
    focused_.HitTest = fhtBoolOperator;
    hot_ = {};
    root_->BoolOperator = goAnd;
    topRow_ = 0;
    leftOffset_ = 0;
}

// The new rows are not stored here. The parent passed to each constructor is what links them into
// the tree that RefillRows later walks.
void TcxCustomFilterControl::BuildGroupRows(TcxGroupViewInfo* row, TcxFilterCriteriaItemList* group) {
    row->BoolOperator = group->GetBoolOperatorKind();
    for (int i = 0; i < group->GetCount(); ++i) {
        TcxCustomFilterCriteriaItem* child = group->GetItem(i);
        if (child->IsItemList()) {
            auto* childRow = new TcxGroupViewInfo(this, child, row);
            BuildGroupRows(childRow, static_cast<TcxFilterCriteriaItemList*>(child));
        } else {
            new TcxConditionViewInfo(this, static_cast<TcxFilterCriteriaItem*>(child), row);
        }
    }
}

void TcxCustomFilterControl::RebuildFromCriteria() {
    BeginUpdate();
    // The guard refills rows_ from whatever tree was built and balances BeginUpdate, even if
    // building throws.
    TScopeGuard endUpdate{[this] {
        RefillRows();
        EndUpdate();
    }};
    ClearRows();
    BuildGroupRows(root_.get(), criteria_->GetRoot());
}

// A single row that is not ready makes the whole tree invalid; BuildCriteria then leaves the
// criteria as they were.
bool TcxCustomFilterControl::IsValid() {
    for (TcxCustomRowViewInfo* row : rows_)
        if (!row->IsReady()) return false;
    return true;
}

void TcxCustomFilterControl::BuildGroupCriteria(TcxGroupViewInfo* row, TcxFilterCriteriaItemList* group) {
    group->SetBoolOperatorKind(static_cast<TcxFilterGroupOperator>(row->BoolOperator));
    for (int i = 0; i < row->GetCount(); ++i) {
        TcxCustomRowViewInfo* child = row->GetRow(i);
        if (child->IsGroup()) {
            // The subgroup is added with goAnd, and the recursive call then overwrites that with
            // the child row's own operator.
            BuildGroupCriteria(static_cast<TcxGroupViewInfo*>(child), group->AddItemList(goAnd));
            continue;
        }
        auto* condition = static_cast<TcxConditionViewInfo*>(child);
        TcxValuesViewInfo* values = condition->GetValues();
        const int code = condition->Operator;
        // The value defaults to the first value, or to Null when there is none; the range and list
        // branches below replace it with an array.
        Variant value = values->GetCount() > 0 ? values->GetValue(0)->Value : Null();
        std::string text;
        if (code == fcoEqual || code == fcoNotEqual) {
            text = ValueTextOrBlank(values->GetValue(0));
        } else if (code == fcoBlanks || code == fcoNonBlanks) {
            text = ResolveResourceString(cxSFilterBlankCaption);
        } else if ((code == fcoBetween || code == fcoNotBetween) && values->GetCount() >= 2) {
            TcxValueInfo* first = values->GetValue(0);
            TcxValueInfo* second = values->GetValue(1);
            // The bounds are stored in ascending order. For example, values 10 and 5 give the
            // array [5, 10] and the text "5;10".
            if (CompareVariants(first->Value, second->Value) > 0) std::swap(first, second);
            value = VarArrayFromPair(first->Value, second->Value);
            text = ValueTextOrBlank(first) + ";" + ValueTextOrBlank(second);
        } else if (code == fcoBetween || code == fcoNotBetween) {
            // A range short of its second bound stays an array, so it reads back as it was saved.
            if (values->GetCount() > 0) {
                value = VarArrayFromSingle(values->GetValue(0)->Value);
                text = ValueTextOrBlank(values->GetValue(0));
            }
        } else if ((code == fcoInList || code == fcoNotInList) && values->GetCount() > 0) {
            value = VarArrayFromSingle(values->GetValue(0)->Value);
            text = ValueTextOrBlank(values->GetValue(0));
            // For example, values 1, null and 3 give the array [1, null, 3] and the text "1;"
            // followed by the blank caption, then ";3".
            for (int j = 1; j < values->GetCount(); ++j) {
                VarArrayAppendValue(value, values->GetValue(j)->Value);
                text += ";" + ValueTextOrBlank(values->GetValue(j));
            }
        } else if (values->GetCount() > 0) {
            // A soft-null value is shown as the blank caption; any other value keeps the first
            // value's own text.
            text = IsSoftNullValue(value) ? ResolveResourceString(cxSFilterBlankCaption)
                                          : values->GetValue(0)->ValueText;
        }
        group->AddItem(condition->GetItemLink(), ControlOperatorToCriteriaOperator(code), value, text);
    }
}

void TcxCustomFilterControl::BuildCriteria() {
    // The pending editor value is committed first (true), so it is part of the rows that are
    // checked and converted.
    EndValueEditing(true);
    if (!IsValid()) return;
    // Changes are locked so that removing all items and rebuilding them count as one change; the
    // guard unlocks even if building throws.
    criteria_->LockChanges();
    TScopeGuard unlock{[this] { criteria_->UnlockChanges(); }};
    criteria_->RemoveAllItems();
    BuildGroupCriteria(root_.get(), criteria_->GetRoot());
}

TcxGroupViewInfo* TcxCustomFilterControl::NearestGroup(TcxCustomRowViewInfo* row) const {
    // A null row means the last row in display order. The result is that row itself when it is a
    // group, otherwise its parent.
    if (!row) row = rows_.back();
    return row->IsGroup() ? static_cast<TcxGroupViewInfo*>(row) : row->GetParent();
}

TcxConditionViewInfo* TcxCustomFilterControl::FocusedCondition() const {
    return focused_.Row && !focused_.Row->IsGroup() ? static_cast<TcxConditionViewInfo*>(focused_.Row) : nullptr;
}

void TcxCustomFilterControl::AddCondition(TcxCustomRowViewInfo* row) {
    if (!HasItems()) return;
    TcxGroupViewInfo* group = NearestGroup(row);
    auto* condition = new TcxConditionViewInfo(this, nullptr, group);
    focused_.Row = condition;
    RefillRows();
    // While the view is calculated and scrolled to the new row, the hit test is fhtAddCondition;
    // it switches to fhtItem before the focus rectangle is computed.
    focused_.HitTest = fhtAddCondition;
    viewInfo_->Calculate();
    RecalculateScrollBars();
    MakeFocusedVisible();
    focused_.HitTest = fhtItem;
    viewInfo_->CalculateFocusRect();
    Invalidate();
}

void TcxCustomFilterControl::AddGroup() {
    if (!HasItems()) return;
    // The new group goes into the focused row's nearest group, and AddCondition(group) then adds a
    // first condition inside it.
    auto* group = new TcxGroupViewInfo(this, nullptr, NearestGroup(focused_.Row));
    RefillRows();
    AddCondition(group);
}

void TcxCustomFilterControl::AddValue() {
    TcxConditionViewInfo* condition = FocusedCondition();
    if (!HasItems() || !condition) return;
    condition->GetValues()->AddValue();
    focused_.HitTest = fhtValue;
    focused_.ValueIndex = condition->GetValues()->GetCount() - 1;
    viewInfo_->Calculate();
    int widest = 0;
    for (TcxCustomRowViewInfo* row : rows_) widest = std::max(widest, row->MeasureWidth());
    // This scrolls so that the end of the widest row fits. For example, widest 420 with a content
    // right of 400 gives 22; the result is never negative.
    leftOffset_ = std::max(0, widest - GetContentBounds().Right + 2);
    Refresh();
}

void TcxCustomFilterControl::RemoveRow() {
    if (!HasItems()) return;
    TcxCustomRowViewInfo* row = focused_.Row;
    if (!row || row == root_.get()) return;
    while (row->GetParent() != root_.get() && row->GetParent()->GetCount() == 1) row = row->GetParent();
    const int index = IndexOfRow(row);
    // The row just above gets focus. The index is at least 1, since the root sits at 0 and cannot
    // reach this point.
    TcxCustomRowViewInfo* previous = rows_[static_cast<size_t>(index - 1)];
    // rows_ is emptied before the delete so that it never holds pointers into the freed subtree;
    // RefillRows rebuilds it afterwards.
    rows_.clear();
    delete row;
    focused_.Row = previous;
    focused_.HitTest = previous->IsGroup() ? fhtBoolOperator : fhtItem;
    focused_.ValueIndex = -1;
    hot_ = {};
    RefillRows();
    viewInfo_->Calculate();
    RecalculateScrollBars();
    MakeFocusedVisible();
}

void TcxCustomFilterControl::RemoveValue() {
    TcxConditionViewInfo* condition = FocusedCondition();
    if (!HasItems() || !condition) return;
    condition->GetValues()->DeleteValue(focused_.ValueIndex);
    // Focus steps back to the previous value; an index of 0 stays at 0.
    if (focused_.ValueIndex > 0) --focused_.ValueIndex;
    viewInfo_->Calculate();
    RecalculateScrollBars();
    MakeFocusedVisible();
}

void TcxCustomFilterControl::RemoveFocused() {
    TcxConditionViewInfo* condition = FocusedCondition();
    // Only a list condition with more than one value, focused on a value, loses just that value;
    // every other case removes the whole row.
    if (condition && focused_.HitTest == fhtValue &&
        (condition->Operator == fcoInList || condition->Operator == fcoNotInList) &&
        condition->GetValues()->GetCount() > 1)
        RemoveValue();
    else
        RemoveRow();
}

void TcxCustomFilterControl::Clear() {
    BeginUpdate();
    TScopeGuard endUpdate{[this] { EndUpdate(); }};
    // The editor is closed without committing (false) before the rows are cleared.
    EndValueEditing(false);
    ClearRows();
    criteria_->RemoveAllItems();
}

// ---- apply, load and save ----

void TcxCustomFilterControl::ApplyFilter() {
    IcxFilterControl* link = GetFilterLink();
    if (!link || !link->GetCriteria()) return;
    BuildCriteria();
    TcxFilterCriteria* target = link->GetCriteria();
    // The link may hold criteria_ itself as its criteria, in which case nothing is copied either
    // way.
    const bool other = target != criteria_.get();
    target->LockChanges();
    // The guard runs even if the handler throws. It unlocks the target, copies the target back
    // into criteria_ when they are separate objects, and rebuilds the rows from it.
    TScopeGuard finish{[&] {
        target->UnlockChanges();
        if (other) criteria_->Assign(target);
        RebuildFromCriteria();
    }};
    if (other) target->AssignCriteria(criteria_.get());
    // The handler runs while the target's changes are still locked.
    if (OnApplyFilter) OnApplyFilter(this);
}

void TcxCustomFilterControl::LoadFromFile(const std::string& fileName) {
    TStringStream stream(ReadFileBytes(fileName));
    LoadFromStream(stream);
}

void TcxCustomFilterControl::LoadFromStream(TStream& stream) {
    if (!HasItems()) RaiseFilterControlError(ResolveResourceString(cxSFilterErrorBuilding));
    // The stream is read into a scratch copy first, so a read error leaves the current criteria
    // and rows untouched; previous keeps a copy taken before Clear.
    TcxFilterControlCriteria scratch(this);
    scratch.ReadFromStream(stream);
    TcxFilterControlCriteria previous(this);
    previous.AssignCriteria(criteria_.get());
    Clear();
    try {
        criteria_->AssignCriteria(&scratch);
        RebuildFromCriteria();
    } catch (...) { // only on failure: the criteria read before stay
        criteria_->AssignCriteria(&previous);
        RebuildFromCriteria();
        throw;
    }
}

void TcxCustomFilterControl::SaveToFile(const std::string& fileName) {
    TStringStream stream;
    SaveToStream(stream);
    WriteFileBytesAtomically(fileName, stream.DataString());
}

void TcxCustomFilterControl::SaveToStream(TStream& stream) {
    BuildCriteria();
    criteria_->SaveToStream(stream);
}

// BuildCriteria keeps the old criteria when the rows are invalid, so the caption then reflects the
// last valid state.
std::string TcxCustomFilterControl::GetFilterCaption() {
    BuildCriteria();
    return criteria_->GetFilterCaption();
}

std::string TcxCustomFilterControl::GetFilterText() {
    BuildCriteria();
    return criteria_->GetFilterText();
}

// ---- the linked filter control ----

TcxFilterControl::~TcxFilterControl() {
    // Free notification is removed so the link component no longer notifies this destroyed
    // control.
    if (linkComponent_) linkComponent_->RemoveFreeNotification(this);
}

IcxFilterControl* TcxFilterControl::GetFilterLink() {
    return dynamic_cast<IcxFilterControl*>(linkComponent_);
}

void TcxFilterControl::SetLinkComponent(TComponent* value) {
    // A component that does not implement IcxFilterControl is treated as nullptr, so assigning one
    // clears the link.
    if (!dynamic_cast<IcxFilterControl*>(value)) value = nullptr;
    if (value == linkComponent_) return;
    if (linkComponent_) linkComponent_->RemoveFreeNotification(this);
    linkComponent_ = value;
    // FreeNotification makes the component's destruction reach Notification with opRemove, which
    // drops the pointer and clears the control.
    if (linkComponent_) linkComponent_->FreeNotification(this);
    UpdateFromLink();
}

void TcxFilterControl::UpdateFromLink() {
    IcxFilterControl* link = GetFilterLink();
    if (link && link->GetCriteria()) {
        // Criteria are copied only when they are distinct objects; the rows are rebuilt in both
        // cases.
        if (link->GetCriteria() != GetCriteria()) GetCriteria()->Assign(link->GetCriteria());
        RebuildFromCriteria();
    } else {
        // A missing link, or a link without criteria, empties the control.
        Clear();
    }
}

void TcxFilterControl::Notification(TComponent* component, TOperation operation) {
    TcxCustomFilterControl::Notification(component, operation);
    if (operation == opRemove && component == linkComponent_) {
        linkComponent_ = nullptr;
        UpdateFromLink();
    }
}

} // namespace zorvy
