#pragma once
// Buttons without a mouse: one button of a scope (the form on top) holds the focus; the arrow keys,
// WASD, the d-pad or a flick of the left stick move it to the nearest button on screen in that
// direction, and Enter or the controller's A presses it as a click would (down while held, the click
// when let go, with the button's dip and sound). A new scope starts on the button it is given (the
// form's main action). The focus ring, a rounded outline drawn over the focused button on a panel of
// its own above the forms, shows only while keys are in use: the pointer moving or pressing hides it,
// and the next key brings it back (that first key moves nothing, so a player sees where the focus is
// before it goes anywhere). Buttons that cover the whole screen (a form's mask) and buttons off the
// screen or cut away by a clipping panel never take the focus, unless they lie in a scroll view, which
// then scrolls just so far that the button it moved to is in its window; a focus with something of
// another scope drawn over it (an ad's overlay) is neither shown nor pressed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/ObjectHandle.h"

namespace engine {

class Button;
class Camera;
class GameObject;
class PointerHandler;
class SpriteWidget;
class World;

class FocusNavigator {
public:
    static constexpr int kRingDepth = 800;      // the ring's panel: above every form, below the ads' overlays
    static constexpr float kRingMargin = 12.0f;  // UI units the ring stands off the button's edges
    static constexpr float kStickFlick = 0.6f;   // share of the stick's travel that moves the focus once
    static constexpr float kStickRest = 0.3f;    // the stick must come back inside this before it moves it again

    static FocusNavigator& Instance();

    // Once per frame: the buttons under `scope` (null: none, and the ring hides) share the focus,
    // seen through `camera`; a new scope, or the scope opened again, starts on `start` (null or not
    // focusable: the first focusable button in tree order). Later calls in the same frame do nothing.
    void Tick(World& world, GameObject* scope, GameObject* start, Camera* camera);
    // The scope has a button that may take the focus (seen through `camera`).
    bool Offers(GameObject& scope, Camera* camera);
    // The sprite the ring draws (sliced, `border` UI units at each edge); none set: no ring is drawn.
    // The same sprite again changes nothing.
    void SetRingSprite(std::string_view sprite, float border);

    GameObject* focused() const { return focus_.Get(); }
    // Keys were used last (not the pointer): the ring is on show over a focusable button.
    bool keysInUse() const { return keysInUse_; }
    bool ringShown() const;
    // The navigator moved the focus or pressed a button this frame, so the same key press means
    // nothing else to the game.
    bool actedThisFrame() const;
    // Drops the scope and the ring (a new world).
    void Reset();

private:
    // A direction key or flick that went down this frame: -1 none, else 0 up, 1 down, 2 left, 3 right.
    int DirectionDown();
    bool ConfirmHeld() const;
    // The button's area on the screen (pixels, bottom-left origin); false when it may not take the focus.
    bool ScreenRect(const Button& button, Vector2& min, Vector2& max) const;
    bool Focusable(const GameObject* object) const;
    void Gather(GameObject& scope);
    // Nothing outside the scope lies over the focused button's middle.
    bool Uncovered(World& world, GameObject& scope) const;
    GameObject* FirstFocusable() const;
    // The start button (on show, if not yet pressable), else the first focusable one (empty: none).
    ObjectHandle StartOf(GameObject* start) const;
    void Move(int direction);
    // Moves the scroll view above the object (if any) just so far that the object is inside its window.
    void ScrollIntoView(GameObject& object);
    void Confirm();
    void PlaceRing(GameObject* scope);
    template <typename F>
    void Send(GameObject& object, F&& call);

    ObjectHandle scope_;          // the scope of the last frame
    bool scopeOpen_ = false;      // the scope was active in the last frame
    ObjectHandle focus_;
    ObjectHandle pressed_;        // the button Enter or A went down on, until let go
    ObjectHandle ring_;           // the ring's panel object, under the scope's UI root
    SpriteWidget* ringSprite_ = nullptr;  // on the ring's child; valid while ring_ is
    std::string ringSpriteName_;
    float ringBorder_ = 0.0f;
    Camera* camera_ = nullptr;    // this frame's camera
    bool keysInUse_ = false;
    bool uncovered_ = false;      // this frame's Uncovered
    bool stickArmed_ = true;      // the stick has rested since its last flick
    std::int64_t lastFrame_ = -1, actedFrame_ = -1;
    const World* world_ = nullptr;
    // Kept from frame to frame, so that a steady frame allocates nothing.
    std::vector<Button*> buttons_;
    std::vector<PointerHandler*> handlers_;
};

}  // namespace engine
