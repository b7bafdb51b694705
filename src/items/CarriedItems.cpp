/*
 * Keeps carried items as pairs of name and owning pointer, found by a linear search. Erasing an
 * entry destroys its item, so each removal path calls Release first. Positions may shift while an
 * item's own code runs, which is why removal goes by address.
 */
#include "items/CarriedItems.h"

#include <algorithm>
#include <stdexcept>

namespace contrail {

void CarriedItems::AddItem(const std::string& itemName) {
    if (Item* held = Find(itemName)) {
        held->PlusItem();
        return;
    }
    std::unique_ptr<Item> item = ItemFactory::Create(itemName);
    if (!item) throw std::invalid_argument(itemName + " is not an item class");
    Item* added = item.get();
    // Stored before activation, so the list already holds the item while ActiveItem runs. The raw
    // pointer stays valid through the move and any growth of the vector.
    items.emplace_back(itemName, std::move(item));
    added->ActiveItem();
}

Item* CarriedItems::Find(const std::string& itemName) const {
    for (const auto& [name, item] : items)
        if (name == itemName) return item.get();
    return nullptr;
}

bool CarriedItems::ContainsItem(const std::string& itemName) const { return Find(itemName) != nullptr; }

void CarriedItems::ReleaseItem(const std::string& itemName) {
    Item* item = Find(itemName);
    if (!item) return;
    item->Release();
    Erase(item);
}

void CarriedItems::Erase(const Item* item) {
    auto it = std::find_if(items.begin(), items.end(), [item](const auto& entry) { return entry.second.get() == item; });
    if (it != items.end()) items.erase(it);
}

void CarriedItems::ItemUpdate() {
    // An index, unlike an iterator, survives a reallocation if an item's Update adds another.
    for (std::size_t i = 0; i < items.size();) {
        Item* item = items[i].second.get();
        if (item->isDestroy) {
            item->Release();
            // Release may have moved or removed the entry, so the slot is checked before erasing.
            // The index then stays put: with B of A, B, C gone, C sits at 1 and is visited next.
            if (i < items.size() && items[i].second.get() == item) items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            else Erase(item);
            continue;
        }
        if (item->enabled) item->Update();
        ++i;
    }
}

void CarriedItems::ReleaseAll() {
    for (auto& [name, item] : items) item->Release();
    items.clear();
}

}  // namespace contrail
