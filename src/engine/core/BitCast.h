#pragma once
// std::bit_cast for every standard library the game builds with (the browser build's libc++ lacks it):
// the bits of one trivially copyable value read as another of the same size.

#include <type_traits>

namespace engine {

template <typename To, typename From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "BitCast needs types of one size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>, "BitCast needs plain values");
    return __builtin_bit_cast(To, from);
}

}  // namespace engine
