// Building the analysis window's trend-table page: the trend table's grid, the option panel on its right
// (buttons, prior values, the mode buttons and their thresholds) and the hidden pattern panel with its
// grid, buttons and code edits.
#include "app/AnalysisForm.h"

#include "app/Program.h"
#include "app/DisabledHints.h"
#include "app/TrendTables.h"
#include "controls/datacontroller/DataSummary.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/control/GridLevel.h"
#include "controls/grid/dbviews/DBViews.h"
#include "controls/grid/styles/Styles.h"
#include "controls/grid/table/layout/RecordCells.h"
#include "controls/grid/table/model/Records.h"
#include "controls/grid/tableview/model/GridTableViewStyles.h"
#include "controls/grid/tableview/model/TableViewOptions.h"
#include "datamodule/DataModule.h"
#include "datamodule/TrendMarker.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/classlib/stdctrls/ComboBoxes.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/classlib/stdctrls/GroupBoxes.h"
#include "platform/classlib/stdctrls/Labels.h"
#include "platform/classlib/stdctrls/Panels.h"
#include "platform/db/DataSource.h"

namespace zorvy {

namespace {

// Controls inside the option panel use OptionsWide - 8, which leaves a 4-pixel margin on each
// side.
constexpr int OptionsWide = 113;
// GroupBox2 spans PatternWide - 8 with the same margins.
constexpr int PatternWide = 330;
constexpr int ValueColumns = 44;   // Q0 .. Q43: the span view shows 43, the table keeps Q0 .. Q42
// Colour of cxStyle3, which both grids give to the columns bg5, bg6, bg7 and bg0.
constexpr TColor LateCodeColor = 6870007;

// The owner takes the control, and the name, parent and bounds are set in that order. Every layout
// helper below builds on this.
template <class T>
T* AddPageControl(TComponent* owner, TWinControl* parent, const std::string& name, int left, int top, int width,
                  int height) {
    auto* control = new T(owner);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

template <class T>
T* AddCaptioned(TComponent* owner, TWinControl* parent, const std::string& name, const std::string& caption,
                int left, int top, int width, int height = 18) {
    auto* control = AddPageControl<T>(owner, parent, name, left, top, width, height);
    control->SetCaption(caption);
    return control;
}

// size is used only for alRight, as a width, or alBottom, as a height; any other align ignores it.
// The panel gets no caption and no outer bevel.
TPanel* AddAlignedPanel(TComponent* owner, TWinControl* parent, const std::string& name, TAlign align, int size) {
    auto* panel = new TPanel(owner);
    panel->SetName(name);
    panel->SetParent(parent);
    panel->SetAlign(align);
    if (align == alRight) panel->SetWidth(size);
    if (align == alBottom) panel->SetHeight(size);
    panel->SetCaption("");
    panel->SetBevelOuter(bvNone);
    return panel;
}

// The list runs 0 to 100 in ones, then 200 to 900, 2000 to 9000 and 20000 to 90000: 125 items in
// all.
std::vector<std::string> ThresholdItems() {
    std::vector<std::string> items;
    for (int v = 0; v <= 100; ++v)
        items.push_back(std::to_string(v));
    for (int step : {100, 1000, 10000})
        for (int v = 2 * step; v <= 9 * step; v += step)
            items.push_back(std::to_string(v));
    return items;
}

// The items come first, then the starting text; zycom starts at "5", bxcom at "0" and bdcom at
// "5".
TComboBox* AddThreshold(TComponent* owner, TWinControl* parent, const std::string& name, const std::string& text,
                        int left, int top, int width) {
    auto* box = AddPageControl<TComboBox>(owner, parent, name, left, top, width, 20);
    for (const std::string& item : ThresholdItems())
        box->GetItems()->Add(item);
    box->SetText(text);
    return box;
}

// A captionless three-column group of 0, 1 and 2 with 0 chosen, as wide as the panel less its
// margins.
TRadioGroup* AddRemainderGroup(TComponent* owner, TWinControl* parent, const std::string& name, int top) {
    auto* group = AddPageControl<TRadioGroup>(owner, parent, name, 4, top, OptionsWide - 8, 34);
    group->SetCaption("");
    group->SetColumns(3);
    for (const char* item : {"0", "1", "2"})
        group->GetItems()->Add(item);
    group->SetItemIndex(0);
    return group;
}

// Returns the grid and hands back its single table view through view. The view is tied to a level
// under the grid's root level, and its data is read-only.
TcxGrid* AddGrid(TComponent* owner, TWinControl* parent, const std::string& name, const std::string& viewName,
                 TcxGridDBTableView*& view) {
    auto* grid = new TcxGrid(owner);
    grid->SetName(name);
    grid->SetParent(parent);
    grid->SetAlign(alClient);
    // The classic raised headers and indicator, as the program's other standard controls look.
    grid->GetLookAndFeel()->SetKind(lfStandard);
    view = static_cast<TcxGridDBTableView*>(
        TcxControlChildComponent::CreateForControl(TcxGridDBTableView::StaticClass(), grid, true));
    view->SetName(viewName);
    auto* level = new TcxGridLevel(owner);
    level->SetName(name + "Level1");
    grid->GetRootLevel()->Add(level);
    // Without this binding the level would show no view.
    level->SetGridView(view);
    TcxGridTableOptionsView* options = view->GetOptionsView();
    options->SetGroupByBox(false);
    // The footer carries the skCount summaries that AddColumn adds; FitCountColumns later widens
    // columns to fit them.
    options->SetFooter(true);
    // Columns keep the widths AddColumn sets instead of being stretched to the grid.
    options->SetColumnAutoWidth(false);
    view->GetOptionsData()->SetEditing(false);
    view->GetOptionsData()->SetInserting(false);
    view->GetOptionsData()->SetDeleting(false);
    // Summaries ignore nulls, so a footer count takes in only filled cells.
    view->GetDataController()->GetSummary().SetOptions(soNullIgnore);
    // A column's own content style colours its cells.
    view->GetStyles()->SetOnGetContentStyle(
        [](TcxCustomGridTableView*, TcxCustomGridRecord*, TcxCustomGridTableItem* item, TcxStyle*& style) {
            // Only a grid column with a content style of its own overrides the style passed in;
            // the others keep theirs.
            if (auto* column = dynamic_cast<TcxGridColumn*>(item))
                if (TcxStyle* own = column->GetStyles()->GetContent()) style = own;
        });
    return grid;
}

// A column of a table view bound to field, with its header centred; counted: the footer counts its values.
TcxGridDBColumn* AddColumn(TcxGridDBTableView* view, const std::string& field, const std::string& caption, int width,
                           TcxStyle* content = nullptr, bool counted = true) {
    TcxGridDBColumn* column = view->CreateColumn();
    // Example: field Q5 in cxGrid1DBTableView1 gives the column name cxGrid1DBTableView1Q5.
    column->SetName(view->GetName() + field);
    column->GetDataBinding()->SetFieldName(field);
    column->SetCaption(caption);
    // A width equal to the unbound default would not count as chosen and would follow the field once bound.
    column->SetWidth(width + 1);
    column->SetWidth(width);
    column->SetHeaderAlignmentHorz(taCenter);
    // The pattern grid's qh column passes false, so it has no footer count.
    if (counted) column->GetSummary()->SetFooterKind(skCount);
    if (content) column->GetStyles()->SetContent(content);
    return column;
}

// The pattern columns in the order the tables show them: bg1 .. bg7, then bg0; the last four coloured.
void AddPatternColumns(TcxGridDBTableView* view, int width, TcxStyle* late) {
    for (int k : {1, 2, 3, 4, 5, 6, 7, 0})
        AddColumn(view, ColumnName("bg", k), ColumnName("bg", k), width, k >= 5 || k == 0 ? late : nullptr);
}

} // namespace

// Builds the page, its grids, panels and handlers, into the form's fields, which the page's
// handlers then use.
void TFrfx::BuildTrendTablePage() {
    // cxStyle1 and cxStyle2 get no colour here; kuaduchkClick, zuoyouchk1Click and RwLchkClick
    // give them to the first value columns.
    cxStyle1 = new TcxStyle(this);
    cxStyle1->SetName("cxStyle1");
    cxStyle2 = new TcxStyle(this);
    cxStyle2->SetName("cxStyle2");
    cxStyle3 = new TcxStyle(this);
    cxStyle3->SetName("cxStyle3");
    cxStyle3->SetColor(LateCodeColor);

    // The option panel and the pattern panel lie right of the trend table's grid.
    Panel7 = AddAlignedPanel(this, Panel4, "Panel7", alRight, OptionsWide);
    Panel8 = AddAlignedPanel(this, Panel4, "Panel8", alRight, PatternWide);
    // Stays hidden until a double click on the trend grid, under a pattern rule, shows it.
    Panel8->SetVisible(false);
    cxGrid1 = AddGrid(this, Panel4, "cxGrid1", "cxGrid1DBTableView1", cxGrid1DBTableView1);
    // Each grid lays itself out once it is whole, not after each of its columns and footer summaries.
    cxGrid1->BeginUpdate();
    cxGrid1DBTableView1->GetOptionsView()->SetIndicator(true);
    // Wide enough for a seven-digit issue with the cell's margins; 50 cut its last digit.
    AddColumn(cxGrid1DBTableView1, "Qh", "Qh", 56);
    // Qh is column 0, so column k+1 shows Qk, as ValueColumnIndex assumes; the pattern columns
    // follow from index 45.
    for (int k = 0; k < ValueColumns; ++k)
        AddColumn(cxGrid1DBTableView1, ColumnName("Q", k), std::to_string(k), 23);
    AddPatternColumns(cxGrid1DBTableView1, 28, cxStyle3);
    // Without Data the grid is left unbound.
    if (Data) cxGrid1DBTableView1->GetDataController()->SetDataSource(Data->Ds_xxtoxx);
    cxGrid1->EndUpdate();
    // A double click on the trend grid goes to cxGrid1DBTableView1DblClick, which fills zh1 to
    // zh15 from the last rows. This is wired only when the view has a site.
    if (TcxControl* site = cxGrid1DBTableView1->GetSite())
        site->OnDblClick = [this](TObject* sender) { cxGrid1DBTableView1DblClick(sender); };

    // ---- Panel7: the options ----
    const int wide = OptionsWide - 8;
    const int half = wide / 2;
    Label13 = AddCaptioned<TLabel>(this, Panel7, "Label13", "重:隔0期 热:隔1-3期\r\n温:隔4-8期 冷:隔9期", 4, 4, wide, 28);
    Label13->SetWordWrap(true);
    // Left empty here; ShowHotColdSummary writes the four-line summary into it.
    Label14 = AddCaptioned<TLabel>(this, Panel7, "Label14", "", 4, 34, wide, 84);
    Label14->SetWordWrap(true);
    // top is the running vertical position; each button row adds 24, which is 22 of height and 2
    // of gap.
    int top = 120;
    Btclear = AddCaptioned<TButton>(this, Panel7, "Btclear", "清空", 4, top, half - 1, 22);
    Btclear->OnClick = [this](TObject* sender) { BtclearClick(sender); };
    BtJs = AddCaptioned<TButton>(this, Panel7, "BtJs", "建表", 4 + half, top, half, 22);
    BtJs->SetEnabled(false);
    HintWhileDisabled(BtJs, "计算时自动建表");
    BtJs->OnClick = [this](TObject* sender) { BtJsClick(sender); };
    top += 24;
    BitBtn2 = AddCaptioned<TBitBtn>(this, Panel7, "BitBtn2", "计算", 4, top, half - 1, 22);
    BitBtn2->OnClick = [this](TObject* sender) { BitBtn2Click(sender); };
    BitBtn3 = AddCaptioned<TBitBtn>(this, Panel7, "BitBtn3", "取消", 4 + half, top, half, 22);
    BitBtn3->OnClick = [this](TObject* sender) { BitBtn3Click(sender); };
    top += 24;
    BitBtn1 = AddCaptioned<TBitBtn>(this, Panel7, "BitBtn1", "关闭", 4, top, half - 1, 22);
    BitBtn1->OnClick = [this](TObject* sender) { BitBtn1Click(sender); };
    top += 26;
    CheckBox1 = AddCaptioned<TCheckBox>(this, Panel7, "CheckBox1", "初始化", 4, top, half);
    CheckBox2 = AddCaptioned<TCheckBox>(this, Panel7, "CheckBox2", "显序号", 4 + half, top, half);
    // 显序号 starts ticked.
    CheckBox2->SetChecked(true);
    top += 20;

    GroupBox1 = AddCaptioned<TGroupBox>(this, Panel7, "GroupBox1", "", 4, top, wide, 104);
    // sh1 starts at "1" and the others at "0"; ShowLastValues overwrites them from the last
    // values.
    static constexpr const char* shTexts[5] = {"1", "0", "0", "0", "0"};
    for (int i = 0; i < 5; ++i) {
        const std::string number = std::to_string(i + 1);
        Qian[i] = AddCaptioned<TCheckBox>(this, GroupBox1, "Qian" + number, "前值" + number, 6, 8 + i * 19, 56);
        // The first two prior-value boxes start ticked.
        Qian[i]->SetChecked(i < 2);
        sh[i] = AddPageControl<TEdit>(this, GroupBox1, "sh" + number, 64, 7 + i * 19, 34, 18);
        sh[i]->SetText(shTexts[i]);
    }
    // 108 is the group's 104 of height plus a 4-pixel gap.
    top += 108;

    // The mode buttons share Panel7 as parent, so that choosing one clears the others.
    auto mode = [&](TRadioButton*& button, const std::string& name, const std::string& caption, int width) {
        button = AddCaptioned<TRadioButton>(this, Panel7, name, caption, 4, top, width);
        top += 19;
    };
    mode(shuzhichk, "shuzhichk", "历期值", wide);
    mode(yushuchk, "yushuchk", "除数值", 60);
    // Sits on the yushuchk row, because mode already moved top down 19. It runs from x=66 for 43
    // pixels, ending 4 pixels short of the panel edge.
    ysvcom = AddPageControl<TComboBox>(this, Panel7, "ysvcom", 66, top - 20, wide - 62, 20);
    ysvcom->SetStyle(csDropDownList);
    for (int d = 2; d <= 9; ++d)
        ysvcom->GetItems()->Add(std::to_string(d));
    // Items are 2 to 9, so index 1 starts the choice at "3".
    ysvcom->SetItemIndex(1);
    top += 2;
    mode(JIouchk, "JIouchk", "奇偶", wide);
    mode(RwLchk, "RwLchk", "热温", wide);
    mode(NewRwLchk, "NewRwLchk", "新值热温", wide);
    mode(kuaduchk, "kuaduchk", "跨度", wide);
    mode(zuoyouchk1, "zuoyouchk1", "左右", 48);
    // A captionless box between the 左右 button and zycom, on the same row.
    zychk = AddCaptioned<TCheckBox>(this, Panel7, "zychk", "", 54, top - 19, 16);
    zycom = AddThreshold(this, Panel7, "zycom", "5", 70, top - 20, wide - 66);
    top += 2;
    mode(sx3qidxchk, "sx3qidxchk", "上下3期大小", wide);
    // The row under 上下3期大小 holds its two thresholds around Label15, and the 23 added below gives
    // it its own height.
    bxcom = AddThreshold(this, Panel7, "bxcom", "0", 4, top, 34);
    Label15 = AddCaptioned<TLabel>(this, Panel7, "Label15", "≤小＜", 40, top + 3, 32, 16);
    bdcom = AddThreshold(this, Panel7, "bdcom", "5", 72, top, wide - 68);
    top += 23;
    mode(sx3qijechk, "sx3qijechk", "上下3期奇偶", wide);
    mode(sx3qyschk, "sx3qyschk", "上下3期余数", wide);
    // 36 is the group's 34 of height plus 2.
    Rad012 = AddRemainderGroup(this, Panel7, "Rad012", top);
    top += 36;
    mode(sx3qiatchk, "sx3qiatchk", "上下3期凹凸", wide);
    // The hint names each of the codes 0 to 7 that this rule marks.
    sx3qiatchk->SetHint("0：平或低偏\r\n1：升\r\n2：降\r\n3：左凹\r\n4：右凹\r\n5：左凸\r\n6：右凸\r\n7：高偏");
    sx3qiatchk->SetShowHint(true);
    mode(sx6qijechk, "sx6qijechk", "上下6期奇偶", wide);
    mode(sx6qiyschk, "sx6qiyschk", "上下6期余数", wide);
    t2chk = AddCaptioned<TCheckBox>(this, Panel7, "t2chk", "", 4, top, wide);
    top += 19;
    // The last control of the panel, so top is not advanced after it.
    sx6Rad012 = AddRemainderGroup(this, Panel7, "sx6Rad012", top);

    // Starts on the same rule that ChosenRule falls back to when no button is checked.
    sx3qijechk->SetChecked(true);
    // These three handlers recaption the first value columns and disable the prior values. The
    // four below re-enable them, and buttons with no handler leave them as they are.
    kuaduchk->OnClick = [this](TObject* sender) { kuaduchkClick(sender); };
    zuoyouchk1->OnClick = [this](TObject* sender) { zuoyouchk1Click(sender); };
    RwLchk->OnClick = [this](TObject* sender) { RwLchkClick(sender); };
    for (TRadioButton* button : {shuzhichk, yushuchk, JIouchk, NewRwLchk})
        button->OnClick = [this](TObject* sender) { PriorValueModeClick(sender); };
    // The hint shows the box's current text, refreshed each time the mouse enters.
    zycom->OnMouseEnter = [this](TObject* sender) { zycomMouseEnter(sender); };
    bdcom->OnMouseEnter = [this](TObject* sender) { bdcomMouseEnter(sender); };

    // ---- Panel8: the pattern table ----
    Panel9 = AddAlignedPanel(this, Panel8, "Panel9", alBottom, 196);
    cxGrid2 = AddGrid(this, Panel8, "cxGrid2", "cxGridDBTableView1", cxGridDBTableView1);
    cxGrid2->BeginUpdate();
    AddColumn(cxGridDBTableView1, "qh", "qh", 64, nullptr, false);
    AddPatternColumns(cxGridDBTableView1, 27, cxStyle3);
    // The pattern grid reads the bgzoushi table through ds_bgzoushitb.
    if (Data) cxGridDBTableView1->GetDataController()->SetDataSource(Data->ds_bgzoushitb);
    cxGrid2->EndUpdate();
    // The record under the cursor is focused first, so cxGridDBTableView1CellDblClick reads that
    // record's qh and moves the trend table to it. handled stops the grid's own double-click
    // handling.
    cxGridDBTableView1->OnCellDblClick = [this](TcxCustomGridTableView*, TcxGridTableDataCellViewInfo* cell,
                                                TMouseButton, TShiftState, bool& handled) {
        cxGridDBTableView1->GetDataController()->SetFocusedRecordIndex(cell->GetGridRecord()->GetRecordIndex());
        cxGridDBTableView1CellDblClick(cxGridDBTableView1);
        handled = true;
    };
    // A double click off a cell goes to cxGridDBTableView1DblClick, which asks the server about
    // bgzoushi only after an unanswered commit.
    if (TcxControl* site = cxGridDBTableView1->GetSite())
        site->OnDblClick = [this](TObject* sender) { cxGridDBTableView1DblClick(sender); };

    // Buttons are 62 wide at x=4 and x=70, 4 pixels apart.
    const int buttonWide = 62;
    BitBtn5 = AddCaptioned<TBitBtn>(this, Panel9, "BitBtn5", "清空", 4, 4, buttonWide, 22);
    BitBtn5->OnClick = [this](TObject* sender) { BitBtn5Click(sender); };
    BitBtn4 = AddCaptioned<TBitBtn>(this, Panel9, "BitBtn4", "建表", 70, 4, buttonWide, 22);
    BitBtn4->SetEnabled(false);
    HintWhileDisabled(BitBtn4, "再次计算时自动建表");
    BitBtn4->OnClick = [this](TObject* sender) { BitBtn4Click(sender); };
    CheckBox3 = AddCaptioned<TCheckBox>(this, Panel9, "CheckBox3", "初始化", 136, 6, 64);
    // BitBtn6Click forwards to BitBtn3Click, so both 取消 buttons set the same cancel flag.
    BitBtn6 = AddCaptioned<TBitBtn>(this, Panel9, "BitBtn6", "取消", 4, 28, buttonWide, 22);
    BitBtn6->OnClick = [this](TObject* sender) { BitBtn6Click(sender); };
    BitBtn7 = AddCaptioned<TBitBtn>(this, Panel9, "BitBtn7", "关闭", 70, 28, buttonWide, 22);
    BitBtn7->OnClick = [this](TObject* sender) { BitBtn7Click(sender); };
    Button1 = AddCaptioned<TButton>(this, Panel9, "Button1", "再次计算", 136, 28, 80, 22);
    Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };

    GroupBox2 = AddCaptioned<TGroupBox>(this, Panel9, "GroupBox2", "", 4, 54, PatternWide - 8, 136);
    for (int i = 0; i < PatternPriorCount; ++i) {
        const std::string number = std::to_string(i + 1);
        // Three columns of five: i/5 picks a left of 6, 112 or 218, and i%5 the row. Example: i=7
        // gives left 112 and row 58.
        const int left = 6 + (i / 5) * 106;
        const int row = 10 + (i % 5) * 24;
        zhi[i] = AddCaptioned<TCheckBox>(this, GroupBox2, "zhi" + number, "前值" + number, left, row + 1, 62);
        zhi[i]->SetChecked(i < 2);
        zh[i] = AddPageControl<TEdit>(this, GroupBox2, "zh" + number, left + 64, row, 24, 20);
        // One character plus the key filter keeps typing to a single 0 to 7; Button1Click still
        // checks the text with PatternCode, which also rejects an empty edit.
        zh[i]->SetMaxLength(1);
        // zh1 starts at "1" and zh2 to zh15 at "0".
        zh[i]->SetText(i == 0 ? "1" : "0");
        // All fifteen edits share this one key filter.
        zh[i]->OnKeyPress = [this](TObject* sender, char32_t& key) { zh1KeyPress(sender, key); };
    }
}

} // namespace zorvy
