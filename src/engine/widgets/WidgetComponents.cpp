/*
 * Links each widget class to the name that stands for it in a template's "type" field.
 */
#include "engine/widgets/WidgetComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/UIAnchor.h"
#include "engine/widgets/UIPanel.h"
#include "engine/widgets/UIRoot.h"

namespace engine {

// The strings are separate from the class names: renaming a class leaves templates working, while
// changing a string breaks those that use it. A new component needs its own line here.
void RegisterWidgetComponents() {
    ComponentRegistry::Register<UIRoot>("UIRoot");
    ComponentRegistry::Register<UIPanel>("UIPanel");
    ComponentRegistry::Register<UIAnchor>("UIAnchor");
    // Widget's declaration arrives through SpriteWidget.h, which includes it.
    ComponentRegistry::Register<Widget>("Widget");
    ComponentRegistry::Register<SpriteWidget>("SpriteWidget");
    ComponentRegistry::Register<Label>("Label");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<EventListener>("EventListener");
    ComponentRegistry::Register<Grid>("Grid");
    ComponentRegistry::Register<ScrollView>("ScrollView");
}

}  // namespace engine
