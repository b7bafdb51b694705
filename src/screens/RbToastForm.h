#pragma once
// The reward-points toast of a play: after a points update it shows the points credited (with a line
// when the player's or the game's points for the day have run out), or only that they have run out,
// and fades in and out by itself. The form is opened by the play and never closed: once faded it
// stays open and transparent, and the next result starts a new toast.

#include <span>
#include <string>
#include <string_view>

#include "game/RewardToast.h"
#include "ui/Form.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace contrail {

class RbToast;

class RbToastForm : public Form, public RewardToast {
public:
    static constexpr const char* kKey = "UIForm.RbToastForm";
    // The text of the points: the number in place of "{0}".
    static constexpr const char* kPointKey = "RbPoint";
    static constexpr std::string_view kBackgroundPath = "Anchor/Background";
    static constexpr std::string_view kPaths[] = {
        kBackgroundPath,
        "Anchor/Background/Point",
        "Anchor/Background/GetPoint",
        "Anchor/Background/NormalUserOver",
        "Anchor/Background/NormalGameOver",
        "Anchor/Background/UserOver",
        "Anchor/Background/GameOver",
    };

    std::string ClassName() const override { return "RbToastForm"; }
    std::span<const std::string_view> BoundChildren() const override { return kPaths; }
    void Start() override;
    // Writes the points (over 0, 1 and 2), shows the labels of `over` and starts the fade. An unknown
    // `over` leaves the labels as they were and only fades.
    void StartRBTost(int point, int over) override;

    engine::Label* PointLabel() const { return pointLabel; }

private:
    // Shows or hides, in order: Point, GetPoint, NormalUserOver, NormalGameOver, UserOver, GameOver.
    void ShowLabels(bool point, bool getPoint, bool normalUserOver, bool normalGameOver, bool userOver, bool gameOver);
    // The points text in the language shown, formatted into a kept buffer.
    const std::string& PointText(int point);
    static void Show(engine::Label* label, bool shown);

    engine::Label* pointLabel = nullptr;
    engine::Label* getPointLabel = nullptr;
    engine::Label* noramUserOverLabel = nullptr;  // points credited, the player's points for the day are over
    engine::Label* noramGameOverLabel = nullptr;  // points credited, the game's points for the day are over
    engine::Label* userOverLabel = nullptr;       // nothing credited: the player's points are over
    engine::Label* gameOverLabel = nullptr;       // nothing credited: the game's points are over
    RbToast* toast = nullptr;                     // the fade, on the background
    std::string pointShape;     // the localised text with "{0}", for pointLanguage
    std::string pointLanguage;  // the language pointShape was read in
    std::string pointText;      // the last points text
};

}  // namespace contrail
