#pragma once
// The base of the carried items (shield, speed-up, fever, coin, flare, EMP). The in-game manager keeps
// the items in effect by class name and creates them by that name through the item factory, where
// each item class registers itself; so the game play does not depend on the item classes above it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace contrail {

class Item {
public:
    virtual ~Item() = default;
    // The item takes effect (first pick-up or start of a play).
    virtual void ActiveItem() = 0;
    // Every frame while enabled.
    virtual void Update() = 0;
    // The item ends (used up, expired or the play torn down).
    virtual void Release() = 0;
    // Another pick-up of the same class while this one is in effect.
    virtual void PlusItem() = 0;

    bool enabled = true;     // receives Update
    bool isDestroy = false;  // ended itself; the next item walk releases and removes it
};

class ItemFactory {
public:
    using Maker = std::function<std::unique_ptr<Item>()>;

    template <typename T>
    static void Register(const std::string& className) {
        Add(className, [] { return std::make_unique<T>(); });
    }
    static void Add(const std::string& className, Maker maker);
    // A new item of that class, or null when no such class is registered.
    static std::unique_ptr<Item> Create(std::string_view className);

private:
    static std::map<std::string, Maker, std::less<>>& Table();
};

}  // namespace contrail
