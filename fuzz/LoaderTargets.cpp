/*
 * Pairs each target name with its set-up and run functions, and gives those functions two ways to
 * report. Broken throws and so ends the run, while Refused returns, so its caller has to leave by
 * itself.
 */
#include "LoaderTargets.h"

#include <cstdio>
#include <cstdlib>

#include "Targets.h"

namespace contrail::fuzz {

namespace {
constexpr LoaderTarget kTargets[] = {
    {"save_record", SetUpFiles, RunSaveRecord},
    {"settings", SetUpFiles, RunSettings},
    {"wave_table", SetUpFiles, RunWaveTable},
    {"fighter_catalog", SetUpFiles, RunFighterCatalog},
    {"shop_catalog", SetUpFiles, RunShopCatalog},
    {"template", SetUpComponents, RunTemplate},
    {"scene", SetUpComponents, RunScene},
    {"localization", SetUpFiles, RunLocalization},
    {"rewards_response", SetUpFiles, RunRewardsResponse},
    {"replay", SetUpReplay, RunReplay},
    {"game_services", SetUpSettings, RunGameServices},
    {"preferences", SetUpFiles, RunPreferences},
};
}  // namespace

std::span<const LoaderTarget> LoaderTargets() { return kTargets; }

// Compares text, not pointers; the result points into the static table and stays valid for the
// whole process.
const LoaderTarget* FindLoaderTarget(std::string_view name) {
    for (const LoaderTarget& t : kTargets)
        if (name == t.name) return &t;
    return nullptr;
}

void Broken(const std::string& what) { throw BrokenPromise(what); }

void Refused(const std::string& reason) {
    // Read once, at the first refusal; even an empty value turns the messages on.
    static const bool verbose = std::getenv("CONTRAIL_FUZZ_VERBOSE") != nullptr;
    if (verbose) std::fprintf(stderr, "refused: %s\n", reason.c_str());
}

void Refused(const std::exception& refusal) { Refused(std::string(refusal.what())); }

}  // namespace contrail::fuzz
