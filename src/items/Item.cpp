#include "items/Item.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Time.h"

namespace contrail {

namespace {
// Room for every item of a play at once (a handful carried, the flare and the EMP) and a spare play's.
constinit engine::BlockPool<Item::kItemBlock, 16> itemBlocks;
}  // namespace

void* Item::operator new(std::size_t size) { return itemBlocks.Take(size); }

void Item::operator delete(void* p) noexcept { itemBlocks.Give(p); }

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
