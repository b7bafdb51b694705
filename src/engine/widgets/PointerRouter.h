#pragma once
// Delivers the pointer to the widgets: when button 0 goes down inside the picture, the topmost object
// under the pointer that has an enabled UI-layer BoxCollider is pressed (topmost: the camera of
// highest depth first, then the highest panel depth, widget depth and tree order, the order things
// are drawn in; an object without a widget of its own ranks by the lowest widget below it). Moving more than dragThreshold pixels while pressed inside a scroll view turns the
// press into a drag of the scroll view (the press ends, no click); a release over the pressed object
// is a click. The UI roots run it from their Update, once per frame.

#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/ObjectHandle.h"

namespace engine {

class Camera;
class GameObject;
class PointerHandler;
class ScrollView;
class Widget;
class World;

class PointerRouter {
public:
    static PointerRouter& Instance();

    // Handles this frame's pointer; later calls in the same frame do nothing.
    void Tick(World& world);
    // The topmost object with an enabled UI-layer box collider under a screen point (pixels,
    // bottom-left origin), or null.
    GameObject* HitTest(World& world, Vector2 screenPoint);
    // The object the pointer is pressed on, or null.
    GameObject* pressed() const { return pressed_.Get(); }

    float dragThreshold = 12.0f;  // screen pixels

private:
    struct Hit {
        GameObject* object = nullptr;
        int panelDepth = 0, panelSerial = 0, depth = 0, order = 0;
    };
    void Search(GameObject& object, Vector2 worldPoint, int panelDepth, int panelSerial, Hit& best);
    void Press(World& world, Vector2 point);
    void Move(Vector2 point);
    void Release(World& world, Vector2 point);
    // Calls `call` on every active pointer handler of the object.
    template <typename F>
    void Send(GameObject* object, F&& call);
    // The drawing depth a collider's object is hit at: its own widget's, else the lowest below it.
    int WidgetDepth(const GameObject& object);

    ObjectHandle pressed_;
    ComponentRef<ScrollView> scroll_;
    Vector2 pressPoint_, lastPoint_;
    bool dragging_ = false;
    std::int64_t lastFrame_ = -1;
    const World* world_ = nullptr;
    int order_ = 0, serial_ = 0;  // counters of the running search
    // Lists kept from press to press, so that a press allocates nothing once they have grown.
    std::vector<Camera*> cameras_;
    std::vector<Widget*> widgets_;
    std::vector<PointerHandler*> handlers_;
    bool sending_ = false;  // handlers_ is being walked
};

}  // namespace engine
