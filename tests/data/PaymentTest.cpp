// The payment rules of the shop: charges, refusals, caps, money packs, product ids and the
// "not enough" message; a money pack is on disk before its payment is acknowledged.
#include <chrono>
#include <optional>
#include <thread>

#include "data/DataFolderFixture.h"
#include "data/SaveDataPrint.h"
#include "data/DataManager.h"
#include "data/PaymentClient.h"
#include "data/ShopData.h"
#include "services/AnalyticsManager.h"
#include "services/GameServiceIds.h"
#include "services/GooglePlayManager.h"

namespace {

using namespace contrail;
using GOODS = ShopData::GOODS_TYPE;
using PRICE = ShopData::PRICE_TYPE;

// Buys goods through ShopData and checks each trace a purchase leaves: the record in memory, the
// save file, the callback, the messages and the analytics events. A test writes its starting
// record with Start, pays through PayAtStore or PayToId, and compares. The record reaches the disk
// in the background, so tests flush before they read the file, except where the point is what is
// on disk at that very moment. The later tests put a slow disk or a failing write between a money
// pack and its acknowledgement.
class PaymentTest : public test::DataFolderFixture {
protected:
    void SetUp() override {
        DataFolderFixture::SetUp();
        ShopData::SetResourcesMessageHook([this](PRICE type) { messages_.push_back(type); });
        ShopData::SetPaymentMessageHook([this](const std::string& key) { paymentMessages_.push_back(key); });
    }
    void TearDown() override {
        // The installed store lives on a test's stack and is gone by now, so the pointer is
        // dropped before the rest of the tear-down runs.
        InstallPayments(nullptr);
        // The hooks hold this fixture, and the splash query may hold a test's local variable by
        // reference; none of them may outlive the test.
        ShopData::SetResourcesMessageHook({});
        ShopData::SetPaymentMessageHook({});
        ShopData::SetSplashClosedQuery({});
        // Comes last because it releases the singletons and deletes the data folder.
        DataFolderFixture::TearDown();
    }
    // The record the player starts the case with, written to the save file.
    void Start(const SaveData& record) { ASSERT_TRUE(DataManager::Instance().WriteDataJson(record)); }
    // The analytics events written so far.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        // Events still held in memory would be missing from the file read next.
        AnalyticsManager::Instance().Flush();
        // A file that was never written reads as empty text, which gives an empty list, so a case
        // without events needs no special handling.
        std::istringstream lines(ReadFile(dir_ / "Analytics.jsonl"));
        for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line)["event"]);
        return events;
    }
    // The save record on disk now, as a kill now would leave it.
    SaveData OnDisk() const {
        // Does not flush first, on purpose: a flush would hide a record that is still waiting to
        // be written.
        SaveData record;
        std::string reason;
        EXPECT_TRUE(SaveData::FromText(ReadFile(dir_ / "Data" / "SaveData.json"), record, reason)) << reason;
        return record;
    }
    std::vector<PRICE> messages_;
    std::vector<std::string> paymentMessages_;
};

// The part of the save record that a payment can change. Everything starts at zero, so a case
// names only what it needs. accmulateFlare counts the flares bought over time, apart from flare,
// the number held now.
struct Wallet {
    int coin = 0, diamond = 0, flare = 0, emp = 0, shield = 0, accmulateFlare = 0;
    bool isAdsRemoved = false;
};

// One purchase and all it should leave behind. A field left out of after is expected to be zero,
// not unchanged: ExactBalance names no coin there because all 300 are spent.
struct PaymentCase {
    const char* name;
    Wallet before;
    ShopData good;
    Wallet after;                  // equal to `before` when refused
    bool paid;                     // the callback ran with true
    std::optional<PRICE> message;  // the "not enough" message shown
    std::vector<std::string> events;
};

// Kept apart from PaymentTest so that the plain tests further down run once and not once per table
// row.
class PaymentTableTest : public PaymentTest, public ::testing::WithParamInterface<PaymentCase> {};

// Builds both the starting and the expected record, so they agree in every field outside the
// wallet and whole records can be compared.
SaveData With(const Wallet& w) {
    SaveData r = SaveData::Default();
    r.version = "1.0.0";
    r.coin = w.coin, r.diamond = w.diamond, r.flare = w.flare, r.emp = w.emp, r.shield = w.shield;
    r.accmulateFlare = w.accmulateFlare;
    r.isAdsRemoved = w.isAdsRemoved;
    return r;
}

TEST_P(PaymentTableTest, PayAtStore) {
    const PaymentCase& c = GetParam();
    Start(With(c.before));
    // A list rather than a flag, because a refusal must not call back at all, not even with false,
    // and a purchase must call back exactly once.
    std::vector<bool> callbacks;
    ShopData::PayAtStore(c.good, [&](bool ok) { callbacks.push_back(ok); });

    SaveData expected = With(c.after);
    EXPECT_EQ(DataManager::Instance().CurrentData(), expected);
    SaveData onDisk;
    std::string reason;
    // Waits for the background write; the file could otherwise still hold the starting record.
    ASSERT_TRUE(DataManager::Instance().Flush());
    ASSERT_TRUE(SaveData::FromText(ReadFile(dir_ / "Data" / "SaveData.json"), onDisk, reason));
    EXPECT_EQ(onDisk, expected) << "the file follows every payment";
    EXPECT_EQ(callbacks, c.paid ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_EQ(messages_, c.message ? std::vector<PRICE>{*c.message} : std::vector<PRICE>{});
    EXPECT_EQ(Events(), c.events);
}

// The last two arguments are the amount granted and the price: one flare for 300 coins.
const ShopData kFlare("Flare1", GOODS::ITEM, PRICE::COIN, 1, 300.0f);
const ShopData kShield("Shield1", GOODS::ITEM, PRICE::COIN, 1, 500.0f);

// Rows worth tracing: a price of 99.9 is cut to 99, so 100 coins leave 1. With 10 coins and 5
// flares the balance is tested before the cap, so the "not enough" message appears, while a full
// stock with enough coins is refused in silence. Paying 100 diamonds for 80 takes 500 to 480. A
// money pack grants diamonds whatever its goods type says.
INSTANTIATE_TEST_SUITE_P(
    Table, PaymentTableTest,
    ::testing::Values(
        PaymentCase{"ExactBalance", {.coin = 300}, kFlare, {.flare = 1, .accmulateFlare = 1}, true, {}, {"buy_item_flare"}},
        PaymentCase{"OneCoinShort", {.coin = 299}, kFlare, {.coin = 299}, false, PRICE::COIN, {}},
        PaymentCase{"OneDiamondShort", {.diamond = 39}, ShopData("Coin1600", GOODS::COIN, PRICE::DIAMOND, 1600, 40.0f),
                    {.diamond = 39}, false, PRICE::DIAMOND, {}},
        PaymentCase{"CoinPack", {.diamond = 40}, ShopData("Coin1600", GOODS::COIN, PRICE::DIAMOND, 1600, 40.0f),
                    {.coin = 1600}, true, {}, {"shop_c1600"}},
        PaymentCase{"TruncatedPrice", {.coin = 100}, ShopData("Emp1", GOODS::ITEM, PRICE::COIN, 1, 99.9f),
                    {.coin = 1, .emp = 1}, true, {}, {"buy_item_emp"}},
        PaymentCase{"FlareAtItsCap", {.coin = 1000, .flare = 5}, kFlare, {.coin = 1000, .flare = 5}, false, {}, {}},
        PaymentCase{"FlareUpToItsCap", {.coin = 1000, .flare = 4, .accmulateFlare = 9}, kFlare,
                    {.coin = 700, .flare = 5, .accmulateFlare = 10}, true, {}, {"buy_item_flare"}},
        PaymentCase{"ShieldOwned", {.coin = 1000, .shield = 1}, kShield, {.coin = 1000, .shield = 1}, false, {}, {}},
        PaymentCase{"ShieldNoneOwned", {.coin = 1000}, kShield, {.coin = 500, .shield = 1}, true, {}, {"buy_item_shield"}},
        PaymentCase{"BalanceBeforeCap", {.coin = 10, .flare = 5}, kFlare, {.coin = 10, .flare = 5}, false, PRICE::COIN, {}},
        PaymentCase{"Money500", {.diamond = 3}, ShopData("Diamond500", GOODS::DIAMOND, PRICE::MONEY, 500, 4.99f),
                    {.diamond = 503, .isAdsRemoved = true}, true, {}, {}},
        PaymentCase{"Money80", {.diamond = 3}, ShopData("Diamond80", GOODS::DIAMOND, PRICE::MONEY, 80, 0.99f),
                    {.diamond = 83}, true, {}, {}},
        PaymentCase{"MoneyIsAlwaysDiamonds", {}, ShopData("Odd", GOODS::COIN, PRICE::MONEY, 80, 0.99f), {.diamond = 80},
                    true, {}, {}},
        PaymentCase{"DiamondsForDiamonds", {.diamond = 500}, ShopData("Diamond80", GOODS::DIAMOND, PRICE::DIAMOND, 80, 100.0f),
                    {.diamond = 480}, true, {}, {"shop_d80_ad"}},
        PaymentCase{"UnknownItemIsChargedButGrantsNothing", {.coin = 50}, ShopData("Bomb1", GOODS::ITEM, PRICE::COIN, 1, 20.0f),
                    {.coin = 30}, true, {}, {}},
        PaymentCase{"FreeGood", {}, ShopData("Coin4800", GOODS::COIN, PRICE::NONE, 4800, 0.0f), {.coin = 4800}, true, {},
                    {"shop_c4800"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaymentTest, RemoveAdsSetsTheFlagAndSendsBuyAdOnly) {
    Start(With({.coin = 5, .diamond = 7}));
    ShopData::PayToId("remove_ads");
    SaveData r = DataManager::Instance().CurrentData();
    EXPECT_TRUE(r.isAdsRemoved);
    EXPECT_EQ(r.coin, 5);
    EXPECT_EQ(r.diamond, 7);
    EXPECT_EQ(Events(), std::vector<std::string>{"buy_ad"});
}

TEST_F(PaymentTest, DiamondProductIds) {
    struct Case {
        const char* id;
        int diamonds;
        bool adsRemoved;
    };
    // 499 and 500 stand on either side of the point where a diamond pack also removes the ads. The
    // last three ids have another prefix, a suffix that is no number, or no suffix, and must grant
    // nothing.
    for (Case c : {Case{"diamond_499", 499, false}, Case{"diamond_500", 500, true}, Case{"diamond_14000", 14000, true},
                   Case{"coin_100", 0, false}, Case{"diamond_lots", 0, false}, Case{"diamond", 0, false}}) {
        // Resets the record each time, or the diamonds and the removed ads would carry over into
        // the next case.
        Start(With({}));
        ShopData::PayToId(c.id);
        SaveData r = DataManager::Instance().CurrentData();
        EXPECT_EQ(r.diamond, c.diamonds) << c.id;
        EXPECT_EQ(r.isAdsRemoved, c.adsRemoved) << c.id;
    }
    AnalyticsManager::Instance().Flush();
    // Looks for the file itself: not one event of these purchases may have created it.
    EXPECT_FALSE(FilesStartingWith(dir_, "Analytics").size()) << "no analytics event for diamonds";
}

TEST_F(PaymentTest, NoMessageBeforeTheSplashHasClosed) {
    bool splashClosed = false;
    // The query reads the local flag by reference, so setting the flag later is enough to change
    // the answer.
    ShopData::SetSplashClosedQuery([&] { return splashClosed; });
    Start(With({.coin = 10}));
    ShopData::PayAtStore(kFlare);
    EXPECT_TRUE(messages_.empty());
    // The purchase is refused either way; only its message depends on the splash.
    EXPECT_EQ(DataManager::Instance().CurrentData().coin, 10);
    splashClosed = true;
    ShopData::PayAtStore(kFlare);
    // Exactly one message: the earlier refusal is not saved up and shown once the splash has
    // closed.
    EXPECT_EQ(messages_, std::vector<PRICE>{PRICE::COIN});
    EXPECT_EQ(ShopData::ResourcesMessageKey(PRICE::COIN), "NotEnoughCoin");
    EXPECT_EQ(ShopData::ResourcesMessageKey(PRICE::DIAMOND), "NotEnoughDiamond");
}

TEST_F(PaymentTest, TheTenthFlarePurchaseReportsTheFlareAchievements) {
    GooglePlayManager& games = GooglePlayManager::Instance();
    games.Initialize();
    games.Login();
    // One purchase short of ten, with no flares in stock, so the progress below can only come from
    // the running total and not from the number held.
    Start(With({.coin = 300, .accmulateFlare = 9}));
    ShopData::PayAtStore(kFlare);
    std::vector<int> progress;
    for (const auto& a : games.client().Achievements())
        if (a.name.rfind("achievement_flare_", 0) == 0) progress.push_back(a.progress);
    // Read as percentages, these are 10 flares against goals of 10, 20, 30, 40 and 50, with 33.3
    // cut to 33. The comparison also relies on the order in which the client lists its
    // achievements.
    EXPECT_EQ(progress, (std::vector<int>{100, 50, 33, 25, 20}));
}

const ShopData kMoney80("Diamond80", GOODS::DIAMOND, PRICE::MONEY, 80, 0.99f);

// A store that approves at once and, where it would acknowledge the payment, notes the save record
// on disk: what a kill right after the acknowledgement would leave.
class AcknowledgingStore : public PaymentClient {
public:
    explicit AcknowledgingStore(std::function<SaveData()> onDisk) : onDisk_(std::move(onDisk)) {}
    // The result of done decides: true means the grant is saved and the payment may be
    // acknowledged, false means it must stay open. The snapshot has to be taken after done
    // returns, since done is what saves the grant. All of this happens inside Purchase, so a test
    // can check right after PayAtStore.
    void Purchase(const std::string&, std::function<bool(PaymentResult)> done) override {
        if (done(PaymentResult::APPROVED)) atAcknowledgement.push_back(onDisk_());
        else ++unacknowledged;
    }
    // One record per accepted approval, so its size is also the number of acknowledgements.
    std::vector<SaveData> atAcknowledgement;
    int unacknowledged = 0;

private:
    std::function<SaveData()> onDisk_;
};

TEST_F(PaymentTest, AMoneyPackIsOnDiskBeforeItsPaymentIsAcknowledged) {
    Start(With({.coin = 5, .diamond = 3}));
    // OnDisk is a protected member of the fixture, so the store receives it wrapped in a function.
    AcknowledgingStore store([this] { return OnDisk(); });
    InstallPayments(&store);
    // A slow disk: each background write waits a while first.
    DataManager::Instance().SetBeforeWrite([] { std::this_thread::sleep_for(std::chrono::milliseconds(150)); });
    // Changes the coins from 5 to 7 and leaves the diamonds alone, so the snapshot shows
    // separately whether the pending write and the purchase have reached the disk.
    SaveData played = DataManager::Instance().CurrentData();
    played.coin = 7;  // coins earned just before, still on their way to the disk
    ASSERT_TRUE(DataManager::Instance().WriteDataJson(played));
    std::vector<bool> callbacks;
    ShopData::PayAtStore(kMoney80, [&](bool ok) { callbacks.push_back(ok); });

    ASSERT_EQ(store.atAcknowledgement.size(), 1u);
    // 3 diamonds from the start plus the 80 of the pack. A grant merely queued behind the slow
    // write would still show 3 here.
    EXPECT_EQ(store.atAcknowledgement[0].diamond, 83) << "the diamonds are on disk when the store hears of it";
    EXPECT_EQ(store.atAcknowledgement[0].coin, 7) << "with the coins handed over before";
    EXPECT_EQ(callbacks, std::vector<bool>{true});
    // Lets any write still under way finish first. The coins-only record holds 3 diamonds, so if
    // it landed after the purchase it would wipe out the 80.
    ASSERT_TRUE(DataManager::Instance().Flush());
    EXPECT_EQ(OnDisk().diamond, 83) << "no earlier record lands over the purchase";
    EXPECT_EQ(DataManager::Instance().CurrentData().diamond, 83);
}

// Makes the save fail at each of three stages and expects the same outcome: no diamonds, a message
// and an open payment. The last case, without a fault, takes the same path and shows that the
// refusals come from the fault alone.
TEST_F(PaymentTest, AMoneyPackWhoseGrantCannotBeSavedIsNeitherGrantedNorAcknowledged) {
    using FAULT = engine::AtomicFile::FAULT;
    struct Case {
        FAULT fault;
        int diamonds;  // in the record and on disk afterwards
        const char* message;
        const char* line;  // what the stand-in logs
    };
    for (Case c : {Case{FAULT::WRITE, 3, "PaymentFailed", "Payment for diamond_80 left unacknowledged"},
                   Case{FAULT::SYNC, 3, "PaymentFailed", "Payment for diamond_80 left unacknowledged"},
                   Case{FAULT::RENAME, 3, "PaymentFailed", "Payment for diamond_80 left unacknowledged"},
                   Case{FAULT::NONE, 83, nullptr, "Payment for diamond_80 acknowledged"}}) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        Start(With({.diamond = 3}));
        // The starting record must be on disk before the fault is set, or the fault would strike
        // that write instead of the purchase. It also makes the bytes read next the ones to
        // compare with later.
        ASSERT_TRUE(DataManager::Instance().Flush());
        std::string before = ReadFile(dir_ / "Data" / "SaveData.json");
        // Drops what earlier cases logged, since the first three expect the very same line.
        log_.clear();
        paymentMessages_.clear();
        engine::AtomicFile::InjectFault(c.fault);
        std::vector<bool> callbacks;
        ShopData::PayAtStore(kMoney80, [&](bool ok) { callbacks.push_back(ok); });
        // Switched off before the checks, and so that the next case can write its starting record.
        engine::AtomicFile::InjectFault(FAULT::NONE);

        // The record in memory must match the disk after a failure too; diamonds that lived only
        // in memory would be saved by the next ordinary write, although the payment was never
        // acknowledged.
        EXPECT_EQ(DataManager::Instance().CurrentData().diamond, c.diamonds);
        EXPECT_EQ(OnDisk().diamond, c.diamonds);
        if (c.message) {
            // Compares the bytes, which is stricter than the diamond count above: a half-written
            // file or a change in any other field would show.
            EXPECT_EQ(ReadFile(dir_ / "Data" / "SaveData.json"), before) << "the save file is as it was";
        }
        EXPECT_EQ(paymentMessages_, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(callbacks, c.message ? std::vector<bool>{} : std::vector<bool>{true}) << "no reward flies for nothing";
        bool logged = false;
        // Looks for the text anywhere in a line, as the log may put something around it.
        for (const std::string& line : log_) logged |= line.find(c.line) != std::string::npos;
        EXPECT_TRUE(logged) << c.line;
    }
}

}  // namespace
