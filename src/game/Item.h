#pragma once
// The base of the carried items (shield, speed-up, fever, coin, flare, EMP). The in-game manager keeps
// the items in effect by class name and creates them by that name through the item factory, where
// each item class registers itself; so the game play does not depend on the item classes above it.

#include "app/NamedFactory.h"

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

// Items by class name ("Shield", "SpeedUp", ...).
using ItemFactory = NamedFactory<Item>;

}  // namespace contrail
