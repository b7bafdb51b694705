/*
 * Pairs the screens' classes with the text by which they are asked for: form keys for the form
 * factory, component names for the templates.
 */
#include "screens/ScreenForms.h"

#include "screens/ControlsHint.h"
#include "screens/InGameMainUI.h"
#include "screens/MainMenu.h"
#include "screens/PauseForm.h"
#include "screens/PlayerStore.h"
#include "screens/RbOffUIForm.h"
#include "screens/RbOnUIForm.h"
#include "screens/RbToast.h"
#include "screens/RbToastForm.h"
#include "screens/FighterGoodsButton.h"
#include "engine/scene/ComponentRegistry.h"
#include "screens/RestartMenu.h"
#include "screens/GoodsButton.h"
#include "screens/ShopUIForm.h"
#include "ui/FormFactory.h"

namespace contrail {

// Each key comes from the class it opens. RestartMenu spells the shop's key out again as kShopKey,
// so a change to ShopUIForm::kKey has to be made there too.
void RegisterScreenForms() {
    FormFactory::Register<MainMenu>(MainMenu::kKey);
    FormFactory::Register<InGameMainUI>(InGameMainUI::kKey);
    FormFactory::Register<PauseForm>(PauseForm::kKey);
    FormFactory::Register<ControlsHint>(ControlsHint::kKey);
    FormFactory::Register<RestartMenu>(RestartMenu::kKey);
    FormFactory::Register<ShopUIForm>(ShopUIForm::kKey);
    FormFactory::Register<PlayerStore>(PlayerStore::kKey);
    FormFactory::Register<RbOffUIForm>(RbOffUIForm::kKey);
    FormFactory::Register<RbOnUIForm>(RbOnUIForm::kKey);
    FormFactory::Register<RbToastForm>(RbToastForm::kKey);
}

// The names are plain text and have to match the templates letter for letter; ShopUIForm looks for
// the two goods buttons on the copies it instantiates and skips a copy without one.
void RegisterScreenComponents() {
    engine::ComponentRegistry::Register<FighterGoodsButton>("FighterGoodsButton");
    engine::ComponentRegistry::Register<GoodsButton>("GoodsButton");
    engine::ComponentRegistry::Register<RbToast>("RbToast");
}

}  // namespace contrail
