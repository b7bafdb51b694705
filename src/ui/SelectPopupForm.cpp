/*
 * Runs one popup for both plain questions and purchases. Callers open it first and then fill it
 * with a title or a product and add their confirm actions, because opening resets the YES text and
 * closing drops the actions. Closing is spread over a tween: the answers are forgotten at once,
 * while the visual goes inactive and CloseEvent fires only when the window has shrunk.
 */
#include "ui/SelectPopupForm.h"

#include <algorithm>

#include "engine/render/SpriteSize.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/SpriteWidget.h"
#include "ui/ChildPath.h"
#include "ui/FormManager.h"

namespace contrail {

void SelectPopupForm::Start() {
    Form::Start();
    isPopUpWindow = true;
    maskSprite = ComponentAt<engine::SpriteWidget>(uiObject, "Mask");
    window = ChildAt(uiObject, kWindowPath);
    uiTitle = ComponentAt<engine::Label>(window, "Title");
    selectLabel = ComponentAt<engine::Label>(window, "YES/Label");
    productSprite = ComponentAt<engine::SpriteWidget>(window, "Product");
    // Read once, before SetProductWindow resizes the sprite; measured later, the box would shrink
    // from product to product.
    if (productSprite) productBox = productSprite->size();
    priceSprite = ComponentAt<engine::SpriteWidget>(window, "YES/PriceType");
    amountLabel = ComponentAt<engine::Label>(window, "Amount");
    if (auto* yes = ComponentAt<engine::Button>(uiObject, kYesPath)) yes->onClick.Add([this] { ClickOK(); });
    if (auto* no = ComponentAt<engine::Button>(uiObject, kNoPath)) no->onClick.Add([this] { FormClose(); });
    OpenEvent.Add([this] { OnOpenTweening(); });
}

void SelectPopupForm::OnOpenTweening() {
    if (window) {
        engine::Tween::KillAll(window, false);  // a close still running must not hide the new opening
        window->transform().SetLocalScale({0.1f, 0.1f, 1.0f});
        engine::Tween::Scale(window, {1.0f, 1.0f, 1.0f}, kTweenSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    if (maskSprite) {
        engine::Tween::KillAll(&maskSprite->gameObject(), false);
        engine::Tween::Fade(&maskSprite->gameObject(), 0.6f, kTweenSeconds).From(0.1f).SetUpdate(true);
    }
    // A product window puts its price on this label, so each opening sets the plain text back.
    if (selectLabel) selectLabel->SetKey(kYesKey);
}

void SelectPopupForm::SetProductWindow(const std::string& productName, ShopData::PRICE_TYPE priceType,
                                       const std::string& price) {
    if (productSprite) {
        productSprite->gameObject().SetActive(true);
        productSprite->SetSpriteName(productName);
        // As large as the window's product box allows, in the sprite's own proportions: a plane is
        // wider than tall, a pack of coins square.
        engine::Vector2 natural = engine::SpriteNaturalSize(productName);
        // The smaller ratio keeps both sides inside the box: a 400 by 100 sprite in a 200 by 200
        // box gets k = min(0.5, 2) = 0.5 and becomes 200 by 100 at most, here 200 by 50. A sprite
        // without a size is left as it is, which also avoids dividing by zero.
        if (natural.x > 0.0f && natural.y > 0.0f) {
            float k = std::min(productBox.x / natural.x, productBox.y / natural.y);
            productSprite->SetSize(natural * k);
        }
    }
    if (priceSprite) {
        // A price in MONEY shows its text alone, without a currency icon.
        priceSprite->gameObject().SetActive(priceType != ShopData::PRICE_TYPE::MONEY);
        priceSprite->SetSpriteName(ShopData::PriceTypeName(priceType));
    }
    if (uiTitle) uiTitle->SetEnabled(false);
    if (selectLabel) selectLabel->SetText(price);
}

void SelectPopupForm::SetProductAmount(const std::string& text) {
    if (!amountLabel) return;
    amountLabel->gameObject().SetActive(true);
    amountLabel->SetText(text);
}

void SelectPopupForm::ChangeLocalizeKey(const std::string& key) {
    if (!uiTitle) return;
    // SetProductWindow disables the title, so it has to be enabled again for a question.
    uiTitle->SetEnabled(true);
    uiTitle->SetKey(key);
}

void SelectPopupForm::CloseProductWindow() {
    if (productSprite) productSprite->gameObject().SetActive(false);
    if (priceSprite) priceSprite->gameObject().SetActive(false);
    if (amountLabel) amountLabel->gameObject().SetActive(false);
}

void SelectPopupForm::ClickOK() {
    if (onClickOkButton.Empty()) return;
    onClickOkButton.Invoke();
    onClickOkButton.Clear();
}

void SelectPopupForm::FormClose() {
    // Closing through the manager lands in CloseForm, which drops the pending actions.
    FormManager::Instance().CloseWindow(kKey);
}

void SelectPopupForm::CloseForm() {
    // Dropped before the tween starts, so YES pressed while the window shrinks finds nothing to
    // run.
    ClearOkActions();
    focusOnNo = false;
    // Without a window there is no tween whose end could finish the closing, so the base form
    // closes at once.
    if (!window || !uiObject) {
        Form::CloseForm();
        return;
    }
    engine::Tween::KillAll(window, false);
    engine::Tween::Scale(window, {0.1f, 0.1f, 1.0f}, kTweenSeconds)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([this] {
            // Same order as the base form: first inactive, then CloseEvent. The product parts are
            // hidden in between, out of sight, so that the next question opens without them.
            if (uiObject) uiObject->SetActive(false);
            CloseProductWindow();
            CloseEvent.Invoke();
        });
    if (maskSprite) {
        engine::Tween::KillAll(&maskSprite->gameObject(), false);
        engine::Tween::Fade(&maskSprite->gameObject(), 0.1f, kTweenSeconds).From(0.6f).SetUpdate(true);
    }
}

}  // namespace contrail
