#pragma once
// What an ending of the process from another thread (the display gone, say) owes the user's files: a
// write into a file's own bytes under way is let finish first, so the file is left whole, old or new,
// and the temporary files the program made go with it.
#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>

namespace zorvy {

// Held while bytes are written over a file's own (a save written into the file itself): an ending
// waits for it to end. Once an ending has begun, a new one waits for the process to end, so no file
// starts to change that the ending would cut.
class TUncutWrite {
  public:
    TUncutWrite();
    ~TUncutWrite();
    TUncutWrite(const TUncutWrite&) = delete;
    TUncutWrite& operator=(const TUncutWrite&) = delete;
};

// A temporary file of the program's own that an ending removes, while it is still the file made
// (device and inode); returns a ticket for ForgetTemporary, which the owner calls once it removed or
// renamed the file itself.
std::uint64_t RememberTemporary(const std::string& path, dev_t device, ino_t inode);
void ForgetTemporary(std::uint64_t ticket);

// For an ending that skips the exit handlers (_exit): waits up to `limit` for the uncut writes of other
// threads (a thread's own are not waited for), lets no new one start, then removes the remembered
// temporaries. Called once, by the thread that ends the process; returns whether every write ended.
bool PrepareForEnding(std::chrono::milliseconds limit);

} // namespace zorvy
