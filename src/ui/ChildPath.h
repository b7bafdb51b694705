#pragma once
// Finding the pieces of a form's visual by their path under it ("Window/YES/Label"). A missing root or
// a missing piece gives null, so a form whose template lacks a widget simply goes without it.

#include <string_view>

#include "engine/scene/GameObject.h"

namespace contrail {

// The object at `path` under root, or null.
inline engine::GameObject* ChildAt(engine::GameObject* root, std::string_view path) {
    engine::Transform* t = root ? root->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// The T component of the object at `path` under root, or null.
template <typename T>
T* ComponentAt(engine::GameObject* root, std::string_view path) {
    engine::GameObject* child = ChildAt(root, path);
    return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace contrail
