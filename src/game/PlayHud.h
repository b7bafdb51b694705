#pragma once
// What a play asks of its HUD (the in-game form "UIForm.InGameMainUI"): the clock shown, the item
// buttons handed over, the beginner's gift and the slide back after a pause. The HUD form implements
// it; the play finds it through the form registry.

#include <span>

namespace contrail {

class Item;

class PlayHud {
public:
    virtual ~PlayHud() = default;
    // The play's elapsed seconds, every frame (0 when the controls come up).
    virtual void SetTimer(float time) = 0;
    // The play's usable items in button order (the flare, the EMP); entries may be null.
    virtual void SetItem(std::span<Item* const> itemArr) = 0;
    // The beginner's gift at the start of a play, before the items read their counts.
    virtual void AddTutorialItem() = 0;
    // The pause form's resume: the HUD slides back in.
    virtual void GameResume() = 0;
};

}  // namespace contrail
