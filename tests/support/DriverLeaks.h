#pragma once
// The PostgreSQL driver keeps a result it never frees when its connection breaks while it waits for the
// answer to a prepared statement. A test that breaks connections so declares what the driver allocates
// meanwhile as not ours to report, and the leak checker still sees every other allocation.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORVY_LEAK_CHECKED
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define ZORVY_LEAK_CHECKED
#endif
#if defined(ZORVY_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

namespace zorvy::test {

// Allocations made while the object lives are not reported as leaks.
class DriverLeaksIgnored {
  public:
#if defined(ZORVY_LEAK_CHECKED)
    DriverLeaksIgnored() {
        __lsan_disable();
    }
    ~DriverLeaksIgnored() {
        __lsan_enable();
    }
    DriverLeaksIgnored(const DriverLeaksIgnored&) = delete;
    DriverLeaksIgnored& operator=(const DriverLeaksIgnored&) = delete;
#endif
};

} // namespace zorvy::test
