#include "app/DisabledHints.h"
#include "platform/classlib/Controls.h"
#include "platform/win/Messages.h"

namespace zorvy {

void HintWhileDisabled(TControl* control, const std::string& reason) {
    control->SetHint(reason);
    control->SetShowHint(true);
    auto inner = control->WindowProc;
    control->WindowProc = [control, inner](TMessage& m) {
        // A hint answered with non-zero is refused for now.
        if (m.Msg == CM_HINTSHOW && control->GetEnabled()) {
            m.Result = 1;
            return;
        }
        inner(m);
    };
}

} // namespace zorvy
