#include "game/ModeAllocator.h"

#include "engine/core/BlockPool.h"

namespace contrail {

namespace {
// The mode on screen, the one replacing it and a couple more kept by whoever holds a mode.
constinit engine::BlockPool<kModeBlock, 4> modeBlocks;
}  // namespace

void* TakeModeBlock(std::size_t size) { return modeBlocks.Take(size); }

void GiveModeBlock(void* p) noexcept { modeBlocks.Give(p); }

}  // namespace contrail
