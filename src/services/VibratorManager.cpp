#include "services/VibratorManager.h"

#include "engine/input/Rumble.h"

namespace contrail {

VibratorManager::VibratorManager() : vibrator(engine::Rumble::Open()) {}

void VibratorManager::Vibrate(std::int64_t milliseconds) {
    if (!isVibratorOn || milliseconds <= 0) return;
    // Without a controller the request is still counted by the rumble layer, which tests read.
    engine::Rumble::Play(static_cast<std::uint32_t>(milliseconds));
}

void VibratorManager::Vibrate(const std::vector<std::int64_t>& pattern, int /*repeat*/) {
    if (!isVibratorOn) return;
    std::int64_t total = 0;
    for (std::size_t i = 1; i < pattern.size(); i += 2) total += pattern[i];
    if (total > 0) engine::Rumble::Play(static_cast<std::uint32_t>(total));
}

void VibratorManager::Cancel() { engine::Rumble::Stop(); }

}  // namespace contrail
