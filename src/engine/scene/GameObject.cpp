/*
 * Keeps the object tree and each object's cached activeInHierarchy_ flag, and tells the World when
 * components are attached or that flag flips. SetActive changes the object's own flag, then
 * RefreshActiveInHierarchy carries the result down the tree.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner must be set before the world is told, since the component reaches its object
    // through it.
    c->owner_ = this;
    components_.push_back(std::move(component));
    world_.OnComponentAttached(c);
    return c;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (GameObject* child : children_)
        if (!child->destroyed_ && child->name_ == name) return child;
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // An unchanged result ends the walk, so a child switched off itself shields its whole subtree.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        world_.OnActiveChanged(this, true);  // parents wake before children
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy();
    } else {
        // Children go inactive before their parent, the reverse of waking.
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy();
        world_.OnActiveChanged(this, false);
    }
}

// Changes only the links; the active flag is not refreshed here.
void GameObject::SetParentRaw(GameObject* parent) {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
}

}  // namespace engine
