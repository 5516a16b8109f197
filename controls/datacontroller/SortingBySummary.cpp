// The engine base's access to the row pipeline's group tree and record order.
#include "controls/datacontroller/SortingBySummary.h"

#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataControllerInfo.h"

namespace zorvy {

TcxCustomDataController& TcxSortingBySummaryEngine::GetDataController() const {
    return info_.GetDataController();
}

// This is GetGroupsForSorting, while GetGroupingLevelCount reads its levels from GetGroups.
TcxDataGroups& TcxSortingBySummaryEngine::GetGroups() const {
    return info_.GetGroupsForSorting();
}

int TcxSortingBySummaryEngine::GetGroupingLevelCount() const {
    return info_.GetGroups().GetLevelCount();
}

int TcxSortingBySummaryEngine::GetRecordListItem(int position) const {
    return info_.GetRecordListItem(position);
}

// The result is whatever CompareGroupValuesAt answers for that level's field and direction.
int TcxSortingBySummaryEngine::CompareRecordsByGroupingLevel(int record1, int record2, int level) const {
    return info_.CompareGroupValuesAt(record1, record2, level);
}

} // namespace zorvy
