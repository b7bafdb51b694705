#pragma once
// The carried items in effect, at most one per class name, in the order they were first picked up.
// A pick-up of a class not held makes it through the item factory and activates it; a pick-up of a
// class held calls its PlusItem. Every frame the walk releases the items that ended themselves and
// updates the enabled ones.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "items/Item.h"

namespace contrail {

class CarriedItems {
public:
    CarriedItems() { items.reserve(8); }

    // Makes and activates the item of that class, or calls PlusItem on the one held. Throws
    // std::invalid_argument for a name no item class is registered under.
    void AddItem(const std::string& itemName);
    // Releases the item held under that name and drops it (nothing when none is held).
    void ReleaseItem(const std::string& itemName);
    bool ContainsItem(const std::string& itemName) const;
    // The item held under that name, or null.
    Item* Find(const std::string& itemName) const;
    // By position from the first: an ended item is released and removed, an enabled one updated.
    void ItemUpdate();
    // Releases every item in registration order, then forgets them all.
    void ReleaseAll();
    std::size_t size() const { return items.size(); }
    // Calls visit(name, item) for every item held, in registration order.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (const auto& [name, item] : items) visit(name, *item);
    }

private:
    // Removes the entry holding `item`, wherever a release may have moved it.
    void Erase(const Item* item);

    std::vector<std::pair<std::string, std::unique_ptr<Item>>> items;  // by class name, registration order
};

}  // namespace contrail
