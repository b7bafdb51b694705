#pragma once
// A 64-bit hash of what decides how a play goes on: the clocks, the jet (position, heading, speed,
// state), every live pooled object (its pool, position and heading) except the sound effects, whose
// return waits on the audio device, the running score, the carried items and the save record's
// counts. Floats go in by their exact bit patterns and everything in a fixed order, so two runs hash
// alike exactly when their states are alike bit for bit.

#include <cstdint>
#include <string_view>

namespace contrail {

class StateHash {
public:
    // The hash of the game's state now (whatever of it exists: before a play it is the menus' state).
    static std::uint64_t Compute();

    // FNV-1a over bytes, as Compute uses it.
    void Add(const void* bytes, std::size_t size);
    void Add(std::string_view text);
    template <typename T>
    void AddValue(const T& value) { Add(&value, sizeof value); }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace contrail
