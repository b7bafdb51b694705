/*
 * Runs a pick-up from its pool and back. StartMe shows the kind's sprite and attaches an edge
 * marker, and UpdateMe keeps the sprite in step with the kind. A touch by the player goes through
 * OnTriggerEnter to PickUp, which tells the field, returns the object to its pool, plays the sound
 * and then raises destroyAction. Release gives the marker back.
 */
#include "items/FieldItem.h"

#include <string>

#include "app/ObjectManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/SpriteWidget.h"
#include "flight/EffectSound.h"
#include "flight/PlayField.h"
#include "flight/PlayerFighter.h"
#include "flight/WarningUI.h"

namespace contrail {

namespace {
const std::string kCoinSound = "EatCoin";
const std::string kItemSound = "EatItem";
// The colour of each kind's sparkle on the jet: shield blue, speed-up green, fever purple, coin gold.
const engine::Color kBurstColors[FieldItem::kKinds] = {
    {0.30f, 0.64f, 1.0f, 1.0f}, {0.30f, 0.85f, 0.39f, 1.0f}, {0.70f, 0.42f, 1.0f, 1.0f}, {1.0f, 0.79f, 0.20f, 1.0f}};

// The jet sparkles in the colour of what it took.
void Sparkle(PlayField& field, FieldItem::ITEM_STATE kind) {
    PlayerFighter* jet = field.Player();
    engine::GameObject* child = jet ? jet->gameObject().FindChild("PickUpBurst") : nullptr;
    auto* burst = child ? child->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!burst) return;
    // The table is indexed by the enum's value, so its order must follow ITEM_STATE: Coin is 3 and
    // takes the fourth colour.
    burst->SetStartColor(kBurstColors[static_cast<std::size_t>(kind)]);
    burst->Play();
}
}  // namespace

void FieldItem::AwakeMe() { uiSprite = gameObject().GetComponentInChildren<engine::SpriteWidget>(true); }

void FieldItem::Initialize() {
    destroyAction.Clear();
    warningUI = nullptr;
}

void FieldItem::StartMe() {
    ShowKind();
    // The marker's state is chosen once, here; a later SetItemState changes the sprite at the next
    // UpdateMe but not the marker.
    warningUI = WarningUI::Attach(itemState == ITEM_STATE::Coin ? WarningUI::WARNING_STATE::COIN_ITEM
                                                                : WarningUI::WARNING_STATE::FIELD_ITEM,
                                  gameObject());
}

void FieldItem::UpdateMe() { ShowKind(); }

void FieldItem::ShowKind() {
    const char* name = Name(itemState);
    if (uiSprite && uiSprite->spriteName() != name) uiSprite->SetSpriteName(name);
}

void FieldItem::Release() {
    if (warningUI && ObjectManager::HasInstance() && ObjectManager::Instance().HasPool("WarningUI"))
        ObjectManager::Instance().GetPoolValue("WarningUI").PushObject(&warningUI->gameObject());
    // Cleared even when there is no pool to return to, so a second Release cannot push the same
    // marker twice.
    warningUI = nullptr;
}

void FieldItem::PickUp() {
    PlayField* field = PlayField::Current();
    // Kind and position are copied first because the sound still needs them after the object has
    // gone back to its pool.
    const ITEM_STATE kind = itemState;
    const engine::Vector3 where = transform().position();
    if (field) {
        field->RemoveFieldItem(gameObject());
        field->AddItem(Name(kind));
        Sparkle(*field, kind);
    }
    if (ObjectManager::HasInstance()) ObjectManager::Instance().GetPoolValue("FieldItem").PushObject(&gameObject());
    PlayEffectAt(kind == ITEM_STATE::Coin ? kCoinSound : kItemSound, 1.0f, where);
    if (!destroyAction.Empty()) destroyAction.Invoke();
    destroyAction.Clear();
}

void FieldItem::OnTriggerEnter(engine::Collider& other) {
    if (!gameObject().activeInHierarchy() || !PoolActive() || !other.gameObject().CompareTag("Player")) return;
    PickUp();
}

}  // namespace contrail
