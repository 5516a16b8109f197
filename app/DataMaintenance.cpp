// The data-maintenance window's components: heading, pages, entry field, data sets and data sources,
// and connecting its data sources when it is shown.
#include "app/DataMaintenance.h"
#include "app/ScreenFit.h"

#include "app/DataMaintenanceText.h"
#include "app/DatabaseFaultText.h"
#include "app/MainForm.h"
#include "app/Program.h"
#include "app/ToolImages.h"
#include "controls/grid/control/Grid.h"
#include "controls/textfx/AAControls.h"
#include "controls/textfx/AAEffects.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/classlib/stdctrls/Images.h"
#include "platform/classlib/stdctrls/Labels.h"
#include "platform/classlib/stdctrls/PageControl.h"
#include "platform/classlib/stdctrls/Panels.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/DatabaseAction.h"
#include "platform/db/Odbc.h"
#include "platform/win/Input.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Windows.h"

#include <utility>

namespace zorvy {

namespace {

// Credentials belong in the data source's own configuration, never in the program.
constexpr const char* SourcePrefix = "Provider=MSDASQL.1;Persist Security Info=True;User ID=admin;Data Source=";
constexpr int PageHeight = 440; // the pages between the heading and the entry strip
// Height of each page's 允许编辑 check box.
constexpr int BoxHeight = 19;

// Creates, names and parents a control, then sizes it from a TRect of edges (right and bottom, not
// width and height).
template <class T> T* PlaceOn(TComponent* owner, TWinControl* parent, const std::string& name, const TRect& bounds) {
    auto* control = new T(owner);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    return control;
}

// Each draw query reads the given lottery's rows through LotteryDrawsSQL, on a static cursor over
// the shared connection.
TADOQuery* DrawQuery(TComponent* owner, const std::string& name, TADOConnection* connection, int lottery) {
    auto* query = new TADOQuery(owner);
    query->SetName(name);
    query->SetConnection(connection);
    query->SetCursorType(TCursorType::ctStatic);
    query->SetSQLText(LotteryDrawsSQL(lottery));
    return query;
}

TDataSource* SourceOn(TComponent* owner, const std::string& name, TDataSet* dataSet) {
    auto* source = new TDataSource(owner);
    source->SetName(name);
    source->SetDataSet(dataSet);
    return source;
}

// Login prompt is off, so opening never asks the user for anything; the connection string is
// SourcePrefix followed by the data source name.
TADOConnection* Connection(TComponent* owner, const std::string& name, const std::string& source) {
    auto* connection = new TADOConnection(owner);
    connection->SetName(name);
    connection->SetLoginPrompt(false);
    connection->SetConnectionString(SourcePrefix + source);
    return connection;
}

} // namespace

// BuildWindow comes first because FormCreate and FormShow use its Edit1, check boxes and Button1;
// the data sets are bound before BuildGrids runs.
TFrdatamodify::TFrdatamodify(TComponent* owner) : TForm(owner) {
    SetName("Frdatamodify");
    SetCaption("数据维护");
    SetBorderStyle(bsDialog);
    Position = poMainFormCenter;
    SetClientWidth(666);
    SetClientHeight(564);
    BuildWindow();
    BindDataSets();
    BuildGrids();
    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnShow = [this](TObject* sender) { FormShow(sender); };
    OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
}

// True when any of the three data sets exists and is being edited; null members are skipped, so it
// can be asked before BindDataSets has run.
bool TFrdatamodify::IsEditingDraws() const {
    for (const TADOQuery* set : {Tkpdata, Tc22x5data, LQ})
        if (set && IsEditing(set->GetState())) return true;
    return false;
}

// Checks only the two draw pages. Focus counts when it is on a grid's own window or on any window
// inside it; HandleAllocated is tested first so that asking never creates a handle.
bool TFrdatamodify::EditHasFocus() const {
    const HWND focus = GetFocus();
    const std::pair<const TADOQuery*, TcxGrid*> pages[] = {{Tkpdata, cxGrid1}, {Tc22x5data, cxGrid2}};
    for (const auto& [set, grid] : pages)
        if (IsEditing(set->GetState()) && grid->HandleAllocated() &&
            (focus == grid->GetHandle() || IsChild(grid->GetHandle(), focus)))
            return true;
    return false;
}

void TFrdatamodify::Dispatch(TMessage& m) {
    // Only Escape sent as a dialog key while a draw row is edited is handled here; every other
    // message goes on to TForm::Dispatch.
    if (m.Msg == CM_DIALOGKEY && m.WParam == VK_ESCAPE && IsEditingDraws()) {
        // Without a window manager Esc is the only way out: where it does nothing (outside the grid
        // that would cancel the edit), the user learns why.
        if (!EditHasFocus()) Application->ShowHintFor(EditingBlocksEscape);
        // Setting Result to 0 and returning without passing the message on swallows Escape as a
        // dialog key while a row is edited.
        m.Result = 0;
        return;
    }
    TForm::Dispatch(m);
}

void TFrdatamodify::BuildWindow() {
    // The heading strip is 49 pixels high, and the pages start right below it.
    Panel1 = PlaceOn<TPanel>(this, this, "Panel1", {0, 0, 666, 49});
    Panel1->SetAlign(alTop);
    Panel1->SetCaption("");
    Image1 = PlaceOn<TImage>(this, Panel1, "Image1", {4, 0, 58, 48});
    Image1->SetCenter(true);
    // The heading picture is painted in code: sized to ToolImageSize, filled with the button face
    // colour, then drawn over with the database image.
    TBitmap* picture = Image1->GetPicture()->GetBitmap();
    picture->SetSize(ToolImageSize, ToolImageSize);
    picture->GetCanvas()->GetBrush()->SetColor(clBtnFace);
    picture->GetCanvas()->FillRect({0, 0, ToolImageSize, ToolImageSize});
    DrawToolImage(picture->GetCanvas(), tiDatabase);
    AALabel1 = PlaceOn<TAALabel>(this, Panel1, "AALabel1", {72, 10, 400, 40});
    AALabel1->GetParentEffect()->SetParentFont(false);
    AALabel1->GetEffect()->SetTransparent(true); // on the panel's face
    AALabel1->GetFont()->SetName("Tahoma");
    AALabel1->GetFont()->SetHeight(-20);
    TAAEffect* effect = AALabel1->GetEffect()->GetFontEffect();
    effect->GetShadow()->SetEnabled(true);
    effect->GetGradual()->SetEnabled(true);
    effect->GetGradual()->SetStartColor(TColor(4868863));
    effect->GetGradual()->SetEndColor(TColor(4227072));
    AALabel1->SetCaption("为你提供最新数据分析");

    // The pages run from y 49 to 489, PageHeight high.
    PageControl1 = PlaceOn<TPageControl>(this, this, "PageControl1", {0, 49, 666, 49 + PageHeight});
    const char* captions[3] = {"Tekpa", "体彩22选5", "TabSheet3"};
    std::array<TTabSheet**, 3> pages = {&TabSheet1, &TabSheet2, &TabSheet3};
    // Each page is stored in its member through pages, so TabSheet1 to TabSheet3 are set once the
    // loop ends; the third is hidden right after.
    for (int i = 0; i < 3; ++i) {
        auto* page = new TTabSheet(this);
        page->SetName("TabSheet" + std::to_string(i + 1));
        page->SetCaption(captions[i]);
        page->SetPageControl(PageControl1);
        *pages[i] = page;
    }
    TabSheet3->SetTabVisible(false);
    // Only the first two pages get a check box; the hidden third gets none.
    BuildPage(TabSheet1, CheckBox1, "CheckBox1");
    BuildPage(TabSheet2, CheckBox2, "CheckBox2");
    CheckBox1->OnClick = [this](TObject* sender) { CheckBox1Click(sender); };
    CheckBox2->OnClick = [this](TObject* sender) { CheckBox2Click(sender); };

    // The strip starts at y 509, 20 pixels below the pages, and holds the last-code label, Edit1
    // and Button1.
    const int strip = 49 + PageHeight + 20;
    Label1 = PlaceOn<TLabel>(this, this, "Label1", {12, strip + 4, 84, strip + 20});
    Label1->SetCaption("最后开奖码");
    Edit1 = PlaceOn<TEdit>(this, this, "Edit1", {88, strip, 260, strip + 23});
    Edit1->SetHint("回车保存");
    Edit1->SetShowHint(true);
    Edit1->OnKeyPress = [this](TObject* sender, char32_t& key) { Edit1KeyPress(sender, key); };
    Button1 = PlaceOn<TButton>(this, this, "Button1", {280, strip - 1, 380, strip + 24});
    Button1->SetCaption("补充蓝球");
    Button1->SetShowHint(true);
    Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };
}

void TFrdatamodify::BuildPage(TTabSheet* page, TCheckBox*& box, const std::string& boxName) {
    // The grid of the page fills it above the box. Only the active first page has its size yet; the
    // others take the same once shown.
    const TRect client = TabSheet1->GetClientRect();
    // The box sits 6 pixels above the bottom of the client area and is BoxHeight high.
    box = PlaceOn<TCheckBox>(this, page, boxName, {8, client.Bottom - BoxHeight - 6, 120, client.Bottom - 6});
    box->SetCaption("允许编辑");
}

void TFrdatamodify::BindDataSets() {
    Connet = Connection(this, "Connet", MaintenanceDrawSource);
    // Moves a save from Writing to Committing; with no save under way, or one at any other stage,
    // it does nothing.
    Connet->BeforeCommit = [this] {
        if (saving_ && StageOf(saving_) == TSaveStage::Writing) SaveMovesOn(saving_, TSaveStage::Committing);
    };
    Tkpdata = DrawQuery(this, "Tkpdata", Connet, TekpaLottery);
    Ds_tkp = SourceOn(this, "Ds_tkp", Tkpdata);
    Tc22x5data = DrawQuery(this, "Tc22x5data", Connet, Choose5Of22Lottery);
    Ds_22x5 = SourceOn(this, "Ds_22x5", Tc22x5data);
    // Insert and post handlers are kept apart for each lottery; the handlers in the loop below are
    // shared by both.
    Tkpdata->BeforeInsert = [this](TDataSet* dataSet) { TkpdataBeforeInsert(dataSet); };
    Tkpdata->AfterInsert = [this](TDataSet* dataSet) { TkpdataAfterInsert(dataSet); };
    Tkpdata->AfterPost = [this](TDataSet* dataSet) { TkpdataAfterPost(dataSet); };
    Tc22x5data->BeforeInsert = [this](TDataSet* dataSet) { Tc22x5dataBeforeInsert(dataSet); };
    Tc22x5data->AfterInsert = [this](TDataSet* dataSet) { Tc22x5dataAfterInsert(dataSet); };
    Tc22x5data->AfterPost = [this](TDataSet* dataSet) { Tc22x5dataAfterPost(dataSet); };
    for (TADOQuery* draws : {Tkpdata, Tc22x5data}) {
        draws->BeforeDelete = [this](TDataSet* dataSet) { DrawBeforeDelete(dataSet); };
        // A deletion only sets drawsChanged_, which TakeDrawsChanged reads and clears.
        draws->AfterDelete = [this](TDataSet*) { drawsChanged_ = true; };
        draws->AfterEdit = [this](TDataSet* dataSet) { DrawAfterEdit(dataSet); };
        draws->AfterCancel = [this](TDataSet* dataSet) { DrawAfterCancel(dataSet); };
        draws->BeforePost = [this](TDataSet* dataSet) { DrawBeforePost(dataSet); };
        // The last argument tells DrawWriteError whether a delete (true) or a post (false) failed.
        draws->OnPostError = [this](TDataSet*, const EDatabaseError& e, TDataAction& action) {
            DrawWriteError(e, action, false);
        };
        draws->OnDeleteError = [this](TDataSet*, const EDatabaseError& e, TDataAction& action) {
            DrawWriteError(e, action, true);
        };
    }

    // LQ has a connection of its own to BlueBallSource and selects one issue through the parameter
    // Lotissue, typed as a string.
    LQconnet = Connection(this, "LQconnet", BlueBallSource);
    LQ = new TADOQuery(this);
    LQ->SetName("LQ");
    LQ->SetConnection(LQconnet);
    LQ->SetCursorType(TCursorType::ctStatic);
    LQ->SetSQLText("select * from FL_issue where (Lotissue=:Lotissue) ");
    LQ->GetParameters().ParamByName("Lotissue")->SetDataType(TFieldType::ftString);
    Ds_LQ = SourceOn(this, "Ds_LQ", LQ);
}

void TFrdatamodify::FormCreate(TObject*) {
    // Frmain may be null, and then Edit1 keeps whatever text it already had.
    if (Frmain) Edit1->SetText(Frmain->DrawCode());
}

void TFrdatamodify::FormShow(TObject*) {
    // Centred on a main window that fills a small screen (800 x 600), the frame's title bar would push
    // its foot below the screen.
    PlaceOnScreen(this);
    {
        // One action: a server silent to the draws' connection is not waited for again by the blue
        // balls', whichever data source names it.
        const TDatabaseAction action;
        // The draws connect first, so that ConnectBlueBalls can read the drawCause_ and
        // readOnlyProblem_ that ConnectDrawTables has just set.
        ConnectDrawTables();
        ConnectBlueBalls();
    }
    // The window always opens on the first page.
    PageControl1->SetActivePage(TabSheet1);
    // A row left pending (a save that failed, then the window closed) stays pending: moving would
    // save it without anyone pressing 保存.
    if (Tkpdata->GetActive() && Tkpdata->GetState() == TDataSetState::dsBrowse) Tkpdata->Last();
    RefreshNavigators();
}

void TFrdatamodify::ConnectDrawTables() {
    // With both queries open nothing is reconnected, and the boxes and hints keep what the last
    // attempt set.
    if (Tkpdata->GetActive() && Tc22x5data->GetActive()) return;
    // The cause is cleared before each attempt, so an earlier failure's text cannot outlive a
    // successful open.
    drawCause_.clear();
    bool ending = false; // the program is on its way out: nothing to say in a box
    try {
        // Opens the connection, then each query; the first exception skips the rest and closes the
        // connection.
        Connet->Open();
        Tkpdata->Open();
        Tc22x5data->Open();
    } catch (const std::exception& e) {
        drawCause_ = DatabaseErrorText(e);
        // A CutShort fault means the program is ending, so no message box is shown for it.
        ending = DatabaseFaultOf(e) == odbc::Fault::CutShort;
        Connet->Close();
    }
    // The tables count as connected only when no error text was recorded.
    const bool connected = drawCause_.empty();
    const std::string drawProblem = DrawSourceProblem();
    // Only an open connection is asked for a read-only reason.
    const std::string readOnlyReason = connected ? Connet->GetReadOnlyReason() : std::string();
    // A full disk leaves the file writable in itself: the cause comes first, in words.
    const bool diskFull = readOnlyReason.find(" is full") != std::string::npos;
    // Empty when the file can be written; otherwise the reason, with a lead-in that names a full
    // disk when that is the cause.
    readOnlyProblem_ = readOnlyReason.empty() ? std::string()
                       : std::string(diskFull ? "磁盘已满，开奖数据库只能读取" : "开奖数据库是只读的") +
                             "，不能追加、修改或删除开奖记录：" + readOnlyReason;
    const bool writable = connected && readOnlyProblem_.empty();
    for (TCheckBox* box : {CheckBox1, CheckBox2}) {
        // When nothing can be written, the boxes are unticked and disabled, with a hint giving the
        // read-only text if connected and the open failure otherwise.
        if (!writable) box->SetChecked(false);
        box->SetEnabled(writable);
        box->SetHint(writable ? std::string() : (connected ? readOnlyProblem_ : drawProblem));
        box->SetShowHint(!writable);
    }
    // Both pages leave editing, whatever state their boxes were in.
    if (!writable) SetEditing(0, false), SetEditing(1, false);
    SetWritingHints(writable ? std::string() : (connected ? readOnlyProblem_ : drawProblem));
    // Not connected: the open failure is shown unless the program is ending. Connected but
    // read-only: the read-only text is shown. Writable: nothing is shown.
    if (!connected) {
        if (!ending) Application->MessageBox(drawProblem, "数据维护", MB_OK | MB_ICONWARNING);
    } else if (!writable) {
        Application->MessageBox(readOnlyProblem_, "数据维护", MB_OK | MB_ICONWARNING);
    }
}

void TFrdatamodify::ConnectBlueBalls() {
    // Opens the blue-ball connection only when it is not yet open; a failure's text stays in
    // blueCause_.
    if (!LQconnet->GetConnected()) {
        blueCause_.clear();
        try {
            LQconnet->Open();
        } catch (const std::exception& e) {
            blueCause_ = DatabaseErrorText(e);
        }
    }
    // Button1 is usable only when BlueBallFillHint finds nothing against it in the three causes,
    // and its hint is that text.
    const std::string why = BlueBallFillHint(drawCause_, readOnlyProblem_, blueCause_);
    Button1->SetEnabled(why.empty());
    Button1->SetHint(why);
}

std::string TFrdatamodify::DrawSourceProblem() const {
    // An empty cause gives an empty problem, so callers can test for emptiness alone.
    return drawCause_.empty() ? std::string() : DrawsUnopenedText(drawCause_);
}

std::string TFrdatamodify::BlueBallSourceProblem() const {
    return blueCause_.empty() ? std::string() : BlueBallsUnconnectedText(blueCause_);
}

// Reads the flag and resets it, so each set of deletions is reported once.
bool TFrdatamodify::TakeDrawsChanged() {
    const bool changed = drawsChanged_;
    drawsChanged_ = false;
    return changed;
}

// A database that cannot be written is never opened for editing, whatever ticks the box.
void TFrdatamodify::CheckBox1Click(TObject*) { SetEditing(0, CheckBox1->GetChecked() && readOnlyProblem_.empty()); }

// The second page's counterpart, which sets editing for index 1 under the same read-only rule.
void TFrdatamodify::CheckBox2Click(TObject*) { SetEditing(1, CheckBox2->GetChecked() && readOnlyProblem_.empty()); }

} // namespace zorvy
