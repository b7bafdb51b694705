#pragma once
// A 64-bit hash of what decides how a play goes on: the clocks, the jet (position, heading, speed,
// state), every live pooled object (its pool, position and heading) except the sound effects, whose
// return waits on the audio device, the running score, the carried items and the save record's
// counts. Floats go in by their exact bit patterns, integers by widths of their own (lowest byte
// first) and everything in a fixed order, so two runs hash alike exactly when their states are alike
// bit for bit, on any target.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace contrail {

class StateHash {
public:
    // The hash of the game's state now (whatever of it exists: before a play it is the menus' state).
    static std::uint64_t Compute();

    // FNV-1a over bytes, as Compute uses it.
    void Add(const void* bytes, std::size_t size);
    // A text's length (as 64 bits) and its bytes.
    void Add(std::string_view text);
    // An integer, by its bytes from the lowest: give it a type of one width on every target
    // (std::int32_t, std::int64_t, never std::size_t or long, which are narrower on 32-bit ones).
    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    void AddValue(T value) {
        const auto bits = static_cast<std::make_unsigned_t<T>>(value);
        std::uint8_t bytes[sizeof bits];
        for (std::size_t b = 0; b < sizeof bits; ++b) bytes[b] = static_cast<std::uint8_t>(bits >> (8 * b));
        Add(bytes, sizeof bytes);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace contrail
