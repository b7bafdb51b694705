/*
 * Holds the fighters in a vector for their order and a map from id to position for lookup.
 */
#include "data/PlayerDataDictionary.h"

#include <stdexcept>
#include <string>

namespace contrail {

bool PlayerDataDictionary::Add(PlayerData fighter) {
    if (ContainsKey(fighter.id)) return false;
    // The size before the push is the place the fighter will take (the third one gets 2), so this
    // must precede push_back.
    index_.emplace(fighter.id, entries_.size());
    entries_.push_back(std::move(fighter));
    return true;
}

// The pointer leads into entries_; a later Add may reallocate it and leave the pointer dangling.
const PlayerData* PlayerDataDictionary::Find(std::int32_t id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

const PlayerData& PlayerDataDictionary::At(std::int32_t id) const {
    const PlayerData* fighter = Find(id);
    if (!fighter) throw std::out_of_range("no fighter with id " + std::to_string(id));
    return *fighter;
}

}  // namespace contrail
