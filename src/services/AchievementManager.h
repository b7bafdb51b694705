#pragma once
// Turns two counters of the save record into progress of the twelve achievements. Lives for the whole run.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "app/Singleton.h"

namespace contrail {

class AchievementManager : public Singleton<AchievementManager> {
public:
    // The five flare achievements (10 to 50 purchases) from the number of flare purchases.
    void FlareAchivement(int count);
    // The seven pilot achievements (1 to 1000 plays) from the number of finished plays.
    void PlayTimeAchivement(int count);

    // count ÷ n × 100 in single precision, truncated toward zero; not capped at 100.
    static int Progress(int count, int n);

    static constexpr std::size_t kAchievements = 12;

private:
    // Reports the progress of the achievements from the first-th on, one per target, skipping those
    // whose progress a signed-in client already has.
    void Report(std::size_t first, std::span<const int> targets, int count);

    std::array<std::string, kAchievements> ids_;  // the configured identifiers, looked up on first use
    bool idsKnown_ = false;
    // The progress last reported to a signed-in client per achievement; none: not yet reported.
    std::array<std::optional<int>, kAchievements> reported_{};
};

}  // namespace contrail
