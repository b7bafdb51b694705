#pragma once
// The values a play can use, table by table: what a designer may tune in the fighter catalog
// ("Data/PlayerData"), the shop catalog ("Data/ShopData") and the wave table
// ("Data/EnemyData_v0.5_2020-02-12"). A value outside its range stops start-up, and
// `contrail --check-data` reports it, naming the file, the entry and the key.
//
// The ranges are wide around what the shipped tables hold; what they keep out breaks a play. For
// scale: a speed figure f moves an object 0.2 x f world units a second, and the view is 2 units
// tall; the physics step is 0.02 s; the jet turns 100 x its turn figure degrees a second, and a
// homing object turns its heading error x its homing gain radians a second.

#include <string>

namespace contrail {

struct ValueRange {
    double low;              // the least value allowed (itself refused when aboveLow)
    double high;             // the largest value allowed
    const char* what;        // what the value is: "<value> is not <what> (<low> to <high>)"
    bool aboveLow = false;
    const char* choices = nullptr;  // the meaning of each allowed value, shown in place of the range

    bool Holds(double value) const { return (aboveLow ? value > low : value >= low) && value <= high; }
    // A decimal of a table against the bounds as floats, so "0.1" written for a bound of 0.1 is in.
    bool Holds(float value) const {
        const float least = static_cast<float>(low), most = static_cast<float>(high);
        return (aboveLow ? value > least : value >= least) && value <= most;
    }
    // "0 to 100", "above 0, at most 100", or the choices.
    std::string Text() const;
    // The message for a value outside the range, "-3 is not a speed figure (0 to 100)", given the
    // value as it is to be shown.
    std::string Refusal(const std::string& value) const { return value + " is not " + what + " (" + Text() + ")"; }
};

// Beyond 100 a speed figure crosses the whole view in a tenth of a second.
inline constexpr double kMostSpeed = 100.0;
// A wallet holds at most 2147483647; a price or pack beyond a billion is a typing slip.
inline constexpr double kMostCurrency = 1e9;
// An hour: longer than any play.
inline constexpr double kMostSeconds = 3600.0;

// The fighter catalog: one fighter per element.
struct FighterRanges {
    static constexpr ValueRange kPrice{0, kMostCurrency, "an unlock price"};
    static constexpr ValueRange kPaymentOption{0, 3, "a price type"};
    static constexpr ValueRange kSpeed{0, kMostSpeed, "a speed figure", true};
    // 20 turns the jet 40 degrees in one physics step; beyond, it swings to and fro across its heading.
    static constexpr ValueRange kTurn{0, 20, "a turn figure", true};
    // The fever figures are a bonus on top of the fighter's own.
    static constexpr ValueRange kFeverSpeed{0, kMostSpeed, "a speed bonus"};
    static constexpr ValueRange kFeverTurn{0, 20, "a turn bonus"};
};

// The shop catalog: one good per element; "Price" holds the price and, in parentheses, its type.
struct GoodsRanges {
    static constexpr ValueRange kType{1, 3, "a goods type"};
    static constexpr ValueRange kPrice{0, kMostCurrency, "a price"};
    static constexpr ValueRange kPriceType{0, 3, "a price type"};
    static constexpr ValueRange kCount{1, kMostCurrency, "a number of units"};
};

// The wave table: one object per entry. The figures of a fighter's shots share the missiles' ranges.
struct WaveRanges {
    static constexpr ValueRange kWaveTime{0, 36000, "a second of play"};  // ten hours of play
    static constexpr ValueRange kMoveSpeed{0, kMostSpeed, "a speed figure"};
    // 50 closes the whole heading error in one physics step; beyond, the object swings past its target.
    static constexpr ValueRange kTurnSpeed{0, 50, "a homing gain"};
    // The heading error is never more than half a turn.
    static constexpr ValueRange kLimitDegree{0, 180, "an angle in degrees"};
    static constexpr ValueRange kMissileLifeTime{0, kMostSeconds, "a lifetime in seconds", true};
    static constexpr ValueRange kMissileType{1, 2, "a missile type", false, "1 guided, 2 straight"};
    static constexpr ValueRange kStraightDirection{0, 4, "a corner"};
    // Shots closer than a tenth of a second leave on top of one another and blow each other up.
    static constexpr ValueRange kFireDelay{0.1, kMostSeconds, "a fire delay in seconds"};
    static constexpr ValueRange kFireMissile{0, 1000, "a number of shots"};
    static constexpr ValueRange kFighterLifeTime{1, kMostSeconds, "a lifetime in whole seconds"};
};

}  // namespace contrail
