#pragma once
// The fighter catalog: fighters by id, enumerated in file order.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "data/PlayerData.h"

namespace contrail {

class PlayerDataDictionary {
public:
    // Adds a fighter at the end; false (and nothing added) when its id is already there.
    bool Add(PlayerData fighter);
    bool ContainsKey(std::int32_t id) const { return index_.count(id) != 0; }
    // The fighter with that id, or null.
    const PlayerData* Find(std::int32_t id) const;
    // The fighter with that id; throws std::out_of_range when there is none.
    const PlayerData& At(std::int32_t id) const;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<PlayerData>::const_iterator begin() const { return entries_.begin(); }
    std::vector<PlayerData>::const_iterator end() const { return entries_.end(); }
    const PlayerData& back() const { return entries_.back(); }

private:
    std::vector<PlayerData> entries_;                    // file order
    std::unordered_map<std::int32_t, std::size_t> index_;  // id -> position in entries_
};

}  // namespace contrail
