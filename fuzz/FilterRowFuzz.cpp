// The table view's filter row and stored layout on fuzzed texts: the first byte picks the column,
// the rest is what the user typed into the filter row (and, read as a stored value, the view's
// "GroupFooters" entry). A typed text becomes exactly one condition of that column, LIKE when it
// holds a wildcard and equal otherwise; an empty text leaves none; a stored entry never gives a
// group-footer mode that does not exist.
#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/FilterOperators.h"
#include "controls/foundation/services/FoundationUnits.h"
#include "controls/grid/common/GridUnits.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/control/GridLevel.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/model/Rows.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/OneTimeSetUp.h"
#include "platform/classlib/Forms.h"
#include "platform/display/HeadlessDisplay.h"

#include <string>

using namespace zorvy;

namespace {

// A grid with one level showing a table view of two text columns, Issue and Red, over three
// records, with the filter row shown; built once per process through World().
struct TWorld {
    TWorld() {
        InitializeForms();
        InitializeFoundationUnits();
        InitializeGridUnits();
        grid = new TcxGrid(nullptr);
        view = static_cast<TcxGridTableView*>(
            TcxControlChildComponent::CreateForControl(TcxGridTableView::StaticClass(), grid, false));
        level = new TcxGridLevel(nullptr);
        grid->GetRootLevel()->Add(level);
        // The view is reached through the level under the grid's root.
        level->SetGridView(view);
        for (const char* caption : {"Issue", "Red"}) view->CreateColumn()->SetCaption(caption);
        TcxCustomDataController* data = view->GetDataController();
        data->SetRecordCount(3);
        // The second record holds both "%" and "_", and the third an empty text, so the filters
        // typed below have values of each kind to match.
        const char* values[3][2] = {{"2026001", "01 02 03"}, {"2026002", "a_b%c"}, {"2026003", ""}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) data->SetValue(r, c, Variant(std::string(values[r][c])));
        view->GetFilterRow()->SetVisible(true);
    }
    // Freed in reverse order of attachment: level, then view, then grid, and the grid units last.
    ~TWorld() {
        delete level;
        delete view;
        delete grid;
        FinalizeGridUnits();
    }
    THeadlessDisplay display;
    TcxGrid* grid;
    TcxGridTableView* view;
    TcxGridLevel* level;
};

TWorld& World() {
    static TWorld world;
    return world;
}

} // namespace

// LeakSanitizer ignores leaks it traces into the fontconfig library.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

// World, fonts and an empty input run once, before libFuzzer times the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    World();
    fuzz::LoadFonts();
    fuzz::RunEmptyInput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TWorld& world = World();
    // An empty input has no byte to pick a column.
    if (size == 0) return 0;
    TcxGridTableView* view = world.view;
    // The first byte's low bit picks the column: 0x07 gives 1 (Red), 0x10 gives 0 (Issue).
    TcxGridColumn* column = view->GetColumn(data[0] % 2);
    const std::string typed(reinterpret_cast<const char*>(data + 1), size - 1);
    TcxDataFilterCriteria& filter = view->GetDataController()->GetFilter();
    TcxGridFilterRow* row = view->GetViewData()->GetFilterRow();
    fuzz::Require(row != nullptr, "the shown filter row is missing");

    // A refused text may throw; the checks that follow must still hold.
    fuzz::Try([&] { row->SetValue(column->GetIndex(), Variant(typed)); });
    TcxFilterCriteriaItem* condition = filter.FindItemForLink(column);
    if (typed.empty()) {
        fuzz::Require(condition == nullptr, "an empty text left a condition");
    } else {
        fuzz::Require(condition != nullptr, "a typed text set no condition");
        // A text is a wildcard pattern when it holds either of the filter's wildcard strings.
        const bool wildcard = typed.find(filter.GetPercentWildcard()) != std::string::npos ||
                              typed.find(filter.GetUnderscoreWildcard()) != std::string::npos;
        fuzz::Require(condition->GetOperatorKind() == (wildcard ? ocLike : ocEqual), "wrong operator for the text");
        fuzz::Require(row->GetDisplayText(column->GetIndex()) == condition->GetDisplayValue(),
                      "the row shows another text than its condition");
    }
    // Filtering only hides records, so the three records give at most three rows.
    fuzz::Require(view->GetDataController()->GetRowCount() <= 3, "filtering added rows");

    // Two stored values in turn: the typed text, then the first byte minus 128 (0x00 gives -128,
    // 0xFF gives 127). Whether each is taken or refused, the mode left must be one of those that
    // exist.
    fuzz::Try([&] { view->SetStoredPropertyValue("GroupFooters", Variant(typed)); });
    fuzz::Try([&] { view->SetStoredPropertyValue("GroupFooters", Variant(static_cast<int32_t>(data[0]) - 128)); });
    const int mode = view->GetOptionsView()->GetGroupFooters();
    fuzz::Require(mode >= gfInvisible && mode <= gfAlwaysVisible, "a group-footer mode that does not exist");
    return 0;
}
