// The Filter builder dialog: its form, the file buttons, apply and OK, Esc that first closes an
// open list of the filter control, and the placement kept for the next dialog.
#include "controls/grid/filtercontrol/FilterControlDialog.h"

#include "controls/editors/buttons/PushButton.h"
#include "controls/foundation/containers/EditorPopup.h"
#include "controls/foundation/services/ControlRoutines.h"
#include "controls/grid/filtercontrol/FilterControl.h"
#include "controls/grid/filtercontrol/FilterControlTexts.h"
#include "platform/classlib/dialogs/FileDialogs.h"
#include "platform/classlib/dialogs/MessageDialogs.h"
#include "platform/classlib/stdctrls/Panels.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/VirtualKeys.h"

#include <memory>

namespace zorvy {

namespace {

// Every button is 100 by 23 at top 8. The callers place them 106 pixels apart: Open 6 and Save 112
// on the left, then OK 0, Cancel 106 and Apply 212 within the right panel.
TcxButton* AddDialogButton(TComponent* owner, TWinControl* parent, const std::string& name, int left) {
    auto* button = new TcxButton(owner);
    button->SetName(name);
    button->SetParent(parent);
    button->SetBounds(left, 8, 100, 23);
    return button;
}

TPanel* AddDialogPanel(TComponent* owner, TWinControl* parent, const std::string& name, TAlign align) {
    auto* panel = new TPanel(owner);
    panel->SetName(name);
    panel->SetParent(parent);
    panel->SetAlign(align);
    panel->SetCaption("");
    panel->SetBevelOuter(bvNone);
    return panel;
}

} // namespace

// This is a function-local static, so one placement is shared by every dialog; FormClose writes it
// and Initialize reads it.
TFilterControlDialogPlacement& FilterControlDialogPlacement() {
    static TFilterControlDialogPlacement placement;
    return placement;
}

TfmFilterControlDialog::TfmFilterControlDialog(TComponent* owner) : TForm(owner) {
    SetClientWidth(552);
    SetClientHeight(316);
    GetConstraints()->MinWidth = 560;
    GetConstraints()->MinHeight = 165;
    // KeyPreview lets FormKeyDown and FormKeyPress see keys before the focused control does, which
    // the Esc handling depends on.
    KeyPreview = true;
    // Initialize switches to screen centering when no position was kept.
    Position = poDesigned;
    GetFont()->SetHeight(-11);
    pnlBottom = AddDialogPanel(this, this, "pnlBottom", alBottom);
    pnlBottom->SetHeight(38);
    btOpen = AddDialogButton(this, pnlBottom, "btOpen", 6);
    btOpen->SetHint("Open|Opens an existing filter");
    btOpen->OnClick = [this](TObject* sender) { acOpenExecute(sender); };
    btSave = AddDialogButton(this, pnlBottom, "btSave", 112);
    btSave->SetHint("Save As|Saves the active filter with a new name");
    btSave->OnClick = [this](TObject* sender) { acSaveExecute(sender); };
    pnlBottomRight = AddDialogPanel(this, pnlBottom, "pnlBottomRight", alRight);
    // The panel is 318 wide, holding three 100-pixel buttons at 0, 106 and 212, so the last one
    // ends at 312.
    pnlBottomRight->SetWidth(318);
    btOk = AddDialogButton(this, pnlBottomRight, "btOk", 0);
    btOk->OnClick = [this](TObject* sender) { acOkExecute(sender); };
    btCancel = AddDialogButton(this, pnlBottomRight, "btCancel", 106);
    btCancel->Cancel = true;
    // With ModalResult set, a click ends the modal dialog with mrCancel without any handler.
    btCancel->ModalResult = mrCancel;
    btApply = AddDialogButton(this, pnlBottomRight, "btApply", 212);
    btApply->OnClick = [this](TObject* sender) { acApplyExecute(sender); };
    OpenDialog = new TOpenDialog(this);
    SaveDialog = new TSaveDialog(this);
    SaveDialog->Options = ofOverwritePrompt | ofHideReadOnly;
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
    OnKeyDown = [this](TObject* sender, std::uint16_t& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
    OnKeyPress = [this](TObject* sender, char32_t& key) { FormKeyPress(sender, key); };
}

void TfmFilterControlDialog::SetLookAndFeel(TcxLookAndFeel* lookAndFeel) {
    for (TcxButton* button : {btOpen, btSave, btOk, btCancel, btApply}) button->GetLookAndFeel()->SetMaster(lookAndFeel);
    if (filterControl_) filterControl_->GetLookAndFeel()->SetMaster(lookAndFeel);
}

void TfmFilterControlDialog::SetFileName(const std::string& name) {
    SaveDialog->FileName = name;
    // For example, a name gives the caption text followed by " - [name]".
    SetCaption(ResolveResourceString(cxSFilterControlDialogCaption) + " - [" + name + "]");
}

// ExecuteFilterControlDialog calls this twice: first with nullptr to set texts and placement, then
// with the control to parent it.
void TfmFilterControlDialog::Initialize(TcxCustomFilterControl* filterControl, const std::string& initialDir) {
    filterControl_ = filterControl;
    SetFileName(ResolveResourceString(cxSFilterControlDialogNewFile));
    // SaveDialog is treated as a TOpenDialog so the shared directory, extension and filter are set
    // in one loop.
    for (TOpenDialog* dialog : {OpenDialog, static_cast<TOpenDialog*>(SaveDialog)}) {
        dialog->InitialDir = initialDir;
        dialog->DefaultExt = ResolveResourceString(cxSFilterControlDialogFileExt);
        dialog->Filter = ResolveResourceString(cxSFilterControlDialogFileFilter);
    }
    OpenDialog->Title = ResolveResourceString(cxSFilterControlDialogOpenDialogCaption);
    SaveDialog->Title = ResolveResourceString(cxSFilterControlDialogSaveDialogCaption);
    btSave->SetCaption(ResolveResourceString(cxSFilterControlDialogActionSaveCaption));
    btOpen->SetCaption(ResolveResourceString(cxSFilterControlDialogActionOpenCaption));
    btApply->SetCaption(ResolveResourceString(cxSFilterControlDialogActionApplyCaption));
    btOk->SetCaption(ResolveResourceString(cxSFilterControlDialogActionOkCaption));
    btCancel->SetCaption(ResolveResourceString(cxSFilterControlDialogActionCancelCaption));
    if (filterControl_) {
        filterControl_->SetParent(this);
        filterControl_->SetAlign(alClient);
    }
    const TFilterControlDialogPlacement& kept = FilterControlDialogPlacement();
    // A Left or Top of -1 counts as no kept position. The kept size is applied only when both
    // width and height are positive.
    if (kept.Left == -1 || kept.Top == -1) {
        Position = poScreenCenter;
    } else {
        SetLeft(kept.Left);
        SetTop(kept.Top);
    }
    if (kept.Width > 0 && kept.Height > 0) SetBounds(GetLeft(), GetTop(), kept.Width, kept.Height);
}

void TfmFilterControlDialog::acOpenExecute(TObject*) {
    OpenDialog->FileName.clear();
    if (!OpenDialog->Execute()) return;
    // On a load error the message is shown and the caption keeps the old file name; LoadFromStream
    // has already restored the previous criteria.
    try {
        filterControl_->LoadFromFile(OpenDialog->FileName);
    } catch (const std::exception& e) {
        Application->ShowException(e);
        return;
    }
    SetFileName(OpenDialog->FileName);
}

void TfmFilterControlDialog::acSaveExecute(TObject*) {
    if (!SaveDialog->Execute()) return;
    try {
        filterControl_->SaveToFile(SaveDialog->FileName);
    } catch (const std::exception& e) {
        Application->ShowException(e);
        return;
    }
    SetFileName(SaveDialog->FileName);
}

// Returns true only when the filter was applied without an exception. Both Apply and OK use it; OK
// closes the dialog only on true.
bool TfmFilterControlDialog::TryApply() {
    try {
        // A pending value is checked first: a refused one raises and stays in its editor.
        filterControl_->EndValueEditing(true);
        // Incomplete rows show an error and nothing is applied.
        if (!filterControl_->IsValid()) {
            MessageDlg(ResolveResourceString(cxSFilterControlDialogIncomplete), mtError, MsgDlgButtons({mbOK}));
            return false;
        }
        filterControl_->ApplyFilter();
    } catch (const std::exception& e) {
        Application->ShowException(e);
        return false;
    }
    return true;
}

void TfmFilterControlDialog::acApplyExecute(TObject*) {
    TryApply();
}

void TfmFilterControlDialog::acOkExecute(TObject*) {
    if (TryApply()) SetModalResult(mrOk);
}

void TfmFilterControlDialog::FormClose(TObject*, TCloseAction&) {
    TFilterControlDialogPlacement& kept = FilterControlDialogPlacement();
    // The position and size are kept on every close, whether by OK, Cancel or Esc.
    kept = {GetLeft(), GetTop(), GetWidth(), GetHeight()};
}

void TfmFilterControlDialog::FormKeyDown(TObject*, std::uint16_t&, TShiftState) {
    TWinControl* active = GetActiveControl();
    // At key down, before the key press is handled, this records whether a popup was open: on the
    // active control, or a filter control drop-down other than the value editor.
    hadPopup_ = (active && ControlHasOpenPopup(active)) ||
                (filterControl_ && filterControl_->GetDropDownKind() != fddNone &&
                 filterControl_->GetDropDownKind() != fddValueEditor);
}

void TfmFilterControlDialog::FormKeyPress(TObject*, char32_t& key) {
    // Esc (27) closes the dialog with mrCancel only if no popup was open at key down, so an Esc
    // that closes a list leaves the dialog open.
    if (key != 27 || hadPopup_) return;
    key = 0;
    SetModalResult(mrCancel);
}

bool ExecuteFilterControlDialog(const TMetaClass* filterControlClass, TComponent* linkComponent,
                                TcxLookAndFeel* lookAndFeel, TFont* font, const std::string& initialDir,
                                TColor color, TNotifyEvent showHandler, TNotifyEvent applyHandler) {
    // Locals are destroyed in reverse order: the unparent guard runs first, then the control is
    // freed, then the dialog, so the control is detached before either object goes.
    std::unique_ptr<TfmFilterControlDialog> dialog(new TfmFilterControlDialog(Application));
    std::unique_ptr<TcxCustomFilterControl> control(CreateInstance<TcxCustomFilterControl>(filterControlClass, nullptr));
    dialog->Initialize(nullptr, initialDir);
    if (lookAndFeel) {
        dialog->SetLookAndFeel(lookAndFeel);
        control->GetLookAndFeel()->SetMaster(lookAndFeel);
    }
    if (font) ScaleFormToFont(dialog.get(), font);
    // Only a control that implements IcxFilterControlLink receives the link component.
    if (auto* link = dynamic_cast<IcxFilterControlLink*>(control.get())) link->SetLinkComponent(linkComponent);
    if (color != clDefault) control->SetColor(color);
    control->OnApplyFilter = applyHandler;
    // The second call parents the control to the dialog, aligned to the client area.
    dialog->Initialize(control.get(), initialDir);
    dialog->OnShow = showHandler;
    TScopeGuard unparent{[&control] { control->SetParent(nullptr); }};
    return dialog->ShowModal() == mrOk;
}

bool ShowFilterControlDialog(TComponent* linkComponent, TcxLookAndFeel* lookAndFeel, TFont* font,
                             const std::string& initialDir, TColor color, TNotifyEvent showHandler,
                             TNotifyEvent applyHandler) {
    // The dialog is built with a plain TcxFilterControl as its filter control class.
    return ExecuteFilterControlDialog(TcxFilterControl::StaticClass(), linkComponent, lookAndFeel, font, initialDir,
                                      color, showHandler, applyHandler);
}

} // namespace zorvy
