#pragma once
// The base of the carried items (shield, speed-up, fever, coin, flare, EMP): a small logic object,
// not a scene object, that gives the jet an effect. The in-game manager keeps the picked-up items in
// effect by class name and makes them by that name through the item factory, where each item class
// registers itself; the play mode makes the flare and the EMP the same way. What an item does lives
// in its own overrides.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/NamedFactory.h"
#include "data/SaveData.h"

namespace contrail {

class Item {
public:
    // Items come and go at every pick-up, press and play: they are made in a few kept blocks of
    // memory (see engine::BlockPool), not on the heap, while a block of kItemBlock bytes holds them.
    static constexpr std::size_t kItemBlock = 128;
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;

    virtual ~Item() = default;
    // The item takes effect (first pick-up, start of a play, or a button press): enabled, clock at 0.
    virtual void ActiveItem();
    // Every frame while enabled: the clock advances by the frame time.
    virtual void Update();
    // The item ends (used up, expired, spent by a hit or the play torn down).
    virtual void Release() {}
    // Another pick-up of the same class while this one is in effect.
    virtual void PlusItem() {}

    int usageCount = 0;      // uses left (flare, EMP)
    std::string itemName;    // the item's name; for the usable items also their button's sprite
    bool enabled = false;    // receives Update; set by ActiveItem
    bool isDestroy = false;  // ended itself; the next item walk releases and removes it
    float itemTime = 0.0f;   // seconds since the last activation

protected:
    // A press of a usable item (flare, EMP): with one left, spends it here and in the save's `owned`
    // count (written at once), takes effect and returns true; with none left changes nothing.
    bool SpendOne(std::int32_t SaveData::*owned);
};

// Items by class name ("Shield", "SpeedUp", ...).
using ItemFactory = NamedFactory<Item>;

}  // namespace contrail
