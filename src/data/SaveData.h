#pragma once
// The player's whole progress: one value record, copied on every read and written back whole. The
// save file holds it as one compact JSON object whose keys are the fields in declaration order.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/ButtonDirection.h"

namespace contrail {

struct SaveData {
    std::optional<std::string> version;  // application version that last wrote the record; none: null
    std::int32_t coin = 0;
    std::int32_t diamond = 0;
    std::int32_t flare = 0;   // flares owned
    std::int32_t emp = 0;     // EMPs owned
    std::int32_t shield = 0;  // shields owned
    std::int32_t playerID = 0;        // the selected fighter
    std::int32_t score = 0;           // best score ever reached
    std::int32_t accmulateFlare = 0;  // flare purchases in the shop (drives the flare achievements)
    std::int32_t playTime = 0;        // finished plays (drives the play-count achievements)
    std::int32_t tutorialPlayTime = 0;  // plays, at most 3, that received the beginner's gift
    bool isAgreement = false;           // the terms were accepted
    bool isAdsRemoved = false;          // interstitials and the remove-ads offer are off
    BUTTON_DIRECTION buttonDirection = BUTTON_DIRECTION::RIGHT;
    std::vector<std::int32_t> fighterUnlockList;  // owned fighters in the order they were unlocked

    // The record of a new player: no version, fighter 0 owned.
    static SaveData Default();

    // The compact JSON text of the record, keys in declaration order, UTF-8.
    std::string ToText() const;
    // Fills `record` from JSON text; keys that are absent keep the defaults of their types (no
    // list), keys that are not fields are ignored. False with the reason when the text is not a
    // JSON object, is nested deeper than a record can be, or holds a value of the wrong type or out
    // of range (a number beyond 32 bits, a negative balance or counter, a hand setting other than 0
    // or 1). A UTF-8 byte-order mark before the object is allowed.
    static bool FromText(const std::string& text, SaveData& record, std::string& reason);
    // The same; `absentKeys` gets the keys of the record the text does not carry, in file order
    // (every file this game writes carries them all; an older one may lack some).
    static bool FromText(const std::string& text, SaveData& record, std::string& reason, std::vector<std::string>& absentKeys);
    // What makes the record unfit to be saved (a negative balance or counter), or empty.
    std::string Problem() const;

    bool operator==(const SaveData&) const = default;
};

// a + b held within 32 bits: every balance and counter of the record grows and shrinks this way, so
// no pile of coins or plays ever wraps around.
std::int32_t SaturatedAdd(std::int32_t a, std::int64_t b);

}  // namespace contrail
