#pragma once
// The timers and figures of the jet's fever: a timed state in which missiles and enemy fighters cannot
// hurt it, its figures get a bonus and it leaves a damaging trail behind.

#include "data/FighterStatus.h"

namespace contrail {

struct FeverStatus {
    float feverDelay = 0.0f;        // length of one fever, seconds
    float feverTimer = 0.0f;        // time left of the current fever; set to feverDelay when one starts
    float feverEffectTime = 0.0f;   // time until the next trail piece is dropped
    FighterStatus fighterStatus;    // bonus added to the jet's figures during fever

    FeverStatus() = default;
    FeverStatus(float feverDelay, float feverTimer, float feverEffectTime, FighterStatus fighterStatus)
        : feverDelay(feverDelay), feverTimer(feverTimer), feverEffectTime(feverEffectTime),
          fighterStatus(fighterStatus) {}
    bool operator==(const FeverStatus&) const = default;
};

}  // namespace contrail
