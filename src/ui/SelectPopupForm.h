#pragma once
// The shared yes/no popup: a dimming mask and a window with a title or a product, and YES and NO
// buttons. YES runs the pending confirm actions; NO and every other way of closing drop them. It opens
// and closes with a scale tween on unscaled time, so it works while the game is frozen.

#include <functional>
#include <string>

#include "data/ShopData.h"
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "ui/Form.h"

namespace engine {
class GameObject;
class Label;
class SpriteWidget;
}  // namespace engine

namespace contrail {

class SelectPopupForm : public Form {
public:
    static constexpr const char* kKey = "UIForm.SelectPopupForm";
    static constexpr const char* kYesKey = "Yes";  // the confirm button's text
    static constexpr float kTweenSeconds = 0.4f;

    // The window, which springs in on each opening, and its answers.
    static constexpr std::string_view kWindowPath = "Window";
    static constexpr std::string_view kYesPath = "Window/YES";
    static constexpr std::string_view kNoPath = "Window/NO";
    static constexpr std::string_view kPaths[] = {"Mask",           kWindowPath,  "Window/Title",        "Window/Product",
                                                  kYesPath,         kNoPath,      "Window/YES/Label",    "Window/YES/PriceType",
                                                  "Window/Amount"};

    std::string ClassName() const override { return "SelectPopupForm"; }
    // The keys' focus starts on YES, or on NO for a question whose YES ends or quits something.
    std::string_view FocusStart() const override { return focusOnNo ? kNoPath : kYesPath; }
    std::span<const std::string_view> BoundChildren() const override { return kPaths; }
    void Start() override;
    void CloseForm() override;

    // YES: runs the pending actions, then forgets them. The popup does not close itself here.
    void ClickOK();
    // NO: forgets the pending actions and closes the popup.
    void FormClose();
    void OnOpenTweening();
    // Shows a product and its price on the window instead of a title.
    void SetProductWindow(const std::string& productName, ShopData::PRICE_TYPE priceType, const std::string& price);
    // Names what the product window sells ("1,600 coins") under its picture.
    void SetProductAmount(const std::string& text);
    // Shows the title with a localisation key.
    void ChangeLocalizeKey(const std::string& key);
    void CloseProductWindow();
    // Makes NO the answer the keys' focus starts on until the popup closes: for the quit question,
    // where Enter pressed once too often must not end the game.
    void StartFocusOnNo() { focusOnNo = true; }

    engine::HandlerId AddOkAction(std::function<void()> action) { return onClickOkButton.Add(std::move(action)); }
    void RemoveOkAction(engine::HandlerId id) { onClickOkButton.Remove(id); }
    void ClearOkActions() { onClickOkButton.Clear(); }
    bool HasOkActions() const { return !onClickOkButton.Empty(); }

private:
    engine::Event<> onClickOkButton;          // run by YES
    engine::SpriteWidget* maskSprite = nullptr;  // the dimming backdrop
    engine::GameObject* window = nullptr;
    engine::Label* uiTitle = nullptr;
    engine::Label* selectLabel = nullptr;  // the YES button's label
    engine::SpriteWidget* productSprite = nullptr;
    engine::Vector2 productBox;  // the product sprite's size in the template: the most it may take
    engine::SpriteWidget* priceSprite = nullptr;  // the currency icon on YES
    engine::Label* amountLabel = nullptr;         // what a product window sells, in words
    bool focusOnNo = false;
};

}  // namespace contrail
