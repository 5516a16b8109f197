// The view controller: mouse routing to cells, internal drag start from hit tests, focus hand-over,
// dialog characters, the customization form, cell hints; and the design controllers.
#include "controls/grid/view/ViewController.h"

#include "controls/foundation/dragdrop/DragAndDrop.h"
#include "controls/foundation/services/ControlRoutines.h"
#include "controls/foundation/services/Timers.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/control/GridChanges.h"
#include "controls/grid/view/CellViewInfo.h"
#include "controls/grid/view/CustomView.h"
#include "controls/grid/view/CustomizationForm.h"
#include "controls/grid/view/GridDragAndDrop.h"
#include "controls/grid/view/GridSite.h"
#include "controls/grid/view/ViewInfo.h"
#include "platform/classlib/Forms.h"
#include "platform/classlib/HintWindow.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/Windows.h"

namespace zorvy {

// ---- design controllers ----

bool TcxCustomGridDesignController::IsObjectSelected(TObject*) const {
    // The base design controller reports nothing as selected, and its selection calls below do
    // nothing.
    return false;
}
void TcxCustomGridDesignController::SelectObject(TObject*, bool) {}
void TcxCustomGridDesignController::SelectObjects(TList*) {}
void TcxCustomGridDesignController::UnselectObject(TObject*) {}

TcxControl* TcxGridViewDesignController::GetControl() const {
    return controller_->GetControl();
}

// A pattern view returns the object unchanged. Otherwise GetPatternObject maps a view to its
// pattern view and passes other objects through.
TObject* TcxGridViewDesignController::GetDesignObject(TObject* object) const {
    return controller_->GetGridView()->IsPattern() ? object : controller_->GetPatternObject(object);
}

// ---- construction ----

TcxCustomGridController::TcxCustomGridController(TcxCustomGridView* gridView) : TcxGridViewHandler(gridView) {}

// customization_ is cleared and the form pointer is nulled before the delete. A form that is
// already destroying itself is left to finish rather than deleted a second time. The hint is
// hidden before its window is released, so tracking and the checker timer stop first.
TcxCustomGridController::~TcxCustomGridController() {
    if (TcxCustomGridCustomizationForm* form = customizationForm_) {
        customization_ = false;
        customizationForm_ = nullptr;
        if (!form->IsDestroying()) delete form;
    }
    HideHint();
    hintWindow_.reset();
    designController_.reset();
}

TcxGridSite* TcxCustomGridController::GetSite() const {
    return static_cast<TcxGridSite*>(TcxGridViewHandler::GetSite());
}

// Returns null outside design time. At design time the controller is created on first request from
// the class GetDesignControllerClass returns, then kept until this controller is destroyed.
TcxCustomGridDesignController* TcxCustomGridController::GetDesignController() {
    if (!GetGridView()->HasState(csDesigning)) return nullptr;
    if (!designController_)
        designController_.reset(CreateInstance<TcxCustomGridDesignController>(GetDesignControllerClass(), this));
    return designController_.get();
}

const TMetaClass* TcxCustomGridController::GetDesignControllerClass() const {
    return TcxGridViewDesignController::StaticClass();
}

// Only a captured object that is a cell view info counts; any other capture, or having no site,
// gives null.
TcxCustomGridCellViewInfo* TcxCustomGridController::GetMouseCaptureCellViewInfo() const {
    TcxGridSite* site = GetSite();
    return site ? dynamic_cast<TcxCustomGridCellViewInfo*>(site->GetMouseCaptureObject()) : nullptr;
}

bool TcxCustomGridController::IsDragging() const {
    TcxGridSite* site = GetSite();
    return site && site->GetDragAndDropState() == idsRunning;
}

// Installs a factory on the site that builds drag objects of cls. A null cls removes the override,
// and without a site nothing changes.
void TcxCustomGridController::SetDragAndDropObjectClass(const TMetaClass* cls) {
    TcxGridSite* site = GetSite();
    if (!site) return;
    if (!cls) {
        site->DragAndDropObjectClassOverride = nullptr;
        return;
    }
    site->DragAndDropObjectClassOverride = [cls](TcxControl* control) {
        return CreateInstance<TcxDragAndDropObject>(cls, control);
    };
}

// Returns an object only while the site's drag state is idsRunning; a drag object of an unrelated
// type gives null.
TcxCustomGridDragAndDropObject* TcxCustomGridController::GetDragAndDropObject() const {
    if (!IsDragging()) return nullptr;
    return dynamic_cast<TcxCustomGridDragAndDropObject*>(GetSite()->ObtainDragAndDropObject());
}

void TcxCustomGridController::DesignerModified() {
    if (TcxCustomGrid* grid = GetControl()) NotifyDesignerOfChange(grid);
}

// The previous flag value is restored by a scope guard, so nested calls keep the outer value and
// the flag is reset even if CheckCoordinates throws.
void TcxCustomGridController::CheckCoordinatesLocked() {
    const bool prev = isCheckingCoordinates_;
    isCheckingCoordinates_ = true;
    TScopeGuard restoreChecking{[this, prev] { isCheckingCoordinates_ = prev; }};
    CheckCoordinates();
}

void TcxCustomGridController::PostControlFocusChange() {
    GetGridView()->AddChange(new TcxGridControlFocusChange(GetGridView()));
}

void TcxCustomGridController::UpdateScrollBars() {
    if (TcxGridSite* site = GetSite()) site->RecalculateScrollBars();
}

// ---- paint hand-over ----

void TcxCustomGridController::BeforePaint() {
    // Forwards only during a running drag, so the drag object can act before and after the site
    // paints.
    if (TcxCustomGridDragAndDropObject* object = GetDragAndDropObject()) object->BeforePaint();
}

void TcxCustomGridController::AfterPaint() {
    if (TcxCustomGridDragAndDropObject* object = GetDragAndDropObject()) object->AfterPaint();
}

// ---- mouse ----

void TcxCustomGridController::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The double-click flag is recorded before the hit cell, if any, handles the press.
    isDoubleClick_ = (shift & ssDouble) != 0;
    TcxCustomGridHitTest* hitTest = GetViewInfo()->GetHitTestAt(x, y);
    if (TcxCustomGridCellViewInfo* cell = hitTest->GetViewInfo()) cell->MouseDown(hitTest, button, shift);
}

// A cell holding the mouse capture gets every move, even when the point lies outside it; otherwise
// the cell under the point gets it.
void TcxCustomGridController::MouseMove(TShiftState shift, int x, int y) {
    TcxCustomGridHitTest* hitTest = GetViewInfo()->GetHitTestAt(x, y);
    if (TcxCustomGridCellViewInfo* captured = GetMouseCaptureCellViewInfo())
        captured->MouseMove(hitTest, shift);
    else if (TcxCustomGridCellViewInfo* cell = hitTest->GetViewInfo())
        cell->MouseMove(hitTest, shift);
}

void TcxCustomGridController::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TcxCustomGridHitTest* hitTest = GetViewInfo()->GetHitTestAt(x, y);
    if (TcxCustomGridCellViewInfo* captured = GetMouseCaptureCellViewInfo())
        captured->MouseUp(hitTest, button, shift);
    else if (TcxCustomGridCellViewInfo* cell = hitTest->GetViewInfo())
        cell->MouseUp(hitTest, button, shift);
}

// A hit test that is not a view hit test is always accepted. A view hit test is accepted only when
// it belongs to this view, so hit tests of another view fall back to crDefault in GetCursor and
// start no drag.
bool TcxCustomGridController::CanHandleHitTest(TcxCustomGridHitTest* hitTest) {
    auto* viewHitTest = dynamic_cast<TcxCustomGridViewHitTest*>(hitTest);
    return !viewHitTest || viewHitTest->GetGridView() == GetGridView();
}

TCursor TcxCustomGridController::GetCursor(int x, int y) {
    TcxCustomGridHitTest* hitTest = GetViewInfo()->GetHitTestAt(x, y);
    return CanHandleHitTest(hitTest) ? hitTest->GetCursor() : crDefault;
}

// A hit test counts as a design hit test when it names a drag object class or hits the design
// selector.
bool TcxCustomGridController::IsDesignHitTest(TcxCustomGridHitTest* hitTest) {
    return hitTest->GetDragAndDropObjectClass() != nullptr || hitTest->GetHitTestCode() == htDesignSelector;
}

// The hint is hidden before the drag object class is installed. Returns true once a class is set,
// even when the obtained object is not a grid drag object and so is not initialised.
bool TcxCustomGridController::StartDragAndDrop(TPoint p) {
    TcxCustomGridHitTest* hitTest = GetViewInfo()->GetHitTest(p);
    if (!CanHandleHitTest(hitTest)) return false;
    const TMetaClass* cls = hitTest->GetDragAndDropObjectClass();
    // A hit test that names no drag object starts no drag.
    if (!cls) return false;
    HideHint();
    SetDragAndDropObjectClass(cls);
    auto* object = dynamic_cast<TcxCustomGridDragAndDropObject*>(GetSite()->ObtainDragAndDropObject());
    if (object) object->Init(p, hitTest);
    return true;
}

TObject* TcxCustomGridController::GetPatternObject(TObject* object) {
    if (auto* view = dynamic_cast<TcxCustomGridView*>(object)) return view->GetPatternGridView();
    return object;
}

// ---- focus ----

void TcxCustomGridController::FocusView(bool focusing) {
    const bool prev = isFocusing_;
    isFocusing_ = true;
    TScopeGuard restoreFocusing{[this, prev] { isFocusing_ = prev; }};
    DoFocusView(focusing);
}

// Tab stop and site visibility are updated first so the site can take focus. The site is focused
// only when the grid already holds the focus. A detail view that gains focus then notifies its
// master.
void TcxCustomGridController::DoFocusView(bool focusing) {
    TcxCustomGridView* view = GetGridView();
    view->UpdateSiteTabStop(true);
    GetViewInfo()->UpdateSiteVisibility(true);
    TcxCustomGrid* grid = GetControl();
    TcxGridSite* site = GetSite();
    if (grid && site && grid->HoldsFocus() && site->CanReceiveFocus() && site->CanFocus()) site->SetFocus();
    if (focusing && view->IsDetail())
        if (TcxCustomGridView* master = view->GetMasterGridView()) master->GetController()->DetailFocused(view);
}

// BeforeFocusLost runs first. A view that is no longer visible has its site removed from its
// parent.
void TcxCustomGridController::UnfocusView() {
    BeforeFocusLost();
    TcxCustomGridView* view = GetGridView();
    view->UpdateSiteTabStop(false);
    if (!view->GetVisible())
        if (TcxGridSite* site = GetSite()) site->SetParent(nullptr);
}

void TcxCustomGridController::ControlFocusChanged() {
    GetViewInfo()->ControlFocusChanged();
}

// ---- dialog characters ----

bool TcxCustomGridController::ProcessDialogChar(std::uint16_t charCode) {
    // Only a detail view passes the character on, and its master decides; a view with no master
    // returns false.
    TcxCustomGridView* master = GetGridView()->GetMasterGridView();
    return master && master->GetController()->ProcessDetailDialogChar(GetGridView(), charCode);
}

void TcxCustomGridController::HandleMessage(TMessage& message) {
    // A character the master handled has Msg set to 0, marking the message as consumed.
    if (message.Msg == CN_SYSCHAR && ProcessDialogChar(static_cast<std::uint16_t>(message.WParam))) message.Msg = 0;
}

// ---- customization ----

void TcxCustomGridController::SetCustomization(bool value) {
    // A repeated value returns at once. Turning customization on is refused for a pattern view, or
    // a site without a window handle, and customization_ stays false. Turning it off always
    // proceeds.
    if (value == customization_) return;
    if (value) {
        TcxGridSite* site = GetSite();
        if (GetGridView()->IsPattern() || !site || !site->HandleAllocated()) return;
    }
    customization_ = value;
    CustomizationChanged();
}

// The grid notification and DoCustomization run on both opening and closing.
void TcxCustomGridController::CustomizationChanged() {
    if (customization_) {
        OpenCustomizationForm();
    } else if (TcxCustomGridCustomizationForm* form = customizationForm_) {
        customizationForm_ = nullptr;
        if (!form->IsDestroying()) delete form;
    }
    if (TcxCustomGrid* grid = GetControl()) grid->SendNotifications(gnkCustomization);
    GetGridView()->DoCustomization();
}

const TMetaClass* TcxCustomGridController::GetCustomizationFormClass() const {
    return TcxCustomGridCustomizationForm::StaticClass();
}

void TcxCustomGridController::OpenCustomizationForm() {
    // Initialize runs before the bounds are set and the form is shown.
    auto* form = CreateInstance<TcxCustomGridCustomizationForm>(GetCustomizationFormClass(), this);
    customizationForm_ = form;
    form->Initialize();
    // The site's bottom-right corner becomes the form's.
    TcxGridSite* site = GetSite();
    const TRect client = site->GetClientRect();
    const TPoint corner = site->ClientToScreen(TPoint{client.Right, client.Bottom});
    const int width = GetCustomizationFormDefaultWidth(), height = GetCustomizationFormDefaultHeight();
    // Example: a 400x300 client whose corner maps to screen point (900,700), with a default size
    // of 200x150, gives (700,550)-(900,700) before CheckCustomizationFormBounds adjusts it.
    TRect r{corner.X - width, corner.Y - height, corner.X, corner.Y};
    CheckCustomizationFormBounds(r);
    form->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    form->Show();
}

void TcxCustomGridController::UpdateCustomizationForm() {
    if (customizationForm_) customizationForm_->RefreshData();
}

void TcxCustomGridController::RefreshCustomizationForm() {
    if (customizationForm_) customizationForm_->RefreshItems();
}

// ---- hints ----

const TMetaClass* TcxCustomGridController::GetHintWindowClass() const {
    return THintWindow::StaticClass();
}

bool TcxCustomGridController::IsHintShown() const {
    return hintWindow_ && hintWindow_->IsShowingHint();
}

// Checked in order: the hint cell's own area, then a non-empty stored hint area, then the whole
// client rect of the site.
bool TcxCustomGridController::IsPointInHintArea(TPoint p) {
    if (hintCell_) return hintCell_->IsPointInHintArea(p);
    if (!IsRectEmpty(hintArea_)) return PtInRect(hintArea_, p);
    TcxGridSite* site = GetSite();
    return site && PtInRect(site->GetClientRect(), p);
}

// Requires either no parent form, an active form, or an MDI parent form while the application is
// active. The site must also have a visible handle and be the window directly under the cursor, so
// a window covering the site means the mouse is not over it.
bool TcxCustomGridController::IsMouseOverSite() {
    TcxGridSite* site = GetSite();
    if (!site) return false;
    TCustomForm* form = GetParentForm(site);
    const bool formOk = !form || form->GetActive() ||
                        (form->GetFormStyle() == fsMDIForm && Application && Application->GetActive());
    if (!formOk || !site->HandleAllocated() || !site->GetVisible()) return false;
    TPoint p;
    if (!GetCursorPos(p)) return false;
    return WindowFromPoint(p) == site->GetHandle();
}

// Does nothing when the mouse is not over the site. A window of the current hint class is reused
// and is left as is when it already shows the same text at the same bounds. A window of a
// different class is replaced.
void TcxCustomGridController::ShowHint(const TRect& hintArea, const TRect& textBounds,
                                       TcxCustomGridViewCellViewInfo* cell, TFont* font, bool isMultiLine,
                                       const std::string& text) {
    if (!IsMouseOverSite()) return;
    TcxGridSite* site = GetSite();
    if (hintWindow_ && hintWindow_->ClassType() == GetHintWindowClass()) {
        if (hintWindow_->IsShowingHint() && hintText_ == text && EqualRect(hintTextBounds_, textBounds)) return;
        StopMouseTracking(this);
    } else {
        hintWindow_.reset(CreateInstance<THintWindow>(GetHintWindowClass(), nullptr));
        hintWindow_->SetColor(Application ? Application->HintColor : clInfoBk);
    }
    hintTextBounds_ = textBounds;
    hintText_ = text;
    if (font) hintWindow_->GetCanvas()->SetFont(font);
    // Single-line hints pass the fixed large width rather than the text bounds width, so only
    // multi-line hints are limited to the width of the cell's text.
    const int maxWidth = isMultiLine ? textBounds.Right - textBounds.Left : 107374182;
    TRect r = hintWindow_->CalcHintRect(maxWidth, text);
    r.Right -= 6;
    r.Bottom -= 2;
    // The measured rect is moved to the text's top-left corner in screen coordinates.
    const TPoint origin = site->ClientToScreen(TPoint{textBounds.Left, textBounds.Top});
    OffsetRect(r, origin.X, origin.Y);
    // The window's border and margin lie around its text, so that the text covers the cell's.
    const int borderX = (hintWindow_->GetWidth() - hintWindow_->GetClientWidth()) / 2 + 2;
    const int borderY = (hintWindow_->GetHeight() - hintWindow_->GetClientHeight()) / 2 + 2;
    InflateRect(r, borderX, borderY);
    KeepRectInWorkArea(r, origin);
    r.Bottom -= 4;
    hintWindow_->ActivateHint(r, text);
    hintArea_ = hintArea;
    hintCell_ = cell;
    // Tracking restarts for the new area. The checker timer is created only once per shown hint,
    // set to 100 ms, and hides the hint when the mouse leaves the site.
    StartMouseTracking(site, hintArea_, this);
    if (!hintCheckerTimer_) {
        hintCheckerTimer_ = std::make_unique<TcxTimer>(nullptr);
        hintCheckerTimer_->SetInterval(100);
        hintCheckerTimer_->SetOnTimer([this](TObject*) { HintCheckerTimerFired(); });
    }
}

void TcxCustomGridController::HintCheckerTimerFired() {
    if (!IsMouseOverSite()) HideHint();
}

void TcxCustomGridController::HideHint() {
    // The timer and tracking stop first. The window is only hidden, so the next ShowHint can reuse
    // it.
    hintCheckerTimer_.reset();
    StopMouseTracking(this);
    hintCell_ = nullptr;
    hintArea_ = TRect{};
    if (hintWindow_ && hintWindow_->HandleAllocated()) ShowWindow(hintWindow_->GetHandle(), SW_HIDE);
}

} // namespace zorvy
