// Copying records to the clipboard and the filter, items and summaries of a table view's stored
// layout.
#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataSummary.h"
#include "controls/grid/common/StoredValues.h"
#include "controls/grid/table/model/TableView.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "platform/win/SystemInfo.h"

#include <algorithm>
#include <new>

namespace zorvy {

// ---- clipboard ----

std::vector<TcxCustomGridTableItem*> TcxCustomGridTableView::GetCopyToClipboardItems(bool) const {
    // The bool argument is not read; the list is always every visible item in visible order.
    std::vector<TcxCustomGridTableItem*> list;
    for (int i = 0; i < GetVisibleItemCount(); ++i) list.push_back(GetVisibleItem(i));
    return list;
}

// Builds tab-separated text: an optional caption line, then one line per visited row, with CR LF
// between lines and none after the last. Example: items A and B with captions on and two data rows
// give "A\tB\r\na1\tb1\r\na2\tb2".
std::string TcxCustomGridTableView::GetRecordsText(bool copyAll) {
    const std::vector<TcxCustomGridTableItem*> items = GetCopyToClipboardItems(copyAll);
    std::string text;
    if (GetOptionsBehavior()->GetCopyCaptionsToClipboard()) {
        for (TcxCustomGridTableItem* item : items) text += item->GetAlternateCaptionText() + '\t';
        // Drops the trailing tab; guarded because with no items none was written, though the CR LF
        // is still added.
        if (!items.empty()) text.pop_back();
        text += "\r\n";
    }
    TcxCustomDataController* dataController = GetDataController();
    const int groupingLevels = dataController->GetGroupingItemCount();
    // Every row after the first starts a line, so short or empty rows keep theirs; the caption
    // line ends with its own CR LF.
    bool firstRow = true;
    // Rows come from ForEachRow, which is handed the inverse of copyAll; each cell is read by the
    // item's own index, not by its place in the visible list.
    dataController->ForEachRow(!copyAll, [&](int, const TcxDataRowInfo& rowInfo) {
        if (!firstRow) text += "\r\n";
        firstRow = false;
        for (size_t i = 0; i < items.size(); ++i) {
            int itemIndex = items[i]->GetIndex();
            text += dataController->GetRowDisplayText(rowInfo, itemIndex);
            text += '\t';
            // Rows whose Level is below the grouping item count give only the first item's text:
            // with 2 grouping items, rows at Level 0 and 1 hold one cell while rows at Level 2
            // hold every item.
            if (rowInfo.Level < groupingLevels) break;
        }
        // Removes the tab after the last cell written, whether the loop ran to its end or broke
        // early.
        if (!items.empty()) text.pop_back();
    });
    return text;
}

void TcxCustomGridTableView::CopyRecordsToClipboard(bool copyAll) {
    try {
        SetClipboardText(GetRecordsText(copyAll));
    } catch (const std::bad_alloc&) {
        // Only on failure: records too many for the memory left are refused in words.
        throw EOutOfResources("Not enough memory to copy the records; the clipboard is unchanged");
    }
}

// ---- stored layout ----

bool TcxCustomGridTableView::GetStoredProperties(TStrings* properties) {
    // Lists the names the stored-value getter and setter handle: the filter's active flag, the
    // filter itself and, only when an MRU list exists, one FilterMRUItem name per entry from the
    // highest index down to 0; the base class then adds its own.
    properties->Add("FilterActive");
    properties->Add("Filter");
    if (filtering_->GetMRUItemsList())
        for (int i = filtering_->GetMRUItems()->GetCount() - 1; i >= 0; --i)
            properties->Add("FilterMRUItem" + std::to_string(i));
    return TcxCustomGridView::GetStoredProperties(properties);
}

namespace {

constexpr char FilterMRUItemPrefix[] = "FilterMRUItem";

// Serializes criteria through a memory stream into hex text, the form StoredTextToStream reads
// back.
std::string CriteriaToStoredText(TcxFilterCriteria& criteria) {
    TMemoryStream stream;
    criteria.SaveToStream(stream);
    std::string text;
    StreamToHexText(&stream, text);
    return text;
}

// Texts shorter than 6 characters hold no bytes; the first 4 ("Hex:") are skipped as they are.
void StoredTextToStream(const std::string& text, TMemoryStream& stream) {
    // The stream is rewound after writing so ReadFromStream starts at the first byte; when nothing
    // was written its size stays 0, which callers treat as empty.
    if (text.size() < 6) return;
    const std::vector<std::uint8_t> bytes = HexDigitsToBytes(text.substr(4), 5);
    if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(0);
}

bool IsFilterMRUItemName(const std::string& name, int& index) {
    // sizeof counts the terminating null, so the prefix length is 13. A name matches only when at
    // least one character follows the prefix and all of them are digits: "FilterMRUItem12" gives
    // 12, while "FilterMRUItem" and "FilterMRUItem3a" give false.
    const size_t prefix = sizeof(FilterMRUItemPrefix) - 1;
    if (name.compare(0, prefix, FilterMRUItemPrefix) != 0 || name.size() == prefix) return false;
    for (size_t i = prefix; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    index = std::stoi(name.substr(prefix));
    return true;
}

} // namespace

// An MRU index at or past the list's count, like any unrecognised name, goes to the base class.
void TcxCustomGridTableView::GetStoredPropertyValue(const std::string& name, Variant& value) {
    TcxDataFilterCriteria& filter = GetDataController()->GetFilter();
    int index = 0;
    if (name == "FilterActive")
        value = Variant(filter.GetActive());
    else if (name == "Filter")
        value = Variant(CriteriaToStoredText(filter));
    else if (IsFilterMRUItemName(name, index) && index < filtering_->GetMRUItems()->GetCount())
        value = Variant(CriteriaToStoredText(*filtering_->GetMRUItems()->GetItem(index)->GetFilter()));
    else
        TcxCustomGridView::GetStoredPropertyValue(name, value);
}

void TcxCustomGridTableView::SetStoredPropertyValue(const std::string& name, const Variant& value) {
    TcxCustomDataController* dataController = GetDataController();
    int index = 0;
    if (name == "FilterActive") {
        // The stored value is read as a string and turned into a boolean by StoredTextToBoolean.
        dataController->GetFilter().SetActive(StoredTextToBoolean(value.AsString()));
    } else if (name == "Filter") {
        TMemoryStream stream;
        StoredTextToStream(value.AsString(), stream);
        // A text without bytes stands for an empty filter.
        if (stream.GetSize() == 0)
            dataController->GetFilter().RemoveAllItems();
        else
            dataController->GetFilter().ReadFromStream(stream);
    } else if (IsFilterMRUItemName(name, index)) {
        TMemoryStream stream;
        StoredTextToStream(value.AsString(), stream);
        if (stream.GetSize() == 0) return; // an empty filter never enters the list
        // The criteria are built by the data controller, read from the stream and passed to
        // AddFilterToMRUItems; the unique_ptr deletes them when this branch ends.
        std::unique_ptr<TcxDataFilterCriteria> criteria(dataController->CreateFilter());
        criteria->ReadFromStream(stream);
        filtering_->AddFilterToMRUItems(criteria.get());
    } else {
        TcxCustomGridView::SetStoredPropertyValue(name, value);
    }
}

namespace {

// Names written by GetStoredChildren and recognised again by CreateStoredSummaryChild; none is a
// prefix of another, so at most one StartsWith test matches a name.
constexpr char FooterSummaryItemPrefix[] = "FooterSummaryItem";
constexpr char DefaultGroupSummaryItemPrefix[] = "DefaultGroupSummaryItem";
constexpr char SummaryGroupPrefix[] = "SummaryGroup";

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The group number of a "SummaryGroup" name: its digits up to the first "_" or the end; -1 when
// they are no number.
int SummaryGroupNumber(const std::string& name) {
    const size_t start = sizeof(SummaryGroupPrefix) - 1;
    // find returns npos when there is no underscore, so min clamps the end to the name's length;
    // "SummaryGroup3_Item0" and "SummaryGroup3" both give 3.
    const size_t end = std::min(name.find('_', start), name.size());
    // Zero digits give -1; more than 9 are refused so stoi stays within int range, since 999999999
    // fits.
    if (end == start || end - start > 9) return -1;
    for (size_t i = start; i < end; ++i)
        if (name[i] < '0' || name[i] > '9') return -1;
    return std::stoi(name.substr(start, end - start));
}

} // namespace

// Children follow the base class's: each item with an empty name, then footer and default group
// summary items, then each summary group followed by its items and, when it has links, its links,
// named like "SummaryGroup0_Item1" and "SummaryGroup0_Link0". A group precedes its items and
// links, so creating children in this order makes the group before names refer to it by number.
void TcxCustomGridTableView::GetStoredChildren(TStringList* children) {
    TcxCustomGridView::GetStoredChildren(children);
    for (TcxCustomGridTableItem* item : items_) children->AddObject("", item);
    TcxDataSummary& summary = GetDataController()->GetSummary();
    for (int i = 0; i < summary.FooterSummaryItems().GetCount(); ++i)
        children->AddObject(FooterSummaryItemPrefix + std::to_string(i), summary.FooterSummaryItems().ItemAt(i));
    for (int i = 0; i < summary.DefaultGroupSummaryItems().GetCount(); ++i)
        children->AddObject(DefaultGroupSummaryItemPrefix + std::to_string(i),
                            summary.DefaultGroupSummaryItems().ItemAt(i));
    for (int i = 0; i < summary.SummaryGroups().GetCount(); ++i) {
        TcxDataSummaryGroup* group = summary.SummaryGroups().GroupAt(i);
        const std::string name = SummaryGroupPrefix + std::to_string(i);
        children->AddObject(name, group);
        for (int j = 0; j < group->GetSummaryItems().GetCount(); ++j)
            children->AddObject(name + "_Item" + std::to_string(j), group->GetSummaryItems().ItemAt(j));
        if (group->HasLinks())
            for (int j = 0; j < group->GetLinks()->GetCount(); ++j)
                children->AddObject(name + "_Link" + std::to_string(j), group->GetLinks()->ItemAt(j));
    }
}

TObject* TcxCustomGridTableView::CreateStoredSummaryChild(const std::string& objectName) {
    TcxDataSummary& summary = GetDataController()->GetSummary();
    // Footer and default group items are appended; the number in their names is not read.
    if (StartsWith(objectName, FooterSummaryItemPrefix)) return summary.FooterSummaryItems().NewItem();
    if (StartsWith(objectName, DefaultGroupSummaryItemPrefix)) return summary.DefaultGroupSummaryItems().NewItem();
    if (!StartsWith(objectName, SummaryGroupPrefix)) return nullptr;
    const int number = SummaryGroupNumber(objectName);
    if (number < 0) return nullptr;
    TcxDataSummaryGroups& groups = summary.SummaryGroups();
    // A number past the group count leaves group null, so an item or link name for it yields
    // nullptr.
    TcxDataSummaryGroup* group = number < groups.GetCount() ? groups.GroupAt(number) : nullptr;
    // "Item" and "Link" are looked for anywhere in the name. A bare name such as "SummaryGroup2"
    // appends a new group whatever its number, so "SummaryGroup0" then "SummaryGroup0_Item0" adds
    // group 0 and then an item to it.
    if (objectName.find("Item") != std::string::npos) return group ? group->GetSummaryItems().NewItem() : nullptr;
    if (objectName.find("Link") != std::string::npos) return group ? group->GetLinks()->NewItem() : nullptr;
    return groups.AddGroup();
}

TObject* TcxCustomGridTableView::CreateChild(const std::string& objectName, const std::string& className) {
    // Names of the item class skip summary handling; otherwise a summary child is created and
    // initialised with DoInitStoredObject, and a null result falls back to the base class.
    if (className != GetItemClass()->ClassName())
        if (TObject* child = CreateStoredSummaryChild(objectName)) {
            DoInitStoredObject(child);
            return child;
        }
    return TcxCustomGridView::CreateChild(objectName, className);
}

TComponent* TcxCustomGridTableView::CreateStoredChild(const std::string& objectName, const std::string& className) {
    // Objects of the view's item class are made by CreateItem; other classes go to the base class.
    if (className == GetItemClass()->ClassName()) return CreateItem();
    return TcxCustomGridView::CreateStoredChild(objectName, className);
}

} // namespace zorvy
