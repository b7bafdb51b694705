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
    SaveData save = DataManager::Instance().CurrentData();
    save.*owned = std::max(0, save.*owned - 1);
    DataManager::Instance().WriteDataJson(save);
    Item::ActiveItem();
    return true;
}

}  // namespace contrail
