#include "items/Item.h"

#include "engine/core/Time.h"

namespace contrail {

void Item::ActiveItem() {
    enabled = true;
    itemTime = 0.0f;
}

void Item::Update() { itemTime += engine::Time::deltaTime(); }

}  // namespace contrail
