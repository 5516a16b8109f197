// Ordering groups by a group summary: the temporary tree, the per-level rules, the sort and the
// write-back of the group list.
#include "controls/grid/view/SortingBySummary.h"

#include "controls/datacontroller/DataControllerInfo.h"
#include "controls/datacontroller/DataGroups.h"
#include "controls/datacontroller/DataSummary.h"
#include "controls/datacontroller/Variants.h"

#include <algorithm>

namespace zorvy {

TcxDataGroupNode* TcxDataGroupNode::AddChild(TcxDataGroupInfo* groupInfo) {
    children_.push_back(std::make_unique<TcxDataGroupNode>(groupInfo, this));
    return children_.back().get();
}

TcxGridSortingBySummaryEngine::TcxGridSortingBySummaryEngine(TcxCustomDataControllerInfo& info)
    : TcxSortingBySummaryEngine(info), root_(std::make_unique<TcxDataGroupNode>()) {}

// Steps run in a fixed order: mirror the flat group list as a tree, read one rule per grouping
// level, sort the tree, move every group info out of the list into a map, then put them back in
// tree order. With no groups nothing changes.
void TcxGridSortingBySummaryEngine::Sort() {
    TcxDataGroups& groups = GetGroups();
    if (groups.GetCount() == 0) return;
    // A fresh root drops the tree left from an earlier Sort, so nodes never point at infos from a
    // previous pass.
    root_ = std::make_unique<TcxDataGroupNode>();
    int position = 0;
    BuildTree(root_.get(), 0, position);
    PrepareInfos();
    SortNode(root_.get(), 0);
    TEntries entries;
    // Each entry is keyed by its own address, so WriteBack can find the owned info from the raw
    // pointer its node holds.
    for (int i = 0; i < groups.GetCount(); ++i) {
        std::unique_ptr<TcxDataGroupInfo> entry = groups.TakeItem(i);
        TcxDataGroupInfo* key = entry.get();
        entries.emplace(key, std::move(entry));
    }
    position = 0;
    for (const auto& child : root_->children_) WriteBack(child.get(), 0, position, entries);
    // Runs after WriteBack has rewritten the positions and the BeginIndex and EndIndex values of
    // every non-lowest group.
    groups.RebuildRowIndexes();
}

// Takes consecutive list items whose Level equals level as children of node and recurses one level
// deeper after each one, so the list must be in depth-first order. Example: with two grouping
// levels and item levels 0,1,1,0,1, the root gets two children holding two and one leaf children.
// A shallower item ends the loop and goes back to the caller.
void TcxGridSortingBySummaryEngine::BuildTree(TcxDataGroupNode* node, int level, int& position) {
    TcxDataGroups& groups = GetGroups();
    const int lowest = GetGroupingLevelCount() - 1;
    while (position < groups.GetCount() && groups.GetItem(position)->Level == level) {
        TcxDataGroupNode* child = node->AddChild(groups.GetItem(position));
        ++position;
        if (level < lowest) BuildTree(child, level + 1, position);
    }
}

// A level whose group summary items have no sorted item keeps SummaryItemIndex -1, and SortNode
// leaves its order alone. With no sorting-by-summary item (-1), the order comes from that level's
// grouping item; otherwise it comes from the chosen item.
void TcxGridSortingBySummaryEngine::PrepareInfos() {
    infos_.clear();
    TcxCustomDataController& controller = GetDataController();
    TcxDataSummary& summary = controller.GetSummary();
    const int sortingBySummaryItem = controller.GetSortingBySummaryItemIndex();
    for (int level = 0; level < GetGroupingLevelCount(); ++level) {
        TcxSortingBySummaryInfo info;
        TcxDataGroupSummaryItems* items = summary.GetGroupSummaryItemsForLevel(level);
        if (TcxDataSummaryItem* sorted = items ? items->GetSortedItem() : nullptr) {
            info.SummaryItemIndex = sorted->GetIndex();
            info.SortOrder = sortingBySummaryItem == -1
                                 ? GetInfo().GetGrouping().GetItem(level).SortOrder
                                 : controller.GetItemSortOrder(sortingBySummaryItem);
        }
        infos_.push_back(info);
    }
}

// depth is also the grouping level. stable_sort keeps siblings that compare equal in their order,
// and the children are always visited, whether or not this level was sorted.
void TcxGridSortingBySummaryEngine::SortNode(TcxDataGroupNode* node, int depth) {
    if (depth >= static_cast<int>(infos_.size())) return;
    if (infos_[static_cast<size_t>(depth)].SummaryItemIndex != -1)
        std::stable_sort(node->children_.begin(), node->children_.end(),
                         [&](const std::unique_ptr<TcxDataGroupNode>& a, const std::unique_ptr<TcxDataGroupNode>& b) {
                             return CompareGroups(a.get(), b.get(), depth) < 0;
                         });
    if (depth < GetGroupingLevelCount() - 1)
        for (const auto& child : node->children_) SortNode(child.get(), depth + 1);
}

// Follows first children down to a leaf group and maps that group's BeginIndex through the record
// list. This gives the record CompareGroups uses to break ties.
int TcxGridSortingBySummaryEngine::FirstRecordOf(const TcxDataGroupNode* node) const {
    while (!node->children_.empty()) node = node->children_.front().get();
    return GetRecordListItem(node->GetGroupInfo()->BeginIndex);
}

namespace {

// A group without an array of summary values, or an index that raises EVariantError, yields an
// empty Variant rather than an exception in the middle of the sort.
Variant SummaryValueAt(const Variant& values, int index) {
    if (!values.IsArray()) return Variant();
    try {
        return values[index];
    } catch (const EVariantError&) {
        return Variant();
    }
}

} // namespace

// Summary values decide first, with the sign flipped for soDescending: if CompareVariants returns
// 1 for a against b, descending returns -1 and a comes first. Equal values fall back to comparing
// each group's first record at this grouping level.
int TcxGridSortingBySummaryEngine::CompareGroups(const TcxDataGroupNode* a, const TcxDataGroupNode* b,
                                                 int level) const {
    const TcxSortingBySummaryInfo& info = infos_[static_cast<size_t>(level)];
    int c = CompareVariants(SummaryValueAt(a->GetGroupInfo()->SummaryValues, info.SummaryItemIndex),
                            SummaryValueAt(b->GetGroupInfo()->SummaryValues, info.SummaryItemIndex));
    if (c != 0) return info.SortOrder == soDescending ? -c : c;
    return CompareRecordsByGroupingLevel(FirstRecordOf(a), FirstRecordOf(b), level);
}

// Writes the groups back in pre-order, advancing position for each one. A group above the lowest
// level gets BeginIndex and EndIndex spanning everything written beneath it. Example: a level-0
// group placed at 0 with two leaf children gets BeginIndex 1 and EndIndex 2. Lowest-level groups
// keep their indexes.
void TcxGridSortingBySummaryEngine::WriteBack(TcxDataGroupNode* node, int level, int& position,
                                              TEntries& entries) {
    TcxDataGroups& groups = GetGroups();
    TcxDataGroupInfo* info = node->GetGroupInfo();
    // info stays usable after the move, because only the unique_ptr changes hands; the object
    // stays where it is.
    groups.SetItem(position++, std::move(entries.at(info)));
    if (level >= GetGroupingLevelCount() - 1) return;
    info->BeginIndex = position;
    for (const auto& child : node->children_) WriteBack(child.get(), level + 1, position, entries);
    info->EndIndex = position - 1;
}

} // namespace zorvy
