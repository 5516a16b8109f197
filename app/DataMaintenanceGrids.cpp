// The data-maintenance window's grids: the Tekpa and five-from-22 draws with their navigators, the
// blue-ball rows on the hidden page, the editing switch and the double click that takes a draw code.
#include "app/DataMaintenance.h"

#include "controls/editors/date/DateEditProperties.h"
#include "controls/editors/framework/Edit.h"
#include "controls/editors/mask/MaskEdit.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/control/GridLevel.h"
#include "controls/grid/dbviews/DBViews.h"
#include "controls/grid/navigator/Navigator.h"
#include "controls/grid/table/layout/RecordCells.h"
#include "controls/grid/table/model/Records.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/classlib/stdctrls/PageControl.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/DatabaseAction.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFamily.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <functional>
#include <memory>

namespace zorvy {

namespace {

struct TDrawColumnSpec {
    const char* caption;
    const char* field;
    int width;           // 0: as wide as its field
    bool number = false; // a count or an amount
};

// The draw columns of a page; the five-from-22 page shows its special ball (ResultA2) in place of the blue one.
std::vector<TDrawColumnSpec> DrawColumns(bool tekpa) {
    return {{"彩票类型", "LotteryID", 55, true},
            {"期号", "Issue", 55},
            // Wide enough for the whole date beside the date editor's drop-down button.
            {"日期", "EndTime", 88},
            {"结果", "ResultA1", 103},
            tekpa ? TDrawColumnSpec{"蓝球", "ResultB1", 52} : TDrawColumnSpec{"特号", "ResultA2", 52},
            {"销售金额", "Sale", 0, true},
            {"1等奖数", "Count1", 0, true},
            {"1等奖金额", "Bonus1", 0, true},
            {"2等奖数", "Count2", 0, true},
            {"2等奖金额", "Bonus2", 0, true},
            {"3等奖数", "Count3", 0, true},
            {"3等奖金额", "Bonus3", 0, true}};
}

constexpr const char* BlueBallFields[] = {"LotIssue", "StartTime", "EndTime", "Result", "Result2",
                                          "Result3",  "Bonus1",    "Bonus2",  "Bonus3", "Sale",
                                          "Count1",   "Count2",    "Count3",  "Memo"};

// The navigator's buttons: Prior, Next and Insert stay hidden, the others say what they do.
constexpr struct {
    int button;
    const char* hint;
} NavigatorHints[] = {{NBDI_FIRST, "第1条记录"},  {NBDI_PRIORPAGE, "上1页"},       {NBDI_NEXTPAGE, "下1页"},
                      {NBDI_LAST, "最后记录"},    {NBDI_APPEND, "追加"},          {NBDI_DELETE, "删除"},
                      {NBDI_EDIT, "编辑"},        {NBDI_POST, "保存"},            {NBDI_CANCEL, "取消"},
                      {NBDI_REFRESH, "刷新"},     {NBDI_SAVEBOOKMARK, "保存标签"}, {NBDI_GOTOBOOKMARK, "跳转到标签"},
                      {NBDI_FILTER, "过滤"}};

TcxGridDBColumn* AddColumn(TcxGridDBTableView* view, const std::string& field, const std::string& caption, int width) {
    TcxGridDBColumn* column = view->CreateColumn();
    column->SetName(view->GetName() + field);
    column->GetDataBinding()->SetFieldName(field);
    column->SetCaption(caption);
    if (width > 0) column->SetWidth(width);
    column->SetHeaderAlignmentHorz(taCenter);
    return column;
}

// beforeRefresh runs first in 刷新, as part of it.
void ShowNavigator(TcxGridDBTableView* view, const std::function<void()>& beforeRefresh,
                   const std::function<void(const EDatabaseError&)>& refreshFailed) {
    view->GetOptionsView()->SetNavigator(true);
    TcxNavigatorControlButtons* buttons = view->GetNavigatorButtons();
    if (!buttons) return;
    // The window's own question comes before a draw is deleted.
    buttons->SetConfirmDelete(false);
    for (int i : {NBDI_PRIOR, NBDI_NEXT, NBDI_INSERT})
        buttons->GetButton(i)->SetVisible(false);
    for (const auto& entry : NavigatorHints) {
        buttons->GetButton(entry.button)->SetVisible(true);
        buttons->GetButton(entry.button)->SetHint(entry.hint);
    }
    // Each button is one action: a server that did not answer it is not asked again by the rest of it.
    buttons->SetOnButtonClick([buttons, beforeRefresh, refreshFailed](TObject*, int buttonIndex, bool& done) {
        const TDatabaseAction action;
        done = true;
        if (buttonIndex != NBDI_REFRESH) return buttons->DoButtonClick(buttonIndex);
        try {
            beforeRefresh();
            buttons->DoButtonClick(buttonIndex);
        } catch (const EDatabaseError& e) {
            refreshFailed(e);
        }
    });
}

// The date column's editor says in words why a typed date is refused ("2026-02-30" does not exist),
// before the editor's own text. Return again on the same refused text gives up the change, as Escape
// does, rather than bring the same message back on every Return.
void SayImpossibleDates(TcxGridDBTableView* view) {
    for (int i = 0; i < view->GetColumnCount(); ++i) {
        TcxGridDBColumn* column = view->GetColumn(i);
        if (column->GetDataBinding()->GetFieldName() != "EndTime") continue;
        column->SetPropertiesClass(TcxDateEditProperties::StaticClass());
        auto refused = std::make_shared<std::string>();
        column->GetProperties()->OnValidate = [refused](TObject* sender, Variant& value, std::string& errorText,
                                                        bool& error) {
            const std::string typed = Trim(VarToStr(value));
            if (!error) {
                refused->clear();
                return;
            }
            auto* edit = dynamic_cast<TcxCustomEdit*>(sender);
            const Variant stored = edit ? edit->GetEditValue() : Variant();
            if (typed == *refused && (stored.VarType() == varDate || stored.IsNumeric())) {
                refused->clear();
                value = Variant(FormatDateTime("yyyy-mm-dd", stored.AsDouble()));
                error = false;
                return;
            }
            *refused = typed;
            errorText = "日期“" + typed + "”不存在或写法不对：请按“年-月-日”填一个存在的日期，如“2008-12-04”；再按回车或按 Esc 放弃修改。（" +
                        errorText + "）";
        };
    }
}

// A number column's editor says in words which text its field cannot hold ("abc", "12.5" in a count,
// a number too large), naming the column, as the date column does, instead of the conversion's text.
void SayRefusedNumbers(TcxGridDBColumn* column) {
    // The editor numeric fields have by default, with a validation of its own.
    column->SetPropertiesClass(TcxMaskEditProperties::StaticClass());
    column->GetProperties()->OnValidate = [column](TObject*, Variant& value, std::string& errorText, bool& error) {
        const std::string typed = Trim(VarToStr(value));
        const TField* field = column->GetDataBinding()->GetField();
        if (error || typed.empty() || !field || field->AcceptsText(typed)) return;
        const bool integer = FieldFamilyOf(field->GetDataType()) == TFieldFamily::Integer;
        error = true;
        errorText = column->GetCaption() + "“" + typed + "”不是这一栏能存的" + (integer ? "整数" : "数") +
                    "：请填一个" + (integer ? "整数，如“12345”" : "数，如“12.5”") + "；或按 Esc 放弃修改。";
    };
}

} // namespace

TcxGridDBTableView* TFrdatamodify::AddDrawGrid(TTabSheet* page, TcxGrid*& grid, const std::string& gridName,
                                              const std::string& viewName, TDataSource* source, int bottom) {
    grid = new TcxGrid(this);
    grid->SetName(gridName);
    grid->SetParent(page);
    grid->SetBounds(0, 0, TabSheet1->GetClientWidth(), bottom); // every page is the first one's size
    // The plain look: headers and indicator drawn as raised buttons.
    grid->GetLookAndFeel()->SetKind(lfStandard);
    auto* view = static_cast<TcxGridDBTableView*>(
        TcxControlChildComponent::CreateForControl(TcxGridDBTableView::StaticClass(), grid, true));
    view->SetName(viewName);
    auto* level = new TcxGridLevel(this);
    grid->GetRootLevel()->Add(level);
    level->SetGridView(view);
    view->GetDataController()->SetDataSource(source);
    view->GetOptionsView()->SetGroupByBox(false);
    // The navigator follows the view's data from the start, before the grid is ever focused.
    grid->SetFocusedView(view);
    return view;
}

void TFrdatamodify::BuildGrids() {
    const int gridBottom = CheckBox1->GetTop() - 6;
    struct {
        TTabSheet* page;
        TcxGrid*& grid;
        const char* gridName;
        TcxGridDBTableView*& view;
        const char* viewName;
        TDataSource* source;
        bool tekpa;
    } draws[] = {{TabSheet1, cxGrid1, "cxGrid1", cxGrid1DBTableView1, "cxGrid1DBTableView1", Ds_tkp, true},
                 {TabSheet2, cxGrid2, "cxGrid2", cxGrid1DBTableView2, "cxGrid1DBTableView2", Ds_22x5, false}};
    for (auto& d : draws) {
        d.view = AddDrawGrid(d.page, d.grid, d.gridName, d.viewName, d.source, gridBottom);
        for (const TDrawColumnSpec& c : DrawColumns(d.tekpa)) {
            TcxGridDBColumn* column = AddColumn(d.view, c.field, c.caption, c.width);
            if (c.number) SayRefusedNumbers(column);
        }
        TcxCustomGridTableOptionsData* data = d.view->GetOptionsData();
        data->SetEditing(false);
        data->SetAppending(true);
        data->SetInserting(false);
        data->SetDeletingConfirmation(false);
        d.view->GetOptionsBehavior()->SetGoToNextCellOnEnter(true);
        d.view->GetOptionsBehavior()->SetFocusFirstCellOnNewRecord(true);
        d.view->GetOptionsBehavior()->SetNavigatorHints(true);
        TDataSet* set = d.source->GetDataSet();
        ShowNavigator(
            d.view, [this, set] { SettleUnansweredSave(set); },
            [this](const EDatabaseError& e) { SayRefreshFailed(e); });
        SayImpossibleDates(d.view);
    }
    cxGrid1DBTableView1->OnCellDblClick = [this](TcxCustomGridTableView*, TcxGridTableDataCellViewInfo* cell,
                                                 TMouseButton, TShiftState, bool& handled) {
        cxGrid1DBTableView1CellDblClick(cell);
        handled = true;
    };

    cxGridDBTableView1 = AddDrawGrid(TabSheet3, cxGrid3, "cxGrid3", "cxGridDBTableView1", Ds_LQ, gridBottom);
    for (const char* field : BlueBallFields)
        AddColumn(cxGridDBTableView1, field, field, 0);
    cxGridDBTableView1->GetOptionsData()->SetDeleting(false);
}

void TFrdatamodify::RefreshNavigators() {
    for (TcxGridDBTableView* view : {cxGrid1DBTableView1, cxGrid1DBTableView2})
        view->RefreshNavigators();
}

void TFrdatamodify::DrawAfterCancel(TDataSet* dataSet) {
    StageOf(dataSet) = TSaveStage::NotAsked;
    if (TcxGridDBTableView* view = PageView(dataSet == Tkpdata ? 0 : 1)) view->LayoutChanged();
}

void TFrdatamodify::SetWritingHints(const std::string& why) {
    for (TcxGridDBTableView* view : {cxGrid1DBTableView1, cxGrid1DBTableView2}) {
        TcxNavigatorControlButtons* buttons = view->GetNavigatorButtons();
        if (!buttons) continue;
        for (const auto& entry : NavigatorHints)
            if (entry.button == NBDI_APPEND || entry.button == NBDI_DELETE || entry.button == NBDI_EDIT ||
                entry.button == NBDI_POST)
                buttons->GetButton(entry.button)->SetHint(why.empty() ? std::string(entry.hint)
                                                                      : std::string(entry.hint) + "：" + why);
    }
}

TcxGridDBTableView* TFrdatamodify::PageView(int page) const {
    return page == 0 ? cxGrid1DBTableView1 : cxGrid1DBTableView2;
}

void TFrdatamodify::SetEditing(int page, bool editing) {
    editing_.at(static_cast<size_t>(page)) = editing;
    if (TcxGridDBTableView* view = PageView(page)) view->GetOptionsData()->SetEditing(editing);
}

void TFrdatamodify::cxGrid1DBTableView1CellDblClick(TcxGridTableDataCellViewInfo* cell) {
    if (!cell || !cell->GetGridRecord()) return;
    TcxCustomGridRecord* record = cell->GetGridRecord();
    // The code as the view shows it for the clicked draw.
    std::string red, blue;
    for (int i = 0; i < cxGrid1DBTableView1->GetColumnCount(); ++i) {
        const std::string field = cxGrid1DBTableView1->GetColumn(i)->GetDataBinding()->GetFieldName();
        if (field == "ResultA1") red = record->GetDisplayText(i);
        if (field == "ResultB1") blue = record->GetDisplayText(i);
    }
    SaveDrawCode(Trim(red) + "+" + Trim(blue));
}

} // namespace zorvy
