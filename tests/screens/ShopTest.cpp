// The shop through the real in-game scene, its shipped templates and catalogs, pressed where a finger
// would press it: the sections and their heights, the shortcuts that spring the column to the coin and
// diamond packs, an item bought up to its cap, the coin packs' confirmation and the back key, the
// diamond packs paid through the payment stand-in (approved, cancelled, failed) with the save file on
// disk, and the back key over the shop and the game-over form. Pictures of each section and of a
// confirmation are written next to the test program (shop_*.png).
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdsDriver.h"
#include "ads/AdsFront.h"
#include "data/GameSettings.h"
#include "data/PaymentClient.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SdlScreenshot.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Settings.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/UIPanel.h"
#include "game/EndMode.h"
#include "game/ScoreData.h"
#include "game/StartMode.h"
#include "items/ItemFixture.h"
#include "screens/GoodsButton.h"
#include "screens/RestartMenu.h"
#include "screens/ShopUIForm.h"
#include "ui/ChildPath.h"
#include "ui/SelectPopupForm.h"

namespace contrail::test {
namespace {

// Fixture shared by the shop tests. The helpers look the forms up by key at each call instead of
// keeping pointers, read the save back from disk rather than from memory, and compare positions in
// one frame, that of the Anchor node, whose y grows upwards. The shop has to have been opened once
// before Form(), or a helper built on it, is used.
class Shop : public ItemFixture {
protected:
    // No interstitial comes between the presses: the ads never load.
    void BeforeScene() override { engine::Settings::Set("ads.load", "fail"); }

    FormManager& Forms() { return FormManager::Instance(); }
    ShopUIForm& Form() { return *Forms().GetWindow<ShopUIForm>(ShopUIForm::kKey); }
    SelectPopupForm* Popup() { return Forms().GetWindow<SelectPopupForm>(SelectPopupForm::kKey); }
    // The lookup gives null for a popup that is not there, so that case counts as closed, and
    // tests can ask before a coin pack was ever pressed.
    bool PopupOpen() { return Popup() && Popup()->IsOpen(); }
    // The two frames let the opening settle before a test reads positions, since the column snaps
    // to the top in its first frame. A test of a shortcut pressed during that opening has to call
    // OpenWindow itself.
    void OpenShop() {
        Forms().OpenWindow(ShopUIForm::kKey);
        Step(2);
    }
    // Springs the column to a section (0 items, 1 coins, 2 diamonds) and waits until it rests.
    void ScrollTo(int phase) {
        // A phase is one less than the index in Sections(), because the fighters at index 0 have
        // no phase: phase 1 brings up Sections()[2], the coins.
        Form().MoveScrollView(phase);
        StepSeconds(1.5f);
    }
    // The goods button of that catalog name.
    engine::GameObject* Good(const std::string& name) {
        // Walks each section's Grid and compares the catalog name held by the button's
        // GoodsButton, so the search does not depend on the order of the goods. Children without
        // that component are passed over.
        for (engine::GameObject* section : Form().Sections())
            for (engine::GameObject* button : ChildAt(section, "Grid")->children())
                if (auto* goods = button->GetComponent<GoodsButton>(); goods && goods->Data().name == name) return button;
        // A fatal assertion needs a void function, so the missing name is recorded here as a plain
        // failure and the caller receives null.
        ADD_FAILURE() << "no goods button " << name;
        return nullptr;
    }
    std::string Text(engine::GameObject* root, const char* path) {
        auto* label = ComponentAt<engine::Label>(root, path);
        // A missing label gives a text that no expectation uses, so the comparison fails with a
        // readable message instead of a crash.
        return label ? label->text() : "(no label)";
    }
    // Starts from the current record, so fields other than these three keep their values. Leaving
    // out the last argument does not keep the flares: it sets them to 0.
    void SetRecord(int coin, int diamond, int flare = 0) {
        SaveData save = DataManager::Instance().CurrentData();
        save.coin = coin, save.diamond = diamond, save.flare = flare;
        // Inside a helper a failed ASSERT leaves the helper alone; the calling test still runs on.
        ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
    }
    // The save file's text once every save handed over so far has reached the disk.
    std::string SavedText() { return SaveFileText(); }
    SaveData OnDisk() {
        SaveData record;
        std::string reason;
        // Parsing the file's text, not asking DataManager, is what proves that a purchase was
        // really written. If the text is refused, the reason is reported and the record is
        // returned as it then stands.
        EXPECT_TRUE(SaveData::FromText(SavedText(), record, reason)) << reason;
        return record;
    }
    // The y of a point of the scroll view's parent frame, in UI units.
    float InAnchor(engine::Vector3 world) {
        return ChildAt(Form().UIObject(), "Anchor")->transform().InverseTransformPoint(world).y;
    }
    // The top and bottom edge of the scroll view's window, in UI units of its parent.
    float ViewEdge(float side) {
        engine::ScrollView* scroll = Form().Scroll();
        engine::ClipRegion clip = scroll->panel()->finalClipRegion();
        // The clip region is given by its centre and full height, so side 1 is the top edge, -1
        // the bottom and 0 the middle. With a centre at 0 and a height of 1000, side 1 gives 500
        // before the change of frame.
        return InAnchor(scroll->transform().TransformPoint({clip.x, clip.y + side * clip.h * 0.5f, 0.0f}));
    }
    // A section hangs from its origin: the origin is its top edge, and the bottom lies one widget
    // height below it. Moving the point through the section's own transform takes any scale into
    // account.
    float SectionTop(std::size_t index) { return InAnchor(Form().Sections()[index]->transform().position()); }
    float SectionBottom(std::size_t index) {
        engine::GameObject* section = Form().Sections()[index];
        float height = section->GetComponent<engine::SpriteWidget>()->height();
        return InAnchor(section->transform().TransformPoint({0.0f, -height, 0.0f}));
    }
    // The short message over the current panel (its text key), or empty when none shows.
    std::string MessageShown() {
        // Messages are looked for among the children of the current panel by a part of their name.
        // One already marked destroyed is skipped, as it may still be in the list. The label's key
        // is returned, not its text, so the expectations hold in every language.
        for (engine::GameObject* child : Forms().CurrentUIPanel()->gameObject().children())
            if (child->name().find("MessageUI") != std::string::npos && !child->isDestroyed())
                if (auto* label = ComponentAt<engine::Label>(child, "Animation/Message")) return label->key();
        return {};
    }
    void Picture(const char* name) {
        std::filesystem::path file = std::filesystem::path(GAME_SCREENSHOT_DIR) / name;
        WritePicture(file);
    }
    // The back key once the form manager's lock-out of an earlier press is over.
    void Back() {
        // Delay divided by step is the number of frames the lock-out lasts, and 60 frames make a
        // second. A delay of 20 steps would take 20 frames, about 0.33 s, and the extra 0.1 s is
        // margin. Without the wait a second Back() in a test could be swallowed.
        StepSeconds(FormManager::kEscapeDelay / FormManager::kEscapeStep / 60.0f + 0.1f);
        input_.TapBack();
        Step(2);
    }
    // Ends a play on demand. The jet is made untouchable so that a hit does not end the play
    // first, the score is set before EndPlay so the form has a result to show, and the wait covers
    // the panels popping in one after another plus half a second.
    void GameOver() {
        StartPlay();
        MakeJetUntouchable();
        ScoreData score;
        Game().SetCurrentScoreData(ScoreData::AddMissileScore(score, 10));
        Game().EndPlay();
        StepSeconds(RestartMenu::kPopSeconds * RestartMenu::kPanelCount + 0.5f);
    }
    RestartMenu& GameOverForm() { return *Forms().GetWindow<RestartMenu>(RestartMenu::kKey); }
    bool InMenu() { return dynamic_cast<StartMode*>(Game().CurrentGameMode().get()) != nullptr; }
};

// The first row takes the full height h and each further row adds h - 110. With h = 360, 1 to 3
// goods give 360, 4 to 6 give 610, 7 give 860, and 13 goods, in five rows, give 1360. The cases
// sit on both sides of the row changes.
TEST(ShopSectionHeight, GrowsByOneRowPitchForEveryThreeGoodsPastTheFirstRow) {
    const float h = 360.0f;
    struct Case {
        int goods;
        float height;
    };
    for (Case c : {Case{1, h}, Case{3, h}, Case{4, 2 * h - 110}, Case{5, 2 * h - 110}, Case{6, 2 * h - 110},
                   Case{7, 3 * h - 220}, Case{13, 5 * h - 440}})
        EXPECT_FLOAT_EQ(ShopUIForm::SectionHeight(h, c.goods), c.height) << c.goods << " goods";
}

TEST(PaymentSettings, TheStandInsOutcomeIsOkCancelOrFail) {
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(std::filesystem::path(CONTRAIL_ASSETS) / "Settings.json"));
    // The lambda works on the settings by reference, so each call overwrites the previous value
    // and the rest of the shipped file stays as it is. Problems of other keys are filtered out,
    // leaving the count to speak for this switch alone.
    auto problems = [&](const nlohmann::json& value) {
        settings["payments"]["result"] = value;
        std::vector<std::string> found;
        for (const engine::SettingsProblem& p : GameSettings::Check(settings, "Settings.json"))
            if (p.key == LocalPaymentClient::kResultKey) found.push_back(p.Text());
        return found;
    };
    for (const char* accepted : {"ok", "cancel", "fail"}) EXPECT_TRUE(problems(accepted).empty()) << accepted;
    // One value is a string outside the accepted three, the others have the wrong type. Each must
    // give exactly one problem, so a bad value is not reported twice.
    for (const nlohmann::json& refused : {nlohmann::json("later"), nlohmann::json(1), nlohmann::json(nullptr)})
        EXPECT_EQ(problems(refused).size(), 1u) << refused.dump();
    // Removing the key is a different case from null: the entry is absent, not present with a
    // wrong value.
    settings["payments"].erase("result");
    bool missing = false;
    for (const engine::SettingsProblem& p : GameSettings::Check(settings, "Settings.json")) missing |= p.key == LocalPaymentClient::kResultKey;
    EXPECT_TRUE(missing) << "the switch is required, like the other stand-ins' switches";
}

TEST_F(Shop, TheSectionsFollowEachOtherAsTallAsTheirRowsAndEachOpeningStartsAtTheTop) {
    OpenShop();
    std::span<engine::GameObject* const> sections = Form().Sections();
    // Fatal, because the loop below indexes the two four-entry arrays with the section's number.
    ASSERT_EQ(sections.size(), 4u);
    const char* types[] = {"FIGHTER", "ITEM", "COIN", "DIAMOND"};
    // The fighters' count follows the player catalog, so a new fighter changes the expected height
    // without an edit here; the other three counts are fixed by hand.
    const int goods[] = {static_cast<int>(Game().GetPlayerDataDictionary().size()), 3, 3, 6};
    for (std::size_t i = 0; i < sections.size(); ++i) {
        auto* background = sections[i]->GetComponent<engine::SpriteWidget>();
        EXPECT_EQ(background->spriteName(), std::string(types[i]) + "_BACKGROUND");
        EXPECT_EQ(ComponentAt<engine::SpriteWidget>(sections[i], "WidgetSprite")->spriteName(), std::string(types[i]) + "_TYPE");
        EXPECT_EQ(static_cast<int>(ChildAt(sections[i], "Grid")->children().size()), goods[i]) << types[i];
        EXPECT_FLOAT_EQ(background->height(), ShopUIForm::SectionHeight(360.0f, goods[i])) << types[i];
        if (i > 0) {
            EXPECT_NEAR(SectionTop(i), SectionBottom(i - 1) - ShopUIForm::kSectionGap, 0.01f) << types[i];
        }
    }
    EXPECT_FLOAT_EQ(sections[1]->GetComponent<engine::SpriteWidget>()->height(), 360.0f) << "three goods: one row";
    EXPECT_FLOAT_EQ(sections[3]->GetComponent<engine::SpriteWidget>()->height(), 610.0f) << "six goods: two rows";
    EXPECT_NEAR(SectionTop(0), ViewEdge(1.0f), 0.5f) << "the fighters open at the top";
    Picture("shop_fighters.png");

    // The column is left at its far end before closing, otherwise the check after reopening would
    // pass even if the old position were kept.
    ScrollTo(2);
    Forms().CloseWindow(ShopUIForm::kKey);
    Step();
    OpenShop();
    EXPECT_NEAR(SectionTop(0), ViewEdge(1.0f), 0.5f) << "a new opening starts at the top again";
}

TEST_F(Shop, TheShortcutsLandOnTheCoinAndDiamondSectionsAndTheirGoodsTakeTaps) {
    SetRecord(0, 500);
    // The menu's coin shortcut on the shop's very first opening: the first frame's snap to the top
    // does not undo it.
    Forms().OpenWindow(ShopUIForm::kKey);
    // Asked before a single frame has run, which is why OpenShop, with its two frames, is not used
    // here.
    Form().MoveScrollView(1);
    StepSeconds(1.5f);
    EXPECT_NEAR(SectionTop(2), ViewEdge(1.0f), 0.5f) << "the coin packs' section at the top of the window";
    Picture("shop_coins.png");
    Tap(Good("Coin1600"));
    EXPECT_TRUE(PopupOpen()) << "the first coin pack is on screen where the finger pressed";
    StepSeconds(0.5f);
    Picture("shop_confirmation.png");
    Tap(ChildAt(Popup()->UIObject(), "Window/NO"));
    StepSeconds(0.5f);

    ScrollTo(2);
    // The diamond packs are the last and shorter than the window: the column's end rests at its bottom.
    EXPECT_NEAR(SectionBottom(3), ViewEdge(-1.0f), 0.5f);
    // The section is 610 tall for its two rows, so with its bottom on the window's edge its top
    // lies 610 above it; 600 leaves a little slack. The next check shows that the window is taller
    // than the section.
    EXPECT_GT(SectionTop(3), ViewEdge(-1.0f) + 600.0f) << "the whole diamond section shows";
    EXPECT_LT(SectionTop(3), ViewEdge(1.0f));
    Picture("shop_diamonds.png");

    ScrollTo(0);
    EXPECT_NEAR(SectionTop(1), ViewEdge(1.0f), 0.5f) << "phase 0: the items";
    Picture("shop_items.png");
    // The fighters' cards now lie above the window, clipped away behind the counters and the close
    // button: the press goes to the button.
    Tap(ChildAt(Form().UIObject(), "TopRight/Close"));
    EXPECT_FALSE(Form().IsOpen());
    EXPECT_FALSE(PopupOpen()) << "no hidden fighter card took the press";
}

TEST_F(Shop, AFlareBoughtAtFourOfFiveShowsFiveOfFiveAndThenTheButtonDoesNothing) {
    SetRecord(1000, 0, 4);
    OpenShop();
    ScrollTo(0);
    engine::GameObject* flare = Good("Flare1");
    EXPECT_EQ(Text(flare, "Count"), "4/5");
    EXPECT_EQ(Text(flare, "Price"), "300");
    Tap(flare);
    EXPECT_EQ(Text(flare, "Count"), "5/5");
    EXPECT_EQ(OnDisk().flare, 5);
    EXPECT_EQ(OnDisk().coin, 700);
    // The stock began at 4 and ends at 5, while this total ends at 1: flares held at the start are
    // not part of it.
    EXPECT_EQ(OnDisk().accmulateFlare, 1);
    Step();
    EXPECT_EQ(Text(Form().UIObject(), "TopLeft/Coin/Label"), "700");

    // After the first purchase 700 coins remain, more than the price of 300, so it is the cap and
    // not a lack of money that stops the second press. Comparing the whole file's text would
    // reveal a change in any field.
    std::string before = SavedText();
    Tap(flare);
    StepSeconds(0.3f);
    EXPECT_EQ(Text(flare, "Count"), "5/5");
    EXPECT_EQ(SavedText(), before) << "at the cap nothing is charged or written";
    EXPECT_EQ(MessageShown(), "") << "a refusal at the cap shows nothing";
    EXPECT_FALSE(PopupOpen()) << "items are bought without a confirmation";
}

TEST_F(Shop, TheBackKeyDropsACoinPacksConfirmationSoYesOnTheNextPackBuysOnlyThatOne) {
    SetRecord(100, 500);
    OpenShop();
    ScrollTo(1);
    Tap(Good("Coin1600"));
    ASSERT_TRUE(PopupOpen());
    Back();
    // Closing is animated, so the popup is checked after its tween has had time to end. The same
    // wait comes after the second opening, before the popup is read and pressed.
    StepSeconds(SelectPopupForm::kTweenSeconds + 0.1f);
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(Form().IsOpen()) << "the back key answered the popup, not the shop under it";
    EXPECT_EQ(OnDisk().diamond, 500);

    Tap(Good("Coin4800"));
    ASSERT_TRUE(PopupOpen());
    StepSeconds(SelectPopupForm::kTweenSeconds + 0.1f);
    auto* product = ComponentAt<engine::SpriteWidget>(Popup()->UIObject(), "Window/Product");
    EXPECT_EQ(product->spriteName(), "Coin4800");
    EXPECT_FLOAT_EQ(product->width(), product->height()) << "the square pack keeps its proportions";
    EXPECT_EQ(Text(Popup()->UIObject(), "Window/YES/Label"), "110");
    EXPECT_EQ(Text(Popup()->UIObject(), "Window/Amount"), "4,800 coins") << "the question says what YES buys";
    Picture("coin_pack_confirmation.png");
    Tap(ChildAt(Popup()->UIObject(), "Window/YES"));
    // 500 - 110 = 390 diamonds and 100 + 4800 = 4900 coins. Had the dropped first pack still been
    // pending, its 1600 coins would show here as 6500.
    EXPECT_EQ(OnDisk().diamond, 390) << "only the second pack is paid";
    EXPECT_EQ(OnDisk().coin, 4900) << "and only the second pack is granted";
    StepSeconds(SelectPopupForm::kTweenSeconds + 0.1f);
    EXPECT_FALSE(PopupOpen()) << "YES closes the popup";
}

TEST_F(Shop, OnlyPacksOfFiveHundredDiamondsOrMoreWearTheRemoveAdsBadge) {
    OpenShop();
    for (const char* pack : {"Diamond80", "Diamond500", "Diamond1200", "Diamond14000"}) {
        // Of the four packs tried, the first lies below the limit and the second exactly on it, so
        // the limit itself is shown to count as big.
        bool big = std::string(pack) != "Diamond80";
        EXPECT_EQ(ChildAt(Good(pack), "RemoveAds")->activeSelf(), big) << pack;
        EXPECT_FALSE(ChildAt(Good(pack), "PriceUI")->activeSelf()) << pack << ": money has no currency icon";
    }
    EXPECT_EQ(Text(Good("Diamond500"), "Price"), "4.99");
    EXPECT_FALSE(ChildAt(Good("Coin1600"), "RemoveAds")->activeSelf());
}

// Each round sets the outcome, resets the record to 30 diamonds and presses the pack of 80, so an
// approved payment gives 110 and the other two leave 30. An empty message marks the approved case.
TEST_F(Shop, ADiamondPackIsGrantedOnlyWhenThePaymentGoesThrough) {
    struct Case {
        const char* result;
        int diamonds;
        const char* message;
    };
    for (Case c : {Case{"cancel", 30, "PaymentCancelled"}, Case{"fail", 30, "PaymentFailed"}, Case{"ok", 110, ""}}) {
        SCOPED_TRACE(c.result);
        engine::Settings::Set(LocalPaymentClient::kResultKey, c.result);
        SetRecord(0, 30);
        std::string before = SavedText();
        // The shop stays open from one round to the next, so it is opened just once.
        // IsContainsWindow has to be asked first, because Form() dereferences the lookup.
        if (!Forms().IsContainsWindow(ShopUIForm::kKey) || !Form().IsOpen()) OpenShop();
        ScrollTo(2);
        Tap(Good("Diamond80"));
        EXPECT_EQ(OnDisk().diamond, c.diamonds);
        EXPECT_FALSE(OnDisk().isAdsRemoved);
        EXPECT_EQ(MessageShown(), c.message);
        if (*c.message) {
            EXPECT_EQ(SavedText(), before) << "a payment that did not go through leaves the save file as it was";
            if (std::string(c.result) == "fail") {
                StepSeconds(0.3f);
                Picture("shop_payment_failed.png");
            }
        } else {
            StepSeconds(1.2f);
            EXPECT_NE(ChildAt(Form().UIObject(), "Effects")->transform().childCount(), 0) << "diamonds fly to the counter";
            Picture("shop_reward.png");
            engine::GameObject* counter = ChildAt(Form().UIObject(), "TopLeft/Diamond");
            // The counter's place is noted while diamonds are still under Effects and compared
            // once the last has gone, so a counter left displaced by the landings would be
            // noticed.
            engine::Vector3 rest = counter->transform().localPosition();
            StepSeconds(4.0f);
            EXPECT_EQ(ChildAt(Form().UIObject(), "Effects")->transform().childCount(), 0) << "every diamond has landed";
            EXPECT_NEAR(counter->transform().localPosition().y, rest.y, 0.01f) << "the counter is back at rest";
            EXPECT_EQ(Text(Form().UIObject(), "TopLeft/Diamond/Label"), "110");
        }
        // MessageShown finds any message still on the panel. Without this pause the approved
        // round, which expects none, could read the failure message of the round before it.
        StepSeconds(1.2f);  // the message has gone
    }
}

class KoreanShop : public Shop {
protected:
    // The language is chosen before the scene exists, so the forms are built in Korean from the
    // start. Calling the base version keeps the ads from loading.
    void BeforeScene() override {
        Shop::BeforeScene();
        engine::Application::SetSystemLanguage("Korean");
    }
    void TearDown() override {
        Shop::TearDown();
        // The system language is static and outlives the fixture; put back here, it lets later
        // tests find the English texts they expect.
        engine::Application::SetSystemLanguage("English");
    }
};

TEST_F(KoreanShop, SpeaksKoreanAndAFailedPaymentSaysSoInKorean) {
    engine::Settings::Set(LocalPaymentClient::kResultKey, "fail");
    OpenShop();
    EXPECT_EQ(Text(Form().UIObject(), "Top/Title"), "상점");
    EXPECT_EQ(Text(Form().Sections()[0], "WidgetSprite/Label"), "전투기");
    ScrollTo(2);
    EXPECT_EQ(Text(Form().Sections()[3], "WidgetSprite/Label"), "다이아몬드");
    Tap(Good("Diamond500"));
    StepSeconds(0.3f);
    Picture("shop_korean.png");
    ScrollTo(1);
    Tap(Good("Coin13800"));
    ASSERT_TRUE(PopupOpen());
    // The English text for a pack reads "4,800 coins", number first; here the number stands
    // between the noun and its counter, so this checks that the language's own pattern places the
    // amount.
    EXPECT_EQ(Text(Popup()->UIObject(), "Window/Amount"), "코인 13,800개");
}

// The ads load at once here, so closing the shop can show an interstitial.
class ShopWithAds : public Shop {
protected:
    // The base version is deliberately not called: it would set the ads to fail.
    void BeforeScene() override { AdsDriver::LoadAtOnce(); }
    // A press on the mask below the column's window (the fighters' section runs on, clipped, behind it).
    void TapMaskBelowColumn() {
        engine::GameObject* anchor = ChildAt(Form().UIObject(), "Anchor");
        engine::Vector3 spot = anchor->transform().TransformPoint({0.0f, -630.0f, 0.0f});
        // Input takes screen positions, so the spot, 630 units below the Anchor's origin, goes
        // through the camera of the current forms. Press and release fall in separate frames.
        engine::Vector3 at = Forms().CurrentCamera()->WorldToScreenPoint(spot);
        input_.Press({at.x, at.y});
        Step();
        input_.Release();
        Step();
    }
};

TEST_F(ShopWithAds, ClosingByTheCloseButtonOrTheMaskAsksForAnInterstitialEachTime) {
    StepSeconds(0.5f);  // the interstitial has loaded
    int closes = 0;
    // Closings 0 and 2 use the button, 1 and 3 the mask. The first three are skipped and raise the
    // count by one each; the fourth brings the interstitial, and the increment after it makes
    // closes 4. The limit of 6 ends the loop if no ad ever comes.
    for (; closes < 6 && !AdsDriver::FullScreen(); ++closes) {
        OpenShop();
        // Read again before each closing, so the check measures one request and not the sum of the
        // earlier ones.
        int asked = AdsFront::DeathCount();
        if (closes % 2 == 0) Tap(ChildAt(Form().UIObject(), "TopRight/Close"));
        else TapMaskBelowColumn();
        EXPECT_FALSE(Form().IsOpen()) << "close " << closes;
        if (!AdsDriver::FullScreen()) {
            EXPECT_EQ(AdsFront::DeathCount(), asked + 1) << "a skipped request is counted";
        }
    }
    EXPECT_NE(AdsDriver::FullScreen(), nullptr) << "an interstitial comes within a few closings";
    EXPECT_EQ(closes, 4) << "the first three requests are skipped";
}

TEST_F(Shop, TheBackKeyActsOnTheFormRegisteredFirstWhenTheShopIsOverTheGameOverForm) {
    // Opened once from the menu, the shop is registered before the game-over form.
    OpenShop();
    // Closing hides the shop but keeps its place in the order of registration, which the back key
    // follows even though both forms are open later.
    Forms().CloseWindow(ShopUIForm::kKey);
    GameOver();
    Tap(ChildAt(GameOverForm().UIObject(), "ButtonForm/Shop"));
    ASSERT_TRUE(Form().IsOpen());
    Back();
    EXPECT_FALSE(Form().IsOpen()) << "the shop goes first";
    EXPECT_TRUE(GameOverForm().IsOpen());
    Back();
    EXPECT_FALSE(GameOverForm().IsOpen()) << "then the game-over form, as its home button";
    EXPECT_TRUE(InMenu());
}

// The reverse order of the test above: here the shop is first opened on top of the game-over form,
// so it is registered second. The first press therefore passes it by and goes home, and it takes a
// second press to close the shop.
TEST_F(Shop, FirstOpenedFromTheGameOverFormTheShopStaysWhileTheBackKeyGoesHome) {
    GameOver();
    Tap(ChildAt(GameOverForm().UIObject(), "ButtonForm/Shop"));
    ASSERT_TRUE(Form().IsOpen());
    Back();
    EXPECT_FALSE(GameOverForm().IsOpen()) << "the game-over form, registered first, answers as home";
    EXPECT_TRUE(InMenu());
    EXPECT_TRUE(Form().IsOpen()) << "the shop stays over the menu";
    Back();
    EXPECT_FALSE(Form().IsOpen());
}

}  // namespace
}  // namespace contrail::test
