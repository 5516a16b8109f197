#pragma once
// Restore on exit: a guard runs its action when its scope ends, on the normal path and when an error
// passes, so a restore is written once where the state changes. Dismiss() keeps it from running.
#include <exception>
#include <type_traits>
#include <utility>

namespace zorvy {

template <class F> class TScopeGuard {
  public:
    explicit TScopeGuard(F action) : action_(std::move(action)), uncaught_(std::uncaught_exceptions()) {}
    TScopeGuard(TScopeGuard&& other) noexcept(std::is_nothrow_move_constructible_v<F>)
        : action_(std::move(other.action_)), uncaught_(other.uncaught_), active_(std::exchange(other.active_, false)) {}
    TScopeGuard(const TScopeGuard&) = delete;
    TScopeGuard& operator=(const TScopeGuard&) = delete;
    TScopeGuard& operator=(TScopeGuard&&) = delete;

    // A restore that fails on the normal path reports its error as any statement would. While another
    // error is unwinding the scope, that first error is the one the caller sees: the restore's own error
    // is dropped, since a second one in flight would end the program.
    ~TScopeGuard() noexcept(false) {
        if (!active_) return;
        if (std::uncaught_exceptions() > uncaught_) {
            try {
                action_();
            } catch (...) { // only while unwinding: the error already in flight wins
            }
        } else {
            action_();
        }
    }

    void Dismiss() noexcept { active_ = false; }

  private:
    F action_;
    int uncaught_;
    bool active_ = true;
};

template <class F> TScopeGuard(F) -> TScopeGuard<F>;

// Sets a flag (none when null) for one scope: the returned guard puts back what it held.
inline auto RaiseFlag(bool* flag) {
    const bool old = flag && std::exchange(*flag, true);
    return TScopeGuard{[flag, old] {
        if (flag) *flag = old;
    }};
}

} // namespace zorvy
