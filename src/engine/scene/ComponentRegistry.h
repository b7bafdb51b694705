#pragma once
// Component types by the names templates use. Engine modules and game folders each register their
// own types at start-up (see boot/), so a template can name any of them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <typename T>
    static void Register(std::string typeName) {
        Add(std::move(typeName), [] { return std::make_unique<T>(); });
    }
    static void Add(std::string typeName, Factory factory);
    // A new component of that type, or null if no such type is registered.
    static std::unique_ptr<Component> Create(std::string_view typeName);
    static bool Has(std::string_view typeName);

private:
    static std::map<std::string, Factory, std::less<>>& Table();
};

}  // namespace engine
