/*
 * Maps record names to the identifiers set for them, and fixes the order in which the achievements
 * are numbered.
 */
#include "services/GameServiceIds.h"

#include "engine/storage/Settings.h"

namespace contrail {

std::string GameServiceIds::SettingKey(std::string_view name) { return "gameServices.ids." + std::string(name); }

std::string GameServiceIds::Id(std::string_view name) {
    std::string id = engine::Settings::Text(SettingKey(name));
    // An empty setting counts as none.
    return id.empty() ? std::string(name) : id;
}

const std::vector<std::string>& GameServiceIds::AchievementNames() {
    // AchievementManager pairs these with its targets by position, so reordering them would report
    // progress to the wrong achievement: index 5, the first pilot one, goes with 1 play.
    static const std::vector<std::string> names = {
        "achievement_flare_10",      "achievement_flare_20",           "achievement_flare_30",
        "achievement_flare_40",      "achievement_flare_50",           "achievement_amateur_pilot",
        "achievement_junior_pilot",  "achievement_veteran_pilot",      "achievement_pro_pilot",
        "achievement_professional_pilot", "achievement_master_pilot",  "achievement_grandmaster_pilot",
    };
    return names;
}

}  // namespace contrail
