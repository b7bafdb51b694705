#pragma once
// The part of `contrail --check-data` that looks up the assets a run loads by name: every template,
// sprite, sound and localisation text that the templates, scenes, catalogs or the code itself ask
// for. Each is found and decoded the way a run would (sprites rasterised, sounds decoded by the mixer
// on SDL's dummy driver), and each missing or broken one gives one problem line.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/AssetUse.h"

namespace contrail {

class AssetCheck {
public:
    using Report = std::function<void(const std::string& line)>;

    // An asset the code asks for by name; `where` names the code that asks.
    static void RegisterCodeAsset(engine::ASSET_KIND kind, std::string name, std::string where);
    static void ClearCodeAssets();

    // Looks up every use and every registered code asset, reporting each problem once per asset.
    static void Check(const std::vector<engine::AssetUse>& uses, const Report& report);
    // Reads every language table under Localization/ and reports each broken one; English must exist.
    static void CheckLanguageTables(const Report& report);
};

}  // namespace contrail
