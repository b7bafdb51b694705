/*
 * Keeps one table from class name to maker, filled by Add and read by Create, which returns null
 * for an unknown name.
 */
#include "game/Item.h"

namespace contrail {

// The table is built on first use, so an Add during static initialization already finds it.
std::map<std::string, ItemFactory::Maker, std::less<>>& ItemFactory::Table() {
    static std::map<std::string, Maker, std::less<>> table;
    return table;
}

// Adding a name again replaces its maker.
void ItemFactory::Add(const std::string& className, Maker maker) { Table()[className] = std::move(maker); }

std::unique_ptr<Item> ItemFactory::Create(std::string_view className) {
    auto it = Table().find(className);
    return it == Table().end() ? nullptr : it->second();
}

}  // namespace contrail
