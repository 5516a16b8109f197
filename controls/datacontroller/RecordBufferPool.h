#pragma once
// The record buffers of one storage, all of one size, carved one after another from large
// chunks instead of one heap block each: records filled in order lie in order in memory at their
// own size, so a pass over every record reads one dense stream. A freed buffer is kept for the
// next record; when the last one goes, the chunks go back to the heap.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zorvy {

class TcxRecordBufferPool {
  public:
    // A zeroed buffer of `size` bytes, aligned to a pointer. Every buffer held at once has the
    // same size: another size is taken only while none is held.
    uint8_t* Alloc(int size);
    void Free(uint8_t* buffer);
    bool IsEmpty() const { return held_ == 0; }

  private:
    void AddChunk();
    void Reset();

    size_t stride_ = 0; // the buffer size rounded up to a pointer
    size_t held_ = 0;
    std::vector<std::unique_ptr<uint8_t[]>> chunks_;
    size_t chunkBuffers_ = 0; // of the last chunk
    size_t carved_ = 0;       // buffers of all chunks
    uint8_t* next_ = nullptr; // the last chunk's first unused buffer
    uint8_t* end_ = nullptr;
    std::vector<uint8_t*> freed_;
};

} // namespace zorvy
