/*
 * Converts between world units and pixels from the camera's position and half-height, and keeps
 * the shared list of enabled cameras that main() searches. OnEnable adds a camera to the list;
 * OnDisable, OnDestroy and the destructor each take it out, so the list holds no pointer to a
 * destroyed camera. The screen conversions read the current resolution on each call, while
 * WorldToPixels takes its target's size from the caller.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
// At least 1, so that a screen without a size cannot cause a division by zero.
float ScreenW() { return static_cast<float>(std::max(1, Screen::width())); }
float ScreenH() { return static_cast<float>(std::max(1, Screen::height())); }

// The top object above `object` (the object itself when it has no parent).
template <typename Object>
Object& RootOf(Object& object) {
    Object* o = &object;
    while (o->parent()) o = o->parent();
    return *o;
}
}  // namespace

// With an orthographicSize of 1 on a 720 x 1280 screen a pixel is 2 / 1280 units, so x = 720 lies
// 360 pixels, or 0.5625 units, right of the camera.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 c = transform().position();
    float upp = unitsPerPixel();
    return {c.x + (screen.x - ScreenW() * 0.5f) * upp, c.y + (screen.y - ScreenH() * 0.5f) * upp, c.z + screen.z};
}

float Camera::unitsPerPixel() const { return 2.0f * orthographicSize_ / ScreenH(); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 c = transform().position();
    float pixelsPerUnit = ScreenH() / (2.0f * orthographicSize_);
    return {(world.x - c.x) * pixelsPerUnit + ScreenW() * 0.5f, (world.y - c.y) * pixelsPerUnit + ScreenH() * 0.5f,
            world.z - c.z};
}

Vector2 Camera::viewSize() const {
    float h = 2.0f * orthographicSize_;
    return {h * ScreenW() / ScreenH(), h};
}

// The y scale is negative because the target's rows count downwards: a point orthographicSize
// above the camera lands on row 0.
Affine2D Camera::WorldToPixels(float width, float height) const {
    Vector3 c = transform().position();
    float ppu = height / (2.0f * orthographicSize_);
    // x' = (x - cx) * ppu + w / 2, y' = h / 2 - (y - cy) * ppu
    return {ppu, 0.0f, 0.0f, -ppu, width * 0.5f - c.x * ppu, height * 0.5f + c.y * ppu};
}

GameObject& Camera::drawRoot() const { return RootOf(gameObject()); }

Camera* Camera::Of(const GameObject& object) { return RootOf(object).GetComponentInChildren<Camera>(); }

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Enabled()) {
        // A tag or name match wins at once, whatever its depth; otherwise the strict comparison
        // below keeps the earliest enabled camera among equal depths.
        if (c->gameObject().CompareTag("MainCamera") || c->gameObject().name() == "MainCamera") return c;
        if (!best || c->depth_ < best->depth_) best = c;
    }
    return best;
}

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

void Camera::Read(FieldReader& fields) {
    fields.Read("orthographicSize", orthographicSize_);
    fields.Read("depth", depth_);
    fields.Read("backgroundColor", backgroundColor_);
}

void Camera::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }
void Camera::OnDestroy() { std::erase(Enabled(), this); }
Camera::~Camera() { std::erase(Enabled(), this); }

}  // namespace engine
