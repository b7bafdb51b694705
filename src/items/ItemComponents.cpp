#include "items/ItemComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "items/FieldItem.h"
#include "items/FlareEffect.h"

namespace contrail {

void RegisterItemComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<FieldItem>("FieldItem");
    ComponentRegistry::Register<FlareEffect>("FlareEffect");
}

}  // namespace contrail
