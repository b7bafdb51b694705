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
static_assert(kFlareTargets.size() + kPilotTargets.size() == AchievementManager::kAchievements);
}  // namespace

void AchievementManager::Report(std::size_t first, std::span<const int> targets, int count) {
    if (!idsKnown_) {
        const std::vector<std::string>& names = GameServiceIds::AchievementNames();
        for (std::size_t i = 0; i < ids_.size() && i < names.size(); ++i) ids_[i] = GameServiceIds::Id(names[i]);
        idsKnown_ = true;
    }
    GooglePlayManager& games = GooglePlayManager::Instance();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const std::size_t n = first + i;
        const int progress = Progress(count, targets[i]);
        // The client keeps the highest progress: the same figure again changes nothing there.
        if (reported_[n] == progress && games.isSignedIn()) continue;
        games.UnlockAchievement(ids_[n], progress);
        if (games.isSignedIn()) reported_[n] = progress;
    }
}

void AchievementManager::FlareAchivement(int count) { Report(0, kFlareTargets, count); }

void AchievementManager::PlayTimeAchivement(int count) { Report(kFlareTargets.size(), kPilotTargets, count); }

}  // namespace contrail
