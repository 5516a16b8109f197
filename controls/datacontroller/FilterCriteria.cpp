// The criteria tree: groups and conditions, change notification, evaluation for one record and
// removal by item link.
#include "controls/datacontroller/FilterCriteria.h"

#include "controls/datacontroller/DataResources.h"
#include "controls/datacontroller/Variants.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

namespace zorvy {

// ---- nodes ----

TcxCustomFilterCriteriaItem::~TcxCustomFilterCriteriaItem() {
    // Runs after a derived destructor's body, so a group has already freed its children;
    // RemoveItem then takes this node out of its group and reports a change through the group. A
    // node whose parent_ was cleared by an earlier RemoveItem skips this step.
    if (parent_) parent_->RemoveItem(this);
}

void TcxCustomFilterCriteriaItem::Changed() {
    // A node outside any criteria reports nothing. NoteChange only marks the change while the
    // criteria is locked, and the notification fires when the last lock is released.
    if (TcxFilterCriteria* criteria = GetCriteria()) criteria->NoteChange();
}

// The criteria comes from the parent at construction, so a condition can reach it from inside Init
// before Append places it in the group.
TcxCustomFilterCriteriaItem::TcxCustomFilterCriteriaItem(TcxFilterCriteriaItemList* parent, bool isItemList)
    : parent_(parent), criteria_(parent ? parent->criteria_ : nullptr), isItemList_(isItemList) {}

void TcxCustomFilterCriteriaItem::SetTreeCriteria(TcxFilterCriteria* criteria) {
    criteria_ = criteria;
}

TcxFilterCriteriaItemList::TcxFilterCriteriaItemList(TcxFilterCriteriaItemList* parent,
                                                     TcxFilterGroupOperator boolOperator)
    : TcxCustomFilterCriteriaItem(parent, true), boolOperator_(boolOperator) {}

TcxFilterCriteriaItemList::~TcxFilterCriteriaItemList() {
    FreeChildren();
}

void TcxFilterCriteriaItemList::SetTreeCriteria(TcxFilterCriteria* criteria) {
    TcxCustomFilterCriteriaItem::SetTreeCriteria(criteria);
    // Recurses, so every node below the group, at any depth, gets the same criteria.
    for (TcxCustomFilterCriteriaItem* child : children_)
        child->SetTreeCriteria(criteria);
}

// Does not take the item out of another group. A caller moving a node must first call RemoveItem
// on the old group, as the pruning in RemoveItemsByItemLink does.
void TcxFilterCriteriaItemList::Append(TcxCustomFilterCriteriaItem* item) {
    item->parent_ = this;
    item->SetTreeCriteria(criteria_);
    children_.push_back(item);
    // The steps are forgotten before Changed because an OnChanged handler may evaluate records at
    // once, and it must not run on the old layout.
    if (criteria_) criteria_->ForgetSteps();
    Changed();
}

TcxFilterCriteriaItem* TcxFilterCriteriaItemList::AddItem(TObject* itemLink, TcxFilterOperatorCode code,
                                                          const Variant& value,
                                                          const std::string& displayValue) {
    // The unique_ptr frees the item if Init throws. The item is not yet among children_, so its
    // destructor's RemoveItem finds nothing and the tree is left unchanged.
    std::unique_ptr<TcxFilterCriteriaItem> item(GetCriteria()->CreateItem(this));
    item->Init(itemLink, code, value, displayValue);
    TcxFilterCriteriaItem* result = item.release();
    Append(result);
    return result;
}

TcxFilterCriteriaItemList* TcxFilterCriteriaItemList::AddItemList(TcxFilterGroupOperator boolOperator) {
    auto* group = new TcxFilterCriteriaItemList(this, boolOperator);
    Append(group);
    return group;
}

TcxCustomFilterCriteriaItem* TcxFilterCriteriaItemList::GetItem(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

void TcxFilterCriteriaItemList::SetBoolOperatorKind(TcxFilterGroupOperator value) {
    if (boolOperator_ == value) return;
    boolOperator_ = value;
    if (criteria_) criteria_->ForgetSteps();
    Changed();
}

void TcxFilterCriteriaItemList::RemoveItem(TcxCustomFilterCriteriaItem* item) {
    auto it = std::find(children_.begin(), children_.end(), item);
    // An item that is not a child of this group is a no-op, and no change is reported.
    if (it == children_.end()) return;
    children_.erase(it);
    if (criteria_) criteria_->ForgetSteps();
    item->parent_ = nullptr;
    // Clears the criteria of the whole detached subtree, so its later edits report nothing to this
    // criteria.
    item->SetTreeCriteria(nullptr);
    Changed();
}

void TcxFilterCriteriaItemList::FreeChildren() {
    TcxFilterCriteria* criteria = GetCriteria();
    // Locking means freeing three children reports one change at unlock instead of three.
    if (criteria) criteria->LockChanges();
    while (!children_.empty())
        delete children_.back();
    if (criteria) criteria->UnlockChanges();
}

inline bool TcxFilterCriteriaItem::Judge(const Variant& data, const Variant& value,
                                         const TcxFilterCriteria& criteria) const {
    // With fcoIgnoreNull, a blank record value fails every operator that does not itself test for
    // blanks.
    if (criteria.HasOption(fcoIgnoreNull) && !operator_->TestsForNull() && IsNullValue(data)) return false;
    if (comparePassMask_ == 0) return operator_->Matches(data, value);
    const int order = CompareVariants(data, value);
    // Maps the order -1, 0, 1 to bit 0, 1, 2. For example, order 5 gives 1 - 0 + 1 = 2, so the
    // verdict is bit 2 of the mask; with a mask of 3 (bits 0 and 1) that record fails.
    return (comparePassMask_ >> ((order > 0) - (order < 0) + 1)) & 1;
}

bool TcxFilterCriteriaItem::JudgeRead(const Variant& data, const TcxFilterCriteria& criteria) const {
    const bool prepareData = criteria.ValueNeedsPreparation(data);
    const bool prepareValue = criteria.ValueNeedsPreparation(value_);
    // Neither side needs preparing, so both are judged as they are without a copy.
    if (!prepareData && !prepareValue) return Judge(data, value_, criteria);
    return JudgePrepared(data, prepareData, prepareValue, criteria);
}

// Inline in RecordPasses: a call per condition and record costs as much as judging it. A
// comparison between numbers of one kind is judged here; preparing, blanks and every other
// operator go the general way.
[[gnu::always_inline]] inline bool TcxFilterCriteriaItem::Passes(int recordIndex, const TcxFilterCriteria& criteria,
                                                                 bool blanksPass, Variant& data) const {
    try {
        // Clearing the variant keeps a value left by the previous condition's read out of this
        // one.
        data.SetEmpty(); // as a fresh variant would be
        GetDataValue(recordIndex, data);
        if (blanksPass && comparePassMask_ != 0)
            if (const int order = PlainOrderIndex(data, value_); order >= 0) return (comparePassMask_ >> order) & 1;
        return JudgeRead(data, criteria);
    } catch (const EVariantError&) {
        // The catch also covers GetDataValue. With fcoSoftCompare a variant error fails only this
        // condition; without it the error leaves RecordPasses.
        if (criteria.HasOption(fcoSoftCompare)) return false;
        throw;
    }
}

// ---- conditions ----

TcxFilterCriteriaItem::TcxFilterCriteriaItem(TcxFilterCriteriaItemList* parent)
    : TcxCustomFilterCriteriaItem(parent, false) {}

TcxFilterCriteriaItem::~TcxFilterCriteriaItem() = default;

void TcxFilterCriteriaItem::Init(TObject* itemLink, TcxFilterOperatorCode code, const Variant& value,
                                 const std::string& displayValue) {
    SetItemLink(itemLink);
    displayValue_ = displayValue;
    // The code and value must be set before RecreateOperator, which picks the operator class from
    // both. operator_ is still null here, so that call reports no change.
    operatorKind_ = code;
    value_ = value;
    RecreateOperator();
    // Runs last because it inspects the type of the operator just created.
    FixBlankDisplayValue();
}

std::string TcxFilterCriteriaItem::GetDisplayValueText() const {
    std::string text = displayValue_;
    operator_->AdjustDisplayValue(text);
    return text;
}

std::string TcxFilterCriteriaItem::GetValueText(bool forDisplay) const {
    if (forDisplay) return GetDisplayValueText();
    std::string text;
    operator_->WriteValueExpression(value_, text);
    return text;
}

TcxFilterOperatorClass TcxFilterCriteriaItem::GetOperatorClass() const {
    // The class depends on the code and on whether the value counts as blank under the criteria's
    // null rules.
    return FilterOperatorClassOf(operatorKind_, IsNullValue(value_));
}

void TcxFilterCriteriaItem::RecreateOperator() {
    bool hadOperator = operator_ != nullptr;
    // The old operator is freed before GetOperatorClass runs, so a failing creation leaves
    // operator_ null rather than stale.
    operator_.reset();
    operator_ = GetOperatorClass()(this);
    // The mask must follow the operator, since Passes and Judge read it instead of calling the
    // operator.
    comparePassMask_ = ComparisonPassMask(*operator_);
    // Only a replacement is reported; the first creation from Init stays silent.
    if (hadOperator) Changed();
}

bool TcxFilterCriteriaItem::IsNullValue(const Variant& value) const {
    TcxFilterCriteria* criteria = GetCriteria();
    // Outside a tree only a true null counts as blank; inside one, fcoSoftNull also applies.
    return criteria ? criteria->IsNullValue(value) : value.IsNull();
}

void TcxFilterCriteriaItem::SetDisplayValue(const std::string& value) {
    if (displayValue_ == value) return;
    displayValue_ = value;
    Changed();
}

void TcxFilterCriteriaItem::SetOperatorKind(TcxFilterOperatorCode value) {
    if (operatorKind_ == value) return;
    operatorKind_ = value;
    RecreateOperator();
}

void TcxFilterCriteriaItem::SetValue(const Variant& value) {
    // Both the type and the order must match. An integer 1 replacing a double 1.0 differs in type,
    // so the operator is still recreated.
    if (value_.VarType() == value.VarType() && CompareVariants(value_, value) == 0) return;
    value_ = value;
    RecreateOperator();
}

// Laid out steps judge by the cell or without it.
void TcxFilterCriteriaItem::SetCell(const TcxFilterCell* cell) {
    cell_ = cell;
    // The choice between fsJudge and fsJudgeByCell is made while the steps are laid out, so a new
    // or removed cell needs a new layout.
    if (TcxFilterCriteria* criteria = GetCriteria()) criteria->ForgetSteps();
}

void TcxFilterCriteriaItem::FixBlankDisplayValue() {
    // Only a blank test with no display value gets the resource caption; a display value the
    // caller supplied is kept.
    if (displayValue_.empty() && dynamic_cast<TcxFilterNullOperator*>(operator_.get()))
        displayValue_ = GetDataResourceText(cxSFilterBlankCaption);
}

// Copies only the values that need preparing.
bool TcxFilterCriteriaItem::JudgePrepared(const Variant& data, bool prepareData, bool prepareValue,
                                          const TcxFilterCriteria& criteria) const {
    Variant preparedData, preparedValue;
    if (prepareData) criteria.PrepareValue(data, preparedData);
    if (prepareValue) criteria.PrepareValue(value_, preparedValue);
    // Each side uses its prepared copy only when it was prepared, so an unchanged side is passed
    // by reference and not copied.
    return Judge(prepareData ? preparedData : data, prepareValue ? preparedValue : value_, criteria);
}

// ---- criteria ----

TcxFilterCriteria::TcxFilterCriteria() : root_(std::make_unique<TcxFilterCriteriaItemList>(nullptr, goAnd)) {
    // The root is built without a parent, so its criteria_ starts null and is set here.
    root_->SetTreeCriteria(this);
}

TcxFilterCriteria::~TcxFilterCriteria() {
    // Freeing the tree reports changes; nobody hears them any more.
    OnChanged = nullptr;
    // The lock is never released, so freeing the tree cannot reach CheckChanges and call into a
    // criteria being destroyed.
    ++lockCount_;
    root_.reset();
}

TcxFilterCriteriaItem* TcxFilterCriteria::AddItem(TcxFilterCriteriaItemList* group, TObject* itemLink,
                                                  TcxFilterOperatorCode code, const Variant& value,
                                                  const std::string& displayValue) {
    // A null group means the root.
    return (group ? group : root_.get())->AddItem(itemLink, code, value, displayValue);
}

namespace {

TcxFilterCriteriaItem* FindInGroup(const TcxFilterCriteriaItemList* group, TObject* itemLink) {
    for (int i = 0; i < group->GetCount(); ++i) {
        TcxCustomFilterCriteriaItem* child = group->GetItem(i);
        if (child->IsItemList()) {
            // Depth first in child order, so a match inside a nested group wins over a later
            // sibling of that group.
            if (auto* found = FindInGroup(static_cast<TcxFilterCriteriaItemList*>(child), itemLink))
                return found;
        } else if (static_cast<TcxFilterCriteriaItem*>(child)->GetItemLink() == itemLink) {
            return static_cast<TcxFilterCriteriaItem*>(child);
        }
    }
    return nullptr;
}

} // namespace

TcxFilterCriteriaItem* TcxFilterCriteria::FindItemForLink(TObject* itemLink) const {
    return FindInGroup(root_.get(), itemLink);
}

void TcxFilterCriteria::RemoveItemsByItemLink(TObject* itemLink) {
    LockChanges();
    bool removed = false;
    // The search starts again from the root after each removal because pruning reshapes the tree.
    while (TcxFilterCriteriaItem* item = FindItemForLink(itemLink)) {
        TcxFilterCriteriaItemList* group = item->GetParent();
        delete item;
        removed = true;
        // Prune: an emptied group goes with every emptied ancestor below the root; a group left
        // with one child hands it to its parent.
        while (group != root_.get() && group->GetCount() == 0) {
            // The parent is read first because the group's destructor takes it out of that parent
            // and frees it.
            TcxFilterCriteriaItemList* parent = group->GetParent();
            delete group;
            group = parent;
        }
        // For example, root AND(a, G OR(b, c)): removing b leaves G with only c. c moves to the
        // end of the root, giving AND(a, c), and G is freed.
        if (group != root_.get() && group->GetCount() == 1) {
            TcxFilterCriteriaItemList* parent = group->GetParent();
            TcxCustomFilterCriteriaItem* child = group->GetItem(0);
            parent->RemoveItem(group);
            // The group gives up the child first so that deleting the group does not free the
            // child.
            group->RemoveItem(child);
            parent->Append(child);
            // By now the group has no children and its parent_ was cleared by RemoveItem, so its
            // destructor neither frees nor detaches anything.
            delete group;
        }
    }
    // If nothing was removed, the lock is dropped without checking for changes, so no notification
    // fires.
    if (removed)
        UnlockChanges();
    else
        CancelLock();
}

void TcxFilterCriteria::RemoveAllItems() {
    LockChanges();
    // FreeChildren takes its own nested lock. The single notification comes from the outer unlock,
    // after the operator is reset as well.
    root_->FreeChildren();
    // With no children and goAnd, HasStoredConditions reports false.
    root_->SetBoolOperatorKind(goAnd);
    UnlockChanges();
}

void TcxFilterCriteria::RestoreDefaults() {
    // The lock gathers the changes from the following setters into one notification.
    LockChanges();
    SetOptions(0);
    SetPercentWildcard('%');
    SupportedLike = true;
    TranslateBetween = TranslateLike = TranslateIn = false;
    SetUnderscoreWildcard('_');
    UnlockChanges();
}

void TcxFilterCriteria::LockChanges() {
    ++lockCount_;
}

void TcxFilterCriteria::UnlockChanges() {
    --lockCount_;
    // Changes noted while locked are reported only when the count reaches 0.
    CheckChanges();
}

void TcxFilterCriteria::CancelLock() {
    // Leaves any pending change unreported until the next UnlockChanges or NoteChange reaches
    // CheckChanges with the count at 0.
    --lockCount_;
}

void TcxFilterCriteria::NoteChange() {
    changed_ = true;
    CheckChanges();
}

void TcxFilterCriteria::CheckChanges() {
    if (!changed_ || lockCount_ != 0) return;
    // The flag is cleared before the handlers run, so a change noted inside OnChanged reports
    // again rather than being lost.
    changed_ = false;
    PrepareOperators();
    DoChanged();
}

namespace {

void RefreshOperators(const TcxFilterCriteriaItemList* group) {
    for (int i = 0; i < group->GetCount(); ++i) {
        TcxCustomFilterCriteriaItem* child = group->GetItem(i);
        if (child->IsItemList())
            RefreshOperators(static_cast<TcxFilterCriteriaItemList*>(child));
        else
            static_cast<TcxFilterCriteriaItem*>(child)->GetOperator()->Refresh();
    }
}

} // namespace

void TcxFilterCriteria::PrepareOperators() {
    RefreshOperators(root_.get());
}

void TcxFilterCriteria::DoChanged() {
    if (OnChanged) OnChanged(this);
}

namespace {

// A group's steps: its children, then its end. A group without children is one step that passes.
void LayOutGroup(const TcxFilterCriteriaItemList& group, int depth, std::vector<TcxFilterStep>& steps,
                 int& deepest) {
    // The root is depth 1, and each nested group one deeper.
    deepest = std::max(deepest, depth);
    for (int i = 0; i < group.GetCount(); ++i) {
        const TcxCustomFilterCriteriaItem* child = group.GetItem(i);
        if (!child->IsItemList()) {
            steps.push_back({.Condition = static_cast<const TcxFilterCriteriaItem*>(child),
                             .Kind = TcxFilterStep::fsJudge});
        } else if (auto* inner = static_cast<const TcxFilterCriteriaItemList*>(child); inner->GetCount() == 0) {
            // An empty nested group becomes one passing step with no fsOpen or fsClose.
            steps.push_back({.Kind = TcxFilterStep::fsPass});
        } else {
            steps.push_back({.Kind = TcxFilterStep::fsOpen});
            LayOutGroup(*inner, depth + 1, steps, deepest);
        }
    }
    const TcxFilterGroupOperator op = group.GetBoolOperatorKind();
    // For example, root AND(a, OR(b, c)) lays out as judge a, open, judge b, judge c, close ByAny,
    // close, and deepest ends at 2. goNotAnd gives ByAny false and Negated true.
    steps.push_back({.Kind = TcxFilterStep::fsClose,
                     .ByAny = op == goOr || op == goNotOr,
                     .Negated = op == goNotAnd || op == goNotOr});
}

} // namespace

void TcxFilterCriteria::LayOutSteps() const {
    steps_.clear();
    stepsDepth_ = 0;
    // An empty tree gets no steps at all, so RecordPasses returns its initial true.
    if (!IsEmpty()) LayOutGroup(*root_, 1, steps_, stepsDepth_);
    for (TcxFilterStep& step : steps_)
        if (step.Kind == TcxFilterStep::fsJudge && step.Condition->cell_) step.Kind = TcxFilterStep::fsJudgeByCell;
    stepsLaidOut_ = true;
}

// Every child of a group is judged; the group then reads whether all or any passed. The open
// group's verdicts stay in registers, the groups around it wait on a stack. The records' values
// are read into one variant.
bool TcxFilterCriteria::RecordPasses(int recordIndex) const {
    if (!stepsLaidOut_) LayOutSteps();
    struct TVerdicts {
        bool All, Any;
    };
    // The verdicts of the groups around the open one; the bottom entry takes the root's verdict.
    constexpr int ShallowDepth = 16;
    TVerdicts shallow[ShallowDepth];
    std::unique_ptr<TVerdicts[]> deep;
    TVerdicts* around = shallow; // one past the innermost waiting group
    // Waiting entries never exceed stepsDepth_: one bottom entry plus one per nested open. Depth 3
    // needs 3 entries, so trees up to 16 deep stay on the stack.
    if (stepsDepth_ > ShallowDepth) {
        deep = std::make_unique<TVerdicts[]>(static_cast<size_t>(stepsDepth_));
        around = deep.get();
    }
    *around++ = {true, false};
    bool all = true, any = false; // an empty root passes
    const bool blanksPass = !HasOption(fcoIgnoreNull);
    Variant data;
    for (const TcxFilterStep& step : steps_) {
        bool passes;
        if (step.Kind == TcxFilterStep::fsJudge) {
            // All conditions read into the one variant, which avoids building a variant per
            // condition.
            passes = step.Condition->Passes(recordIndex, *this, blanksPass, data);
        } else if (step.Kind == TcxFilterStep::fsJudgeByCell) {
            const int verdict = step.Condition->PassesByCell(recordIndex);
            // A cell that returns -1 leaves the decision to the variant path.
            passes = verdict >= 0 ? verdict != 0 : step.Condition->Passes(recordIndex, *this, blanksPass, data);
        } else if (step.Kind == TcxFilterStep::fsOpen) {
            *around++ = {all, any};
            all = true;
            any = false;
            // An opening is not a child verdict, so it must not be folded into all and any.
            continue;
        } else if (step.Kind == TcxFilterStep::fsClose) {
            passes = (step.ByAny ? any : all) != step.Negated;
            --around;
            all = around->All;
            any = around->Any;
        } else {
            // Only fsPass reaches here: an empty group counts as a passing child.
            passes = true;
        }
        all &= passes;
        any |= passes;
    }
    return all;
}

// Currency stays currency, so amounts compare exactly instead of through a double.
void TcxFilterCriteria::PrepareValue(const Variant& value, Variant& prepared) const {
    if (value.IsString() && HasOption(fcoCaseInsensitive)) {
        std::string upper = AnsiUpperCase(value.RawString());
        prepared =
            value.VarType() == varString ? Variant::FromBytes(std::move(upper)) : Variant(std::move(upper));
    } else if (value.IsArray() && HasOption(fcoCaseInsensitive)) {
        prepared = value;
        // Copies the array, then prepares each element of its first dimension in place, recursing
        // into nested arrays.
        for (int i = VarArrayLowBound(value, 1); i <= VarArrayHighBound(value, 1); ++i)
            PrepareValue(value[i], prepared[i]);
    } else {
        prepared = value;
    }
}

bool TcxFilterCriteria::IsNullValue(const Variant& value) const {
    // With fcoSoftNull, blankness is decided by IsSoftNullValue instead of a true null alone.
    return HasOption(fcoSoftNull) ? IsSoftNullValue(value) : value.IsNull();
}

void TcxFilterCriteria::SetOptions(TcxFilterCriteriaOptions value) {
    // An unchanged value reports nothing. The same rule holds for the wildcard and format setters
    // below.
    if (options_ == value) return;
    options_ = value;
    NoteChange();
}

void TcxFilterCriteria::SetPercentWildcard(char value) {
    if (percentWildcard_ == value) return;
    percentWildcard_ = value;
    NoteChange();
}

void TcxFilterCriteria::SetUnderscoreWildcard(char value) {
    if (underscoreWildcard_ == value) return;
    underscoreWildcard_ = value;
    NoteChange();
}

void TcxFilterCriteria::SetDateTimeFormat(const std::string& value) {
    if (dateTimeFormat_ == value) return;
    dateTimeFormat_ = value;
    NoteChange();
}

} // namespace zorvy
