#pragma once

namespace contrail {

// Registers the item component types for templates ("FieldItem", "FlareEffect", "FixedItemButton")
// and the carried-item classes with the item factory by class name.
void RegisterItemComponents();

}  // namespace contrail
