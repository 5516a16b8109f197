/*
 * Keeps an ordered list of field and direction pairs that sorts, or with the subclass groups, the
 * records. Every change goes through Insert, Delete, MoveEntry or SetOrderAt, and each of these
 * fires Changed once, after the vector has changed. The field-keyed calls find the entry by a
 * linear pointer search and then call the index-based ones. Add and Insert do not check whether
 * the field is already listed. The grouping subclass uses the same storage, treats position as
 * group level and turns soNone into soAscending.
 */
#include "controls/datacontroller/SortingFields.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>

namespace zorvy {

void TcxSortingFieldList::Add(TcxCustomDataField* field, TcxDataSortOrder order) {
    Insert(GetCount(), field, order);
}

void TcxSortingFieldList::Insert(int index, TcxCustomDataField* field, TcxDataSortOrder order) {
    // The index may equal the count, which appends. Anything outside 0 to count goes to
    // ListIndexError.
    if (index < 0 || index > GetCount()) ListIndexError(index);
    items_.insert(items_.begin() + index, TcxDataSortInfo{field, order});
    Changed();
}

void TcxSortingFieldList::Delete(int index) {
    CheckListIndex(index, GetCount());
    items_.erase(items_.begin() + index);
    Changed();
}

void TcxSortingFieldList::RemoveField(TcxCustomDataField* field) {
    int index = IndexOfField(field);
    if (index >= 0) Delete(index);
}

void TcxSortingFieldList::MoveEntry(int from, int to) {
    // The early return comes before the checks, so equal indices never raise and never notify.
    if (from == to) return;
    CheckListIndex(from, GetCount());
    CheckListIndex(to, GetCount());
    // The entry is copied out before the erase, and to then indexes the shortened vector. Moving 0
    // to 2 in [A,B,C] erases A to give [B,C], then inserts at 2 to give [B,C,A].
    TcxDataSortInfo entry = items_[static_cast<size_t>(from)];
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, entry);
    Changed();
}

void TcxSortingFieldList::SetOrderAt(int index, TcxDataSortOrder order) {
    CheckListIndex(index, GetCount());
    // An unchanged order returns early, so no notification fires.
    if (items_[static_cast<size_t>(index)].SortOrder == order) return;
    items_[static_cast<size_t>(index)].SortOrder = order;
    Changed();
}

void TcxSortingFieldList::Clear() {
    // Deleting from the front fires Changed once per entry, not once for the whole list.
    while (GetCount() > 0)
        Delete(0);
}

int TcxSortingFieldList::IndexOfField(TcxCustomDataField* field) const {
    // The match is by pointer identity, and the first match wins.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].Field == field) return static_cast<int>(i);
    return -1;
}

TcxDataSortOrder TcxSortingFieldList::OrderOfField(TcxCustomDataField* field) const {
    int index = IndexOfField(field);
    return index < 0 ? soNone : items_[static_cast<size_t>(index)].SortOrder;
}

void TcxSortingFieldList::SetFieldOrder(TcxCustomDataField* field, TcxDataSortOrder order) {
    int index = IndexOfField(field);
    if (index >= 0) {
        // An order of soNone removes a listed field; for an unlisted field it does nothing.
        if (order == soNone)
            Delete(index);
        else
            SetOrderAt(index, order);
    } else if (order != soNone) {
        Add(field, order);
    }
}

void TcxSortingFieldList::AppendMissing(const TcxSortingFieldList& other) {
    // When other is this list, every field is already listed, so nothing is added while iterating.
    for (const TcxDataSortInfo& entry : other.items_)
        if (IndexOfField(entry.Field) < 0) Add(entry.Field, entry.SortOrder);
}

void TcxSortingFieldList::TouchField(TcxCustomDataField* field) {
    if (IndexOfField(field) >= 0) Changed();
}

void TcxGroupingFieldList::SetFieldGroupIndex(TcxCustomDataField* field, int groupIndex) {
    int index = IndexOfField(field);
    if (groupIndex < 0) {
        if (index >= 0) Delete(index);
    } else if (index < 0) {
        // An unlisted field is inserted at the clamped index. Group index 5 with 2 entries inserts
        // at 2, which appends.
        Insert(std::min(groupIndex, GetCount()), field, soAscending);
    } else {
        // The clamp here is count-1 because MoveEntry needs an existing target index.
        MoveEntry(index, std::min(groupIndex, GetCount() - 1));
    }
}

void TcxGroupingFieldList::SetFieldOrder(TcxCustomDataField* field, TcxDataSortOrder order) {
    // Grouping never drops a field through SetFieldOrder; removal goes through a negative group
    // index.
    TcxSortingFieldList::SetFieldOrder(field, order == soNone ? soAscending : order);
}

void TcxGroupingFieldList::SyncOrders(const TcxSortingFieldList& sorting) {
    for (int i = 0; i < GetCount(); ++i) {
        TcxDataSortOrder order = sorting.OrderOfField(GetItem(i).Field);
        // SetOrderAt notifies only for entries whose order actually changes.
        SetOrderAt(i, order == soNone ? soAscending : order);
    }
}

} // namespace zorvy
