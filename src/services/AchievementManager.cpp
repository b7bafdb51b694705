#include "services/AchievementManager.h"

#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "services/GameServiceIds.h"
#include "services/GooglePlayManager.h"

namespace contrail {

int AchievementManager::Progress(int count, int n) {
    float share = static_cast<float>(count) / static_cast<float>(n);
    float percent = share * 100.0f;
    if (percent >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (percent <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(percent));
}

namespace {
// The purchases or plays each achievement asks for, in the order of GameServiceIds::AchievementNames():
// the five flare ones first, then the seven pilot ones.
constexpr std::array<int, 5> kFlareTargets = {10, 20, 30, 40, 50};
constexpr std::array<int, 7> kPilotTargets = {1, 10, 50, 100, 200, 500, 1000};

// Reports the progress of the achievements from names[first] on, one per target.
void Report(std::size_t first, std::span<const int> targets, int count) {
    const std::vector<std::string>& names = GameServiceIds::AchievementNames();
    GooglePlayManager& games = GooglePlayManager::Instance();
    for (std::size_t i = 0; i < targets.size(); ++i)
        games.UnlockAchievement(GameServiceIds::Id(names[first + i]), AchievementManager::Progress(count, targets[i]));
}
}  // namespace

void AchievementManager::FlareAchivement(int count) { Report(0, kFlareTargets, count); }

void AchievementManager::PlayTimeAchivement(int count) { Report(kFlareTargets.size(), kPilotTargets, count); }

}  // namespace contrail
