/*
 * Stores one frame of input as its difference from the frame before and rebuilds it bit for bit.
 * Encode appends a mask of what changed, followed by the changed values in a fixed order; Decode
 * reads them in that order and applies them to a state that must hold the previous frame. Frames
 * therefore have to be decoded in sequence, from the same starting state the encoder used. Numbers
 * are packed as varints, and floats as short differences where that is exact. Decode returns false
 * on cut-off or out-of-range data, and may by then have changed part of the state and moved the
 * position.
 */
#include "engine/input/InputRecord.h"

#include <cmath>
#include <type_traits>

#include "engine/core/BitCast.h"

namespace engine {

namespace {

// The number of fields of an aggregate, found by how many initialisers it takes.
struct AnyField {
    // Converts to whatever type a field has, so one AnyField can stand in for each initialiser.
    template <typename T>
    operator T() const;  // never defined: only used in unevaluated checks
};
template <typename T, typename... Fields>
constexpr std::size_t FieldCount() {
    // Tries one more initialiser until T refuses: Touch accepts four and not a fifth, so its count
    // is 4.
    if constexpr (requires { T{Fields{}..., AnyField{}}; }) return FieldCount<T, Fields..., AnyField>();
    else return sizeof...(Fields);
}

// When a field is added to the input snapshot, these stop the build: the new field must be written and
// read below (and the mask bits extended) before recordings can hold it.
static_assert(FieldCount<InputState>() == 9 && sizeof(InputState) == (sizeof(void*) == 8 ? 72 : 56),
              "InputState changed: teach InputRecord to write and read the new field");
// 4 bytes of finger id, two vectors of 8 and 4 of phase make 24. The size also catches a field
// whose type grew while the number of fields stayed the same.
static_assert(FieldCount<Touch>() == 4 && sizeof(Touch) == 24,
              "Touch changed: teach InputRecord to write and read the new field");

// These bits are part of the recorded format, so renumbering them would make existing recordings
// read wrongly. The flags marked as flips need no data after the mask.
enum Mask : std::uint32_t {
    POINTER_X = 1 << 0,
    POINTER_Y = 1 << 1,
    BUTTON0 = 1 << 2,         // flips the button
    BACK = 1 << 3,            // flips the back key
    POINTER_INSIDE = 1 << 4,  // flips the flag
    TOUCHES = 1 << 5,         // the touches follow in full
    KEYS = 1 << 6,            // the keys held follow
    PAD_BUTTONS = 1 << 7,     // the controller buttons held follow
    PAD_AXES = 1 << 8,        // a bit per axis that changed, then those axes
    PAD_CONNECTED = 1 << 9,   // flips the flag
    KNOWN = (1 << 10) - 1,
};
// Also the width of the axis mask: with four axes its valid values are 1 to 15.
constexpr std::size_t kAxes = static_cast<std::size_t>(PadAxis::COUNT);

constexpr float kGrid = 16.0f;            // steps per pixel of a short difference
// 1048576 * 16 is 2^24, and a float holds every whole number up to there exactly, so grid steps
// survive the trip to float and back.
constexpr float kGridLimit = 1048576.0f;  // |value| below which the grid is used

// Unlike ==, this tells 0 from -0 and finds a NaN equal to itself when the bits match, which exact
// playback needs.
bool SameBits(float a, float b) { return BitCast<std::uint32_t>(a) == BitCast<std::uint32_t>(b); }

// The value in grid steps, if it lies exactly on the grid.
bool OnGrid(float v, std::int64_t& steps) {
    // 3.25 lies on the grid as 52 steps; 3.3 does not, and neither do infinities, NaN or values
    // from the limit up.
    if (!std::isfinite(v) || std::fabs(v) >= kGridLimit) return false;
    float scaled = v * kGrid;  // exact: a power of two
    if (scaled != std::floor(scaled)) return false;
    steps = static_cast<std::int64_t>(scaled);
    return SameBits(static_cast<float>(steps) / kGrid, v);  // -0 is not on the grid
}

// Maps 0, -1, 1, -2 to 0, 1, 2, 3, so small differences of either sign make short varints.
std::uint64_t ZigZag(std::int64_t v) { return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63); }
std::int64_t UnZigZag(std::uint64_t u) { return static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1); }

// A float after `previous`, by the low two bits of a varint: 0 a difference in whole pixels, 2 a
// difference in sixteenths, 1 (alone) the raw bits follow.
void PutFloat(float previous, float value, std::vector<std::uint8_t>& out) {
    // From 100 to 103 is 3 whole pixels: zigzag 6, shifted to 24, one byte. From 100 to 100.5 is 8
    // steps: zigzag 16, shifted and tagged to 66, also one byte. The raw form takes five bytes,
    // and its marker 1 can't be mistaken for a difference, whose low bits are 0 or 2.
    std::int64_t p = 0, v = 0;
    if (OnGrid(previous, p) && OnGrid(value, v)) {
        const std::int64_t whole = static_cast<std::int64_t>(kGrid);
        if (p % whole == 0 && v % whole == 0) InputRecord::PutVarint(ZigZag((v - p) / whole) << 2, out);
        else InputRecord::PutVarint((ZigZag(v - p) << 2) | 2, out);
        return;
    }
    out.push_back(1);
    std::uint32_t bits = BitCast<std::uint32_t>(value);
    // Lowest byte first, whatever the machine's own byte order.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

bool GetFloat(std::span<const std::uint8_t> bytes, std::size_t& pos, float previous, float& value) {
    std::uint64_t u = 0;
    if (!InputRecord::GetVarint(bytes, pos, u)) return false;
    if (u == 1) {
        // GetVarint never leaves pos past the end, so this subtraction can't wrap around.
        if (bytes.size() - pos < 4) return false;
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(bytes[pos++]) << (8 * i);
        value = BitCast<float>(bits);
        return true;
    }
    std::int64_t p = 0;
    const std::uint64_t tag = u & 3;
    // Low bits of 1 are valid only as the lone marker handled above, and 3 is never written. A
    // difference also needs a previous value on the grid, as it had when encoded.
    if (tag == 1 || tag == 3 || !OnGrid(previous, p)) return false;
    constexpr std::int64_t limit = static_cast<std::int64_t>(kGridLimit * kGrid);
    const std::int64_t step = UnZigZag(u >> 2);
    // Two grid values lie less than twice the limit apart. Refusing larger steps first keeps the
    // multiplication by 16 below from overflowing.
    if (step <= -2 * limit || step >= 2 * limit) return false;
    const std::int64_t steps = p + (tag == 0 ? step * static_cast<std::int64_t>(kGrid) : step);
    // The sum must be back inside the grid's range, where the conversion to float is exact.
    if (steps <= -limit || steps >= limit) return false;
    value = static_cast<float>(steps) / kGrid;
    return true;
}

bool SameTouch(const Touch& a, const Touch& b) {
    return a.fingerId == b.fingerId && SameBits(a.position.x, b.position.x) && SameBits(a.position.y, b.position.y) &&
           SameBits(a.deltaPosition.x, b.deltaPosition.x) && SameBits(a.deltaPosition.y, b.deltaPosition.y) && a.phase == b.phase;
}

// The highest phase Decode accepts; it has to name the last enumerator of TouchPhase.
constexpr std::uint8_t kLastPhase = static_cast<std::uint8_t>(TouchPhase::Canceled);

}  // namespace

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC 0x02.
void InputRecord::PutVarint(std::uint64_t value, std::vector<std::uint8_t>& out) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

bool InputRecord::GetVarint(std::span<const std::uint8_t> bytes, std::size_t& pos, std::uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (pos >= bytes.size()) return false;
        std::uint8_t b = bytes[pos++];
        // The tenth byte has room for only the last of the 64 bits, so it can be just 0 or 1.
        if (shift == 63 && b > 1) return false;  // beyond 64 bits
        value |= static_cast<std::uint64_t>(b & 0x7f) << shift;
        if ((b & 0x80) == 0) return true;
    }
    return false;
}

// Compares the same fields as Encode: when this is true, Encode writes a single zero byte.
bool InputRecord::Same(const InputState& a, const InputState& b) {
    if (!SameBits(a.pointer.x, b.pointer.x) || !SameBits(a.pointer.y, b.pointer.y) || a.button0 != b.button0 ||
        a.back != b.back || a.pointerInside != b.pointerInside || a.touches.size() != b.touches.size() ||
        a.keys != b.keys || a.padButtons != b.padButtons || a.padConnected != b.padConnected)
        return false;
    for (std::size_t i = 0; i < kAxes; ++i)
        if (!SameBits(a.padAxes[i], b.padAxes[i])) return false;
    // The sizes were found equal above, so the index is valid in both lists.
    for (std::size_t i = 0; i < a.touches.size(); ++i)
        if (!SameTouch(a.touches[i], b.touches[i])) return false;
    return true;
}

void InputRecord::Encode(const InputState& previous, const InputState& current, std::vector<std::uint8_t>& out) {
    std::uint32_t mask = 0;
    if (!SameBits(previous.pointer.x, current.pointer.x)) mask |= POINTER_X;
    if (!SameBits(previous.pointer.y, current.pointer.y)) mask |= POINTER_Y;
    if (previous.button0 != current.button0) mask |= BUTTON0;
    if (previous.back != current.back) mask |= BACK;
    if (previous.pointerInside != current.pointerInside) mask |= POINTER_INSIDE;
    // A different number of touches settles it, and the loop then never indexes past the shorter
    // list.
    bool touchesSame = previous.touches.size() == current.touches.size();
    for (std::size_t i = 0; touchesSame && i < current.touches.size(); ++i)
        touchesSame = SameTouch(previous.touches[i], current.touches[i]);
    if (!touchesSame) mask |= TOUCHES;
    if (previous.keys != current.keys) mask |= KEYS;
    if (previous.padButtons != current.padButtons) mask |= PAD_BUTTONS;
    std::uint64_t axes = 0;
    for (std::size_t i = 0; i < kAxes; ++i)
        if (!SameBits(previous.padAxes[i], current.padAxes[i])) axes |= std::uint64_t{1} << i;
    if (axes != 0) mask |= PAD_AXES;
    if (previous.padConnected != current.padConnected) mask |= PAD_CONNECTED;
    // The mask goes first because Decode needs it to know which values follow. The bits up to KEYS
    // fit in one byte; the later ones need a second.
    PutVarint(mask, out);
    if (mask & POINTER_X) PutFloat(previous.pointer.x, current.pointer.x, out);
    if (mask & POINTER_Y) PutFloat(previous.pointer.y, current.pointer.y, out);
    if (mask & KEYS) PutVarint(current.keys, out);
    if (mask & PAD_BUTTONS) PutVarint(current.padButtons, out);
    if (mask & PAD_AXES) {
        // A second mask, so a moved stick costs only the axes that changed.
        PutVarint(axes, out);
        for (std::size_t i = 0; i < kAxes; ++i)
            if (axes & (std::uint64_t{1} << i)) PutFloat(previous.padAxes[i], current.padAxes[i], out);
    }
    if (!(mask & TOUCHES)) return;
    PutVarint(current.touches.size(), out);
    for (std::size_t i = 0; i < current.touches.size(); ++i) {
        const Touch& t = current.touches[i];
        // Touches are paired by index, not by finger. An index the previous frame didn't have is
        // measured from a default Touch, and Decode has to start from the same one.
        const Touch before = i < previous.touches.size() ? previous.touches[i] : Touch{};
        // Zigzag keeps a small negative id short: -1 takes one byte, not ten.
        PutVarint(ZigZag(t.fingerId), out);
        PutFloat(before.position.x, t.position.x, out);
        PutFloat(before.position.y, t.position.y, out);
        PutFloat(before.deltaPosition.x, t.deltaPosition.x, out);
        PutFloat(before.deltaPosition.y, t.deltaPosition.y, out);
        out.push_back(static_cast<std::uint8_t>(t.phase));
    }
}

bool InputRecord::Decode(std::span<const std::uint8_t> bytes, std::size_t& pos, InputState& state) {
    std::uint64_t mask = 0;
    // An unknown bit would announce data this code can't size, so nothing after it could be read.
    if (!GetVarint(bytes, pos, mask) || (mask & ~std::uint64_t{KNOWN}) != 0) return false;
    // The field serves as both previous value and target. GetFloat takes the previous value as a
    // copy and writes the target only on success.
    if ((mask & POINTER_X) && !GetFloat(bytes, pos, state.pointer.x, state.pointer.x)) return false;
    if ((mask & POINTER_Y) && !GetFloat(bytes, pos, state.pointer.y, state.pointer.y)) return false;
    // A flip only gives the right value if the state really holds the previous frame.
    if (mask & BUTTON0) state.button0 = !state.button0;
    if (mask & BACK) state.back = !state.back;
    if (mask & POINTER_INSIDE) state.pointerInside = !state.pointerInside;
    if (mask & PAD_CONNECTED) state.padConnected = !state.padConnected;
    std::uint64_t value = 0;
    if (mask & KEYS) {
        if (!GetVarint(bytes, pos, value) || value > UINT32_MAX) return false;
        state.keys = static_cast<std::uint32_t>(value);
    }
    if (mask & PAD_BUTTONS) {
        if (!GetVarint(bytes, pos, value) || value > UINT32_MAX) return false;
        state.padButtons = static_cast<std::uint32_t>(value);
    }
    if (mask & PAD_AXES) {
        // Encode sets PAD_AXES only when some axis changed, so zero is refused, as is a bit beyond
        // the last axis.
        if (!GetVarint(bytes, pos, value) || value == 0 || value >= (std::uint64_t{1} << kAxes)) return false;
        for (std::size_t i = 0; i < kAxes; ++i)
            if ((value & (std::uint64_t{1} << i)) && !GetFloat(bytes, pos, state.padAxes[i], state.padAxes[i])) return false;
    }
    if (!(mask & TOUCHES)) return true;
    std::uint64_t count = 0;
    // Checked before the resize, so a damaged count can't ask for a huge list.
    if (!GetVarint(bytes, pos, count) || count > kMaxTouches) return false;
    // Taken before the resize, to tell touches carried over from the previous frame from new ones.
    std::size_t kept = state.touches.size();
    state.touches.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        Touch& t = state.touches[i];
        if (i >= kept) t = Touch{};
        std::uint64_t id = 0;
        if (!GetVarint(bytes, pos, id)) return false;
        std::int64_t finger = UnZigZag(id);
        // The range is checked while the id is still 64 bits wide, before narrowing could change
        // it.
        if (finger < INT32_MIN || finger > INT32_MAX) return false;
        t.fingerId = static_cast<int>(finger);
        if (!GetFloat(bytes, pos, t.position.x, t.position.x) || !GetFloat(bytes, pos, t.position.y, t.position.y) ||
            !GetFloat(bytes, pos, t.deltaPosition.x, t.deltaPosition.x) ||
            !GetFloat(bytes, pos, t.deltaPosition.y, t.deltaPosition.y))
            return false;
        if (pos >= bytes.size() || bytes[pos] > kLastPhase) return false;
        t.phase = static_cast<TouchPhase>(bytes[pos++]);
    }
    return true;
}

}  // namespace engine
