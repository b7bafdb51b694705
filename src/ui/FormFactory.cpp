/*
 * Keeps the makers of forms by key and calls them on request.
 */
#include "ui/FormFactory.h"

namespace contrail {

std::map<std::string, FormFactory::Maker, std::less<>>& FormFactory::Table() {
    // Built on first use, so a maker can register during static initialisation.
    static std::map<std::string, Maker, std::less<>> table;
    return table;
}

void FormFactory::Add(const std::string& key, Maker maker) { Table()[key] = std::move(maker); }

std::unique_ptr<Form> FormFactory::Create(std::string_view key) {
    auto it = Table().find(key);
    return it == Table().end() ? nullptr : it->second();
}

}  // namespace contrail
