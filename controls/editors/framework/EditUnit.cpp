/*
 * Owns the process-wide default edit style controller. InitializeEditUnit creates it once,
 * registers the mouse-wheel cursor and publishes the controller as the shared fallback.
 * FinalizeEditUnit clears the shared pointer before freeing the controller. Outside that span,
 * GetDefaultEditStyleController returns null.
 */
#include "controls/editors/framework/EditUnit.h"

#include "controls/editors/framework/EditRepository.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/datacontroller/DataResources.h"
#include "controls/foundation/services/ControlCursors.h"
#include "controls/foundation/services/ControlUnit.h"
#include "platform/classlib/Forms.h"

namespace zorvy {

namespace {
TcxEditStyleController* defaultEditStyleController = nullptr;
} // namespace

TcxEditStyleController* GetDefaultEditStyleController() {
    return defaultEditStyleController;
}

void InitializeEditUnit() {
    // A repeated call returns early, so the controller and the resource hook are set only once.
    if (defaultEditStyleController) return;
    if (Screen) Screen->SetCursorHandle(crcxEditMouseWheel, DrawnControlCursor(crcxVerScroll));
    defaultEditStyleController = new TcxEditStyleController(nullptr);
    SharedFallbackStyleController = defaultEditStyleController;
    // The data units' texts go through the same replacements as the editors'.
    cxGetResourceStringProc = &ResolveResourceString;
}

void FinalizeEditUnit() {
    FreeEditRegistries();
    // Cleared before the free, so the shared pointer never refers to a freed controller.
    SharedFallbackStyleController = nullptr;
    FreeAndNil(defaultEditStyleController);
}

} // namespace zorvy
