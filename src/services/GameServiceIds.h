#pragma once
// Identifiers of the game-services records: the one leaderboard and the twelve achievements. The
// values come from the settings ("gameServices.ids.<name>"); without a setting the name itself is used.

#include <string>
#include <string_view>
#include <vector>

namespace contrail {

class GameServiceIds {
public:
    static std::string leaderboard_ranking() { return Id("leaderboard_ranking"); }
    static std::string achievement_flare_10() { return Id("achievement_flare_10"); }
    static std::string achievement_flare_20() { return Id("achievement_flare_20"); }
    static std::string achievement_flare_30() { return Id("achievement_flare_30"); }
    static std::string achievement_flare_40() { return Id("achievement_flare_40"); }
    static std::string achievement_flare_50() { return Id("achievement_flare_50"); }
    static std::string achievement_amateur_pilot() { return Id("achievement_amateur_pilot"); }
    static std::string achievement_junior_pilot() { return Id("achievement_junior_pilot"); }
    static std::string achievement_veteran_pilot() { return Id("achievement_veteran_pilot"); }
    static std::string achievement_pro_pilot() { return Id("achievement_pro_pilot"); }
    static std::string achievement_professional_pilot() { return Id("achievement_professional_pilot"); }
    static std::string achievement_master_pilot() { return Id("achievement_master_pilot"); }
    static std::string achievement_grandmaster_pilot() { return Id("achievement_grandmaster_pilot"); }

    // The configured identifier of a record name ("achievement_flare_10").
    static std::string Id(std::string_view name);
    // The names of the twelve achievements: the five flare ones, then the seven pilot ones.
    static const std::vector<std::string>& AchievementNames();
    // The settings key holding a record's identifier.
    static std::string SettingKey(std::string_view name);
};

}  // namespace contrail
