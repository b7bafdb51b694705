/*
 * Keeps one table from type name to factory, which Add fills and Create looks up.
 */
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// Built on first use, so registering from another file's static initialiser works too.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& ComponentRegistry::Table() {
    static std::map<std::string, Factory, std::less<>> table;
    return table;
}

// Adding a name again replaces its factory.
void ComponentRegistry::Add(std::string typeName, Factory factory) { Table()[std::move(typeName)] = std::move(factory); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    auto it = Table().find(typeName);
    return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view typeName) { return Table().find(typeName) != Table().end(); }

}  // namespace engine
