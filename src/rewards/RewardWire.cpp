/*
 * Turns the wire records into JSON text and back with one pair of templates. A record's own Fields
 * method hands its keys and members to a callback, so writing and reading share one field list and
 * cannot drift apart. ReadValue checks kind and range before it stores a value.
 */
#include "rewards/RewardWire.h"

#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace contrail::rewards {

namespace {
using Ordered = nlohmann::ordered_json;

// Reads one value of the kind of `field` (an integer within its range, or a text).
template <typename T>
bool ReadValue(const Ordered& value, T& field) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return false;
        field = value.get<std::string>();
        return true;
    } else {
        if (!value.is_number_integer()) return false;
        // Unsigned values are compared as unsigned, since one above the int64 maximum could not be
        // held in the signed read below. For a std::uint8_t field, 300 is over 255 and is refused.
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
            field = static_cast<T>(v);
            return true;
        }
        const auto v = value.get<std::int64_t>();
        if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            return false;
        field = static_cast<T>(v);
        return true;
    }
}
}  // namespace

template <typename Record>
std::string ToJson(const Record& record) {
    Ordered out = Ordered::object();
    // Fields is not const because FromJson writes through it, so a const record is walked by way
    // of a copy.
    Record copy = record;
    copy.Fields([&out](const char* key, const auto& field) {
        using T = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<T, std::uint8_t>) out[key] = static_cast<unsigned>(field);
        else out[key] = field;
    });
    return out.dump();
}

template <typename Record>
bool FromJson(std::string_view text, Record& record) {
    Ordered root;
    engine::JsonProblem problem;
    if (!engine::ParseJson(text, root, problem) || !root.is_object()) return false;
    bool good = true;
    record.Fields([&](const char* key, auto& field) {
        auto found = root.find(key);
        // A bad value does not stop the walk: later fields are still filled, which leaves a
        // refused record partly overwritten.
        if (found != root.end() && !ReadValue(*found, field)) good = false;
    });
    return good;
}

// The template bodies live in this source file, so a new record needs its own line below or its
// users will not link.
#define CONTRAIL_WIRE_RECORD(R) \
    template std::string ToJson<R>(const R&); \
    template bool FromJson<R>(std::string_view, R&);
CONTRAIL_WIRE_RECORD(PacketReq)
CONTRAIL_WIRE_RECORD(AESResponse)
CONTRAIL_WIRE_RECORD(FirstLoginReq)
CONTRAIL_WIRE_RECORD(GameGetDAccountReq)
CONTRAIL_WIRE_RECORD(GameGetDAccountResDecrypt)
CONTRAIL_WIRE_RECORD(GameRBUPDReq)
CONTRAIL_WIRE_RECORD(GameRBUPDResDecrypt)
#undef CONTRAIL_WIRE_RECORD

}  // namespace contrail::rewards
