#include "engine/scene/AssetUse.h"

namespace engine {

namespace {
std::vector<AssetUse>* gUses = nullptr;  // where notes go, or null while no recorder lives
}  // namespace

AssetUseRecorder::AssetUseRecorder(std::vector<AssetUse>& uses) : previous_(gUses) { gUses = &uses; }

AssetUseRecorder::~AssetUseRecorder() { gUses = previous_; }

void AssetUseRecorder::Note(ASSET_KIND kind, std::string_view name, std::string_view where) {
    if (gUses && !name.empty()) gUses->push_back({kind, std::string(name), std::string(where)});
}

}  // namespace engine
