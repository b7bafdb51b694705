#pragma once
// A compact byte form of the per-frame input snapshot, for recordings that play a run back exactly.
// One change is the difference between the state of one frame and the state of an earlier one: a mask
// of the fields that differ and their new values. Floats keep their exact bit patterns: a value in whole pixels
// or sixteenths (as a mouse gives) is written as its difference from the previous one, anything else
// as its four bytes. Every field of InputState and Touch goes through here; InputRecord.cpp refuses to build when
// one is added that the encoder does not know.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class InputRecord {
public:
    // True when the two states are the same bit for bit (floats by their bit patterns).
    static bool Same(const InputState& a, const InputState& b);
    // Appends the change that turns `previous` into `current` to `out`.
    static void Encode(const InputState& previous, const InputState& current, std::vector<std::uint8_t>& out);
    // Reads one change at `pos` and applies it to `state`, moving `pos` past it. False (state and pos
    // then unspecified) when the bytes end early or hold a value no encoder writes.
    static bool Decode(std::span<const std::uint8_t> bytes, std::size_t& pos, InputState& state);

    // Most touches one change may hold; more is refused as damage.
    static constexpr std::size_t kMaxTouches = 64;

    // Unsigned LEB128 numbers, shared with the recording's other parts.
    static void PutVarint(std::uint64_t value, std::vector<std::uint8_t>& out);
    static bool GetVarint(std::span<const std::uint8_t> bytes, std::size_t& pos, std::uint64_t& value);
};

}  // namespace engine
