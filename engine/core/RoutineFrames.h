// Where routines keep their state. A routine's coroutine frame would be a heap allocation each
// time it starts; these come from blocks of a few sizes kept for reuse instead, so starting a
// routine allocates nothing once its size has blocks free. The first use of the pool makes
// kBlocksAhead blocks of every size at once (at a scene's load, when the first routine starts),
// which covers the routines a race runs at the same time; past them it makes more as needed,
// and a frame larger than every block comes from the heap. Main thread only, like routines.
#pragma once

#include <cstddef>

namespace engine::routine_frames {

constexpr size_t kBlockSizes[] = {128, 256, 512, 1024, 2048};
constexpr int kBlocksAhead = 16;

void* Take(size_t size);
void Give(void* frame, size_t size) noexcept;

// Blocks free now for a frame of `size` bytes (0 for one larger than every block).
int FreeBlocks(size_t size);

}  // namespace engine::routine_frames
