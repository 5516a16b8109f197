#pragma once
// Buttons that say why they are disabled: the reason is their hint while they are, and an enabled
// button shows none.
#include <string>

namespace zorvy {

class TControl;

void HintWhileDisabled(TControl* control, const std::string& reason);

} // namespace zorvy
