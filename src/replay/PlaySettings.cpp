/*
 * Cuts a set of settings down to a fixed list of dotted keys. Keys gives the list, Of copies the
 * values found under it into a new object, and Keep checks a JSON text before handing it to Of. A
 * setting survives only if it is listed, so one that changes how a play goes must be added to
 * Keys.
 */
#include "replay/PlaySettings.h"

#include <string_view>

#include "engine/core/JsonText.h"
#include "engine/core/TextFormat.h"
#include "engine/storage/Settings.h"
#include "services/GameServiceIds.h"

namespace contrail {

using nlohmann::json;

namespace {
// `value` under the dotted `key` of `root`, making the groups on its way.
void SetAt(json& root, std::string_view key, const json& value) {
    json* node = &root;
    // For "ads.load" the loop steps into the group "ads", made when absent, and leaves "load" as
    // the name to write.
    for (std::size_t dot = key.find('.'); dot != std::string_view::npos; dot = key.find('.')) {
        node = &(*node)[std::string(key.substr(0, dot))];
        key.remove_prefix(dot + 1);
    }
    (*node)[std::string(key)] = value;
}
}  // namespace

const std::vector<std::string>& PlaySettings::Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {"ads.loadSeconds",    "ads.load",          "ads.show",
                                      "ads.interstitialCloseSeconds",           "ads.rewardSeconds",
                                      "payments.result",    "gameServices.signIn", "gameServices.leaderboardWrite",
                                      GameServiceIds::SettingKey("leaderboard_ranking")};
        for (const std::string& name : GameServiceIds::AchievementNames()) k.push_back(GameServiceIds::SettingKey(name));
        k.push_back("desktop.shake");
        k.push_back("desktop.controlsHintShown");
        return k;
    }();
    return keys;
}

std::string PlaySettings::Of(const json& settings) {
    json kept = json::object();
    // A key the settings lack stays out of the result; no default is written for it.
    for (const std::string& key : Keys())
        if (const json* value = engine::Settings::Find(settings, key)) SetAt(kept, key, *value);
    return kept.dump();
}

bool PlaySettings::Keep(std::string& text, std::string& error) {
    json settings;
    engine::JsonProblem problem;
    if (!engine::ParseJson(text, settings, problem)) {
        error = engine::PrintableText(problem.Text());
        return false;
    }
    if (!settings.is_object()) {
        error = "they are not one object of settings";
        return false;
    }
    // The parsed object holds one value per name, so a repeated name can be seen only in the text
    // itself.
    if (const std::vector<std::string> twice = engine::FindJsonDuplicateKeys(text); !twice.empty()) {
        error = "they name " + engine::PrintableText(twice.front()) + " twice";
        return false;
    }
    text = Of(settings);
    return true;
}

}  // namespace contrail
