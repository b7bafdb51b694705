/*
 * Binds names to classes, so that templates can name components and the item factory can make
 * carried items. It also checks at compile time that the carried items fit their memory block.
 */
#include "items/ItemComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "items/Coin.h"
#include "items/Emp.h"
#include "items/FeverItem.h"
#include "items/FieldItem.h"
#include "items/FixedItemButton.h"
#include "items/Flare.h"
#include "items/FlareEffect.h"
#include "items/Shield.h"
#include "items/SpeedUp.h"

namespace contrail {

namespace {
template <typename... Items>
constexpr bool FitTheirBlock() {
    return ((sizeof(Items) <= Item::kItemBlock) && ...);
}
// A new item class belongs in this list as well as in the registrations below; one left out is not
// checked.
static_assert(FitTheirBlock<Coin, Shield, SpeedUp, FeverItem, Flare, Emp>(), "an item outgrew its block: raise Item::kItemBlock");
}  // namespace

void RegisterItemComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<FieldItem>("FieldItem");
    ComponentRegistry::Register<FlareEffect>("FlareEffect");
    ComponentRegistry::Register<FixedItemButton>("FixedItemButton");
    // The names of Coin, Shield, SpeedUp and FeverItem must match FieldItem::spriteNames, which
    // PickUp passes to AddItem.
    ItemFactory::Register<Coin>("Coin");
    ItemFactory::Register<Shield>("Shield");
    ItemFactory::Register<SpeedUp>("SpeedUp");
    ItemFactory::Register<FeverItem>("FeverItem");
    ItemFactory::Register<Flare>("Flare");
    ItemFactory::Register<Emp>("Emp");
}

}  // namespace contrail
