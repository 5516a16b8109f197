#pragma once
// Nested event dispatch. An event handled while another handler waits for it (a click in a modal
// window, or in a loop that lets the windows handle events during long work) is an event of its own:
// state kept for one user event, as the database's record of silent servers, is kept per level.
namespace zorvy {

// Marks the handling of one event for its lifetime; dispatches nest.
class TEventDispatchScope {
  public:
    TEventDispatchScope();
    ~TEventDispatchScope();
    TEventDispatchScope(const TEventDispatchScope&) = delete;
    TEventDispatchScope& operator=(const TEventDispatchScope&) = delete;
};

// How many event dispatches are under way on this thread, one within the other: 0 outside any.
int EventDispatchLevel();

} // namespace zorvy
