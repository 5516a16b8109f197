// Summary items, their collections and summary groups: links, properties, copying and change
// reports. The calculation and the texts are in DataSummaryCalculation.cpp.
#include "controls/datacontroller/DataSummary.h"

#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/Variants.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

namespace {

// Runs `body` inside the collection's update; the update ends also when the body raises.
template <class Body> void InUpdate(TCollection& collection, Body body) {
    collection.BeginUpdate();
    TScopeGuard endUpdate{[&] { collection.EndUpdate(); }};
    body();
}

// Items are made inside an update: the collection reports the new item once it is whole.
template <class T> T* AddWhole(TCollection& collection) {
    TCollectionItem* item = nullptr;
    InUpdate(collection, [&] { item = collection.Add(); });
    return static_cast<T*>(item);
}

} // namespace

// ---- the link shared by items and group links ----

TObject* TcxCustomDataSummaryItem::GetItemLink() const {
    return field_ ? field_->GetItem() : nullptr;
}

void TcxCustomDataSummaryItem::SetItemLink(TObject* item) {
    // Returns early only when nothing would change: the same item, and either a non-null item or
    // no field at all. A field whose own item is null also answers a null link, so
    // SetItemLink(nullptr) still passes here and drops that field.
    if (item == GetItemLink() && (item || !field_)) return;
    TcxCustomDataController* dc = GetDataController();
    // The field is looked up by the item in the controller's fields; without a controller, or for
    // an item no field holds, the new field is null.
    TcxCustomDataField* field = item && dc ? dc->GetFields().FindByItem(item) : nullptr;
    // The collection lock spans ItemLinkChanging, the new field and Changed(true), and the guard
    // releases it even when one of them raises.
    LockCollection();
    TScopeGuard unlockCollection{[&] { UnlockCollection(); }};
    // Runs before field_ changes, so overrides get the new field while this item still holds the
    // old one.
    ItemLinkChanging(field);
    field_ = field;
    Changed(true);
}

void TcxCustomDataSummaryItem::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomDataSummaryItem*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    TcxCustomDataController* mine = GetDataController();
    TcxCustomDataController* theirs = other->GetDataController();
    TObject* link = other->GetItemLink();
    // Within one controller the link is taken as it is; across controllers the items are matched
    // by ID.
    if (link && mine != theirs) {
        // Another controller's item: ours with the same ID; an item without an ID has no equal.
        const int id = theirs ? theirs->GetItemID(link) : -1;
        // Example: their item with ID 7 becomes our item found by FindItemByID(7); ID -1, or no
        // controller of ours, gives a null link.
        link = id == -1 || !mine ? nullptr : mine->FindItemByID(id);
    }
    SetItemLink(link);
}

void TcxCustomDataSummaryItem::LockCollection() {
    if (GetCollection()) GetCollection()->BeginUpdate();
}

void TcxCustomDataSummaryItem::UnlockCollection() {
    if (GetCollection()) GetCollection()->EndUpdate();
}

// ---- items ----

TcxDataSummaryItem::~TcxDataSummaryItem() {
    TcxDataSummaryItems* items = GetItemsCollection();
    // Turning sorting off here goes through SetSorted, which tells the controller; this is skipped
    // while the summary is being destroyed.
    if (sorted_ && items && !items->GetSummary()->IsDestroying()) SetSorted(false);
}

TcxCustomDataController* TcxDataSummaryItem::GetDataController() const {
    TcxDataSummaryItems* items = GetItemsCollection();
    // An item outside a summary items collection has no controller; the methods below then skip
    // their controller steps.
    return items ? items->GetSummary()->GetDataController() : nullptr;
}

TcxDataSummaryItems* TcxDataSummaryItem::GetItemsCollection() const {
    return dynamic_cast<TcxDataSummaryItems*>(GetCollection());
}

void TcxDataSummaryItem::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxDataSummaryItem*>(source);
    if (!other) {
        TcxCustomDataSummaryItem::Assign(source);
        return;
    }
    // The setters below all run inside one collection update, which the guard ends even when one
    // of them raises.
    LockCollection();
    TScopeGuard unlockCollection{[&] { UnlockCollection(); }};
    TcxCustomDataSummaryItem::Assign(source);
    SetFormat(other->format_);
    SetKind(other->kind_);
    // Position is read through GetPosition, so the other item's collection decides the value
    // copied.
    SetPosition(other->GetPosition());
    SetSorted(other->sorted_);
    OnGetText = other->OnGetText;
}

void TcxDataSummaryItem::SetFormat(const std::string& value) {
    if (format_ == value) return;
    format_ = value;
    Changed(false);
}

void TcxDataSummaryItem::SetKind(TcxSummaryKind value) {
    if (kind_ == value) return;
    kind_ = value;
    Changed(true);
}

TcxSummaryPosition TcxDataSummaryItem::GetPosition() const {
    TcxDataSummaryItems* items = GetItemsCollection();
    // Inside a collection its PositionOfItem answers, so position_ counts only for an item outside
    // one.
    return items ? items->PositionOfItem(this) : position_;
}

void TcxDataSummaryItem::SetPosition(TcxSummaryPosition value) {
    if (position_ == value) return;
    position_ = value;
    Changed(false);
}

void TcxDataSummaryItem::SetSorted(bool value) {
    TcxCustomDataController* dc = GetDataController();
    // Setting the same value is a no-op, and while the controller sorts by a summary item index
    // (not -1) the flag is left as it is.
    if (sorted_ == value || (dc && dc->GetSortingBySummaryItemIndex() != -1)) return;
    LockCollection();
    TScopeGuard unlockCollection{[&] { UnlockCollection(); }};
    // SortedChanging runs before sorted_ changes; for group items it unsorts every other item, so
    // at most one item of that collection is sorted.
    if (TcxDataSummaryItems* items = GetItemsCollection()) items->SortedChanging(this, value);
    sorted_ = value;
    // The controller is told only after sorted_ holds the new value.
    if (dc) dc->SortingBySummaryChanged();
    Changed(true);
}

bool TcxDataSummaryItem::IsCurrency(TVarType varType) const {
    return VarTypeHoldsCurrency(varType);
}

bool TcxDataSummaryItem::IsCalculated() const {
    // A count at group position is calculated without a linked field; every other case needs one.
    return GetDataField() != nullptr || (kind_ == skCount && GetPosition() == spGroup);
}

bool TcxDataSummaryItem::NeedsPositionStored() const {
    TcxDataSummaryItems* items = GetItemsCollection();
    // An item outside a collection has nothing stored for its position.
    return items && items->IsItemPositionStored(this);
}

// ---- item collections ----

TcxDataSummaryItems::TcxDataSummaryItems(TcxDataSummary* summary)
    : TcxCollection(summary->GetDataController()->GetSummaryItemClass()), summary_(summary) {}

TcxDataSummaryItems::~TcxDataSummaryItems() {
    // Items go while the collection is whole, and report nothing.
    BeginUpdate();
    // Deleting from the last item keeps the indexes of the remaining items unchanged; the update
    // begun above stays open, so the deletions are not reported.
    while (GetCount() > 0)
        delete GetItem(GetCount() - 1);
}

TPersistent* TcxDataSummaryItems::GetOwner() const {
    return summary_;
}

void TcxDataSummaryItems::Assign(TPersistent* source) {
    TcxCollection::Assign(source);
    // The base copies the items; event handlers are copied only from another summary items
    // collection.
    if (auto* other = dynamic_cast<TcxDataSummaryItems*>(source)) CopyEventHandlers(other);
}

void TcxDataSummaryItems::Update(TCollectionItem* item) {
    // A non-null item makes the summary's change redraw-only; a null item, a change to the
    // collection as a whole, reports a full change.
    summary_->Changed(item != nullptr);
}

void TcxDataSummaryItems::NotifyTextChanged() {
    // Passing an item makes a text change redraw-only; an empty collection reports nothing.
    if (GetCount() > 0) Update(GetItem(0));
}

TcxDataSummaryItem* TcxDataSummaryItems::NewItem() {
    return AddWhole<TcxDataSummaryItem>(*this);
}

TcxDataSummaryItem* TcxDataSummaryItems::AddLinked(TObject* item, TcxSummaryPosition position,
                                                   const std::string& format, TcxSummaryKind kind) {
    TcxDataSummaryItem* result = nullptr;
    // All four setters run inside one update, so the collection reports the new item once, with
    // link, position, format and kind already set.
    InUpdate(*this, [&] {
        result = NewItem();
        result->SetItemLink(item);
        result->SetPosition(position);
        result->SetFormat(format);
        result->SetKind(kind);
    });
    return result;
}

TcxDataSummaryItem* TcxDataSummaryItems::ItemAt(int index) const {
    return static_cast<TcxDataSummaryItem*>(GetItem(index));
}

int TcxDataSummaryItems::IndexOfLink(TObject* item) const {
    for (int i = 0; i < GetCount(); ++i)
        if (ItemAt(i)->GetItemLink() == item) return i;
    return -1;
}

TcxDataSummaryItem* TcxDataSummaryItems::ItemOfLink(TObject* item) const {
    int index = IndexOfLink(item);
    return index < 0 ? nullptr : ItemAt(index);
}

int TcxDataSummaryItems::IndexOfField(TcxCustomDataField* field) const {
    for (int i = 0; i < GetCount(); ++i)
        if (ItemAt(i)->GetLinkedField() == field) return i;
    return -1;
}

TcxDataSummaryItem* TcxDataSummaryItems::ItemOfField(TcxCustomDataField* field) const {
    int index = IndexOfField(field);
    return index < 0 ? nullptr : ItemAt(index);
}

TcxDataSummaryItem* TcxDataSummaryItems::FindItemByDataItem(int itemIndex, TcxSummaryPosition position,
                                                            TcxSummaryKind kind, bool checkKind) const {
    TcxCustomDataController* dc = summary_->GetDataController();
    // The index is checked before it is used to fetch the field.
    dc->CheckItemIndex(itemIndex);
    TcxCustomDataField* field = dc->GetItemField(itemIndex);
    for (int i = 0; i < GetCount(); ++i) {
        TcxDataSummaryItem* item = ItemAt(i);
        // An item matches by linked field and by the position its collection gives; the kind
        // counts only when checkKind is set.
        if (item->GetLinkedField() == field && PositionOfItem(item) == position && (!checkKind || item->kind_ == kind))
            return item;
    }
    return nullptr;
}

std::string TcxDataSummaryItems::FormatForItem(int itemIndex, TcxSummaryPosition position) const {
    TcxDataSummaryItem* item = FindItemByDataItem(itemIndex, position);
    return item ? item->GetFormat() : std::string();
}

TcxSummaryKind TcxDataSummaryItems::KindForItem(int itemIndex, TcxSummaryPosition position) const {
    TcxDataSummaryItem* item = FindItemByDataItem(itemIndex, position);
    return item ? item->GetKind() : skNone;
}

bool TcxDataSummaryItems::GetSortedForItem(int itemIndex, TcxSummaryPosition position) const {
    TcxDataSummaryItem* item = FindItemByDataItem(itemIndex, position);
    return item && item->GetSorted();
}

TcxDataSummaryItem* TcxDataSummaryItems::ItemForData(int itemIndex, TcxSummaryPosition position, bool create) {
    TcxDataSummaryItem* item = FindItemByDataItem(itemIndex, position);
    // An existing item is returned as it is; with create false a missing item stays nullptr.
    if (item || !create) return item;
    TcxCustomDataController* dc = summary_->GetDataController();
    InUpdate(*this, [&] {
        item = NewItem();
        item->SetItemLink(dc->GetItem(itemIndex));
        item->SetPosition(position);
    });
    return item;
}

void TcxDataSummaryItems::FreeIfDefault(TcxDataSummaryItem* item) {
    // An item with no format, no kind and no sorting carries nothing beyond its link and position,
    // so it is deleted; callers must not touch it afterwards.
    if (item->format_.empty() && item->kind_ == skNone && !item->sorted_) delete item;
}

void TcxDataSummaryItems::SetFormatForItem(int itemIndex, TcxSummaryPosition position, const std::string& value) {
    // An empty format never creates an item. Example: clearing the format of an item whose kind is
    // skNone and which is unsorted deletes it in FreeIfDefault.
    TcxDataSummaryItem* item = ItemForData(itemIndex, position, !value.empty());
    if (!item) return;
    item->SetFormat(value);
    FreeIfDefault(item);
}

void TcxDataSummaryItems::SetKindForItem(int itemIndex, TcxSummaryPosition position, TcxSummaryKind value) {
    // skNone never creates an item; setting skNone on an item without format or sorting deletes
    // it.
    TcxDataSummaryItem* item = ItemForData(itemIndex, position, value != skNone);
    if (!item) return;
    item->SetKind(value);
    FreeIfDefault(item);
}

void TcxDataSummaryItems::SetSortedForItem(int itemIndex, TcxSummaryPosition position, bool value) {
    // SetSorted may leave the flag unchanged while the controller sorts by a summary item index;
    // FreeIfDefault then judges the item on what it still holds.
    TcxDataSummaryItem* item = ItemForData(itemIndex, position, value);
    if (!item) return;
    item->SetSorted(value);
    FreeIfDefault(item);
}

TcxDataGroupSummaryItems::TcxDataGroupSummaryItems(TcxDataSummary* summary, TcxDataSummaryGroup* group)
    : TcxDataSummaryItems(summary), group_(group) {}

TPersistent* TcxDataGroupSummaryItems::GetOwner() const {
    // Default group items have no group, so the summary owns them.
    return group_ ? static_cast<TPersistent*>(group_) : GetSummary();
}

void TcxDataGroupSummaryItems::Assign(TPersistent* source) {
    // The texts are copied only from another group summary items collection; each setter reports
    // its own change.
    TcxDataSummaryItems::Assign(source);
    if (auto* other = dynamic_cast<TcxDataGroupSummaryItems*>(source)) {
        SetBeginText(other->beginText_);
        SetEndText(other->endText_);
        SetSeparator(other->separator_);
    }
}

void TcxDataGroupSummaryItems::SortedChanging(TcxDataSummaryItem* item, bool value) {
    // Only turning sorting on requires the other items to be turned off.
    if (!value) return;
    // Each SetSorted(false) on another item reaches this method again with false, which returns at
    // once.
    for (int i = 0; i < GetCount(); ++i)
        if (ItemAt(i) != item && ItemAt(i)->GetSorted()) ItemAt(i)->SetSorted(false);
}

TcxDataSummaryItem* TcxDataGroupSummaryItems::GetSortedItem() const {
    TcxCustomDataController* dc = GetSummary()->GetDataController();
    const int sortingItem = dc->GetSortingBySummaryItemIndex();
    // The controller's sorting item wins: the answer is the item linked to it, or nullptr when
    // this collection has none, even if another item is flagged sorted.
    if (sortingItem != -1) return ItemOfLink(dc->GetItem(sortingItem));
    for (int i = 0; i < GetCount(); ++i)
        if (ItemAt(i)->GetSorted()) return ItemAt(i);
    return nullptr;
}

void TcxDataGroupSummaryItems::SetText(std::string& text, const std::string& value) {
    // Shared by the begin text, end text and separator setters; an equal value reports nothing.
    if (text == value) return;
    text = value;
    NotifyTextChanged();
}

// ---- summary groups and their links ----

TcxCustomDataController* TcxDataSummaryGroupItemLink::GetDataController() const {
    TcxDataSummaryGroup* group = GetGroup();
    TcxDataSummary* summary = group ? group->GetSummary() : nullptr;
    // A link outside a group, or a group outside a summary, has no controller.
    return summary ? summary->GetDataController() : nullptr;
}

TcxDataSummaryGroup* TcxDataSummaryGroupItemLink::GetGroup() const {
    auto* links = dynamic_cast<TcxDataSummaryGroupItemLinks*>(GetCollection());
    return links ? links->GetGroup() : nullptr;
}

void TcxDataSummaryGroupItemLink::ItemLinkChanging(TcxCustomDataField* field) {
    TcxDataSummaryGroup* group = GetGroup();
    TcxDataSummary* summary = group ? group->GetSummary() : nullptr;
    // Clearing a link needs no search.
    if (!field || !summary) return;
    TcxDataSummaryGroups& groups = summary->SummaryGroups();
    // A field is linked from at most one group link in the whole summary: every other link to it,
    // in this group or another, is cleared. Groups without links are skipped, so no link
    // collection is created here.
    for (int g = 0; g < groups.GetCount(); ++g) {
        TcxDataSummaryGroup* other = groups.GroupAt(g);
        if (!other->HasLinks()) continue;
        TcxDataSummaryGroupItemLinks* links = other->GetLinks();
        // The nested SetItemLink(nullptr) reaches this method with a null field and returns at
        // once.
        for (int i = 0; i < links->GetCount(); ++i)
            if (links->ItemAt(i) != this && links->ItemAt(i)->GetLinkedField() == field)
                links->ItemAt(i)->SetItemLink(nullptr);
    }
}

TcxDataSummaryGroupItemLinks::TcxDataSummaryGroupItemLinks(TcxDataSummaryGroup* group, TClass linkClass)
    : TcxCollection(linkClass), group_(group) {}

TPersistent* TcxDataSummaryGroupItemLinks::GetOwner() const {
    return group_;
}

void TcxDataSummaryGroupItemLinks::Update(TCollectionItem*) {
    // Any link change reports a full change of the summary; a group outside a summary reports
    // nothing.
    if (TcxDataSummary* summary = group_->GetSummary()) summary->Changed(false);
}

TcxDataSummaryGroupItemLink* TcxDataSummaryGroupItemLinks::NewItem() {
    return AddWhole<TcxDataSummaryGroupItemLink>(*this);
}

TcxDataSummaryGroupItemLink* TcxDataSummaryGroupItemLinks::ItemAt(int index) const {
    return static_cast<TcxDataSummaryGroupItemLink*>(GetItem(index));
}

int TcxDataSummaryGroupItemLinks::IndexOfLink(TObject* item) const {
    for (int i = 0; i < GetCount(); ++i)
        if (ItemAt(i)->GetItemLink() == item) return i;
    return -1;
}

TcxDataSummaryGroup::TcxDataSummaryGroup(TCollection* collection) : TCollectionItem(collection) {
    TcxDataSummary* summary = GetSummary();
    // A group must be created inside the groups collection of a summary; its items are made only
    // after this check.
    if (!summary) throw EInvalidOperation("A summary group belongs to the summary groups of a summary");
    summaryItems_ = std::make_unique<TcxDataGroupSummaryItems>(summary, this);
}

TcxDataSummaryGroup::~TcxDataSummaryGroup() = default;

TcxDataSummaryGroups* TcxDataSummaryGroup::GetGroups() const {
    return dynamic_cast<TcxDataSummaryGroups*>(GetCollection());
}

TcxDataSummary* TcxDataSummaryGroup::GetSummary() const {
    TcxDataSummaryGroups* groups = GetGroups();
    return groups ? groups->GetSummary() : nullptr;
}

TcxDataSummaryGroupItemLinks* TcxDataSummaryGroup::GetLinks() {
    // Made on first use, with the controller's link class; HasLinks tells whether they exist
    // without making them.
    if (!links_)
        links_ = std::make_unique<TcxDataSummaryGroupItemLinks>(
            this, GetSummary()->GetDataController()->GetSummaryGroupItemLinkClass());
    return links_.get();
}

void TcxDataSummaryGroup::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxDataSummaryGroup*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    summaryItems_->Assign(&other->GetSummaryItems());
    // When neither group has links none are created; otherwise ours are made if needed and take
    // the other's links.
    if (other->HasLinks() || HasLinks()) GetLinks()->Assign(other->GetLinks());
}

TcxDataSummaryGroups::TcxDataSummaryGroups(TcxDataSummary* summary)
    : TcxCollection(TcxDataSummaryGroup::StaticClass()), summary_(summary) {}

TcxDataSummaryGroups::~TcxDataSummaryGroups() {
    // Deletes from the last group inside an update that stays open, so the deletions are not
    // reported.
    BeginUpdate();
    while (GetCount() > 0)
        delete GetItem(GetCount() - 1);
}

TPersistent* TcxDataSummaryGroups::GetOwner() const {
    return summary_;
}

void TcxDataSummaryGroups::Update(TCollectionItem*) {
    summary_->Changed(false);
}

TcxDataSummaryGroup* TcxDataSummaryGroups::AddGroup() {
    return AddWhole<TcxDataSummaryGroup>(*this);
}

TcxDataSummaryGroup* TcxDataSummaryGroups::GroupAt(int index) const {
    return static_cast<TcxDataSummaryGroup*>(GetItem(index));
}

TcxDataSummaryGroup* TcxDataSummaryGroups::GroupOfLink(TObject* item) const {
    for (int i = 0; i < GetCount(); ++i) {
        TcxDataSummaryGroup* group = GroupAt(i);
        // HasLinks comes first, so the search creates no link collections.
        if (group->HasLinks() && group->GetLinks()->IndexOfLink(item) >= 0) return group;
    }
    return nullptr;
}

// ---- the summary ----

TcxDataSummary::TcxDataSummary(TcxCustomDataController* dataController)
    : dataController_(dataController), footerValues_(Variant::Null()) {
    // Default group items get no group, so their owner is the summary.
    defaultGroupItems_ = std::make_unique<TcxDataGroupSummaryItems>(this, nullptr);
    footerItems_ = std::make_unique<TcxDataFooterSummaryItems>(this);
    groups_ = std::make_unique<TcxDataSummaryGroups>(this);
}

TcxDataSummary::~TcxDataSummary() {
    // Set first: Changed and the item destructors check it, so the collections torn down below
    // report nothing to the controller.
    destroying_ = true;
    defaultGroupItems_.reset();
    footerItems_.reset();
    groups_.reset();
}

void TcxDataSummary::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxDataSummary*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // The lock holds back every Changed from the copies below; UnlockChanges reports a single
    // change once they are done, also when one raises.
    LockChanges();
    TScopeGuard unlockChanges{[&] { UnlockChanges(); }};
    defaultGroupItems_->Assign(other->defaultGroupItems_.get());
    footerItems_->Assign(other->footerItems_.get());
    groups_->Assign(other->groups_.get());
    SetOptions(other->options_);
    OnAfterSummary = other->OnAfterSummary;
}

TcxDataSummaryItems* TcxDataSummary::CorrespondingItems(TcxDataSummary* other, TcxDataSummaryItems* items) {
    // Collections are matched by role, and group items by their group's index.
    if (items == defaultGroupItems_.get()) return other->defaultGroupItems_.get();
    if (items == footerItems_.get()) return other->footerItems_.get();
    for (int i = 0; i < groups_->GetCount(); ++i)
        if (items == &groups_->GroupAt(i)->GetSummaryItems())
            return i < other->groups_->GetCount() ? &other->groups_->GroupAt(i)->GetSummaryItems() : nullptr;
    return nullptr;
}

void TcxDataSummary::SetOptions(TcxSummaryOptions value) {
    if (value == options_) return;
    // The two selection options exclude each other. When both are asked for, the one already set
    // is dropped: with soMultipleSelectedRecords set before, soSelectedRecords is kept; otherwise
    // soMultipleSelectedRecords is kept.
    if ((value & soSelectedRecords) && (value & soMultipleSelectedRecords))
        value &= (options_ & soMultipleSelectedRecords) ? ~soMultipleSelectedRecords : ~soSelectedRecords;
    options_ = value;
    Changed(false);
}

void TcxDataSummary::LockChanges() {
    // The controller is locked before the count rises; UnlockChanges undoes the steps in reverse
    // order.
    dataController_->LockUpdate();
    ++lockCount_;
}

void TcxDataSummary::UnlockChanges() {
    --lockCount_;
    // Changed runs after the count drops, so only the outermost unlock reaches the controller;
    // inner unlocks are held back by the count.
    Changed(false);
    dataController_->UnlockUpdate();
}

void TcxDataSummary::CancelLock() {
    // Undoes LockChanges without reporting a change, for when nothing changed.
    dataController_->UnlockUpdate();
    --lockCount_;
}

void TcxDataSummary::Changed(bool redrawOnly) {
    // Changes are held during the after-summary handler, inside a lock and while the summary is
    // destroyed.
    if (inAfterSummary_ || lockCount_ > 0 || destroying_) return;
    dataController_->SummaryChanged(redrawOnly);
}

void TcxDataSummary::UnlinkField(TcxCustomDataField* field) {
    LockChanges();
    // Records whether any item lost its field, which decides how the lock ends.
    bool cleared = false;
    // Serves summary items and group links alike, both being TcxCustomDataSummaryItem.
    auto unlink = [&](TCollection& items) {
        for (int i = 0; i < items.GetCount(); ++i) {
            auto* item = static_cast<TcxCustomDataSummaryItem*>(items.GetItem(i));
            if (item->GetLinkedField() == field) {
                item->ClearLinkedField();
                cleared = true;
            }
        }
    };
    unlink(*footerItems_);
    unlink(*defaultGroupItems_);
    for (int g = 0; g < groups_->GetCount(); ++g) {
        TcxDataSummaryGroup* group = groups_->GroupAt(g);
        unlink(group->GetSummaryItems());
        // HasLinks keeps groups without links from getting a link collection.
        if (group->HasLinks()) unlink(*group->GetLinks());
    }
    // A change is reported only when some link was cleared; otherwise the lock is dropped
    // silently.
    if (cleared)
        UnlockChanges();
    else
        CancelLock();
}

} // namespace zorvy
