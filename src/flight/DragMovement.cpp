/*
 * Turns mouse, touch and key or stick input into directions on moveEvent. The mouse and touch
 * paths each keep their own KEY_STATE but share the object's position as the anchor: KeyDown puts
 * it under the pointer, and KeyPress sends the unit vector from it to the pointer in later frames.
 * The key path keeps no state and runs last, so its direction is sent after a drag's in the same
 * frame.
 */
#include "flight/DragMovement.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "flight/SteeringPointer.h"

namespace contrail {

void DragMovement::OnEnable() {
    pcKeyState = KEY_STATE::KEY_NONE;
    mobileKeyState = KEY_STATE::KEY_NONE;
    moveEvent.Clear();
}

void DragMovement::Update() {
    PcStickMove();
    MobileStickMove();
    KeyStickMove();
}

void DragMovement::KeyStickMove() {
    // The keys' or the stick's direction goes the drag's way to the jet; nothing held keeps the heading.
    engine::Vector2 d = engine::Input::SteeringDirection();
    if (d.Magnitude() > kDeadZone) moveEvent.Invoke(d);
}

void DragMovement::PcStickMove() {
    if (engine::Input::GetMouseButtonDown(0) && pcKeyState == KEY_STATE::KEY_NONE) {
        KeyDown();
        if (!IsMouseOnButton()) pcKeyState = KEY_STATE::KEY_PRESS;
    } else if (pcKeyState == KEY_STATE::KEY_PRESS) {
        KeyPress();
    }
    if (engine::Input::GetMouseButtonUp(0) && pcKeyState == KEY_STATE::KEY_PRESS) pcKeyState = KEY_STATE::KEY_NONE;
}

void DragMovement::MobileStickMove() {
    if (engine::Input::touchCount() == 0) {
        if (mobileKeyState == KEY_STATE::KEY_PRESS) mobileKeyState = KEY_STATE::KEY_NONE;
        return;
    }
    if (mobileKeyState == KEY_STATE::KEY_NONE) {
        KeyDown();
        if (!IsMouseOnButton()) mobileKeyState = KEY_STATE::KEY_PRESS;
    } else if (mobileKeyState == KEY_STATE::KEY_PRESS) {
        KeyPress();
    }
}

void DragMovement::KeyDown() {
    engine::Vector2 p = PointerWorldPosition(gameObject());
    engine::Vector3 own = transform().position();
    transform().SetPosition({p.x, p.y, own.z});
}

void DragMovement::KeyPress() {
    // Over a button nothing is sent, but the press goes on and steering resumes once the pointer
    // leaves it.
    if (IsMouseOnButton()) return;
    engine::Vector2 p = PointerWorldPosition(gameObject());
    engine::Vector2 d = p - transform().position().XY();
    // With the anchor at (1, 1) and the pointer at (4, 5), d is (3, 4) with length 5, and (0.6,
    // 0.8) is sent. The dead zone also keeps a zero vector away from Normalized.
    if (d.Magnitude() > kDeadZone) moveEvent.Invoke(d.Normalized());
}

bool DragMovement::IsMouseOnButton() {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
    if (!physics) return false;
    hits.clear();
    hits.reserve(16);  // more UI colliders than a pointer ever lies on at once: the list never grows in a play
    physics->OverlapPoint(PointerWorldPosition(gameObject()), engine::Layer::UI, hits);
    for (const engine::RaycastHit& hit : hits)
        if (hit.collider && hit.collider->gameObject().CompareTag("UIButton")) return true;
    return false;
}

}  // namespace contrail
