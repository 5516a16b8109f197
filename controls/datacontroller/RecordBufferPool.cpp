// Record buffers carved from chunks that grow with the storage.
#include "controls/datacontroller/RecordBufferPool.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cstring>

namespace zorvy {

namespace {
// A small storage takes little; a large one, chunks large enough that their count stays small.
constexpr size_t FirstChunkBuffers = 16;
constexpr size_t ChunkBytesLimit = size_t{1} << 21;
} // namespace

uint8_t* TcxRecordBufferPool::Alloc(int size) {
    constexpr size_t word = sizeof(void*);
    const size_t stride = (static_cast<size_t>(std::max(size, 1)) + word - 1) / word * word;
    if (stride != stride_) {
        if (held_ != 0) throw EListError("Record buffers of two sizes at once");
        Reset();
        stride_ = stride;
    }
    uint8_t* buffer;
    if (!freed_.empty()) {
        buffer = freed_.back();
        freed_.pop_back();
    } else {
        if (next_ == end_) AddChunk();
        buffer = next_;
        next_ += stride_;
    }
    std::memset(buffer, 0, stride_);
    ++held_;
    return buffer;
}

void TcxRecordBufferPool::Free(uint8_t* buffer) {
    if (--held_ == 0) {
        Reset();
        return;
    }
    freed_.push_back(buffer);
}

void TcxRecordBufferPool::AddChunk() {
    chunkBuffers_ = chunks_.empty() ? FirstChunkBuffers
                                    : std::max(chunkBuffers_, std::min(chunkBuffers_ * 2, ChunkBytesLimit / stride_));
    // Room for the freed list to take every buffer: freeing a record never allocates.
    freed_.reserve(carved_ + chunkBuffers_);
    carved_ += chunkBuffers_;
    chunks_.push_back(std::make_unique_for_overwrite<uint8_t[]>(chunkBuffers_ * stride_));
    next_ = chunks_.back().get();
    end_ = next_ + chunkBuffers_ * stride_;
}

void TcxRecordBufferPool::Reset() {
    chunks_.clear();
    chunkBuffers_ = 0;
    carved_ = 0;
    next_ = end_ = nullptr;
    freed_.clear();
    freed_.shrink_to_fit();
}

} // namespace zorvy
