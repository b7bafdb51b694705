#pragma once
// The widget toolkit's component types, by the names templates use.

namespace engine {

// Registers "UIRoot", "UIPanel", "UIAnchor", "Widget", "SpriteWidget", "Label", "Button",
// "EventListener", "Grid" and "ScrollView" with the component registry.
void RegisterWidgetComponents();

}  // namespace engine
