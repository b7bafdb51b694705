#pragma once
// Turns the scene into one frame's draw list: for every enabled camera, lowest depth first, it walks
// the camera's root (and the camera-less roots of the same layer), composes each object's transform,
// collects the Renderables of active objects with the alpha they inherit, sorts them by group depth,
// group, own depth and tree order, and asks each for its geometry. It keeps its storage between
// frames: a steady frame allocates nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Affine2D.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class DrawGroup;
class GameObject;
class Graphics;
class Renderable;
class World;

class Renderer {
public:
    // Builds the frame for a target of width x height screen pixels. Before the first frame on an
    // atlas, every sprite in view is loaded at once (see SpriteLibrary::Preload).
    void Build(World& world, Graphics& graphics, float width, float height);

    const DrawList& drawList() const { return list_; }
    // The fill behind everything: the background colour of the lowest camera.
    Color clearColor() const { return clearColor_; }
    // Renderables drawn in the last frame.
    int itemCount() const { return itemCount_; }

private:
    struct Item {
        Renderable* renderable;
        Affine2D localToWorld;
        float alpha;
        int group;
        int depth;
        int order;
    };
    // The draw order of one item: group depth and group index in high, own depth and the item's index
    // in items_ in low.
    struct SortKey {
        std::uint64_t high;
        std::uint64_t low;
    };
    struct Group {
        int depth;
        int serial;  // first-seen order among groups of equal depth
        int clip;    // index into the draw list's clips, -1 when not clipped
        ScreenRect rect;
    };

    // Collects the items under the camera (and the camera-less roots of its layer) into items_.
    void Collect(World& world, Camera& camera, float width, float height, bool firstOfLayer);
    void DrawCamera(World& world, Camera& camera, Graphics& graphics, float width, float height, bool firstOfLayer);
    void Prefetch(World& world, Graphics& graphics, float width, float height);
    void Walk(GameObject& object, const Affine2D& parent, float alpha, int group);
    int OpenGroup(const DrawGroup& drawGroup, const Affine2D& localToWorld, int parentGroup);
    bool HasCamera(const GameObject& root) const;
    // No camera before this one draws the same layer (it also draws the camera-less roots).
    bool FirstOfLayer(std::size_t camera) const;

    DrawList list_;
    std::vector<Item> items_;
    std::vector<SortKey> keys_;  // items_ in draw order
    std::vector<Group> groups_;
    std::vector<Camera*> cameras_;
    Affine2D view_;
    Color clearColor_ = Color::Black();
    int order_ = 0;
    int itemCount_ = 0;
    std::uint32_t prefetched_ = 0;  // the atlas generation whose sprites were loaded together
    std::vector<std::string> names_;
};

}  // namespace engine
