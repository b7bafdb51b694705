/*
 * Switches a pooled object's in-use flag and its scene object together.
 */
#include "app/BaseObject.h"

#include "engine/scene/GameObject.h"

namespace contrail {

void BaseObject::SetPoolActive(bool value) {
    poolActive = value;
    gameObject().SetActive(value);
}

}  // namespace contrail
