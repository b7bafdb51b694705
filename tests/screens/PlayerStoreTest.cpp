// The fighter store and the shop's fighter goods buttons through the real in-game scene and their
// shipped templates, pressed where a finger would press them: the centred card found from the strip's
// position, the action button's three texts, an unlock at the exact price and one a coin or diamond
// short, the analytics lines and the save file on disk, a selection closing the store after its
// scale-out and showing on the menu, the cards' and the goods buttons' states, and the confirmation
// popup buying on the record as it is at YES, and the store and the shop standing still on a kept
// picture while the menu drifts under them. Pictures of the store on a locked and on an owned
// fighter and of three goods buttons are written next to the test program.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SdlScreenshot.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/scene/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/UIPanel.h"
#include "game/PlayFieldFixture.h"
#include "screens/FighterGoodsButton.h"
#include "screens/MainMenu.h"
#include "screens/PlayerStore.h"
#include "screens/ShopUIForm.h"
#include "services/AnalyticsManager.h"
#include "ui/ChildPath.h"
#include "ui/SelectPopupForm.h"

namespace contrail::test {
namespace {

using PRICE = ShopData::PRICE_TYPE;
constexpr float kCell = 440.0f;  // the template's card cell width

class Store : public PlayFieldFixture {
protected:
    void SetUp() override {
        PlayFieldFixture::SetUp();
        if (HasFatalFailure()) return;
        Game().SetIsCIClose(true);
    }

    // Opens the store from the menu as its store button does, and waits out the scale-in.
    PlayerStore& Open() {
        Menu().FighterActive(false);
        FormManager::Instance().OpenWindow(PlayerStore::kKey);
        StepSeconds(0.4f);
        return StoreForm();
    }
    PlayerStore& StoreForm() { return *FormManager::Instance().GetWindow<PlayerStore>(PlayerStore::kKey); }
    MainMenu& Menu() { return *FormManager::Instance().GetWindow<MainMenu>(MainMenu::kKey); }
    std::string MenuFighter() {
        return ComponentAt<engine::SpriteWidget>(Menu().UIObject(), "BottomForm/Center/FighterButton/Sprite")->spriteName();
    }
    engine::GameObject* SelectButton() { return ChildAt(StoreForm().UIObject(), "FrontForm/Select"); }

    // Puts the strip at a local x and lets one frame show it.
    void ScrollTo(float x) {
        engine::ScrollView& scroll = *StoreForm().Scroll();
        scroll.MoveRelative({x - scroll.transform().localPosition().x, 0.0f});
        Step();
    }
    void Centre(int index) { ScrollTo(-static_cast<float>(index) * kCell); }

    void Wallet(int coin, int diamond) {
        SaveData save = DataManager::Instance().CurrentData();
        save.coin = coin;
        save.diamond = diamond;
        ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
    }
    // The record as the file on disk holds it.
    SaveData OnDisk() const {
        std::ifstream in(dataDir / "Data" / "SaveData.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SaveData record;
        std::string reason;
        EXPECT_TRUE(SaveData::FromText(text, record, reason)) << reason;
        return record;
    }
    static bool Owns(const SaveData& save, int id) {
        return std::count(save.fighterUnlockList.begin(), save.fighterUnlockList.end(), id) == 1;
    }
    // The analytics events on disk that name a fighter purchase, in order.
    std::vector<std::string> Purchases() const {
        std::vector<std::string> events;
        AnalyticsManager::Instance().Flush();
        std::ifstream in(dataDir / AnalyticsManager::kFileName);
        for (std::string line; std::getline(in, line);) {
            std::string event = nlohmann::json::parse(line).at("event").get<std::string>();
            if (event.rfind(PlayerStore::kBuyPlayerEvent, 0) == 0) events.push_back(event);
        }
        return events;
    }
    // The keys of the "not enough" messages on screen now.
    std::vector<std::string> Messages() {
        std::vector<std::string> keys;
        for (engine::GameObject* child : FormManager::Instance().CurrentUIPanel()->gameObject().children())
            if (!child->isDestroyed() && child->name() == "MessageUI")
                if (auto* label = ComponentAt<engine::Label>(child, "Animation/Message")) keys.push_back(label->key());
        return keys;
    }

    // A goods button of the shop's fighter section for that fighter, on a panel over the menu as the
    // shop's would be.
    FighterGoodsButton& Goods(const PlayerData& fighter, engine::Vector3 at = {}) {
        if (!shelf) {
            shelf = world().CreateObject("Shelf", &FormManager::Instance().CurrentUIPanel()->gameObject());
            shelf->SetLayer(engine::Layer::UI);
            shelf->AddComponent<engine::UIPanel>()->SetDepth(40);
        }
        engine::GameObject* object = engine::Instantiate(FighterGoodsButton::kTemplate, shelf);
        object->transform().SetLocalPosition(at);
        auto* button = object->GetComponent<FighterGoodsButton>();
        button->SetFighterData(fighter);
        Step();
        return *button;
    }
    SelectPopupForm* Popup() { return FormManager::Instance().GetWindow<SelectPopupForm>(SelectPopupForm::kKey); }
    void TapYes() {
        ASSERT_NE(Popup(), nullptr);
        ASSERT_TRUE(Popup()->IsOpen());
        StepSeconds(0.5f);  // the window's scale-in
        Tap(ChildAt(Popup()->UIObject(), "Window/YES"));
        StepSeconds(0.5f);
    }

    engine::GameObject* shelf = nullptr;  // holds the goods buttons a test makes

    void Picture(const char* name) {
        std::filesystem::path file = std::filesystem::path(GAME_SCREENSHOT_DIR) / name;
        WritePicture(file);
    }
};

TEST_F(Store, TheCentredCardIsFoundFromTheStripsPosition) {
    PlayerStore& store = Open();
    const int last = static_cast<int>(Game().GetPlayerDataDictionary().size()) - 1;
    struct Case {
        float x;
        int index;
    } cases[] = {
        {0.0f, 0},                // at rest: the first card
        {150.0f, 0},              // dragged right of the first card
        {900.0f, 0},              // far left of the first card
        {-kCell * 0.5f + 1.0f, 0},  // just short of half a card
        {-kCell * 0.5f - 1.0f, 1},  // just past half a card
        {-kCell * 7.0f, 7},
        {-kCell * static_cast<float>(last), last},
        {-kCell * 40.0f, last},  // far past the last card: the placeholder
    };
    for (const Case& c : cases) {
        ScrollTo(c.x);
        EXPECT_EQ(store.GetDataFromIndex().id, c.index) << "x = " << c.x;
    }
}

TEST_F(Store, TheArrowsShowOnlyWhereThereIsACardToGoTo) {
    PlayerStore& store = Open();
    const int last = static_cast<int>(Game().GetPlayerDataDictionary().size()) - 1;
    auto shown = [&](const char* arrow) { return ChildAt(store.FrontForm(), arrow)->activeInHierarchy(); };
    const struct {
        int index;
        bool left, right;
    } cases[] = {{0, false, true}, {1, true, true}, {last - 1, true, true}, {last, true, false}};
    for (const auto& c : cases) {
        Centre(c.index);
        Step();
        EXPECT_EQ(shown("Left"), c.left) << "card " << c.index;
        EXPECT_EQ(shown("Right"), c.right) << "card " << c.index;
    }
}

TEST_F(Store, TheMenuDoesNotShowThroughThePanel) {
    // The panel's pixels with the menu under it, and again with the menu hidden: the same picture.
    Open();
    const std::vector<std::uint32_t> over = RenderPixels();
    Menu().UIObject()->SetActive(false);
    const std::vector<std::uint32_t> alone = RenderPixels();
    engine::GameObject* panel = ChildAt(StoreForm().UIObject(), "FrontForm/Background");
    auto* sprite = panel->GetComponent<engine::SpriteWidget>();
    engine::Camera* camera = FormManager::Instance().CurrentCamera();
    engine::Vector3 low = camera->WorldToScreenPoint(panel->transform().TransformPoint({sprite->localMin().x + 40, sprite->localMin().y + 40, 0}));
    engine::Vector3 high = camera->WorldToScreenPoint(panel->transform().TransformPoint({sprite->localMax().x - 40, sprite->localMax().y - 40, 0}));
    const int w = engine::Screen::width(), h = engine::Screen::height();
    int worst = 0;
    for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); y += 3)
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); x += 3) {
            const std::size_t at = static_cast<std::size_t>((h - 1 - y) * w + x);
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(static_cast<int>((over[at] >> shift) & 0xFF) - static_cast<int>((alone[at] >> shift) & 0xFF)));
        }
    EXPECT_LE(worst, 4) << "levels of the menu seen through the store's panel";
}

TEST_F(Store, TheStoreAndTheShopStandStillWhileTheMenuDriftsUnderThem) {
    // A window filled on the processor keeps the bands drawn from what they were drawn from last
    // frame: over the menu's drifting sky and clouds, a form that hides them leaves every band of
    // the rows it covers as it was, frame after frame.
    for (const char* key : {PlayerStore::kKey, ShopUIForm::kKey}) {
        FormManager::Instance().OpenWindow(key);
        StepSeconds(0.6f);  // the scale-in is over
        std::unique_ptr<engine::Graphics> graphics = engine::CreateSdlGraphics(1.0f);
        engine::Renderer renderer;
        const int w = engine::Screen::width(), h = engine::Screen::height();
        engine::SoftwareRenderBackend picture(w, h);
        picture.KeepUnchangedBands(true);
        int changedRows = 0;
        for (int frame = 0; frame < 30; ++frame) {
            renderer.Build(world(), *graphics, static_cast<float>(w), static_cast<float>(h));
            picture.Clear(renderer.clearColor());
            picture.Draw(renderer.drawList(), graphics->atlas());
            if (frame > 0) changedRows += picture.changedBottom() - picture.changedTop();
            Step();
        }
        EXPECT_EQ(changedRows, 0) << key << ": rows filled again over 29 frames while the menu drifted under it";
        FormManager::Instance().CloseWindow(key);
        StepSeconds(0.6f);
    }
}

TEST_F(Store, ADragLetsTheStripSnapSoThatOneCardIsCentred) {
    PlayerStore& store = Open();
    engine::Vector3 at = FormManager::Instance().CurrentCamera()->WorldToScreenPoint(store.Scroll()->transform().position());
    input_.Press({at.x, at.y});
    Step();
    for (int i = 1; i <= 10; ++i) {  // about one and a quarter cards to the left, then held still
        input_.MoveTo({at.x - 30.0f * static_cast<float>(i), at.y});
        Step();
    }
    StepSeconds(0.2f);
    input_.Release();
    StepSeconds(2.0f);
    EXPECT_EQ(store.GetDataFromIndex().id, 1);
    EXPECT_NEAR(store.Scroll()->transform().localPosition().x, -kCell, 0.1f);
    // The arrow beside the strip brings the next card in the same way.
    Tap(ChildAt(store.UIObject(), "FrontForm/Right"));
    StepSeconds(2.0f);
    EXPECT_EQ(store.GetDataFromIndex().id, 2);
    EXPECT_NEAR(store.Scroll()->transform().localPosition().x, -2.0f * kCell, 0.1f);
}

TEST_F(Store, TheActionButtonShowsThePriceSelectOrComingSoon) {
    PlayerStore& store = Open();
    engine::GameObject* icon = &store.SelectPriceSprite()->gameObject();
    Centre(7);  // 120 diamonds, locked
    EXPECT_EQ(store.SelectLabel()->text(), "120");
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(store.SelectPriceSprite()->spriteName(), "DIAMOND");
    Centre(1);  // 2000 coins, locked
    EXPECT_EQ(store.SelectLabel()->text(), "2000");
    EXPECT_EQ(store.SelectPriceSprite()->spriteName(), "COIN");
    Centre(0);  // the starter, owned
    EXPECT_EQ(store.SelectLabel()->text(), "SELECT");
    EXPECT_FALSE(icon->activeSelf());
    const int last = static_cast<int>(Game().GetPlayerDataDictionary().size()) - 1;
    Centre(last);
    EXPECT_EQ(store.SelectLabel()->text(), "Comming Soon");
    EXPECT_FALSE(icon->activeSelf());
    // The placeholder is neither bought nor flown, whatever its catalog entry says.
    Tap(SelectButton());
    StepSeconds(0.5f);
    EXPECT_FALSE(Owns(OnDisk(), last));
    EXPECT_EQ(OnDisk().playerID, 0);
    EXPECT_TRUE(Purchases().empty());
    EXPECT_TRUE(store.IsOpen());
}

TEST_F(Store, AnUnlockAtTheExactPriceLeavesNothingAndOneShortDoesNothing) {
    struct Case {
        int fighter;
        int coin, diamond;
        bool unlocks;
        int coinLeft, diamondLeft;
    } cases[] = {
        {7, 0, 120, true, 0, 0},          // 120 diamonds
        {7, 5000, 119, false, 5000, 119},  // one diamond short; coins do not count
        {1, 2000, 3, true, 0, 3},          // 2000 coins
        {1, 1999, 9000, false, 1999, 9000},  // one coin short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("fighter " + std::to_string(c.fighter) + ", " + std::to_string(c.coin) + " coins, " +
                     std::to_string(c.diamond) + " diamonds");
        SaveData save = SaveData::Default();
        save.isAgreement = true;
        save.coin = c.coin;
        save.diamond = c.diamond;
        ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
        const std::size_t before = Purchases().size();
        PlayerStore& store = Open();
        Centre(c.fighter);
        Tap(SelectButton());
        Step();  // the action button follows on the next frame
        const SaveData disk = OnDisk();
        EXPECT_EQ(Owns(disk, c.fighter), c.unlocks);
        EXPECT_EQ(disk.coin, c.coinLeft);
        EXPECT_EQ(disk.diamond, c.diamondLeft);
        EXPECT_EQ(disk.playerID, 0);  // an unlock does not select
        EXPECT_EQ(Purchases().size(), before + (c.unlocks ? 1 : 0));
        EXPECT_TRUE(Messages().empty());  // the store refuses silently
        EXPECT_EQ(store.SelectLabel()->text(), c.unlocks ? "SELECT" : std::to_string(Game().FindFighter(c.fighter)->price));
        EXPECT_TRUE(store.IsOpen());
        FormManager::Instance().CloseWindow(PlayerStore::kKey);
        Step();
    }
    EXPECT_EQ(Purchases(), (std::vector<std::string>{"buy_player007", "buy_player001"}));
}

TEST_F(Store, SelectingWritesThePlayerIdShowsItOnTheMenuAndClosesAfterTheScaleOut) {
    SaveData save = DataManager::Instance().CurrentData();
    save.fighterUnlockList = {0, 7};
    ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
    PlayerStore& store = Open();
    EXPECT_FALSE(Menu().FighterButton()->activeSelf());  // hidden while the store is open
    Centre(7);
    ASSERT_EQ(store.SelectLabel()->text(), "SELECT");
    Tap(SelectButton());  // the press and its release take two frames
    EXPECT_EQ(OnDisk().playerID, 7);
    EXPECT_EQ(MenuFighter(), "Fighter7");
    EXPECT_TRUE(Menu().FighterButton()->activeSelf());
    EXPECT_TRUE(Menu().isFighterSelect);
    StepSeconds(PlayerStore::kTweenSeconds - 0.1f);
    EXPECT_TRUE(store.IsOpen());  // still shrinking
    EXPECT_LT(store.FrontForm()->transform().localScale().x, 1.0f);
    Tap(SelectButton());  // a press during the scale-out changes nothing
    StepSeconds(0.1f);
    EXPECT_FALSE(store.IsOpen());
    // Opened again, the strip starts at the fighter now flown.
    Open();
    EXPECT_EQ(store.GetDataFromIndex().id, 7);
    EXPECT_EQ(store.FrontForm()->transform().localScale().x, 1.0f);
}

TEST_F(Store, ClosingTheStoreAnyOtherWayGivesTheMenuItsFighterBack) {
    PlayerStore& store = Open();
    input_.TapBack();
    StepSeconds(0.1f);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(Menu().FighterButton()->activeSelf());
    Open();
    Tap(ChildAt(store.UIObject(), "FrontForm/Close"));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(Menu().FighterButton()->activeSelf());
    EXPECT_EQ(OnDisk().playerID, 0);
}

TEST_F(Store, EachCardShowsItsFightersStateAndTheSelectedOneTheCheckMark) {
    SaveData save = DataManager::Instance().CurrentData();
    save.fighterUnlockList = {0, 3, 8};
    save.playerID = 3;
    ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
    PlayerStore& store = Open();
    auto shows = [&](int index, const char* part) { return ChildAt(store.Card(index), part)->activeSelf(); };
    for (int index : {3}) {
        EXPECT_TRUE(shows(index, "Check"));
        EXPECT_FALSE(shows(index, "Lock") || shows(index, "Price") || shows(index, "Owned"));
    }
    for (int index : {0, 8}) {
        EXPECT_TRUE(shows(index, "Owned"));
        EXPECT_FALSE(shows(index, "Check") || shows(index, "Lock") || shows(index, "Price"));
    }
    for (int index : {1, 7}) {
        EXPECT_TRUE(shows(index, "Lock") && shows(index, "Price"));
        EXPECT_FALSE(shows(index, "Check") || shows(index, "Owned"));
    }
    EXPECT_EQ(ComponentAt<engine::Label>(store.Card(7), "Price")->text(), "120");
    EXPECT_EQ(ComponentAt<engine::SpriteWidget>(store.Card(7), "Price/PriceType")->spriteName(), "DIAMOND");
    // The figures beside the plane, relative to the reference jet; the last card is the placeholder.
    EXPECT_EQ(ComponentAt<engine::Label>(store.Card(7), "Speed")->text(), "20%");
    EXPECT_EQ(ComponentAt<engine::Label>(store.Card(7), "TurnSpeed")->text(), "25%");
    engine::GameObject* last = store.Card(static_cast<int>(Game().GetPlayerDataDictionary().size()) - 1);
    EXPECT_EQ(ComponentAt<engine::SpriteWidget>(last, "Plane")->spriteName(), PlayerStore::kComingSoonSprite);
    EXPECT_EQ(ComponentAt<engine::Label>(last, "Speed")->text(), "?");
    // A selection elsewhere moves the check mark on the next frame.
    save = DataManager::Instance().CurrentData();
    save.playerID = 8;
    ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
    Step();
    EXPECT_TRUE(shows(8, "Check"));
    EXPECT_TRUE(shows(3, "Owned"));
    EXPECT_FALSE(shows(3, "Check"));
}

TEST(StoreTexts, FiguresAndPurchaseEvents) {
    EXPECT_EQ(PlayerStore::SpeedText(4.2f), "20%");
    EXPECT_EQ(PlayerStore::SpeedText(3.0f), "-14%");
    EXPECT_EQ(PlayerStore::TurnText(2.0f), "0%");
    EXPECT_EQ(PlayerStore::BuyPlayerEvent(1), "buy_player001");
    EXPECT_EQ(PlayerStore::BuyPlayerEvent(12), "buy_player012");
    EXPECT_EQ(PlayerStore::BuyPlayerEvent(123), "buy_player123");
}

TEST_F(Store, AGoodsButtonAsksFirstAndUnlocksOnYes) {
    struct Case {
        PlayerData fighter;
        int coin, diamond;
        bool unlocks;
        const char* message;  // the "not enough" message shown, or none
    } cases[] = {
        {{"Fighter5", 12, {4.2f, 2.5f}, {}, 50, PRICE::DIAMOND}, 0, 50, true, nullptr},
        {{"Fighter9", 123, {3.0f, 2.0f}, {}, 900, PRICE::COIN}, 900, 0, true, nullptr},
        {{"Fighter6", 6, {4.1f, 2.4f}, {}, 22000, PRICE::COIN}, 21999, 99999, false, "NotEnoughCoin"},
        {{"Fighter7", 7, {4.2f, 2.5f}, {}, 120, PRICE::DIAMOND}, 99999, 119, false, "NotEnoughDiamond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("fighter " + std::to_string(c.fighter.id));
        Wallet(c.coin, c.diamond);
        FighterGoodsButton& button = Goods(c.fighter);
        Tap(&button.gameObject());
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(ComponentAt<engine::SpriteWidget>(Popup()->UIObject(), "Window/Product")->spriteName(), c.fighter.spriteName);
        EXPECT_EQ(ComponentAt<engine::Label>(Popup()->UIObject(), "Window/YES/Label")->text(), std::to_string(c.fighter.price));
        EXPECT_FALSE(Owns(OnDisk(), c.fighter.id));  // nothing before YES
        TapYes();
        EXPECT_FALSE(Popup()->IsOpen());
        const SaveData disk = OnDisk();
        EXPECT_EQ(Owns(disk, c.fighter.id), c.unlocks);
        EXPECT_EQ(disk.coin, c.unlocks && c.fighter.paymentOption == PRICE::COIN ? 0 : c.coin);
        EXPECT_EQ(disk.diamond, c.unlocks && c.fighter.paymentOption == PRICE::DIAMOND ? 0 : c.diamond);
        EXPECT_EQ(disk.playerID, 0);
        if (c.message) EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        else EXPECT_TRUE(Messages().empty());
        StepSeconds(1.1f);  // the message's second
        engine::Destroy(&button.gameObject());
        Step();
    }
    EXPECT_EQ(Purchases(), (std::vector<std::string>{"buy_player012", "buy_player123"}));
}

TEST_F(Store, AGoodsButtonShowsTheStateAndSelectsAnOwnedFighterAtThePress) {
    SaveData save = DataManager::Instance().CurrentData();
    save.fighterUnlockList = {0, 2};
    ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
    const auto& catalog = Game().GetPlayerDataDictionary();
    FighterGoodsButton& selected = Goods(catalog.At(0), {-220, 0, 0});
    FighterGoodsButton& owned = Goods(catalog.At(2), {0, 0, 0});
    FighterGoodsButton& locked = Goods(catalog.At(8), {220, 0, 0});
    FighterGoodsButton& soon = Goods(catalog.back(), {0, -260, 0});
    auto shows = [](FighterGoodsButton& b, const char* part) { return ChildAt(&b.gameObject(), part)->activeSelf(); };
    auto price = [](FighterGoodsButton& b) { return ComponentAt<engine::Label>(&b.gameObject(), "Price")->text(); };
    auto icon = [](FighterGoodsButton& b) { return ComponentAt<engine::SpriteWidget>(&b.gameObject(), "PriceUI")->enabled(); };
    EXPECT_TRUE(shows(selected, "Check"));
    EXPECT_FALSE(shows(selected, "Select"));
    EXPECT_EQ(price(selected), "");
    EXPECT_FALSE(icon(selected));
    EXPECT_FALSE(shows(owned, "Check"));
    EXPECT_TRUE(shows(owned, "Select"));
    EXPECT_EQ(price(owned), "");
    EXPECT_FALSE(shows(locked, "Check") || shows(locked, "Select"));
    EXPECT_EQ(price(locked), "200");
    EXPECT_TRUE(icon(locked));
    EXPECT_EQ(ComponentAt<engine::Label>(&locked.gameObject(), "Speed/Label")->text(), "23%");
    EXPECT_TRUE(shows(soon, "Select"));
    EXPECT_EQ(ComponentAt<engine::Label>(&soon.gameObject(), "Select")->text(), "Comming Soon");
    EXPECT_EQ(price(soon), "");
    EXPECT_FALSE(icon(soon) || shows(soon, "Check"));
    Picture("fighter_goods_buttons.png");
    Tap(&soon.gameObject());  // the placeholder: no question, nothing bought or selected
    EXPECT_FALSE(Popup() && Popup()->IsOpen());
    EXPECT_FALSE(Owns(OnDisk(), catalog.back().id));

    Tap(&owned.gameObject());  // owned: selected at once, no question
    EXPECT_FALSE(Popup() && Popup()->IsOpen());
    EXPECT_EQ(OnDisk().playerID, 2);
    EXPECT_EQ(MenuFighter(), "Fighter2");
    EXPECT_TRUE(shows(owned, "Check"));
    EXPECT_FALSE(shows(selected, "Check"));
    EXPECT_TRUE(shows(selected, "Select"));
    const std::size_t events = Purchases().size();
    Tap(&owned.gameObject());  // the selected one again: the same id written again, the menu told again
    Menu().SelectFighter(catalog.At(0));
    Tap(&owned.gameObject());
    EXPECT_EQ(OnDisk().playerID, 2);
    EXPECT_EQ(MenuFighter(), "Fighter2");
    EXPECT_EQ(Purchases().size(), events);
}

TEST_F(Store, ARewardPaidWhileTheStoreIsOpenIsNotLostByALaterPurchase) {
    Wallet(2000, 120);
    PlayerStore& store = Open();
    // A rewarded video pays 20 diamonds while the store is up (the menu's video, say).
    SaveData reward = DataManager::Instance().CurrentData();
    reward.diamond += 20;
    ASSERT_TRUE(DataManager::Instance().WriteDataJson(reward));
    Centre(1);
    Tap(SelectButton());
    EXPECT_EQ(OnDisk().diamond, 140);
    EXPECT_EQ(OnDisk().coin, 0);
    FormManager::Instance().CloseWindow(PlayerStore::kKey);
    Step();
    ASSERT_FALSE(store.IsOpen());

    // The shop's goods button: the popup is up when the reward comes, and YES buys on the record as it
    // is then, keeping the reward.
    Wallet(0, 120);
    FighterGoodsButton& button = Goods(Game().GetPlayerDataDictionary().At(7));
    Tap(&button.gameObject());
    reward = DataManager::Instance().CurrentData();
    reward.coin += 500;
    reward.fighterUnlockList.push_back(3);  // and a fighter unlocked meanwhile
    ASSERT_TRUE(DataManager::Instance().WriteDataJson(reward));
    TapYes();
    const SaveData disk = OnDisk();
    EXPECT_EQ(disk.diamond, 0);
    EXPECT_EQ(disk.coin, 500);
    EXPECT_TRUE(Owns(disk, 7));
    EXPECT_TRUE(Owns(disk, 3));
}

TEST_F(Store, APictureOfTheStoreOnALockedAndOnAnOwnedFighter) {
    Wallet(5400, 260);
    PlayerStore& store = Open();
    Centre(7);
    StepSeconds(0.2f);
    Picture("player_store_locked.png");
    Centre(0);
    StepSeconds(0.2f);
    Picture("player_store_owned.png");
    EXPECT_EQ(store.SelectLabel()->text(), "SELECT");
}

}  // namespace
}  // namespace contrail::test

namespace contrail::test {
namespace {

class KoreanStore : public Store {
protected:
    void BeforeScene() override { engine::Application::SetSystemLanguage("Korean"); }
    void TearDown() override {
        Store::TearDown();
        engine::Application::SetSystemLanguage("English");
    }
};

TEST_F(KoreanStore, SpeaksKorean) {
    SaveData save = DataManager::Instance().CurrentData();
    save.fighterUnlockList = {0, 1};
    ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
    PlayerStore& store = Open();
    Centre(1);
    StepSeconds(0.2f);
    EXPECT_EQ(store.SelectLabel()->text(), "선택");
    EXPECT_EQ(ComponentAt<engine::Label>(store.Card(1), "Owned")->text(), "보유 중");
    Centre(static_cast<int>(Game().GetPlayerDataDictionary().size()) - 1);
    EXPECT_EQ(store.SelectLabel()->text(), "곧 출시");
    Centre(1);
    StepSeconds(0.2f);
    Picture("player_store_korean.png");
}

}  // namespace
}  // namespace contrail::test
