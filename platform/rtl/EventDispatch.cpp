#include "platform/rtl/EventDispatch.h"

namespace zorvy {
namespace {

// Each thread dispatches its own windows' events.
thread_local int level = 0;

} // namespace

TEventDispatchScope::TEventDispatchScope() {
    ++level;
}

TEventDispatchScope::~TEventDispatchScope() {
    --level;
}

int EventDispatchLevel() {
    return level;
}

} // namespace zorvy
