/*
 * Feeds the data check with the templates, sounds, sprites and text keys that the code looks up by
 * name, so a broken reference shows without playing the game. RegisterCodeAssets is the one entry
 * point: the Register functions pass names straight to AssetCheck through Add, while the Check
 * functions are handed over as named callbacks that compare the children a class binds with its
 * template. Names come from the constants and tables of the classes that use them, so a changed
 * value follows by itself, but a new constant needs its own line here. GameRun::Start calls the
 * entry point only for a data check run, after the asset root is set and before CheckData.
 */
#include "boot/CodeAssets.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "boot/ButtonSound.h"
#include "boot/FormBindings.h"
#include "data/CheckData.h"
#include "ads/AdsManager.h"
#include "ads/LocalAdClient.h"
#include "ads/LocalAdView.h"
#include "data/AssetCheck.h"
#include "data/PaymentClient.h"
#include "data/ShopData.h"
#include "engine/scene/AssetError.h"
#include "flight/EnemyMissile.h"
#include "flight/PlayerFighter.h"
#include "flight/WarningUI.h"
#include "game/CompanyIcon.h"
#include "game/InGameManager.h"
#include "game/InGameSetup.h"
#include "items/Emp.h"
#include "items/FieldItem.h"
#include "items/Flare.h"
#include "screens/GoodsButton.h"
#include "screens/ShopUIForm.h"
#include "screens/FighterGoodsButton.h"
#include "screens/MainMenu.h"
#include "screens/PauseForm.h"
#include "screens/SettingSwitches.h"
#include "screens/PlayerStore.h"
#include "services/SoundManager.h"
#include "ui/AgreementWindow.h"
#include "ui/FormFocus.h"
#include "ui/FormManager.h"
#include "ui/GameServicesForm.h"
#include "ui/MessageAnimation.h"
#include "ui/RewardParticle.h"
#include "ui/SelectPopupForm.h"

namespace contrail {

namespace {
using engine::ASSET_KIND;

// Several callers pass c_str() of a string built in the call itself, so both pointers are good
// only until the call returns. `where` is the wording that tells a reader which code wants the
// asset.
void Add(ASSET_KIND kind, const char* name, const char* where) { AssetCheck::RegisterCodeAsset(kind, name, where); }

void RegisterTemplates() {
    // FormTemplatePaths walks the same table, so a new row in kForms gets both this check and the
    // bound-children check. The terms window and the game-services screen stand outside the table
    // and are added by hand in both places.
    for (const FormTemplateEntry& form : InGameSetup::kForms) Add(ASSET_KIND::TEMPLATE, form.path, "the in-game forms (InGameSetup)");
    for (const PoolEntry& pool : InGameSetup::kPools)
        Add(ASSET_KIND::TEMPLATE, pool.path, ("the pool " + std::string(pool.name) + " (InGameSetup)").c_str());
    Add(ASSET_KIND::TEMPLATE, SoundManager::kSourceTemplate, "the sound manager's effect pool");
    Add(ASSET_KIND::TEMPLATE, FormManager::kRootTemplate, "the form manager");
    Add(ASSET_KIND::TEMPLATE, GameServicesForm::kTemplate, "the game-services screen");
    Add(ASSET_KIND::TEMPLATE, AgreementWindow::kTemplate, "the terms window");
    Add(ASSET_KIND::TEMPLATE, CompanyIcon::kTemplate, "the company splash");
    Add(ASSET_KIND::TEMPLATE, kResourcesMessageTemplate, "the not-enough message");
    Add(ASSET_KIND::TEMPLATE, PlayerFighter::kSonicBoomTemplate, "the jet's sonic boom");
    Add(ASSET_KIND::TEMPLATE, InGameManager::kPlayerTemplate, "the in-game manager's jet");
    Add(ASSET_KIND::TEMPLATE, InGameManager::kBackgroundTemplate, "the in-game manager's sky");
    for (const char* path : InGameManager::kCloudTemplates) Add(ASSET_KIND::TEMPLATE, path, "the in-game manager's cloud layers");
    Add(ASSET_KIND::TEMPLATE, AdsManager::kTemplate, "the advertising manager");
    Add(ASSET_KIND::TEMPLATE, PlayerStore::kFighterButtonTemplate, "the fighter store's cards");
    Add(ASSET_KIND::TEMPLATE, FighterGoodsButton::kTemplate, "the shop's fighter goods buttons");
    // CheckAdViewBindings goes through the same kViews table, so a new view is covered by both
    // without a change here.
    for (const auto& view : LocalAdClient::kViews) Add(ASSET_KIND::TEMPLATE, view.path, "the local ad client's views");
    Add(ASSET_KIND::TEMPLATE, ShopUIForm::kWidgetTemplate, "the shop's sections");
    Add(ASSET_KIND::TEMPLATE, GoodsButton::kTemplate, "the shop's goods buttons");
    Add(ASSET_KIND::TEMPLATE, RewardParticle::kTemplate, "the shop's reward particles");
}

void RegisterSprites() {
    for (const char* name : WarningUI::kSpriteNames) Add(ASSET_KIND::SPRITE, name, "the warning markers (WarningUI)");
    for (const char* name : FieldItem::spriteNames) Add(ASSET_KIND::SPRITE, name, "the field items (FieldItem)");
    for (const char* name : {Flare::kItemName, Emp::kItemName}) Add(ASSET_KIND::SPRITE, name, "the HUD's item buttons (Flare, Emp)");
    for (const char* name : {EnemyMissile::kGuidedSprite, EnemyMissile::kStraightSprite}) Add(ASSET_KIND::SPRITE, name, "the missiles (EnemyMissile)");
    for (const char* name : SettingSwitches::kSpriteNames)
        Add(ASSET_KIND::SPRITE, name, "the settings icons of the main menu and the pause form (SettingSwitches)");
    for (const char* name : PauseForm::kDesktopSpriteNames)
        Add(ASSET_KIND::SPRITE, name, "the pause form's desktop settings icons (PauseForm)");
    // These are text keys, kept beside the pause form's icons instead of in RegisterTexts. The
    // array elements are picked by index, so a key added to kFullscreenKeys or kShakeKeys is not
    // registered until it is listed here too.
    for (const char* key : {PauseForm::kSoundVolumeKey, PauseForm::kMusicVolumeKey, PauseForm::kFullscreenKeys[0],
                            PauseForm::kFullscreenKeys[1], PauseForm::kShakeKeys[0], PauseForm::kShakeKeys[1], PauseForm::kShakeKeys[2]})
        Add(ASSET_KIND::TEXT, key, "the pause form's settings caption (PauseForm)");
    Add(ASSET_KIND::SPRITE, MainMenu::kDiamondMaterial, "the main menu's reward burst (MainMenu)");
    Add(ASSET_KIND::SPRITE, PlayerStore::kComingSoonSprite, "the fighter store's placeholder card");
    Add(ASSET_KIND::SPRITE, FormFocus::kRingSprite, "the keys' focus ring (FormFocus)");
    // The shop forms its section and plate sprites from the type names, and its price icons from the
    // currencies' names.
    std::vector<std::string> types = {ShopUIForm::kFighterType};
    // The list starts with the fighter type and grows by three here. The plate name is built from
    // the entry just appended, which is why emplace_back comes first; the fighter type gets no
    // plate from this loop.
    for (auto type : {ShopData::GOODS_TYPE::ITEM, ShopData::GOODS_TYPE::COIN, ShopData::GOODS_TYPE::DIAMOND}) {
        types.emplace_back(ShopData::GoodsTypeName(type));
        Add(ASSET_KIND::SPRITE, (types.back() + GoodsButton::kPlateSuffix).c_str(), "the shop's goods plates (GoodsButton)");
    }
    // Runs after the loop above has filled the list: four types with two suffixes each give eight
    // section sprites, the fighter section's included.
    for (const std::string& type : types)
        for (const char* suffix : {ShopUIForm::kTitleSuffix, ShopUIForm::kBackgroundSuffix})
            Add(ASSET_KIND::SPRITE, (type + suffix).c_str(), "the shop's sections (ShopUIForm)");
    // A price icon's sprite name is the bare currency name, with no suffix. NONE is listed as
    // well, so its name must also have a sprite.
    for (auto type : {ShopData::PRICE_TYPE::NONE, ShopData::PRICE_TYPE::COIN, ShopData::PRICE_TYPE::DIAMOND, ShopData::PRICE_TYPE::MONEY})
        Add(ASSET_KIND::SPRITE, ShopData::PriceTypeName(type), "the shop's price icons (GoodsButton)");
    for (const char* name : {ShopUIForm::kCoinMaterial, ShopUIForm::kDiamondMaterial}) Add(ASSET_KIND::SPRITE, name, "the shop's reward particles");
}

void RegisterTexts() {
    for (const char* key : GameServicesForm::kTextKeys) Add(ASSET_KIND::TEXT, key, "the game-services screen");
    Add(ASSET_KIND::TEXT, SelectPopupForm::kYesKey, "the confirmation popup");
    Add(ASSET_KIND::TEXT, FormManager::kExitKey, "the exit confirmation");
    Add(ASSET_KIND::TEXT, GoodsButton::kCoinAmountKey, "a coin pack's confirmation");
    // The list holds pointers, so the key arrays are not copied. Its element type is deduced from
    // all three, so they must share one type; an array of another length would no longer compile
    // here.
    for (const auto* keys : {&SettingSwitches::kVibrationCaptionKeys, &SettingSwitches::kSoundCaptionKeys, &SettingSwitches::kHandCaptionKeys})
        for (const char* key : *keys) Add(ASSET_KIND::TEXT, key, "the settings switches' caption");
    for (const char* key : {PlayerStore::kSelectKey, PlayerStore::kComingSoonKey}) Add(ASSET_KIND::TEXT, key, "the fighter store's action button");
    for (const char* key : LocalAdView::kTextKeys) Add(ASSET_KIND::TEXT, key, "the local ad client's countdowns");
    for (ShopData::PRICE_TYPE type : {ShopData::PRICE_TYPE::COIN, ShopData::PRICE_TYPE::DIAMOND})
        Add(ASSET_KIND::TEXT, ShopData::ResourcesMessageKey(type).c_str(), "the not-enough message");
    for (const char* key : kPaymentMessageKeys) Add(ASSET_KIND::TEXT, key, "the payment messages");
    for (const char* key : ShopUIForm::kSectionTitleKeys) Add(ASSET_KIND::TEXT, key, "the shop's section titles");
}

// The buttons' press sound is a key of the scene's sound table; a key missing there is reported as a
// sound of that name.
void RegisterPressSound() {
    // Starts as the key itself, so a key without a row in kSounds is registered as if it were a
    // path. The comparison goes through string_view to match the text and not the pointers; with
    // two rows of the same key the last one wins.
    const char* path = kPressSound;
    for (const SoundEntry& clip : InGameSetup::kSounds)
        if (std::string_view(clip.key) == kPressSound) path = clip.path;
    Add(ASSET_KIND::SOUND, path, "the buttons' press sound");
}

// Each child an ad view binds must be in its template, as for the forms.
void CheckAdViewBindings(const ProblemReport& report) {
    // The expected children depend on the view's format, so each view is checked against its own
    // list. The AssetError is built only for its wording and never thrown, so one missing child
    // does not hide the next.
    for (const auto& view : LocalAdClient::kViews)
        for (std::string_view child : LocalAdView::BoundChildren(view.format))
            if (!TemplateHasChild(view.path, child))
                report(engine::AssetError(std::string(view.path) + ".json", "the ad view", "the template has no child \"" + std::string(child) + "\"").what());
}

// Each child a shop section or goods button binds must be in its template.
void CheckShopBindings(const ProblemReport& report) {
    // A child may be a path: for "A/B", TemplateHasChild takes the first child named A and then
    // looks for B under it. The span lets one lambda take both a constant table and the result of
    // BoundChildren.
    auto check = [&](const char* path, std::span<const std::string_view> children, const char* what) {
        for (std::string_view child : children)
            if (!TemplateHasChild(path, child))
                report(engine::AssetError(std::string(path) + ".json", what, "the template has no child \"" + std::string(child) + "\"").what());
    };
    check(GoodsButton::kTemplate, GoodsButton::BoundChildren(), "the goods button");
    check(ShopUIForm::kWidgetTemplate, ShopUIForm::kWidgetPaths, "the shop's section");
}

// Each child the fighter store's card and the shop's fighter goods button bind must be in their templates.
void CheckFighterCardBindings(const ProblemReport& report) {
    // Takes the description before the children, the other way round from the lambda in
    // CheckShopBindings.
    auto check = [&](const char* path, const char* what, std::span<const std::string_view> children) {
        for (std::string_view child : children)
            if (!TemplateHasChild(path, child))
                report(engine::AssetError(std::string(path) + ".json", what, "the template has no child \"" + std::string(child) + "\"").what());
    };
    check(PlayerStore::kFighterButtonTemplate, "the fighter store's card", PlayerStore::kCardPaths);
    check(FighterGoodsButton::kTemplate, "the fighter goods button", FighterGoodsButton::BoundChildren());
}

}  // namespace

// The four reports are only registered here, not run; each gets its ProblemReport when it is
// called.
void RegisterCodeAssets() {
    RegisterTemplates();
    // The sound's key goes into the description, so a missing file can be traced to its row in
    // kSounds. The press sound's clip, when it has a row, is registered here and again by
    // RegisterPressSound under its own description.
    for (const SoundEntry& clip : InGameSetup::kSounds)
        Add(ASSET_KIND::SOUND, clip.path, ("the sound \"" + std::string(clip.key) + "\" (InGameSetup)").c_str());
    RegisterPressSound();
    RegisterDataReport("the forms' bound children", CheckFormBindings);
    RegisterDataReport("the ad views' bound children", CheckAdViewBindings);
    RegisterDataReport("the fighter cards' bound children", CheckFighterCardBindings);
    RegisterDataReport("the shop's bound children", CheckShopBindings);
    RegisterSprites();
    RegisterTexts();
}

}  // namespace contrail
