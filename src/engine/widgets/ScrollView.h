#pragma once
// Content that the pointer drags inside a clipping panel on the same object. Dragging moves the
// object (its children with it) along the allowed axes while the panel's clip offset moves the other
// way, so the window stays put. Released, the content keeps its momentum and slows down; content
// dragged past its bounds springs back. The scroll view takes drags that start on its own area or on
// anything under it. The object should have scale 1 and no rotation. Motion runs on real time, so
// menus scroll while the game is paused.
//
// Template fields ("type": "ScrollView"): "movement" "Horizontal" | "Vertical" | "Unrestricted",
// "dragEffect" "None" | "Momentum" | "MomentumAndSpring", "momentumAmount" 35, "restrictWithinPanel"
// true, "centerOnChild" "" (child path of a Grid: on release, spring so that the nearest of its
// children sits at the centre of the view).

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class UIPanel;

class ScrollView : public Component {
public:
    enum class Movement { HORIZONTAL, VERTICAL, UNRESTRICTED };
    enum class DragEffect { NONE, MOMENTUM, MOMENTUM_AND_SPRING };

    Movement movement() const { return movement_; }
    void SetMovement(Movement movement) { movement_ = movement; }
    void SetDragEffect(DragEffect effect) { dragEffect_ = effect; }
    // On release, spring so that the nearest child of this Grid (a child path) sits at the view's centre.
    void SetCenterOnChild(std::string gridPath) { centerOnChild_ = std::move(gridPath); }
    UIPanel* panel() const;
    bool isDragging() const { return pressed_; }
    // Local units per second the content still moves with after a release.
    Vector2 currentMomentum() const { return velocity_; }
    // Raised when a drag ends (the pointer is released).
    Event<> onDragFinished;
    // Raised when a spring started by SpringTo (or a snap) reaches its target.
    Event<> onSpringFinished;

    // The pointer went down on the scroll view (true) or came up (false).
    void Press(bool pressed);
    // The pointer moved by screen pixels (y up) while pressed.
    void Drag(Vector2 screenDelta);
    // Moves the content by a local offset; the clip region stays in place on the screen.
    void MoveRelative(Vector2 offset);
    // Eases the object's local position toward `localPosition` (z kept), faster with more strength.
    void SpringTo(Vector3 localPosition, float strength);
    // Puts the content so that 0 shows its left (x) or top (y) edge and 1 its right or bottom edge.
    void SetDragAmount(float x, float y);
    // Back to the start: SetDragAmount(0, 0), with no momentum or spring left.
    void ResetPosition();
    // Moves content that lies outside the view back (at once, or by a spring); false if it fit.
    bool RestrictWithinBounds(bool instant);
    // The bounds of every widget under the object, in its local units; false when there is none.
    bool Bounds(Vector2& min, Vector2& max) const;

    void Read(FieldReader& fields) override;
    void Awake() override;
    void LateUpdate() override;

private:
    // The view's rectangle in local units.
    void ViewRect(Vector2& min, Vector2& max) const;
    // The move that brings the content inside the view.
    Vector2 ConstrainOffset() const;
    Vector2 Allowed(Vector2 offset) const;
    // Puts the object's collider over the view.
    void FitArea();
    void SnapToChild();

    Movement movement_ = Movement::HORIZONTAL;
    DragEffect dragEffect_ = DragEffect::MOMENTUM_AND_SPRING;
    float momentumAmount_ = 35.0f;
    bool restrictWithinPanel_ = true;
    std::string centerOnChild_;
    bool pressed_ = false;
    Vector2 velocity_;
    float sinceDrag_ = 0.0f;  // seconds since the last drag movement
    bool restrictPending_ = false;  // a release happened: check the bounds once the content is still
    bool springing_ = false;
    Vector3 springTarget_;
    float springStrength_ = 10.0f;
};

}  // namespace engine
