// TScreen: the forms and the active form and control, cursors and their handles, the screen's and the
// work area's size, and the system fonts.
#include "platform/rtl/Exceptions.h"
#include "platform/classlib/Forms.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/Windows.h"

#include <algorithm>
#include <fontconfig/fontconfig.h>
#include <set>

namespace zorvy {

// Globals created by InitializeForms and deleted by FinalizeForms, the application first and the
// mouse last.
TApplication* Application = nullptr;
TScreen* Screen = nullptr;
TMouse* Mouse = nullptr;

TScreen::TScreen(TComponent* owner) : TComponent(owner) {
    // Maps each cursor value to a handle. Several values share one handle: crHSplit and crSizeWE
    // both give IDC_SIZEWE. crNone maps to a zero handle. Any value missing from the table falls
    // back to the arrow in GetCursorHandle.
    cursors_ = {
        {crDefault, IDC_ARROW},
        {crArrow, IDC_ARROW},
        {crCross, IDC_CROSS},
        {crIBeam, IDC_IBEAM},
        {crSizeNESW, IDC_SIZENESW},
        {crSizeNS, IDC_SIZENS},
        {crSizeNWSE, IDC_SIZENWSE},
        {crSizeWE, IDC_SIZEWE},
        {crUpArrow, IDC_UPARROW},
        {crHourGlass, IDC_WAIT},
        {crDrag, 1001},
        {crNoDrop, IDC_NO},
        {crHSplit, IDC_SIZEWE},
        {crVSplit, IDC_SIZENS},
        {crMultiDrag, 1002},
        {crSQLWait, IDC_WAIT},
        {crNo, IDC_NO},
        {crAppStart, IDC_APPSTARTING},
        {crHelp, IDC_HELP},
        {crHandPoint, IDC_HAND},
        {crSizeAll, IDC_SIZEALL},
        {crNone, 0},
    };
    // The hint and menu colours are set before UpdateSystemFonts, whose loop carries each font's
    // colour across the handle change.
    hintFont_.SetColor(clInfoText);
    menuFont_.SetColor(clMenuText);
    UpdateSystemFonts();
}

void TScreen::UpdateSystemFonts() {
    NONCLIENTMETRICS metrics;
    // If the metrics cannot be read, the fonts stay as they are.
    if (!SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &metrics)) return;
    // Each font takes a handle built from one system log font: the menu font from the menu font,
    // the hint font from the status font, and the icon font from the message font. The colour is
    // read before the handle is replaced and written back after it, so each font keeps its colour.
    for (auto [font, log] : {std::pair{&menuFont_, &metrics.lfMenuFont}, std::pair{&hintFont_, &metrics.lfStatusFont},
                             std::pair{&iconFont_, &metrics.lfMessageFont}}) {
        const TColor color = font->GetColor();
        HFONT handle = CreateFontIndirect(*log);
        font->SetHandle(handle);
        DeleteObject(handle);
        font->SetColor(color);
    }
}

TScreen::~TScreen() {
    // Clears the global only when it points at this object.
    if (Screen == this) Screen = nullptr;
}

void TScreen::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    // Any cursor other than crDefault is set straight from the table.
    if (cursor != crDefault) {
        zorvy::SetCursor(GetCursorHandle(cursor));
        return;
    }
    // Back to the default: let the window under the pointer choose again.
    TPoint p;
    GetCursorPos(p);
    HWND h = WindowFromPoint(p);
    if (!h) {
        zorvy::SetCursor(GetCursorHandle(crArrow));
        return;
    }
    // Asks the window for the hit-test code at the pointer. It then sends WM_SETCURSOR with that
    // code in the low word and WM_MOUSEMOVE in the high word, as if the mouse had moved, so the
    // window's own handler picks the cursor.
    const LRESULT hit = SendMessage(h, WM_NCHITTEST, 0, MakeLParam(p.X, p.Y));
    SendMessage(h, WM_SETCURSOR, h, MakeLParam(static_cast<int>(hit), WM_MOUSEMOVE));
}

HCURSOR TScreen::GetCursorHandle(TCursor cursor) const {
    auto it = cursors_.find(cursor);
    return it == cursors_.end() ? static_cast<HCURSOR>(IDC_ARROW) : it->second;
}

void TScreen::SetCursorHandle(TCursor cursor, HCURSOR handle) {
    // A zero handle for crDefault is ignored. For any other cursor a zero handle stores the arrow
    // instead.
    if (cursor == crDefault && handle == 0) return;
    cursors_[cursor] = handle ? handle : static_cast<HCURSOR>(IDC_ARROW);
}

TCustomForm* TScreen::GetActiveForm() const {
    // Compares the active window with each registered form that has a handle; forms without one
    // are skipped rather than created.
    HWND active = GetActiveWindow();
    for (TCustomForm* f : forms_)
        if (f->HandleAllocated() && f->GetHandle() == active) return f;
    return nullptr;
}

TWinControl* TScreen::GetActiveControl() const {
    HWND focus = GetFocus();
    // Walks from the focused window up through its parents, so a focused inner window that is not
    // itself a control still yields the nearest control above it.
    for (HWND h = focus; h; h = GetAncestor(h, GA_PARENT))
        if (auto* c = FindControl(h)) return c;
    return nullptr;
}

TCustomForm* TScreen::GetForm(int index) const {
    // CheckListIndex throws for an index outside 0..count-1.
    CheckListIndex(index, GetFormCount());
    return forms_[static_cast<std::size_t>(index)];
}

void TScreen::AddForm(TCustomForm* form) {
    forms_.push_back(form);
}
void TScreen::RemoveForm(TCustomForm* form) {
    // Removes every occurrence; a form not in the list leaves it unchanged.
    std::erase(forms_, form);
}

int TScreen::GetWidth() const {
    return GetSystemMetrics(SM_CXSCREEN);
}
int TScreen::GetHeight() const {
    return GetSystemMetrics(SM_CYSCREEN);
}

TRect TScreen::GetWorkAreaRect() const {
    TRect r;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &r);
    return r;
}

TRect TScreen::GetDesktopRect() const {
    TRect all{};
    // Starts from monitor 0's bounds and grows by union with each other monitor; with no monitors
    // the empty rectangle is returned. Example: (0,0,1920,1080) and (1920,0,3200,1024) give
    // (0,0,3200,1080).
    for (int i = 0; i < GetMonitorCount(); ++i) {
        TRect b = GetMonitor(i).BoundsRect, u;
        if (i == 0)
            all = b;
        else if (UnionRect(u, all, b))
            all = u;
    }
    return all;
}

int TScreen::GetMonitorCount() const {
    return MonitorCount();
}

TMonitor TScreen::GetMonitor(int index) const {
    MONITORINFO info;
    TMonitor m;
    m.MonitorNum = index;
    // Here a monitor's handle is its index plus one, and MonitorFromPoint undoes this. If the info
    // call fails, only MonitorNum is filled in.
    if (GetMonitorInfo(static_cast<HMONITOR>(index + 1), info)) {
        m.BoundsRect = info.rcMonitor;
        m.WorkareaRect = info.rcWork;
        m.Primary = info.primary;
    }
    return m;
}

TMonitor TScreen::MonitorFromPoint(TPoint p) const {
    const HMONITOR h = zorvy::MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST);
    // A zero handle falls back to monitor 0.
    return GetMonitor(h ? static_cast<int>(h) - 1 : 0);
}

const std::vector<std::string>& TScreen::GetFonts() {
    // Built once and cached. An empty result, from a failed FcInit or no families, is built again
    // on the next call.
    if (!fonts_.empty()) return fonts_;
    // The set drops repeated family names, which occur once per style, and sorts the names.
    std::set<std::string> names;
    if (FcInit()) {
        FcPattern* pattern = FcPatternCreate();
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
        if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
            for (int i = 0; i < set->nfont; ++i) {
                FcChar8* family = nullptr;
                // Only the first family name of each font is taken.
                if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family)
                    names.insert(reinterpret_cast<const char*>(family));
            }
            FcFontSetDestroy(set);
        }
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
    }
    fonts_.assign(names.begin(), names.end());
    return fonts_;
}

int TMouse::GetWheelScrollLines() const {
    // Starts at 3, the value returned if the call writes none.
    UINT lines = 3;
    SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines);
    return static_cast<int>(lines);
}

TPoint TMouse::GetCursorPos() const {
    TPoint p;
    zorvy::GetCursorPos(p);
    return p;
}

void TMouse::SetCursorPos(TPoint p) {
    zorvy::SetCursorPos(p.X, p.Y);
}
HWND TMouse::GetCapture() const {
    return zorvy::GetCapture();
}

void InitializeForms() {
    // Each global is created only when absent, so repeated calls change nothing.
    if (!Mouse) Mouse = new TMouse();
    if (!Screen) Screen = new TScreen(nullptr);
    if (!Application) Application = new TApplication(nullptr);
}

void FinalizeForms() {
    delete Application;
    Application = nullptr;
    // Forms not owned by the application.
    while (Screen && Screen->GetFormCount() > 0)
        delete Screen->GetForm(Screen->GetFormCount() - 1);
    delete Screen;
    Screen = nullptr;
    delete Mouse;
    Mouse = nullptr;
}

} // namespace zorvy
