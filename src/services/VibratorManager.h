#pragma once
// Vibration with the player's switch. On the desktop the vibrator is a connected game controller's
// rumble; without one, vibrating does nothing. Lives for the whole run; the switch starts on.

#include <cstdint>
#include <vector>

#include "app/Singleton.h"

namespace contrail {

class VibratorManager : public Singleton<VibratorManager> {
public:
    VibratorManager();

    void Vibrate(std::int64_t milliseconds);
    // A pattern of alternating wait and vibrate lengths; repeat is the index to loop from, or -1.
    // A controller cannot play patterns, so the vibrating parts are summed into one rumble, once.
    void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    bool HasVibrator() const { return true; }
    void Cancel();

    bool IsVibratorOn() const { return isVibratorOn; }
    void SetIsVibratorOn(bool on) { isVibratorOn = on; }

private:
    bool vibrator = false;  // a rumble-capable controller was found
    bool isVibratorOn = true;
};

}  // namespace contrail
