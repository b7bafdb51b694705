#pragma once
// The set-up and run functions behind the target table (LoaderTargets.cpp).

#include <string_view>

namespace contrail::fuzz {

// Quiet log, the scratch folder as the resource store's root and as the data folder.
void SetUpFiles();
// SetUpFiles and every component type of the engine and the game, as start-up registers them.
void SetUpComponents();
// SetUpFiles, and the temporary folders of replays in the scratch folder.
void SetUpReplay();
// SetUpFiles and the shipped settings (the services read their identifiers there).
void SetUpSettings();

void RunSaveRecord(std::string_view bytes);
void RunSettings(std::string_view bytes);
void RunWaveTable(std::string_view bytes);
void RunFighterCatalog(std::string_view bytes);
void RunShopCatalog(std::string_view bytes);
void RunTemplate(std::string_view bytes);
void RunScene(std::string_view bytes);
void RunLocalization(std::string_view bytes);
void RunRewardsResponse(std::string_view bytes);
void RunReplay(std::string_view bytes);
void RunGameServices(std::string_view bytes);
void RunPreferences(std::string_view bytes);

}  // namespace contrail::fuzz
