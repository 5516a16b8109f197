// A table view's stored summaries on fuzzed texts: each line "Name=Column" makes the stored child
// the name asks for ("FooterSummaryItem", "DefaultGroupSummaryItem", "SummaryGroup<n>",
// "SummaryGroup<n>_Item<m>", "SummaryGroup<n>_Link<m>"; any other name makes nothing) and restores its
// column by stored name. Names that make nothing are skipped, never raised, and every summary item and
// link ends linked to no column or to a column of the view, with the footer values computed.
#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataSummary.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GridFuzzWorld.h"
#include "platform/rtl/StringList.h"

#include <sstream>
#include <string>

using namespace zorvy;

namespace {

void RequireLinkOfView(TcxGridTableView* view, TObject* link) {
    if (!link) return;
    bool found = false;
    for (int i = 0; i < view->GetColumnCount() && !found; ++i)
        found = view->GetColumn(i) == link;
    fuzz::Require(found, "a summary links an object that is no column of the view");
}

void Check(TcxGridTableView* view) {
    TcxDataSummary& summary = view->GetDataController()->GetSummary();
    for (TcxDataSummaryItems* items :
         {static_cast<TcxDataSummaryItems*>(&summary.FooterSummaryItems()),
          static_cast<TcxDataSummaryItems*>(&summary.DefaultGroupSummaryItems())})
        for (int i = 0; i < items->GetCount(); ++i)
            RequireLinkOfView(view, items->ItemAt(i)->GetItemLink());
    for (int g = 0; g < summary.SummaryGroups().GetCount(); ++g) {
        TcxDataSummaryGroup* group = summary.SummaryGroups().GroupAt(g);
        for (int i = 0; i < group->GetSummaryItems().GetCount(); ++i)
            RequireLinkOfView(view, group->GetSummaryItems().ItemAt(i)->GetItemLink());
        if (group->HasLinks())
            for (int i = 0; i < group->GetLinks()->GetCount(); ++i)
                RequireLinkOfView(view, group->GetLinks()->ItemAt(i)->GetItemLink());
    }
    TStringList children;
    view->ListChildren(&children);
    fuzz::Require(children.GetCount() >= view->GetColumnCount() + summary.FooterSummaryItems().GetCount() +
                                             summary.DefaultGroupSummaryItems().GetCount() +
                                             summary.SummaryGroups().GetCount(),
                  "a stored summary is missing from the listed children");
    for (int i = 0; i < summary.FooterSummaryItems().GetCount(); ++i)
        (void)summary.FooterValue(i);
}

} // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::TGridFuzzWorld& world = fuzz::GridFuzzWorld();
    auto* view = static_cast<TcxGridTableView*>(
        TcxControlChildComponent::CreateForControl(TcxGridTableView::StaticClass(), world.grid, false));
    world.level->SetGridView(view);
    // One layout for the whole input, not one for every column, value and summary.
    view->BeginUpdate();
    const char* names[] = {"Issue", "Red", "Blue"};
    for (const char* name : names)
        view->CreateColumn()->SetName(name);
    TcxCustomDataController* dataController = view->GetDataController();
    dataController->SetRecordCount(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            dataController->SetValue(r, c, Variant(r * 10 + c));

    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    int created = 0;
    while (std::getline(lines, line) && created < 64) {
        const size_t equals = line.find('=');
        const std::string name = line.substr(0, equals);
        const std::string column = equals == std::string::npos ? std::string() : line.substr(equals + 1);
        fuzz::Try([&] {
            TObject* child = view->CreateChild(name, "TcxGridTableSummaryItem");
            if (!child) return;
            ++created;
            if (auto* stored = dynamic_cast<IcxGridStoredObject*>(child))
                stored->SetStoredPropertyValue("Column", Variant(column));
        });
    }
    fuzz::Try([&] { view->EndUpdate(); });
    Check(view);
    world.level->SetGridView(nullptr);
    delete view;
    return 0;
}
