#include "engine/core/RoutineFrames.h"

#include <new>
#include <vector>

namespace engine::routine_frames {

namespace {

constexpr int kSizes = static_cast<int>(std::size(kBlockSizes));

// The size class that holds `size` bytes, or -1 when none does.
int ClassOf(size_t size) {
    for (int i = 0; i < kSizes; ++i)
        if (size <= kBlockSizes[i]) return i;
    return -1;
}

void* NewBlock(int c) {
    return ::operator new(kBlockSizes[c]);
}

struct Pool {
    std::vector<void*> free[kSizes];
    Pool() {
        for (int c = 0; c < kSizes; ++c) {
            free[c].reserve(2 * kBlocksAhead);
            for (int i = 0; i < kBlocksAhead; ++i) free[c].push_back(NewBlock(c));
        }
    }
};

// Never destroyed: a routine's frame may still be given back while the program exits.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

}  // namespace

void* Take(size_t size) {
    const int c = ClassOf(size);
    if (c < 0) return ::operator new(size);
    std::vector<void*>& list = ThePool().free[c];
    if (list.empty()) return NewBlock(c);
    void* frame = list.back();
    list.pop_back();
    return frame;
}

void Give(void* frame, size_t size) noexcept {
    const int c = ClassOf(size);
    if (c < 0) return ::operator delete(frame, size);
    std::vector<void*>& list = ThePool().free[c];
    if (list.size() == list.capacity()) {
        // Room for the blocks made past the first ones; a failure keeps the block out of reuse.
        try {
            list.reserve(2 * list.capacity());
        } catch (const std::bad_alloc&) {
            return ::operator delete(frame);
        }
    }
    list.push_back(frame);
}

int FreeBlocks(size_t size) {
    const int c = ClassOf(size);
    return c < 0 ? 0 : static_cast<int>(ThePool().free[c].size());
}

}  // namespace engine::routine_frames
