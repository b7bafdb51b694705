#pragma once
// A scene object: name, tag, layer, active flag, transform, ordered children and components.
// Objects are owned by the World; use World::Destroy (or engine::Destroy) to remove one.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/Transform.h"

namespace engine {

class World;

// Play colliders and UI colliders never meet; ray casts for buttons see the UI layer only.
enum class Layer { Play = 0, UI = 5 };

class GameObject {
public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    Layer layer() const { return layer_; }
    void SetLayer(Layer layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    World& world() const { return world_; }
    ObjectHandle handle() const { return handle_; }
    // Destroy has been called on it (or a parent); it goes away at the end of the frame.
    bool isDestroyed() const { return destroyed_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    // This object first, then its descendants depth first in child order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (GameObject* child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    // This object first, then each parent up to the root.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // The direct child with that name (inactive ones included), or null.
    GameObject* FindChild(std::string_view name) const;

private:
    friend class World;
    friend class Transform;

    void SetParentRaw(GameObject* parent);
    void RefreshActiveInHierarchy();

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    Layer layer_ = Layer::Play;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the world first activates it
    bool destroyed_ = false;
    bool persistent_ = false;  // survives scene loads (roots only)
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    ObjectHandle handle_;
};

template <typename T>
ComponentRef<T>::ComponentRef(T* component)
    : object_(component ? component->gameObject().handle() : ObjectHandle{}), component_(component) {}

template <typename T>
T* ComponentRef<T>::Get() const {
    return object_.Get() ? component_ : nullptr;
}

}  // namespace engine
