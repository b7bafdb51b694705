#pragma once
// The banner that opens every play: a ribbon stretches out across the screen and the title bounces in,
// both hold for a second, then fold away and the form closes itself. Every motion runs on real time,
// so the banner plays on while the game stands still. The template anchors both below the jet, which
// the play camera keeps 0.15 of the screen's height above its centre, far enough that even the title
// at its largest leaves the jet in sight; the opening puts them there before the first drawing.

#include <string>

#include "ui/Form.h"

namespace engine {
class GameObject;
}

namespace contrail {

class IntroLogo : public Form {
public:
    static constexpr const char* kKey = "UIForm.IntroLogo";
    static constexpr float kBannerSeconds = 0.8f;  // the ribbon's stretch
    static constexpr float kLabelSeconds = 0.9f;   // the title's bounce
    static constexpr float kHoldSeconds = 1.0f;    // both stay before folding
    static constexpr float kCloseSeconds = 0.6f;   // the fold

    static constexpr std::string_view kPaths[] = {"Banner", "Label"};

    std::string ClassName() const override { return "IntroLogo"; }
    std::span<const std::string_view> BoundChildren() const override { return kPaths; }
    void Start() override;
    // Counts the hold down once the opening is over and starts the fold once it has run out.
    void Update() override;

    // Restarts the opening from its first scales.
    void OpenTweening();
    // Folds the ribbon and the title; the form closes when the title has folded.
    void CloseTweening();

    bool IsLogoEnd() const { return isLogoEnd; }
    float CloseDelay() const { return closeDelay; }

private:
    engine::GameObject* banner = nullptr;
    engine::GameObject* label = nullptr;
    bool isLogoEnd = false;  // the opening animation has finished
    float closeDelay = 0.0f;  // seconds of the hold still to go
    bool isClosing = false;   // the fold has started in this opening
};

}  // namespace contrail
