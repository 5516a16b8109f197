// The form the grid photos are taken on.
#include "controls/editors/text/TextEditUnit.h"
#include "platform/classlib/Forms.h"
#include "platform/display/HeadlessDisplay.h"
#include "tools/zorvy-gallery/GridSheets.h"

namespace zorvy::gallery {

// Starts the text edit unit and shows a white borderless form of the given size. FILL then adds
// its controls, messages are pumped so everything paints, and the form is saved to PATH. Finally
// the form is freed and the unit stopped; the function returns PATH.
std::string PhotographGridForm(THeadlessDisplay& display, const std::string& path, int width, int height,
                               const std::function<void(TForm*)>& fill) {
    InitializeTextEditUnit();
    auto* form = Application->CreateForm<TForm>();
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, width, height);
    form->SetColor(clWhite);
    form->Show();
    fill(form);
    Application->ProcessMessages();
    display.SavePng(form->GetHandle(), path);
    delete form;
    Application->ProcessMessages();
    FinalizeTextEditUnit();
    return path;
}

} // namespace zorvy::gallery
