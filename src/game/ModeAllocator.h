#pragma once
// The allocator the game modes are made with (std::allocate_shared): a mode and its shared count
// live in one of a few kept blocks of memory (engine::BlockPool), so changing modes at every start,
// game over and return to the menu costs no heap allocation. The blocks are used on the main thread.

#include <cstddef>
#include <memory>
#include <utility>

namespace contrail {

// The blocks behind every ModeAllocator.
void* TakeModeBlock(std::size_t size);
void GiveModeBlock(void* p) noexcept;
inline constexpr std::size_t kModeBlock = 256;  // bytes of one block: a mode with its shared count

template <typename T>
class ModeAllocator {
public:
    using value_type = T;

    ModeAllocator() = default;
    template <typename U>
    ModeAllocator(const ModeAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        static_assert(sizeof(T) <= kModeBlock, "a game mode outgrew its block: raise kModeBlock");
        static_assert(alignof(T) <= alignof(std::max_align_t), "a game mode needs more alignment than a block has");
        return static_cast<T*>(TakeModeBlock(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) noexcept { GiveModeBlock(p); }

    template <typename U>
    bool operator==(const ModeAllocator<U>&) const noexcept {
        return true;
    }
};

// A mode of that class made in the modes' blocks.
template <typename Mode, typename... Args>
std::shared_ptr<Mode> MakeMode(Args&&... args) {
    return std::allocate_shared<Mode>(ModeAllocator<Mode>(), std::forward<Args>(args)...);
}

}  // namespace contrail
