#pragma once
// An orthographic camera looking along +z. Its view is 2 x orthographicSize world units tall (2 with
// the default size of 1) and as wide as the screen's aspect makes it, centred on the camera's world
// position (rotation and scale of the camera object are not used). A camera draws the subtree of its
// own root (the top object above it) and any root object without a camera of its own whose layer is
// that of its root; cameras draw in order of depth, so the UI camera (higher depth) draws over play.
// Screen points are pixels of the current resolution (Screen::width x height) with the origin at the
// bottom-left corner, y up.
//
// Template fields: "orthographicSize" (1), "depth" (0), "backgroundColor" (the frame's fill when this
// is the lowest camera).

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/Affine2D.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
public:
    ~Camera() override;
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    int depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }

    // A screen point (pixels, bottom-left origin; z is the distance in front of the camera) in world
    // units; z of the result is the camera's z plus that distance.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // A world point on the screen (pixels, bottom-left origin); z is its distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The view's full width and height in world units.
    Vector2 viewSize() const;
    // World units per screen pixel (the view's height over the screen's).
    float unitsPerPixel() const;
    // World units to pixels of a w x h target with the origin top-left and y down (for drawing).
    Affine2D WorldToPixels(float width, float height) const;
    // The top object above the camera, whose subtree it draws.
    GameObject& drawRoot() const;

    // The first camera under the object's root (the top object above it), or null if none.
    static Camera* Of(const GameObject& object);
    // The camera tagged or named "MainCamera", else the enabled camera of lowest depth; null if none.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    void Read(FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float orthographicSize_ = 1.0f;
    int depth_ = 0;
    Color backgroundColor_{0.353f, 0.706f, 0.933f, 1.0f};  // the top of the sky
};

}  // namespace engine
