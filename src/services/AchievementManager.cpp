#include "services/AchievementManager.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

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

void AchievementManager::FlareAchivement(int count) {
    GooglePlayManager& games = GooglePlayManager::Instance();
    games.UnlockAchievement(GameServiceIds::achievement_flare_10(), Progress(count, 10));
    games.UnlockAchievement(GameServiceIds::achievement_flare_20(), Progress(count, 20));
    games.UnlockAchievement(GameServiceIds::achievement_flare_30(), Progress(count, 30));
    games.UnlockAchievement(GameServiceIds::achievement_flare_40(), Progress(count, 40));
    games.UnlockAchievement(GameServiceIds::achievement_flare_50(), Progress(count, 50));
}

void AchievementManager::PlayTimeAchivement(int count) {
    GooglePlayManager& games = GooglePlayManager::Instance();
    games.UnlockAchievement(GameServiceIds::achievement_amateur_pilot(), Progress(count, 1));
    games.UnlockAchievement(GameServiceIds::achievement_junior_pilot(), Progress(count, 10));
    games.UnlockAchievement(GameServiceIds::achievement_veteran_pilot(), Progress(count, 50));
    games.UnlockAchievement(GameServiceIds::achievement_pro_pilot(), Progress(count, 100));
    games.UnlockAchievement(GameServiceIds::achievement_professional_pilot(), Progress(count, 200));
    games.UnlockAchievement(GameServiceIds::achievement_master_pilot(), Progress(count, 500));
    games.UnlockAchievement(GameServiceIds::achievement_grandmaster_pilot(), Progress(count, 1000));
}

}  // namespace contrail
