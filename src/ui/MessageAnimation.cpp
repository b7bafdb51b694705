/*
 * Shows a short rising message when ShopData reports a payment that was refused or failed.
 * InstallResourcesMessage registers the hooks, and each hook calls ShowMessage, which puts a
 * message template under the current UI panel. MessageAnimation moves and fades the object it is
 * attached to.
 */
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
    // The rise is relative to where the object starts: from y 100 with a rise of 60 it ends at
    // 160.
    engine::Tween::MoveLocalY(self, transform().localPosition().y + rise, seconds).SetEase(engine::Ease::OutQuad).SetUpdate(true);
    // The fade fills the last 40% of the time and ends with the rise: with 1 second, the message
    // is fully visible for 0.6 and fades over 0.4.
    engine::Tween::Fade(self, 0.0f, seconds * 0.4f).SetDelay(seconds * 0.6f).SetUpdate(true);
}

namespace {
// Puts the message over the current UI panel for its second, with the text of `key` (empty: the
// template's own text).
void ShowMessage(const std::string& key) {
    engine::UIPanel* panel = FormManager::Instance().CurrentUIPanel();
    if (!panel) return;
    engine::GameObject* message = engine::Instantiate(kResourcesMessageTemplate, &panel->gameObject());
    if (!key.empty())
        if (auto* label = ComponentAt<engine::Label>(message, "Animation/Message")) label->SetKey(key);
    // This lifetime is fixed and does not follow MessageAnimation::seconds, so an animation set
    // longer than a second would be cut off.
    engine::Destroy(message, 1.0f);
}
}  // namespace

void InstallResourcesMessage(std::function<bool()> splashClosed) {
    ShopData::SetSplashClosedQuery(std::move(splashClosed));
    // The panel is looked up when a message is shown, not here, so the hooks can be installed
    // before there is any UI.
    ShopData::SetResourcesMessageHook([](ShopData::PRICE_TYPE priceType) { ShowMessage(ShopData::ResourcesMessageKey(priceType)); });
    ShopData::SetPaymentMessageHook([](const std::string& key) { ShowMessage(key); });
}

}  // namespace contrail
