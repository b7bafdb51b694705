#include "engine/input/InputRecord.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace engine {
namespace {

InputState Pointer(float x, float y, bool down = false) {
    InputState s;
    s.pointer = {x, y};
    s.button0 = down;
    return s;
}

std::vector<std::uint8_t> EncodeOne(const InputState& from, const InputState& to) {
    std::vector<std::uint8_t> out;
    InputRecord::Encode(from, to, out);
    return out;
}

// Every change decodes back to the exact state, bit for bit, from the state it was made against.
TEST(InputRecordTest, ChangesComeBackBitForBit) {
    const float nan = std::bit_cast<float>(0x7fc01234u);
    InputState touching = Pointer(10, 10);
    touching.touches = {{3, {100.5f, 200.25f}, {0.1f, -0.0f}, TouchPhase::Moved}, {-7, {1e9f, -3.0f}, {}, TouchPhase::Canceled}};
    InputState pad = Pointer(10, 10);
    pad.keys = KeyBit(Key::W) | KeyBit(Key::SPACE);
    pad.padButtons = PadBit(PadButton::START);
    pad.padAxes = {0.25f, -1.0f, 0.123456f, 1.0f};
    pad.padConnected = true;
    pad.back = true;
    pad.pointerInside = false;
    const struct {
        const char* name;
        InputState from, to;
    } cases[] = {
        {"nothing changes", Pointer(5, 5), Pointer(5, 5)},
        {"whole pixels", Pointer(100, 200), Pointer(103, 190, true)},
        {"sixteenths", Pointer(0.0625f, 1.5f), Pointer(-0.5f, 1000.9375f)},
        {"off the grid", Pointer(1.0f / 3.0f, 2.0f), Pointer(0.1f, 2.0f / 3.0f)},
        {"negative zero", Pointer(0.0f, 0.0f), Pointer(-0.0f, 0.0f)},
        {"not a number", Pointer(1, 1), Pointer(nan, std::numeric_limits<float>::infinity())},
        {"large values", Pointer(-5e6f, 2e7f), Pointer(3e6f, -1048575.0f)},
        {"touches begin", Pointer(10, 10), touching},
        {"touches end", touching, Pointer(10, 10)},
        {"keys and the controller", Pointer(10, 10), pad},
        {"keys let go", pad, Pointer(10, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = EncodeOne(c.from, c.to);
        InputState state = c.from;
        std::size_t pos = 0;
        ASSERT_TRUE(InputRecord::Decode(bytes, pos, state));
        EXPECT_EQ(pos, bytes.size());
        EXPECT_TRUE(InputRecord::Same(state, c.to));
        EXPECT_EQ(InputRecord::Same(c.from, c.to), bytes.size() == 1);  // only the empty mask when nothing changed
    }
}

// A drag on whole pixels costs a few bytes a frame, not the eight of two raw floats.
TEST(InputRecordTest, SmallMovesOnWholePixelsAreShort) {
    EXPECT_LE(EncodeOne(Pointer(360, 640, true), Pointer(362, 637, true)).size(), 3u);
    EXPECT_EQ(EncodeOne(Pointer(360, 640), Pointer(360.3f, 640)).size(), 6u);  // mask, marker, four bytes
}

// Bytes cut short or holding what no encoder writes are refused, never read past their end.
TEST(InputRecordTest, DamagedChangesAreRefused) {
    InputState full = Pointer(1.0f / 3.0f, 7);
    full.touches = {{1, {5, 6}, {7, 8}, TouchPhase::Ended}};
    full.padAxes = {0.5f, 0, 0, 0};
    full.keys = 0xffffffu;
    const std::vector<std::uint8_t> bytes = EncodeOne(InputState{}, full);
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        std::vector<std::uint8_t> shorter(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        InputState state;
        std::size_t pos = 0;
        EXPECT_FALSE(InputRecord::Decode(shorter, pos, state)) << "cut at " << cut;
    }
    const std::vector<std::vector<std::uint8_t>> foreign = {
        {0x80, 0x08},              // a mask bit no field has
        {0x01, 0x03},              // an odd float marker other than the raw one
        {0x20, 0x41},              // more touches than a frame can hold
        {0x20, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09},  // a touch phase beyond the last
        {0x80, 0x02, 0x00},        // the axes' change names none of them
        {0x40, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x02},  // a number beyond 64 bits
    };
    for (const auto& bad : foreign) {
        InputState state;
        std::size_t pos = 0;
        EXPECT_FALSE(InputRecord::Decode(bad, pos, state)) << "first byte " << int(bad[0]);
    }
}

}  // namespace
}  // namespace engine
