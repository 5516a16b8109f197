#pragma once
// TFrdatamodify, the data-maintenance window: the draw tables of Tekpa and of the five-from-22 game
// (datamodule/Lotteries.h) on two pages, the next draw proposed when a row is appended, the draw code of the last
// draw in the entry field, and the blue balls filled in from the blue-ball data source.
#include "datamodule/Lotteries.h"
#include "platform/classlib/Forms.h"
#include "platform/db/DataSetTypes.h"
#include "platform/rtl/DateTime.h"

#include <array>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace zorvy {

class TAALabel;
class TADOConnection;
class TADOQuery;
class TButton;
class TCheckBox;
class TDataSet;
class TDataSource;
class TEdit;
class EDatabaseError;
class TImage;
class TLabel;
class TPageControl;
class TPanel;
class TTabSheet;
class TcxGrid;
class TcxGridDBTableView;
class TcxGridTableDataCellViewInfo;

// The data sources the window reaches: its own draw table and the blue-ball table FL_issue.
inline constexpr const char* MaintenanceDrawSource = "zorvy";
inline constexpr const char* BlueBallSource = "Tkp";
// Said when Esc does not close the window because a draw is being edited or appended.
inline constexpr const char* EditingBlocksEscape = "这一行正在编辑：先按 ✓ 保存或按 ✗ 取消，再按 Esc 关闭窗口。";

class TFrdatamodify : public TForm {
    ZORVY_CLASS(TFrdatamodify, TForm)
  public:
    explicit TFrdatamodify(TComponent* owner);
    // Esc closes the window, except while a draw is being edited or appended: then it belongs to
    // the grid, which cancels that; elsewhere in the window it says what to press first.
    bool IsEditingDraws() const;
    // Closing, however it comes, keeps what was typed: an open cell editor's text goes into its field
    // (the row then waits as pending); an invalid text is said and keeps the window open.
    void FormCloseQuery(TObject* sender, bool& canClose);
    // The text of an open cell editor goes into its field, as Return would put it there. Nothing when it
    // did (or no editor was open); else why the editor refused it, unsaid (empty when the editor gave no
    // reason). A refused text stays in its editor.
    std::optional<std::string> PostCellEditors();
    // The rows whose cells are being edited are given up with what their editors hold: nothing is written.
    void DropRowsInCellEditors();

    // Edit1 takes the draw code the settings file keeps.
    void FormCreate(TObject* sender);
    // Connects the data sources that are not connected yet, then the Tekpa page on its last draw.
    void FormShow(TObject* sender);
    void CheckBox1Click(TObject* sender);
    void CheckBox2Click(TObject* sender);
    // Fills missing blue balls and prize data of the Tekpa rows from FL_issue.
    void Button1Click(TObject* sender);
    // Enter stores a valid draw code in the settings file.
    void Edit1KeyPress(TObject* sender, char32_t& key);

    // Appending a Tekpa draw: the next issue and date, the balls of Edit1; refused (with the reason
    // said) for a malformed or stale draw code or a last issue that cannot be counted on.
    void TkpdataBeforeInsert(TDataSet* dataSet);
    void TkpdataAfterInsert(TDataSet* dataSet);
    void TkpdataAfterPost(TDataSet* dataSet);
    // Appending a five-from-22 draw: the next issue and the next day; the balls are left to the user.
    void Tc22x5dataBeforeInsert(TDataSet* dataSet);
    void Tc22x5dataAfterInsert(TDataSet* dataSet);
    void Tc22x5dataAfterPost(TDataSet* dataSet);
    // Asks before a draw row is deleted; refused, the row stays.
    void DrawBeforeDelete(TDataSet* dataSet);
    // A draw row is checked before it is saved, appended or edited alike: an issue of seven digits that
    // no other draw of the lottery has, a date, and on the Tekpa page six ascending red balls 01-33 and
    // a blue ball 01-16 (or none yet). A refusal is said and nothing is written; the row stays pending.
    void DrawAfterEdit(TDataSet* dataSet);
    // After a cancel the row has no save left to speak of, and the grid lays its rows out again, so that
    // it shows what is stored: a cancelled new draw at the foot of a scrolled grid left the last stored
    // draw out of sight until 刷新.
    void DrawAfterCancel(TDataSet* dataSet);
    void DrawBeforePost(TDataSet* dataSet);
    // Why the row being saved may not be, or empty.
    std::string DrawRowProblem(TDataSet* dataSet);
    // A write the database refused is said in words first, then the database's own text.
    void DrawWriteError(const EDatabaseError& error, TDataAction& action, bool deleting);
    // 刷新 the database did not do is said in words first, then the database's own text.
    void SayRefreshFailed(const EDatabaseError& error);
    // A double click on a Tekpa row: its draw code goes into Edit1 and the settings file.
    void cxGrid1DBTableView1CellDblClick(TcxGridTableDataCellViewInfo* cell);

    // Whether the rows of a page (0 Tekpa, 1 five-from-22) may be edited: between an append and its
    // post, or while its 允许编辑 box is ticked.
    bool GetEditing(int page) const { return editing_.at(static_cast<size_t>(page)); }
    // Whether a draw row was added, changed or deleted since the last call (the main window then
    // reads the draws again).
    bool TakeDrawsChanged();
    // Why a data source could not be connected when the window was last shown, or empty.
    std::string DrawSourceProblem() const;
    std::string BlueBallSourceProblem() const;
    // Why nothing can be saved to the draw data source (a read-only database or folder), or empty.
    const std::string& ReadOnlyProblem() const { return readOnlyProblem_; }

    // The draw rows left pending (appended, or changed, and not saved; the window may be closed), as the
    // user knows them: "第 2026098 期（03 08 11 19 25 30+07）". Empty when nothing waits.
    std::vector<std::string> PendingDraws() const;
    // How far the save of a pending row got: not asked for (it waits for 保存 or for an answer to the
    // quit question), its statements under way (a save the program's ending cuts here stores nothing),
    // or its commit sent and not answered (whether the row was stored is not known).
    enum class TSaveStage { NotAsked, Writing, Committing };
    struct TPendingDraw {
        std::string draw; // as PendingDraws names it
        TSaveStage stage;
    };
    // The pending rows with how far their save got, for the program's last words when it ends with
    // nobody left to ask (its display lost).
    std::vector<TPendingDraw> PendingSaves() const;
    // Saves the pending rows as 保存 would, one attempt in one database action; nothing is said. Empty
    // when they are stored, else why not, the cause in words first (the rows not saved stay pending);
    // `cutShort`, when given, tells whether the program's ending cut the save short.
    std::string SavePendingDraws(bool* cutShort = nullptr);
    // Gives the pending rows up: nothing is written.
    void DiscardPendingDraws();

    TPanel* Panel1 = nullptr;
    TImage* Image1 = nullptr;
    TAALabel* AALabel1 = nullptr;
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TTabSheet* TabSheet3 = nullptr;
    TADOConnection* Connet = nullptr;
    TADOQuery* Tkpdata = nullptr;
    TDataSource* Ds_tkp = nullptr;
    TADOQuery* Tc22x5data = nullptr;
    TDataSource* Ds_22x5 = nullptr;
    TADOConnection* LQconnet = nullptr;
    TADOQuery* LQ = nullptr;
    TDataSource* Ds_LQ = nullptr;
    TcxGrid* cxGrid1 = nullptr;
    TcxGridDBTableView* cxGrid1DBTableView1 = nullptr;
    TcxGrid* cxGrid2 = nullptr;
    TcxGridDBTableView* cxGrid1DBTableView2 = nullptr;
    TcxGrid* cxGrid3 = nullptr;
    TcxGridDBTableView* cxGridDBTableView1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    TButton* Button1 = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;

  protected:
    void Dispatch(TMessage& m) override;

  private:
    // What BeforeInsert proposes for the row AfterInsert fills.
    struct TNextDraw {
        std::string lotteryId;
        std::string issue;                // empty: the table holds no draw to count on from
        std::optional<TDateTime> endTime; // none: the last draw has no date
        std::string red, blue;
    };

    void BuildWindow();
    void BuildPage(TTabSheet* page, TCheckBox*& box, const std::string& boxName);
    void BindDataSets();
    // The grids of the three pages on their data sources (DataMaintenanceGrids.cpp).
    void BuildGrids();
    TcxGridDBTableView* AddDrawGrid(TTabSheet* page, TcxGrid*& grid, const std::string& gridName,
                                    const std::string& viewName, TDataSource* source, int bottom);
    TcxGridDBTableView* PageView(int page) const;
    void RefreshNavigators();
    // The hints of the navigators' writing buttons say why they are disabled (empty: their own hints).
    void SetWritingHints(const std::string& why);
    void ConnectDrawTables();
    // The draw data sets with a row waiting to be saved.
    std::vector<TADOQuery*> PendingSets() const;
    TSaveStage& StageOf(const TDataSet* set);
    // The save of set's row moves on to stage; the words kept for an ending on another thread (a lost
    // display, while this thread waits on the database) follow it.
    void SaveMovesOn(const TDataSet* set, TSaveStage stage);
    // The save under way has ended, the row stored or not (failure: why not). Only the program's ending
    // and a commit left unanswered leave something to say of it.
    void SaveEnded(const std::exception* failure = nullptr);
    // Whether failure is a commit of the save under way that got no answer (the server silent, or the
    // connection cut after it was sent): the row may be stored, or not.
    bool CommitUnanswered(const std::exception& failure);
    // Before 刷新 or the quit's save of set's row whose commit got no answer: when the database holds the
    // row as it stands, that commit was carried out, and the row is no longer pending, so that it shows
    // as stored instead of being saved again (which the database would refuse as a row changed since it
    // was read, or as an issue it holds already); else it is saved, as any pending row.
    void SettleUnansweredSave(TDataSet* set);
    // Says why a row was not saved, in the window's box; while SavePendingDraws runs, the text is kept
    // for its caller instead. A save the program's ending cut short (`error`'s fault) shows no box: the
    // quit question about the pending row follows at once.
    void SayNotSaved(const std::string& text, const std::exception* error = nullptr);
    void ConnectBlueBalls();
    // The next draw after the last row of dataSet, or a refusal said to the user (Abort).
    TNextDraw ProposeNextDraw(TDataSet* dataSet, int lottery);
    void FillNextDraw(TDataSet* dataSet, const TNextDraw& next, bool withBalls);
    // Puts a code into Edit1 and the settings file; false (said) when it is no valid draw code.
    bool SaveDrawCode(const std::string& code);
    void SetEditing(int page, bool editing);
    // Whether the keyboard is in the grid of a draw being edited, where Esc cancels the edit.
    bool EditHasFocus() const;
    // The code "ResultA1+ResultB1" of the current row of dataSet.
    static std::string RowDrawCode(TDataSet* dataSet);

    // The row as read when its edit began, to check only what the edit changed.
    struct TReadRow {
        std::string lotteryId, issue, endTime, red, blue;
    };
    TReadRow readRow_;
    std::array<bool, 2> editing_{};
    TNextDraw next_;
    bool drawsChanged_ = false;
    std::string drawCause_; // why the draws could not be opened, in words, or empty
    std::string blueCause_; // why the blue balls could not be connected, in words, or empty
    std::string readOnlyProblem_;
    std::optional<std::string> notSaved_; // engaged while SavePendingDraws runs
    bool notSavedCutShort_ = false;       // what notSaved_ says is a save the program's ending cut short
    std::array<TSaveStage, 2> saveStages_{}; // of Tkpdata's and Tc22x5data's rows
    const TDataSet* saving_ = nullptr;       // whose row is being saved
};

} // namespace zorvy
