#pragma once
// Shared by the tests that run windows of the message layer on a real X server.
#include "platform/win/MessageLoop.h"
#include "platform/win/Painting.h"

#include <chrono>
#include <thread>

namespace zorvy::test {

// Dispatches messages and paints for ms milliseconds of the real clock: the X server answers in its own time.
inline void PumpMessagesFor(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        MSG msg;
        while (PeekMessage(msg, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(msg);
            DispatchMessage(msg);
        }
        FlushPainting();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace zorvy::test
