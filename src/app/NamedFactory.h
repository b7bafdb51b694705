#pragma once
// Makers of Base objects by name: each class registers a function that makes a new instance of it, and
// code that knows only the name asks for one. One table per Base, filled at start-up, so a folder can
// create objects of classes that live in folders above it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace contrail {

template <typename Base>
class NamedFactory {
public:
    using Maker = std::function<std::unique_ptr<Base>()>;

    template <typename T>
    static void Register(const std::string& name) {
        Add(name, [] { return std::make_unique<T>(); });
    }
    // Registers (or replaces) the maker for a name.
    static void Add(const std::string& name, Maker maker) { Table()[name] = std::move(maker); }
    // A new object for the name, or null when nothing is registered under it.
    static std::unique_ptr<Base> Create(std::string_view name) {
        auto it = Table().find(name);
        return it == Table().end() || !it->second ? nullptr : it->second();
    }

private:
    static std::map<std::string, Maker, std::less<>>& Table() {
        static std::map<std::string, Maker, std::less<>> table;
        return table;
    }
};

}  // namespace contrail
