#include "screens/ScreenForms.h"

#include "screens/InGameMainUI.h"
#include "screens/MainMenu.h"
#include "screens/PauseForm.h"
#include "screens/PlayerStore.h"
#include "screens/FighterGoodsButton.h"
#include "engine/scene/ComponentRegistry.h"
#include "screens/RestartMenu.h"
#include "screens/GoodsButton.h"
#include "screens/ShopUIForm.h"
#include "ui/FormFactory.h"

namespace contrail {

void RegisterScreenForms() {
    FormFactory::Register<MainMenu>(MainMenu::kKey);
    FormFactory::Register<InGameMainUI>(InGameMainUI::kKey);
    FormFactory::Register<PauseForm>(PauseForm::kKey);
    FormFactory::Register<RestartMenu>(RestartMenu::kKey);
    FormFactory::Register<ShopUIForm>(ShopUIForm::kKey);
    FormFactory::Register<PlayerStore>(PlayerStore::kKey);
}

void RegisterScreenComponents() {
    engine::ComponentRegistry::Register<FighterGoodsButton>("FighterGoodsButton");
    engine::ComponentRegistry::Register<GoodsButton>("GoodsButton");
}

}  // namespace contrail
