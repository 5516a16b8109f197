#pragma once
// The clipboard object in the test's own process on a private Xvfb, with other programs as X clients
// of the test; X errors fail the test instead of ending the test program.
#include "platform/display/X11Clipboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

// Xlib's macros would clash with the test framework's names, so the sessions (which bring it) come last.
#include "XClipboardClients.h"
#include "XvfbSession.h"

namespace zorvy::test {

class X11ClipboardUnderXvfb : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server_) << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
        setenv("DISPLAY", server_.Name().c_str(), 1);
    }
    std::unique_ptr<TX11Clipboard> Open(TX11ClipboardLimits limits = {}) {
        auto clipboard = TX11Clipboard::Open(limits);
        EXPECT_TRUE(clipboard) << "no connection to Xvfb";
        return clipboard;
    }

    TXvfb server_;
    TXErrorsFailTests errors_;
};

// Numbered lines, so that a piece from the wrong place or the wrong text shows.
inline std::string NumberedText(const char* name, std::size_t size) {
    std::string text;
    for (int line = 0; text.size() < size; ++line)
        text += std::string(name) + " " + std::to_string(line) + "\n";
    text.resize(size);
    return text;
}

// Seconds since start, for the times a paste took.
inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The test program's resident memory, in MB.
inline double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

} // namespace zorvy::test
