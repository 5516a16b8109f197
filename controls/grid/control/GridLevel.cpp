// Levels: the tree and its visible children, the data relations of detail levels, the view a level
// carries, the active level, and the clones made for master records.
#include "controls/grid/control/GridLevel.h"

#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataRelations.h"
#include "controls/foundation/painters/Painter.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/view/CustomView.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>

namespace zorvy {

// ---- options ----

TPersistent* TcxGridLevelOptions::GetOwner() const {
    // Options report their level as owner.
    return level_;
}

void TcxGridLevelOptions::Assign(TPersistent* source) {
    // From other options, each value goes through its setter, so only real differences trigger a
    // change. Any other source goes to the base Assign.
    auto* options = dynamic_cast<TcxGridLevelOptions*>(source);
    if (!options) {
        TPersistent::Assign(source);
        return;
    }
    SetDetailFrameColor(options->detailFrameColor_);
    SetDetailFrameWidth(options->detailFrameWidth_);
    SetDetailTabsPosition(options->detailTabsPosition_);
    SetTabsForEmptyDetails(options->tabsForEmptyDetails_);
}

void TcxGridLevelOptions::SetDetailFrameColor(TColor value) {
    if (detailFrameColor_ == value) return;
    detailFrameColor_ = value;
    // The color needs only a layout change. Width, tabs position and empty-detail tabs call
    // Changed(true), which gives a size change.
    level_->Changed(false);
}

TColor TcxGridLevelOptions::GetEffectiveDetailFrameColor() const {
    // clDefault means the look-and-feel painter's color, or clBtnText when the level has no grid.
    if (detailFrameColor_ != clDefault) return detailFrameColor_;
    TcxCustomGrid* grid = level_->GetControl();
    return grid ? grid->GetLookAndFeelPainter()->DefaultDetailFrameColor() : clBtnText;
}

void TcxGridLevelOptions::SetDetailFrameWidth(int value) {
    // Negative widths become 0; for example, -3 gives 0.
    if (value < 0) value = 0;
    if (detailFrameWidth_ == value) return;
    detailFrameWidth_ = value;
    level_->Changed(true);
}

void TcxGridLevelOptions::SetDetailTabsPosition(TcxGridDetailTabsPosition value) {
    if (detailTabsPosition_ == value) return;
    detailTabsPosition_ = value;
    level_->Changed(true);
}

void TcxGridLevelOptions::SetTabsForEmptyDetails(bool value) {
    if (tabsForEmptyDetails_ == value) return;
    tabsForEmptyDetails_ = value;
    level_->Changed(true);
}

// ---- styles ----

TcxGridLevelStyles::TcxGridLevelStyles(TcxGridLevel* level) : TcxStyles(level) {}

TcxGridLevel* TcxGridLevelStyles::GetLevel() const {
    return dynamic_cast<TcxGridLevel*>(GetOwnerObject());
}

void TcxGridLevelStyles::Assign(TPersistent* source) {
    // Besides the base styles, both tab styles and both tab-style event handlers are copied.
    TcxStyles::Assign(source);
    if (auto* styles = dynamic_cast<TcxGridLevelStyles*>(source)) {
        SetTab(styles->GetTab());
        SetTabsBackground(styles->GetTabsBackground());
        OnGetOwnTabStyle = styles->OnGetOwnTabStyle;
        OnGetTabStyle = styles->OnGetTabStyle;
    }
}

void TcxGridLevelStyles::HandleStyleChange(int index) {
    TcxStyles::HandleStyleChange(index);
    // Any style change resizes through the level.
    if (TcxGridLevel* level = GetLevel()) level->Changed(true);
}

void TcxGridLevelStyles::GetDefaultViewParams(int index, void* data, TcxPartParams& params) {
    TcxStyles::GetDefaultViewParams(index, data, params);
    TcxGridLevel* level = GetLevel();
    TcxCustomGrid* grid = level ? level->GetControl() : nullptr;
    // With no grid, only the base defaults apply. Otherwise every part gets the grid font, lsTab
    // gets the painter's tab colors and lsTabsBackground its background color.
    if (!grid) return;
    params.Font = grid->GetFont();
    const TcxCustomLookAndFeelPainter* painter = grid->GetLookAndFeelPainter();
    if (index == lsTab) {
        params.Color = painter->DefaultTabColor();
        params.TextColor = painter->DefaultTabTextColor();
    } else if (index == lsTabsBackground) {
        params.Color = painter->DefaultTabsBackgroundColor();
    }
}

void TcxGridLevelStyles::DoGetOwnTabStyle(TcxCustomGridRecord* masterRecord, TcxStyle*& style) {
    if (OnGetOwnTabStyle) OnGetOwnTabStyle(GetLevel(), masterRecord, style);
}

void TcxGridLevelStyles::GetTabParams(TcxCustomGridRecord* masterRecord, TcxGridLevel* tabLevel,
                                      TcxPartParams& params) {
    TcxStyle* style = nullptr;
    // The owning level's OnGetTabStyle chooses first, then the tab level's own handler may replace
    // the choice. GetViewParams resolves the final style; null means none was chosen.
    if (OnGetTabStyle) OnGetTabStyle(GetLevel(), tabLevel, style);
    tabLevel->GetStyles()->DoGetOwnTabStyle(masterRecord, style);
    GetViewParams(lsTab, nullptr, style, params);
}

// ---- construction ----

TcxGridLevel::TcxGridLevel(TComponent* owner) : TcxComponent(owner) {
    CreateOptionsAndStyles();
}

TcxGridRootLevel::TcxGridRootLevel(TComponent* owner) : TcxGridLevel(owner) {
    // Calling again replaces the options and styles made by the base constructor; reset frees the
    // first pair.
    CreateOptionsAndStyles();
}

void TcxGridLevel::CreateOptionsAndStyles() {
    options_.reset(CreateInstance<TcxGridLevelOptions>(GetOptionsClass(), this));
    styles_.reset(CreateInstance<TcxGridLevelStyles>(GetStylesClass(), this));
}

TcxGridLevel::~TcxGridLevel() {
    // Each child's destructor removes it from items_ through Remove, so the while loop ends. The
    // view and its relations are released before this level leaves its parent.
    PrepareDestruction();
    while (!items_.empty()) delete items_.back();
    SetGridView(nullptr);
    if (parent_) parent_->Remove(this);
    styles_.reset();
    options_.reset();
}

// ---- tree ----

int TcxGridLevel::GetIndex() const {
    // Root levels, and levels missing from their parent, give -1.
    if (!parent_) return -1;
    auto it = std::find(parent_->items_.begin(), parent_->items_.end(), this);
    return it == parent_->items_.end() ? -1 : static_cast<int>(it - parent_->items_.begin());
}

int TcxGridLevel::GetVisibleIndex() const {
    if (!parent_) return -1;
    auto it = std::find(parent_->visibleItems_.begin(), parent_->visibleItems_.end(), this);
    return it == parent_->visibleItems_.end() ? -1 : static_cast<int>(it - parent_->visibleItems_.begin());
}

TcxGridLevel* TcxGridLevel::GetFirstVisibleItem() const {
    // Null while the grid is being destroyed, so SetActiveLevel(nullptr) then chooses no level.
    if (visibleItems_.empty() || (control_ && control_->IsBeingDestroyed())) return nullptr;
    return visibleItems_.front();
}

bool TcxGridLevel::IsRoot() const {
    return control_ && control_->GetRootLevel() == this;
}

bool TcxGridLevel::IsTop() const {
    return parent_ && parent_->IsRoot();
}

bool TcxGridLevel::IsActive() const {
    return control_ && control_->GetActiveLevel() == this;
}

bool TcxGridLevel::IsVisibleInTree() const {
    // A top level counts only while it is active, and every level above must also be visible.
    // AreParentsVisible checks only visible_ up the chain.
    if (!visible_ || (IsTop() && !IsActive())) return false;
    return !parent_ || parent_->IsVisibleInTree();
}

bool TcxGridLevel::AreParentsVisible() const {
    return visible_ && (!parent_ || parent_->AreParentsVisible());
}

void TcxGridLevel::SetControl(TcxCustomGrid* control) {
    control_ = control;
}

void TcxGridLevel::RebuildVisibleItems() {
    visibleItems_.clear();
    for (TcxGridLevel* item : items_)
        if (item->visible_) visibleItems_.push_back(item);
}

void TcxGridLevel::Add(TcxGridLevel* child) {
    // The lock batches the changes made below, and the guard ends it even on an exception.
    if (control_) control_->BeginUpdate();
    TScopeGuard endUpdate{[this] { if (control_) control_->EndUpdate(); }};
    items_.push_back(child);
    // The child joins this level's grid and gets a relation if this level has a view. Under the
    // root, it becomes active if no level is.
    child->control_ = control_;
    child->parent_ = this;
    RebuildVisibleItems();
    CreateRelation(child);
    if (IsRoot() && !control_->GetActiveLevel()) {
        if (TcxGridLevel* first = GetFirstVisibleItem()) control_->SetActiveLevel(first);
    }
    Changed(true);
}

void TcxGridLevel::Remove(TcxGridLevel* child) {
    if (control_) control_->BeginUpdate();
    TScopeGuard endUpdate{[this] { if (control_) control_->EndUpdate(); }};
    items_.erase(std::remove(items_.begin(), items_.end(), child), items_.end());
    visibleItems_.erase(std::remove(visibleItems_.begin(), visibleItems_.end(), child), visibleItems_.end());
    // When the active top level is removed, its parent is already cleared. SetActive(false) then
    // asks the grid for the first visible top level, a list it is no longer in.
    child->parent_ = nullptr;
    FreeRelation(child);
    child->SetActive(false);
    Changed(true);
}

void TcxGridLevel::SetChildIndex(TcxGridLevel* child, int index) {
    auto it = std::find(items_.begin(), items_.end(), child);
    if (it == items_.end()) return;
    // The index is clamped: with 4 children, 9 becomes 3 and -2 becomes 0. The child's relation
    // moves to the same position, clamped to the relation count.
    index = std::clamp(index, 0, GetCount() - 1);
    items_.erase(it);
    items_.insert(items_.begin() + index, child);
    RebuildVisibleItems();
    if (gridView_ && child->dataRelation_) {
        TcxCustomDataRelationList& relations = gridView_->GetDataController()->GetRelations();
        relations.Move(child->dataRelation_->GetIndex(), std::min(index, relations.GetCount() - 1));
    }
    Changed(true);
}

void TcxGridLevel::SetActive(bool value) {
    // Only top levels can become active. Deactivating asks for the first visible top level, so
    // deactivating that very level, while it is visible, leaves it active.
    if (value == IsActive() || !control_) return;
    if (value) {
        if (IsTop()) control_->SetActiveLevel(this);
    } else {
        control_->SetActiveLevel(nullptr);
    }
}

void TcxGridLevel::VisibleChildrenChanged(TcxGridLevel* child) {
    const int before = GetVisibleCount();
    RebuildVisibleItems();
    // The view hears the visible count before and after, for example 3 and then 2 when a child is
    // hidden.
    if (gridView_) gridView_->DoDataChanged(child, before, GetVisibleCount());
}

// ---- relations ----

void TcxGridLevel::CreateRelation(TcxGridLevel* child) {
    // A child's relation lives in the data controller of this level's view and exists only while
    // this level has a view. If the child has a view, that view takes the relation as its pattern
    // when the child is visible.
    if (!gridView_) return;
    child->dataRelation_ = gridView_->GetDataController()->GetRelations().Add(child);
    if (child->gridView_) child->ApplyRelation(child->visible_, child->gridView_->IsPattern());
}

void TcxGridLevel::FreeRelation(TcxGridLevel* child) {
    delete child->dataRelation_;
    child->dataRelation_ = nullptr;
}

void TcxGridLevel::ApplyRelation(bool active, bool isPattern) {
    if (!gridView_) return;
    // When inactive, the view is left with no relation pattern.
    if (active)
        gridView_->GetDataController()->SetRelationPattern(dataRelation_, isPattern);
    else
        gridView_->GetDataController()->SetRelationPattern(nullptr, true);
}

// ---- properties ----

void TcxGridLevel::Changed(bool hardChange) {
    if (!control_) return;
    // true gives a size change and false a layout change; a level without a grid does nothing.
    if (hardChange)
        control_->SizeChanged();
    else
        control_->LayoutChanged();
}

void TcxGridLevel::SetCaption(const std::string& value) {
    if (caption_ == value) return;
    caption_ = value;
    Changed(true);
}

void TcxGridLevel::SetImageIndex(int value) {
    // Values below -1 are raised to -1.
    if (value < -1) value = -1;
    if (imageIndex_ == value) return;
    imageIndex_ = value;
    Changed(true);
}

void TcxGridLevel::SetMaxDetailHeight(int value) {
    if (value < 0) value = 0;
    if (maxDetailHeight_ == value) return;
    maxDetailHeight_ = value;
    Changed(true);
}

void TcxGridLevel::CheckHeight(int& height) const {
    // Negative heights become 0. A nonzero maximum caps the height, so with 150, a height of 200
    // becomes 150; a maximum of 0 means no cap.
    if (height < 0) height = 0;
    if (maxDetailHeight_ != 0 && height > maxDetailHeight_) height = maxDetailHeight_;
}

std::string TcxGridLevel::GetDisplayCaption() const {
    std::string text;
    for (size_t i = 0; i < caption_.size(); ++i) {
        // A lone '&' is dropped and "&&" gives one '&', so "&File && Edit" shows as "File & Edit".
        if (caption_[i] != '&') {
            text += caption_[i];
        } else if (i + 1 < caption_.size() && caption_[i + 1] == '&') {
            text += '&';
            ++i;
        }
    }
    return text;
}

void TcxGridLevel::SetVisible(bool value) {
    if (visible_ == value) return;
    visible_ = value;
    // When showing, the relation is applied before the parent and its view hear of the change.
    // When hiding, it is removed only after focus has been checked.
    if (visible_ && gridView_) ApplyRelation(true, !IsTop());
    if (parent_) parent_->VisibleChildrenChanged(this);
    // A hidden level gives up activation. A shown level becomes active when no level is, which
    // SetActive allows only for top levels.
    if (!visible_)
        SetActive(false);
    else if (control_ && !control_->GetActiveLevel())
        SetActive(true);
    Changed(true);
    if (control_) control_->CheckFocusedView();
    if (!visible_ && gridView_) ApplyRelation(false, !IsTop());
}

void TcxGridLevel::SetGridView(TcxCustomGridView* value) {
    if (value == gridView_) return;
    // A view belongs to one level, so it leaves its former level first.
    if (value && value->GetLevel() && value->GetLevel() != this) value->GetLevel()->SetGridView(nullptr);
    TcxCustomGridView* old = gridView_;
    if (old) {
        {
            // Child relations are freed under the old view's lock, then the old view is unlinked.
            old->BeginUpdate();
            TScopeGuard endUpdate{[old] { old->EndUpdate(); }};
            for (TcxGridLevel* item : items_) FreeRelation(item);
        }
        old->SetLevel(nullptr);
    }
    gridView_ = value;
    if (gridView_ && control_) gridView_->AssignControl(control_);
    if (parent_) parent_->RebuildVisibleItems();
    // The guard runs after the new view's update ends. The new view takes focus if it replaces a
    // focused view or if the grid had none focused. A view removed without a replacement gives up
    // focus.
    TScopeGuard handOverFocus{[this, old] {
        if (gridView_) {
            if ((!old && control_ && !control_->GetFocusedView()) || (old && old->IsFocusedView()))
                gridView_->SetFocused(true);
        } else if (old) {
            old->SetFocused(false);
        }
    }};
    if (gridView_) {
        gridView_->BeginUpdate();
        TScopeGuard endUpdate{[this] { gridView_->EndUpdate(); }};
        if (old) old->GetDataController()->SetRelationPattern(nullptr, true);
        gridView_->SetLevel(this);
        // The new view takes this level's relation, then one relation per child is made in it.
        ApplyRelation(visible_, !IsTop());
        for (TcxGridLevel* item : items_) CreateRelation(item);
        Changed(false);
    }
}

// ---- detail views ----

TcxCustomGridView* TcxGridLevel::CreateDetailView(TcxCustomDataRelation* relation, int masterRecordIndex) {
    // OnGetGridView may pick another view as the pattern, and the clone is built from it. The
    // clone's relations still come from this level's own view when there is one. Returns null when
    // there is no pattern, the level is hidden, or it has no grid.
    TcxCustomGridView* candidate = gridView_;
    if (OnGetGridView) {
        // The master record object belongs to the table views; a plain master view has none.
        TcxCustomGridRecord* masterRecord = nullptr;
        OnGetGridView(this, masterRecord, candidate);
    }
    if (!candidate || !visible_ || !control_) return nullptr;
    TcxCustomGridView* clone = candidate->CreateClone(control_);
    clone->BeginUpdate();
    try {
        TScopeGuard endUpdate{[clone] { clone->EndUpdateWithoutSynchronization(); }};
        clone->AssignPattern(candidate);
        TcxCustomDataController* source =
            gridView_ ? gridView_->GetDataController() : candidate->GetDataController();
        TcxCustomDataRelationList& relations = clone->GetDataController()->GetRelations();
        clone->GetDataController()->BeginUpdate();
        relations.Assign(source->GetRelations());
        clone->GetDataController()->EndUpdate();
        clone->GetDataController()->SetMasterRelation(relation, masterRecordIndex);
        clone->SetLevel(this);
    } catch (...) { // only on failure: a clone not fully made is not kept (its update ended first)
        delete clone;
        throw;
    }
    // The pattern registers the clone only once it is complete.
    candidate->AddClone(clone);
    return clone;
}

// ---- component tree ----

void TcxGridLevel::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    TcxComponent::GetChildren(proc, root);
    for (TcxGridLevel* item : items_)
        if (item->GetOwner() == root) proc(item);
}

void TcxGridLevel::SetChildOrder(TComponent* child, int order) {
    TcxComponent::SetChildOrder(child, order);
    if (auto* level = dynamic_cast<TcxGridLevel*>(child)) SetChildIndex(level, order);
}

TComponent* TcxGridLevel::GetParentComponent() const {
    // Top levels name the grid as parent and deeper ones their parent level. This matches
    // SetParentComponent, which adds a level under the root when given the grid.
    if (IsTop()) return control_;
    return parent_;
}

void TcxGridLevel::SetParentComponent(TComponent* value) {
    if (auto* grid = dynamic_cast<TcxCustomGrid*>(value))
        grid->GetRootLevel()->Add(this);
    else if (auto* level = dynamic_cast<TcxGridLevel*>(value))
        level->Add(this);
}

} // namespace zorvy
