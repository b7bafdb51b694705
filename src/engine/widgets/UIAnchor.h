#pragma once
// Keeps its object at a side or corner of the screen (or of a container widget): every frame the
// object's world x and y are set to that point of the camera's view, then moved by pixelOffset UI
// units in its parent's space. The camera is the one set, else the first camera under the object's
// root; a container, when set, is a widget whose rectangle (or a clipping panel whose region) is
// used instead of the screen.
//
// Template fields ("type": "UIAnchor"): "side" "Center" | "Top" | "TopLeft" | "TopRight" | "Bottom" |
// "BottomLeft" | "BottomRight" | "Left" | "Right", "relativeOffset" [x, y] (shares of the view),
// "pixelOffset" [x, y] (UI units), "runOnlyOnce" false.

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/widgets/Widget.h"

namespace engine {

class Camera;

class UIAnchor : public Component {
public:
    // The sides and corners are a widget's pivot points.
    using Side = Pivot;

    Side side() const { return side_; }
    void SetSide(Side side) { side_ = side; }
    Vector2 pixelOffset() const { return pixelOffset_; }
    void SetPixelOffset(Vector2 offset) { pixelOffset_ = offset; }
    void SetRelativeOffset(Vector2 offset) { relativeOffset_ = offset; }
    // The camera whose view is the screen (null: the first camera under the object's root).
    void SetCamera(Camera* camera);
    // A widget or panel to anchor to instead of the screen (a UI root or null: the screen).
    void SetContainer(GameObject* container);
    // Moves the object to its anchored place now.
    void UpdateAnchor();

    void Read(FieldReader& fields) override;
    void Start() override;
    // Shown during a frame, the object is in its place before that frame is drawn.
    void OnEnable() override;
    void Update() override;

private:
    Camera* ResolveCamera();
    // The container's or the view's rectangle in world units; false when there is none.
    bool Area(Vector2& min, Vector2& max);

    Side side_ = Side::CENTER;
    Vector2 relativeOffset_;
    Vector2 pixelOffset_;
    bool runOnlyOnce_ = false;
    bool done_ = false;
    ComponentRef<Camera> camera_;
    ObjectHandle container_;
};

}  // namespace engine
