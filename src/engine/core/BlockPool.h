#pragma once
// A few equal blocks of memory for small objects that are made and dropped again and again on one
// thread (the game modes, the carried items, the ads of the ad stand-in): taking a block and giving
// it back never touches the heap. A request larger than a block, or one made while every block is
// out, goes to the heap as usual, and giving it back returns it there. The pool is constant-initialised
// and trivially destructible, so a namespace-scope pool is ready before any code runs and outlives
// every object made from it. Blocks are aligned for any ordinary type (alignof(std::max_align_t));
// callers with more aligned types must not use it. Not thread-safe. A block given back is poisoned
// for AddressSanitizer until it is taken again, so a use after the object went is still caught.

#include <array>
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define CONTRAIL_BLOCK_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define CONTRAIL_BLOCK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define CONTRAIL_BLOCK_POISON(p, n) ((void)(p), (void)(n))
#define CONTRAIL_BLOCK_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

template <std::size_t BlockSize, std::size_t Blocks>
class BlockPool {
public:
    static constexpr std::size_t kBlockSize = BlockSize;
    static constexpr std::size_t kBlocks = Blocks;

    constexpr BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // Memory for `size` bytes: the lowest free block, else the heap.
    void* Take(std::size_t size) {
        if (size <= BlockSize)
            for (std::size_t i = 0; i < Blocks; ++i)
                if (!taken_[i]) {
                    taken_[i] = true;
                    ++inUse_;
                    CONTRAIL_BLOCK_UNPOISON(blocks_[i].bytes, BlockSize);
                    return blocks_[i].bytes;
                }
        return ::operator new(size);
    }
    // Gives back what Take returned (null is ignored).
    void Give(void* p) noexcept {
        if (!p) return;
        if (!Owns(p)) {
            ::operator delete(p);
            return;
        }
        const std::size_t i = Index(p);
        taken_[i] = false;
        --inUse_;
        CONTRAIL_BLOCK_POISON(blocks_[i].bytes, BlockSize);
    }
    // True when `p` lies in one of the pool's blocks.
    bool Owns(const void* p) const noexcept {
        const auto* b = static_cast<const unsigned char*>(p);
        const auto* first = blocks_[0].bytes;
        return b >= first && b < first + sizeof(blocks_);
    }
    // Blocks out now.
    std::size_t inUse() const noexcept { return inUse_; }

private:
    struct Block {
        alignas(std::max_align_t) unsigned char bytes[BlockSize];
    };
    std::size_t Index(const void* p) const noexcept {
        return static_cast<std::size_t>(static_cast<const unsigned char*>(p) - blocks_[0].bytes) / sizeof(Block);
    }

    std::array<Block, Blocks> blocks_{};
    std::array<bool, Blocks> taken_{};  // a block is out
    std::size_t inUse_ = 0;
};

}  // namespace engine
