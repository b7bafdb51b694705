// The files the services keep in the data folder and read back at start-up: the local game-services
// records (GameServices.json) and the preference store (Preferences.json).

#include <string>

#include "FuzzScratch.h"
#include "LoaderTargets.h"
#include "Targets.h"
#include "data/GameSettings.h"
#include "engine/storage/PreferenceStore.h"
#include "services/GameServiceIds.h"
#include "services/LocalGameServices.h"

namespace contrail::fuzz {

void SetUpSettings() {
    SetUpFiles();
    std::string error;
    if (!GameSettings::Load(FuzzScratch::ShippedAssets(), "", error)) Broken("the shipped settings do not load: " + error);
}

// The records as the client reads them at start-up, then shown and added to as a play does: the
// achievement and leaderboard screens list them, a play reports progress and a score.
void RunGameServices(std::string_view bytes) {
    const FuzzScratch& scratch = FuzzScratch::Get();
    scratch.ClearData();
    const auto file = scratch.data() / LocalGameServices::kFileName;
    FuzzScratch::Write(file, bytes);
    {
        LocalGameServices services(file);
        services.Activate(true, false);
        services.Authenticate({});
        (void)services.Achievements();
        (void)services.Scores(GameServiceIds::leaderboard_ranking());
        services.ReportProgress(GameServiceIds::achievement_flare_10(), 100);
        services.ReportProgress(GameServiceIds::achievement_pro_pilot(), 40);
        services.ReportScore(1234, GameServiceIds::leaderboard_ranking());
        if (services.Scores(GameServiceIds::leaderboard_ranking()).empty()) Broken("a reported score is not kept");
        if (!services.Flush()) Broken("the records could not be written back");
    }
    scratch.ClearData();
}

// The preference store as the reward-points client opens it: its texts read, one changed and kept.
void RunPreferences(std::string_view bytes) {
    const FuzzScratch& scratch = FuzzScratch::Get();
    scratch.ClearData();
    const auto file = scratch.data() / "Preferences.json";
    FuzzScratch::Write(file, bytes);
    {
        engine::PreferenceStore store(file);
        (void)store.GetString("Account");
        store.SetString("FirstLogin", "2026-12-25");
        if (store.GetString("FirstLogin") != "2026-12-25") Broken("a stored text does not read back");
        if (!store.Flush()) Broken("the preferences could not be written back");
    }
    engine::PreferenceStore again(file);
    if (again.GetString("FirstLogin") != "2026-12-25") Broken("a stored text is not in the file");
    scratch.ClearData();
}

}  // namespace contrail::fuzz
