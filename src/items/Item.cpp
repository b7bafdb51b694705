#include "items/Item.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/core/Time.h"

namespace contrail {

void Item::ActiveItem() {
    enabled = true;
    itemTime = 0.0f;
}

void Item::Update() { itemTime += engine::Time::deltaTime(); }

bool Item::SpendOne(std::int32_t SaveData::*owned) {
    if (usageCount <= 0) return false;
    usageCount -= 1;
    DataManager::Instance().Update([owned](SaveData& save) { save.*owned = std::max(0, save.*owned - 1); });
    Item::ActiveItem();
    return true;
}

}  // namespace contrail
