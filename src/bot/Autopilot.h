#pragma once
// The autopilot (`--bot`): it plays the game through the input a person gives it, a pointer pressed,
// moved and released at screen positions. Before every frame it looks at the screen as the previous
// frame left it and decides what a player would do: tick both boxes of the terms window, wait for the
// splash, press start on the main menu, steer the jet by dragging away from the missiles and enemy
// fighters closing in and toward pick-ups and coins, press the flare or the EMP when a missile is
// about to hit and uses are left, resume a pause, and after a game over play again, now and then
// through the rewarded video first or by way of the main menu. Its reaction times and choices come
// from the game's seeded random source, so a seeded headless run repeats exactly. In a window it
// wraps the window's own source, which keeps the back key and the window's quit.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bot/BotHand.h"
#include "bot/Steering.h"
#include "engine/input/Input.h"

namespace engine {
class GameObject;
}

namespace contrail {
class Form;
class GameNormalMode;
class InGameMode;
}  // namespace contrail

namespace contrail::bot {

class Autopilot : public engine::InputSource {
public:
    // What the autopilot sees on the screen.
    enum class SCREEN { NONE, TERMS, SPLASH, MENU, PLAY, GAME_OVER, PAUSE, ADVERT };
    // What it does after a game over.
    enum class AFTER_PLAY { PLAY_AGAIN, VIDEO_THEN_PLAY_AGAIN, HOME };

    static constexpr float kSteerRadius = 90.0f;    // pixels between the drag's anchor and the finger
    static constexpr float kItemCoolDown = 1.5f;    // seconds between two presses of an item button
    static constexpr float kItemDanger = 3.0f;      // Steering::Danger at which an item is used
    static constexpr float kVideoShare = 0.3f;      // share of game overs that go through the video
    static constexpr float kHomeShare = 0.25f;      // share of game overs that go home instead

    Autopilot();

    void Poll(engine::InputState& state) override;
    bool Wrap(engine::InputSource* platform) override;

    SCREEN Screen() const { return screen; }
    const BotHand& Hand() const { return hand; }
    // Item presses made so far (flare, EMP).
    int FlaresUsed() const { return flaresUsed; }
    int EmpsUsed() const { return empsUsed; }
    // Rewarded videos started after a game over.
    int VideosStarted() const { return videosStarted; }

private:
    SCREEN Look() const;
    void Think();
    // Counts the reaction time down; true once it has passed (a new one is drawn for the next act).
    bool Ready();
    void NewReaction();
    // Taps the object where it is on the screen; false when it is not on show.
    bool TapObject(engine::GameObject* object);
    bool TapChild(const Form* form, const char* path);

    void AtTerms();
    void AtMenu();
    void InPlay(GameNormalMode& mode);
    void AtGameOver();
    void AtAdvert();
    // The threats and pick-ups of the field as the steering sees them.
    void Survey(JetView& jet);
    // Presses the flare or the EMP when a hit is near; true when it did.
    bool UseItem(GameNormalMode& mode, const JetView& jet);

    BotHand hand;
    engine::InputSource* platform = nullptr;  // the window's own source, polled first
    SCREEN screen = SCREEN::NONE;             // seen in the last frame
    float reaction = 0.0f;                    // seconds to wait before the next tap on this screen
    float waited = 0.0f;                      // seconds waited of it
    float itemWait = 0.0f;                    // seconds until an item button may be pressed again
    std::weak_ptr<InGameMode> play;           // the play last flown
    AFTER_PLAY afterPlay = AFTER_PLAY::PLAY_AGAIN;  // drawn once per game over
    bool videoAsked = false;                  // this game over's video button has been pressed
    engine::Vector2 anchor;                   // where a drag goes down, pixels
    std::vector<Threat> threats;              // kept between frames: a survey allocates nothing
    std::vector<Lure> lures;
    int flaresUsed = 0, empsUsed = 0, videosStarted = 0;
    // The keys of the forms it looks at, made once (a key built every frame would allocate).
    const std::string termsKey, menuKey, hudKey, pauseKey, gameOverKey, dragKey;
};

}  // namespace contrail::bot
