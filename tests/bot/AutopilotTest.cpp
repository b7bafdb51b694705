// The autopilot in the real in-game scene, headless: it is the run's input source and plays only by
// pressing, moving and releasing the pointer where the widgets are on the screen.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <vector>
#include <string>

#include "bot/Autopilot.h"
#include "data/DataManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SdlScreenshot.h"
#include "flight/DragController.h"
#include "flight/DragMovement.h"
#include "game/PlayFieldFixture.h"
#include "screens/GoodsButton.h"
#include "screens/InGameMainUI.h"
#include "screens/MainMenu.h"
#include "screens/PlayerStore.h"
#include "screens/ShopUIForm.h"
#include "services/AnalyticsManager.h"
#include "ui/AgreementWindow.h"
#include "ui/ChildPath.h"
#include "ui/SelectPopupForm.h"

namespace contrail::test {
namespace {

// Runs whole sessions of play with a bot::Autopilot set as the engine's input source, then judges
// it by what the game did. The autopilot wraps the fixture's scripted input, so each frame stepped
// lets it look at the open forms and act, and the game reads its pointer through engine::Input.
// The checks read the screen it believes it is on, its own counters, the save record and the
// forms. Those live in process-wide singletons, so a test that needs a certain save writes it
// before the play starts. The derived fixtures change only the starting state: terms not yet
// accepted, or a rich player with chosen habits.
class AutopilotPlays : public PlayFieldFixture {
protected:
    void SetUp() override {
        PlayFieldFixture::SetUp();
        // The fixture's scripted input stands for a window's own source: the autopilot wraps it.
        pilot.Wrap(&input_);
        engine::Input::SetSource(&pilot);
    }
    // The scripted input goes back in as the source before the base teardown, because pilot is a
    // member and dies with the fixture, while engine::Input would still point at it.
    void TearDown() override {
        // Every widget it pressed or watched was where its form's path says.
        for (const std::string& line : errors_) EXPECT_NE(line.rfind("Autopilot: ", 0), 0u) << line;
        engine::Input::SetSource(&input_);
        PlayFieldFixture::TearDown();
    }
    // Reads the record from disk rather than from memory, so that a write that never reached the
    // file is noticed. A file that can't be opened gives an empty string.
    std::string SaveFile() const {
        DataManager::Instance().Flush();  // the writer thread may still hold the latest record
        std::ifstream in(dataDir / "Data" / "SaveData.json");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Picture(const char* name) {
        std::filesystem::path file = std::filesystem::path(BOT_SCREENSHOT_DIR) / name;
        WritePicture(file);
    }
    // Gives null both when the steering form doesn't exist and when it is closed, so a test
    // asserts on the result before it reads the key state.
    DragMovement* Drag() {
        auto* form = FormManager::Instance().GetWindow<DragController>("UIForm.DragController");
        return form && form->IsOpen() ? form->Movement() : nullptr;
    }

    bot::Autopilot pilot;
    // One mark for each screen the autopilot tells apart.
    static constexpr int kScreens = static_cast<int>(bot::Autopilot::SCREEN::POPUP) + 1;
};

class AutopilotFirstStart : public AutopilotPlays {
protected:
    // The base fixture asks this to decide how to start; with false, the terms window is up before
    // the first step.
    bool TermsAccepted() const override { return false; }
};

TEST_F(AutopilotFirstStart, TicksBothBoxesOfTheTermsWindowAndTheAcceptanceIsSaved) {
    ASSERT_NE(FormManager::Instance().GetWindow<AgreementWindow>(AgreementWindow::kKey), nullptr);
    Step();
    EXPECT_EQ(pilot.Screen(), bot::Autopilot::SCREEN::TERMS);
    StepSeconds(4.0f);
    // The window is looked up again after the four seconds instead of keeping an earlier pointer.
    // A closed window is still expected to be found, as IsOpen is called on it.
    auto* window = FormManager::Instance().GetWindow<AgreementWindow>(AgreementWindow::kKey);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_NE(SaveFile().find("\"isAgreement\":true"), std::string::npos) << SaveFile();
    EXPECT_TRUE(Game().IsCIClose());
}

// The key is set on the wrapped input but read through engine::Input, whose source is the
// autopilot, so it has to be passed on. Both states are checked, as a value stuck at true would
// pass the first half.
TEST_F(AutopilotPlays, KeepsTheBackKeyOfTheSourceItWraps) {
    input_.SetBack(true);
    Step();
    EXPECT_TRUE(engine::Input::GetBackKey());
    input_.SetBack(false);
    Step();
    EXPECT_FALSE(engine::Input::GetBackKey());
}

TEST_F(AutopilotPlays, DragsTheJetOffTheLineOfAMissileComingHeadOn) {
    StartPlay();
    StepSeconds(0.5f);
    ASSERT_NE(Drag(), nullptr) << "the play's steering is up";
    EXPECT_EQ(pilot.Screen(), bot::Autopilot::SCREEN::PLAY);
    EXPECT_EQ(Drag()->PcKeyState(), DragMovement::KEY_STATE::KEY_PRESS) << "the finger holds a drag";
    // A missile right ahead of the jet, flying straight at it.
    engine::Vector2 jet = Jet().transform().position().XY();
    // With the jet at (0, 0) and its nose at (0, 1), the missile starts at (0, 0.7) and heads
    // along (0, -1).
    engine::Vector2 nose = Jet().DirVector().Normalized();
    Missile(MISSILE_KIND::Straight, {0.0f, 6.0f, 0.0f}, jet + nose * 0.7f, nose * -1.0f);
    Step(3);
    // Three frames are too few to judge by the jet's position, so the heading is compared instead.
    // For headings of length one, a dot product under 0.5 means a turn of more than 60 degrees.
    engine::Vector2 asked = Jet().DirVector();
    EXPECT_LT(engine::Vector2::Dot(asked, nose), 0.5f) << "the requested heading leaves the missile's line";
}

TEST_F(AutopilotPlays, PressesTheFlareOrTheEmpWhenAMissileIsAboutToHitAndOnlyOneWithUsesLeft) {
    using BUTTON_DIRECTION = InGameMainUI::BUTTON_DIRECTION;
    // Each row gives the stock before and after one close call. {2, 0, 1, 0} starts with two
    // flares and must end with one; {0, 0, 0, 0} has nothing to fire, so no press may be counted.
    const struct {
        int flares, emps;
        int flareAfter, empAfter;
        BUTTON_DIRECTION hand;  // the side the item buttons are on
    } cases[] = {{2, 0, 1, 0, BUTTON_DIRECTION::RIGHT}, {0, 1, 0, 0, BUTTON_DIRECTION::RIGHT}, {0, 0, 0, 0, BUTTON_DIRECTION::RIGHT},
                 {2, 0, 1, 0, BUTTON_DIRECTION::LEFT},  {0, 1, 0, 0, BUTTON_DIRECTION::LEFT}};
    for (const auto& c : cases) {
        SaveData save = DataManager::Instance().CurrentData();
        save.flare = c.flares;
        save.emp = c.emps;
        save.buttonDirection = c.hand;
        save.tutorialPlayTime = 3;  // past the beginner's gift
        // The record must be written before the old play is released and the next one started, so
        // that the play begins with this row's stock and button side.
        ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
        Game().GameRelease();
        StartPlay();
        StepSeconds(0.5f);
        ASSERT_NE(Drag(), nullptr);
        // The same autopilot serves all the rows and its counters keep growing, so the presses of
        // this row are the difference from here.
        int pressed = pilot.FlaresUsed() + pilot.EmpsUsed();
        engine::Vector2 jet = Jet().transform().position().XY();
        engine::Vector2 nose = Jet().DirVector().Normalized();
        // The start is nearer than in the dodging test, 0.45 against 0.7, to make the hit close
        // enough for an item rather than a turn.
        Missile(MISSILE_KIND::Straight, {0.0f, 6.0f, 0.0f}, jet + nose * 0.45f, nose * -1.0f);
        Step(6);
        const SaveData after = DataManager::Instance().CurrentData();
        const char* side = c.hand == BUTTON_DIRECTION::LEFT ? " on the left" : " on the right";
        EXPECT_EQ(after.flare, c.flareAfter) << c.flares << " flares, " << c.emps << " EMPs" << side;
        EXPECT_EQ(after.emp, c.empAfter) << c.flares << " flares, " << c.emps << " EMPs" << side;
        EXPECT_EQ(pilot.FlaresUsed() + pilot.EmpsUsed() - pressed, c.flares + c.emps > 0 ? 1 : 0) << "one press, then a pause" << side;
    }
}

// The autopilot presses what the forms name: a menu whose start button is not where the menu's path
// says leaves it idle, and it says why, once.
TEST_F(AutopilotPlays, SaysOnceWhichWidgetItNeedsAFormLacks) {
    Step();
    ASSERT_EQ(pilot.Screen(), bot::Autopilot::SCREEN::MENU);
    const Form* menu = FormManager::Instance().GetWindow<Form>(MainMenu::kKey);
    engine::GameObject* start = ChildAt(menu->UIObject(), MainMenu::kStartPath);
    ASSERT_NE(start, nullptr);
    // Widgets are found by the names along their path, so a changed name hides the button while
    // the object itself stays in the menu.
    start->SetName("StartButon");
    // Five seconds are some 300 frames in which the button is missed, which is what gives the
    // count of exactly one message its meaning.
    StepSeconds(5.0f);
    EXPECT_EQ(pilot.Screen(), bot::Autopilot::SCREEN::MENU) << "nothing started the play";
    const std::string line = "Autopilot: MainMenu has no \"BottomForm/Bottom/StartButton\" to press or watch";
    EXPECT_EQ(std::count(errors_.begin(), errors_.end(), line), 1) << (errors_.empty() ? "" : errors_.front());

    // Puts back the last part of the path: all that follows the final slash, here StartButton.
    start->SetName(std::string(MainMenu::kStartPath.substr(MainMenu::kStartPath.rfind('/') + 1)));
    StepSeconds(3.0f);
    EXPECT_EQ(pilot.Screen(), bot::Autopilot::SCREEN::PLAY) << "the button found again";
    // The expected message has to be removed, because TearDown fails on any error line that starts
    // with the autopilot's prefix.
    std::erase(errors_, line);
}

TEST_F(AutopilotPlays, FromTheMenuStartsPlaysAndAfterEachGameOverPlaysAgain) {
    Step();
    EXPECT_EQ(pilot.Screen(), bot::Autopilot::SCREEN::MENU);
    bool seen[kScreens] = {};
    bool pictured = false;
    // The limit is 54000 frames, 15 minutes at 60 a second, so an autopilot that gets stuck ends
    // in failed expectations and not in an endless loop.
    for (int frame = 0; frame < 60 * 900 && DataManager::Instance().CurrentData().playTime < 3; ++frame) {
        Step();
        // The screen's value is the index, and the array has POPUP + 1 places, so POPUP has to
        // stay the highest value of the enumeration.
        seen[static_cast<int>(pilot.Screen())] = true;
        // The cast gives null whenever the current mode is not a normal play, such as in the menu.
        auto* play = dynamic_cast<GameNormalMode*>(Game().CurrentGameMode().get());
        if (!pictured && play && play->Time() >= 12.0f) {  // a play under way, for people to look at
            Picture("autopilot_play.png");
            pictured = true;
        }
    }
    const SaveData save = DataManager::Instance().CurrentData();
    EXPECT_GE(save.playTime, 3) << "three plays over";
    EXPECT_GT(save.score, 0);
    EXPECT_TRUE(seen[static_cast<int>(bot::Autopilot::SCREEN::PLAY)]);
    EXPECT_TRUE(seen[static_cast<int>(bot::Autopilot::SCREEN::GAME_OVER)]);
    EXPECT_GT(pilot.FlaresUsed() + pilot.EmpsUsed(), 0) << "the beginner's gift was used";
    EXPECT_TRUE(pictured);
}

// A player with coins, diamonds and three fighters, and an autopilot with the habits a case gives it.
class AutopilotLooksRound : public AutopilotPlays {
protected:
    using SCREEN = bot::Autopilot::SCREEN;
    // The starting balances are also what the purchase tests compare the final save with.
    static constexpr std::int32_t kCoins = 20000, kDiamonds = 3000;
    void SetUp() override {
        AutopilotPlays::SetUp();
        SaveData save = DataManager::Instance().CurrentData();
        save.coin = kCoins;
        save.diamond = kDiamonds;
        save.fighterUnlockList = {0, 1, 2};
        ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
    }
    // Rebuilds the autopilot in the same storage, so the source pointer held by engine::Input
    // stays good. The new object has no wrapped source, hence the second Wrap. Call it before the
    // first step, since counters and progress start over.
    void Habits(bot::Autopilot::Habits habits) {
        pilot.~Autopilot();
        new (&pilot) bot::Autopilot(habits);
        pilot.Wrap(&input_);
    }
    // Steps until `plays` plays are over; the screens the autopilot was on are marked in `seen`. The
    // first stay of a second on `pictured` is written to the picture `name`.
    void PlayUntil(int plays, bool (&seen)[kScreens], SCREEN pictured, const char* name) {
        int stay = 0;
        for (int frame = 0; frame < 60 * 900 && DataManager::Instance().CurrentData().playTime < plays; ++frame) {
            Step();
            seen[static_cast<int>(pilot.Screen())] = true;
            // Counts frames in a row only: 40 frames on the screen, one elsewhere and 40 more
            // never reach 60.
            stay = pilot.Screen() == pictured ? stay + 1 : 0;
            if (stay == 60 && name) {
                Picture(name);
                // A null name also records that the picture was taken, which stops a second one
                // and is checked at the end.
                name = nullptr;
            }
        }
        // A failed assertion here leaves only this helper; the calling test goes on to its own
        // expectations.
        ASSERT_GE(DataManager::Instance().CurrentData().playTime, plays);
        EXPECT_EQ(name, nullptr) << "a second on the screen to picture";
    }
    // The log is flushed first, so that events still held in memory are in the text that is
    // searched.
    static std::string Analytics() {
        AnalyticsManager::Instance().Flush();
        std::ifstream in(AnalyticsManager::Instance().LogPath());
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The file on disk is the record the game holds, its items within their caps and its fighter owned.
    void ExpectConsistentSave() {
        const SaveData& save = DataManager::Instance().CurrentRecord();
        EXPECT_EQ(SaveFile(), save.ToText());
        // Each shop item carries a pointer to its member of the save, so one loop checks every
        // count against its own cap.
        for (const ShopItem& item : kShopItems) EXPECT_LE(save.*item.field, item.cap) << item.name;
        EXPECT_GE(save.coin, 0);
        EXPECT_GE(save.diamond, 0);
        EXPECT_NE(std::find(save.fighterUnlockList.begin(), save.fighterUnlockList.end(), save.playerID), save.fighterUnlockList.end());
    }
    // A form that was never created counts as not open, the same as one that was closed.
    bool Open(const char* key) {
        const Form* form = FormManager::Instance().GetWindow<Form>(key);
        return form && form->IsOpen();
    }
};

TEST_F(AutopilotLooksRound, OpensTheFighterStoreFromTheMenuLooksThroughTheStripAndGoesOnToPlay) {
    Habits({.store = 1.0f, .shop = 0.0f, .gameOverShop = 0.0f, .buy = 0.0f});
    bool seen[kScreens] = {};
    PlayUntil(2, seen, SCREEN::STORE, "autopilot_store.png");
    EXPECT_TRUE(seen[static_cast<int>(SCREEN::STORE)]);
    EXPECT_FALSE(seen[static_cast<int>(SCREEN::SHOP)]);
    EXPECT_GE(pilot.StoreVisits(), 1);
    EXPECT_FALSE(Open(PlayerStore::kKey)) << "the store was closed or left by a selection";
    ExpectConsistentSave();
}

TEST_F(AutopilotLooksRound, OpensTheShopFromTheMenuAndTheGameOverBuysAndEndsWithAConsistentSave) {
    Habits({.store = 0.0f, .shop = 1.0f, .gameOverShop = 1.0f, .buy = 1.0f});
    bool seen[kScreens] = {};
    PlayUntil(3, seen, SCREEN::SHOP, "autopilot_shop.png");
    EXPECT_TRUE(seen[static_cast<int>(SCREEN::SHOP)]);
    EXPECT_FALSE(seen[static_cast<int>(SCREEN::STORE)]);
    // The menu gives one visit and the game overs after plays one and two give the others. The
    // loop ends as the third play is counted, so a third game over visit can't be relied on.
    EXPECT_GE(pilot.ShopVisits(), 3) << "the menu's and two game overs' shop buttons";
    EXPECT_GE(pilot.PurchasesAsked(), 1);
    const std::string log = Analytics();
    EXPECT_NE(log.find("\"event\":\"shop\""), std::string::npos) << "the menu's shop button\n" << log;
    const SaveData& save = DataManager::Instance().CurrentRecord();
    // What gets bought is left to the autopilot, so any trace will do: an item or coin event in
    // the log, or more diamonds than the 3000 it began with.
    bool bought = log.find("\"event\":\"buy_item_") != std::string::npos || log.find("\"event\":\"shop_c") != std::string::npos ||
                  save.diamond > kDiamonds;
    EXPECT_TRUE(bought) << "an item, a coin pack or a diamond pack\n" << log;
    EXPECT_FALSE(Open(ShopUIForm::kKey));
    ExpectConsistentSave();
}

TEST_F(AutopilotLooksRound, AnswersTheCoinPacksPopupThenClosesTheShop) {
    // With all habits at zero the autopilot would not open the shop itself, so the test opens it
    // and the visit has a known start.
    Habits({.store = 0.0f, .shop = 0.0f, .gameOverShop = 0.0f, .buy = 0.0f});
    FormManager::Instance().OpenWindow(ShopUIForm::kKey);
    Step();
    ASSERT_EQ(pilot.Screen(), SCREEN::SHOP);
    std::vector<GoodsButton*> goods;
    FormManager::Instance().GetWindow<Form>(ShopUIForm::kKey)->UIObject()->GetComponentsInChildren(goods);
    auto pack = std::find_if(goods.begin(), goods.end(), [](GoodsButton* g) { return g->Data().goodsType == ShopData::GOODS_TYPE::COIN; });
    ASSERT_NE(pack, goods.end());
    // A copy is taken before the click, since the pack's numbers are needed after the shop has
    // closed.
    const ShopData data = (*pack)->Data();
    (*pack)->OnClickBuyGoods();
    Step();
    ASSERT_EQ(pilot.Screen(), SCREEN::POPUP);
    StepSeconds(0.5f);  // the popup's scale-in
    Picture("autopilot_popup.png");
    bool closed = false;
    for (int frame = 0; frame < 60 * 30 && !closed; ++frame) {
        Step();
        // Both forms must be closed in the same frame; a popup that has gone while the shop is
        // still open doesn't end the wait.
        closed = !Open(ShopUIForm::kKey) && !Open(SelectPopupForm::kKey);
    }
    EXPECT_TRUE(closed) << "the popup answered, then the shop closed";
    const SaveData& save = DataManager::Instance().CurrentRecord();
    bool unchanged = save.coin == kCoins && save.diamond == kDiamonds;
    // Either answer is allowed, but not half an exchange. A pack of 1600 coins must leave 21600
    // coins and take its charged price off the 3000 diamonds.
    bool paid = save.coin == kCoins + data.count && save.diamond == kDiamonds - ShopData::ChargedPrice(data.price);
    EXPECT_TRUE(unchanged || paid) << save.ToText();
    ExpectConsistentSave();
}

}  // namespace
}  // namespace contrail::test
