// Linked into every test program whose windows can be modal. No user sits at the headless display: a
// test answers the dialogs it expects at once, so a modal window still waiting after a minute of the
// message clock is one nobody will answer. It fails the test with its caption and text and is closed.
#include "platform/classlib/Forms.h"
#include "platform/classlib/stdctrls/Labels.h"
#include "platform/win/Clock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace zorvy {
namespace {

constexpr std::uint64_t Patience = 60 * 1000;

// The texts a dialog shows: the captions of its labels, in the order they were made.
std::string ShownText(const TWinControl& control) {
    std::string text;
    for (int i = 0; i < control.GetControlCount(); ++i) {
        TControl* child = control.GetControl(i);
        if (auto* label = dynamic_cast<TCustomLabel*>(child)) {
            if (!text.empty()) text += " | ";
            text += label->GetCaption();
        } else if (auto* inner = dynamic_cast<TWinControl*>(child)) {
            const std::string innerText = ShownText(*inner);
            if (!innerText.empty()) text += (text.empty() ? "" : " | ") + innerText;
        }
    }
    return text;
}

void WatchModal(TCustomForm& form, std::uint64_t modalSince) {
    if (GetMessageTickCount() - modalSince < Patience) return;
    static const TCustomForm* reported = nullptr;
    static std::uint64_t reportedSince = 0;
    if (reported == &form && reportedSince == modalSince)
        // The window would not close as Cancel closes it: its loop is left by force.
        throw std::runtime_error("the unanswered modal window \"" + form.GetCaption() + "\" would not close");
    reported = &form;
    reportedSince = modalSince;
    ADD_FAILURE() << "A modal window nobody answered: \"" << form.GetCaption() << "\": " << ShownText(form);
    form.SetModalResult(mrCancel);
}

[[maybe_unused]] const bool installed = (SetModalWatch(WatchModal), true);

} // namespace
} // namespace zorvy
