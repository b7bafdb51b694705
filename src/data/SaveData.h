#pragma once
// The player's whole progress: one value record, copied on every read and written back whole. The
// save file holds it as one compact JSON object whose keys are the fields in declaration order.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/ButtonDirection.h"

namespace contrail {

struct SaveReading;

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
    // Fills `record` from JSON text that holds a record exactly: keys that are absent keep the
    // defaults of their types (no list), keys that are not fields are ignored. False with the reason
    // when the text is not a JSON object, is nested deeper than a record can be, repeats a key, or
    // holds a value of the wrong type or out of range (a number beyond 32 bits, a negative balance or
    // counter, a hand setting other than 0 or 1). A UTF-8 byte-order mark before the object is allowed.
    static bool FromText(const std::string& text, SaveData& record, std::string& reason);
    // Reads a save file's text as kindly as it can: any JSON object gives a record, each bad value
    // made sound and noted in `found` (see SaveReading). False with the reason only when the text is
    // not a JSON object or is nested deeper than a record can be.
    static bool Read(const std::string& text, SaveData& record, std::string& reason, SaveReading& found);
    // What makes the record unfit to be saved (a negative balance or counter), or empty.
    std::string Problem() const;

    bool operator==(const SaveData&) const = default;
};

// What reading a save text found besides the record. A bad value loads as a new record holds it (0,
// false, null, RIGHT, [0]), except that a number for a balance or counter is held to 0..2147483647
// (fractions cut toward zero) and a fighter list keeps the ids it holds soundly. A key repeated in its
// object is read from its first occurrence: the game writes each key once, in the record's order, so
// a later one was added by something else (an editor, a cheat, texts glued together).
struct SaveReading {
    // A value not taken as the text holds it, or a key repeated.
    struct Mend {
        std::string key;      // the record's key, or where a key repeated lies outside the record
        std::string problem;  // what is wrong, naming the key: "\"coin\" is negative"
        std::string detail;   // the value as the text holds it, safe to print, and what it loads as
        std::string Text() const { return detail.empty() ? problem : problem + " " + detail; }
    };
    std::vector<std::string> absentKeys;  // keys of the record the text does not carry, in file order
    std::vector<Mend> mended;             // in file order; keys repeated anywhere in the text come first
    int soundKeys = 0;                    // keys of the record present once with a sound value

    // True when the text held the record exactly as the game writes it (some keys may be absent).
    bool Clean() const { return mended.empty(); }
    // Every problem, joined by "; ".
    std::string Problems() const;
};

// How many keys a save record has.
inline constexpr int kSaveKeyCount = 15;

// a + b held within 32 bits: every balance and counter of the record grows and shrinks this way, so
// no pile of coins or plays ever wraps around.
std::int32_t SaturatedAdd(std::int32_t a, std::int64_t b);

}  // namespace contrail
