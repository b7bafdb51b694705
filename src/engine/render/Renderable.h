#pragma once
// The base of every component that draws: sprite widgets, labels, particle systems, trails. Each
// frame the renderer walks the scene under every camera and asks each enabled Renderable of an active
// object for its geometry, in draw order: by the depth of its group (panel), then by its own depth,
// then by its place in the tree.

#include <string>
#include <vector>

#include "engine/render/Affine2D.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphics;
struct AtlasRegion;

// What a Renderable needs to add its geometry.
struct DrawContext {
    DrawList& list;
    Graphics& graphics;
    Affine2D localToScreen;  // the object's local units to screen pixels (origin top-left, y down)
    Affine2D worldToScreen;  // the camera's world units to screen pixels
    float alpha = 1.0f;      // inherited from the widgets and panels above the object
    float pixelScale = 1.0f; // drawable pixels per screen pixel

    // A textured quad over the local rectangle [min, max], optionally mirrored.
    void AddRect(const AtlasRegion& region, Vector2 min, Vector2 max, Color color, bool flipX = false,
                 bool flipY = false, BlendMode blend = BlendMode::ALPHA);
};

class Renderable : public Component {
public:
    Renderable() : Component(DrawRole::RENDERABLE) {}

    // Order among the Renderables of the same group: higher depth draws later (on top).
    int depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }

    // Reads "depth".
    void Read(FieldReader& fields) override;

    // Adds this frame's geometry.
    virtual void AddGeometry(DrawContext& context) = 0;
    // The alpha the object's children inherit (a widget passes its own on).
    virtual float ChildAlpha() const { return 1.0f; }
    // Adds the names of the sprites it draws, so they can be loaded together before a first frame.
    virtual void ListSprites(std::vector<std::string>& /*names*/) const {}

private:
    int depth_ = 0;
};

}  // namespace engine
