#pragma once
// Writing to a device or pipe, which a save writes directly: a reader that stops taking the bytes ends
// the save with an error after a short wait instead of holding the program for good, and a reader gone
// ends it with EPIPE instead of ending the program.
#include <cstddef>

namespace zorvy {

// How long a write waits on a reader that takes nothing, in milliseconds.
constexpr int DeviceReaderWait = 5000;

// Writes all size bytes to fd, which is open with O_NONBLOCK. Returns 0, ETIMEDOUT once the reader has
// taken nothing for DeviceReaderWait, or the errno.
int WriteToDevice(int fd, const void* data, std::size_t size);

} // namespace zorvy
