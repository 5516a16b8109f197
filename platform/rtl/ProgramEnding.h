#pragma once
// What an ending of the process from another thread (the display gone, say) owes the user's files: a
// write into a file's own bytes under way is let finish first, however long it takes while it goes on,
// so the file is left whole, old or new, and the temporary files the program made go with it.
#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zorvy {

// Held while bytes are written over a file's own (a save written into the file itself): an ending
// waits for it to end, as long as it goes on. Once an ending has begun, a new one waits for the process
// to end, so no file starts to change that the ending would cut.
class TUncutWrite {
  public:
    explicit TUncutWrite(std::string file);
    ~TUncutWrite();
    TUncutWrite(const TUncutWrite&) = delete;
    TUncutWrite& operator=(const TUncutWrite&) = delete;

    // The file's old bytes are kept in keptAside (that file: device, inode), and its own start to change,
    // or change again: an ending that gives up on the write names both.
    void KeptAside(std::string keptAside, dev_t device, ino_t inode);
    // Another part of the write is in: an ending waits on while parts keep coming.
    void Progressed();
    // Every byte and the length of the file's content are in, only their flush to the disk is left (the
    // kernel keeps what it holds of the file when the process ends): an ending waits for the flush as
    // for a part, and if it gives up, leaves the file as it is, whole, and removes the copy of its old
    // bytes.
    void Whole();

  private:
    std::uint64_t ticket_;
};

// A write into a file an ending gave up on before the file was whole: the file may be damaged, its old
// bytes are in KeptAside.
struct TCutWrite {
    std::string File;
    std::string KeptAside;
};

// A temporary file of the program's own that an ending removes, while it is still the file made
// (device and inode); returns a ticket for ForgetTemporary, which the owner calls once it removed or
// renamed the file itself.
std::uint64_t RememberTemporary(const std::string& path, dev_t device, ino_t inode);
void ForgetTemporary(std::uint64_t ticket);

// For an ending that skips the exit handlers (_exit): waits for the uncut writes of other threads (a
// thread's own are not waited for) as long as one of them goes on, giving up once none has for `stall`,
// lets no new one start, then removes the remembered temporaries and the copies of old bytes of the
// files left whole. Called once, by the thread that ends the process; returns the writes it leaves
// unfinished (its own too) after their file began to change and before it was whole.
std::vector<TCutWrite> PrepareForEnding(std::chrono::milliseconds stall);

} // namespace zorvy
