#include "ui/MessageAnimation.h"

#include "data/ShopData.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UIPanel.h"
#include "ui/ChildPath.h"
#include "ui/FormManager.h"

namespace contrail {

void MessageAnimation::Read(engine::FieldReader& fields) {
    fields.Read("rise", rise);
    fields.Read("seconds", seconds);
}

void MessageAnimation::Start() {
    engine::GameObject* self = &gameObject();
    engine::Tween::MoveLocalY(self, transform().localPosition().y + rise, seconds).SetEase(engine::Ease::OutQuad).SetUpdate(true);
    engine::Tween::Fade(self, 0.0f, seconds * 0.4f).SetDelay(seconds * 0.6f).SetUpdate(true);
}

void InstallResourcesMessage(std::function<bool()> splashClosed) {
    ShopData::SetSplashClosedQuery(std::move(splashClosed));
    ShopData::SetResourcesMessageHook([](ShopData::PRICE_TYPE priceType) {
        engine::UIPanel* panel = FormManager::Instance().CurrentUIPanel();
        if (!panel) return;
        engine::GameObject* message = engine::Instantiate(kResourcesMessageTemplate, &panel->gameObject());
        std::string key = ShopData::ResourcesMessageKey(priceType);
        if (!key.empty())
            if (auto* label = ComponentAt<engine::Label>(message, "Animation/Message")) label->SetKey(key);
        engine::Destroy(message, 1.0f);
    });
}

}  // namespace contrail
