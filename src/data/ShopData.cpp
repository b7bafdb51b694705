/*
 * Sells the shop's goods. A purchase with coins or diamonds works on a copy of the save record: it
 * charges the copy, adds the good and writes the copy back, so a refusal on the way simply drops
 * it. A money purchase leaves that path and goes to the payment client, whose answer triggers a
 * grant by product id that is written at once. Messages and the splash check go through one shared
 * set of hooks that other code fills in.
 */
#include "data/ShopData.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "data/DataManager.h"
#include "data/PaymentClient.h"
#include "engine/core/Log.h"
#include "services/AchievementManager.h"
#include "services/AnalyticsManager.h"

namespace contrail {

namespace {
struct Hooks {
    std::function<void(ShopData::PRICE_TYPE)> message;
    std::function<bool()> splashClosed;
    std::function<void(const std::string&)> paymentMessage;
};
// Built on first use, so a setter may run before other globals are ready. An empty function in it
// means no hook, and callers test for that.
Hooks& H() {
    static Hooks hooks;
    return hooks;
}

constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();

// a + b kept inside 32 bits, so a pile of purchases never wraps a balance around.
std::int32_t Add(std::int32_t a, std::int64_t b) { return SaturatedAdd(a, b); }

// Charges `price` from `balance`; false (message shown, nothing changed for good) when it goes negative.
bool Charge(std::int32_t& balance, std::int32_t price, ShopData::PRICE_TYPE currency) {
    // The balance is lowered before it is tested, so callers pass a field of a copy and drop the
    // copy on false: 100 less 250 leaves -150 and is refused, while exactly 0 passes. The price is
    // widened before negation because the lowest 32-bit value has no positive counterpart.
    balance = Add(balance, -static_cast<std::int64_t>(price));
    if (balance >= 0) return true;
    ShopData::CreateResourcesMessage(currency);
    return false;
}

// The shop item of that name, or null.
const ShopItem* FindItem(const std::string& name) {
    for (const ShopItem& item : kShopItems)
        if (name == item.name) return &item;
    return nullptr;
}

// Grants an item good on the copy; false when the item would pass its cap (a name that is no item
// grants nothing).
bool GrantItem(const ShopData& good, SaveData& copy) {
    const ShopItem* item = FindItem(good.name);
    if (!item) return true;
    std::int32_t& owned = copy.*item->field;
    owned = Add(owned, good.count);
    // Tested after the addition: with a cap of 5, going from 4 to 5 passes and from 5 to 6 is
    // refused. On false the copy already holds the excess and must not be written.
    if (owned > item->cap) return false;
    if (item->field == &SaveData::flare) {
        // Counts purchases, not units: a good of three flares adds 1.
        copy.accmulateFlare = Add(copy.accmulateFlare, 1);
        AchievementManager::Instance().FlareAchivement(copy.accmulateFlare);
    }
    return true;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Each round cuts the text before the next separator; the rest follows after the loop.
    // "diamond_500" gives "diamond" and "500", and an empty text gives one empty piece, so the
    // result is never empty.
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        pieces.push_back(text.substr(start, at - start));
    pieces.push_back(text.substr(start));
    return pieces;
}
}  // namespace

std::int32_t ShopData::ChargedPrice(float price) {
    // NaN and both infinities become the highest price, as casting them to an integer is
    // undefined.
    if (!std::isfinite(price)) return static_cast<std::int32_t>(kIntMax);
    float truncated = std::trunc(price);
    // As a float the limit rounds up to 2147483648, so >= is needed to keep that value away from
    // the cast. Ordinary prices lose their fraction: 99.9 gives 99.
    if (truncated >= static_cast<float>(kIntMax)) return static_cast<std::int32_t>(kIntMax);
    if (truncated <= static_cast<float>(kIntMin)) return static_cast<std::int32_t>(kIntMin);
    return static_cast<std::int32_t>(truncated);
}

std::int32_t ShopData::ItemCap(const std::string& itemName) {
    const ShopItem* item = FindItem(itemName);
    return item ? item->cap : -1;
}

void ShopData::PayAtStore(const ShopData& shopData, const std::function<void(bool)>& payCheckAction) {
    SaveData copy = DataManager::Instance().CurrentData();
    std::int32_t price = ChargedPrice(shopData.price);
    switch (shopData.priceType) {
        case PRICE_TYPE::COIN:
            if (!Charge(copy.coin, price, PRICE_TYPE::COIN)) return;
            break;
        case PRICE_TYPE::DIAMOND:
            if (!Charge(copy.diamond, price, PRICE_TYPE::DIAMOND)) return;
            break;
        case PRICE_TYPE::MONEY:
            // Diamond packs bought with money: always diamonds, whatever the goods type says, and only
            // once the store has taken the money.
            PayWithMoney("diamond_" + std::to_string(shopData.count), payCheckAction);
            // Leaves before the grant below, because the money path does its own granting and
            // callback once the client answers. A count of 500 asks for "diamond_500".
            return;
        case PRICE_TYPE::NONE: break;
    }
    switch (shopData.goodsType) {
        case GOODS_TYPE::DIAMOND: copy.diamond = Add(copy.diamond, shopData.count); break;
        case GOODS_TYPE::COIN: copy.coin = Add(copy.coin, shopData.count); break;
        case GOODS_TYPE::ITEM:
            if (!GrantItem(shopData, copy)) return;  // at the cap: refused without a message
            break;
    }
    ShopDataLog(shopData);
    if (payCheckAction) payCheckAction(true);
    DataManager::Instance().WriteDataJson(copy);
}

void ShopData::PayWithMoney(const std::string& productId, const std::function<void(bool)>& payCheckAction) {
    // Both values are captured by copy, since the client may answer on a later frame, when the
    // caller's arguments are gone.
    Payments().Purchase(productId, [productId, payCheckAction](PaymentResult result) {
        // The grant happens inside this test, ahead of the callback. An approved payment that
        // could not be granted becomes FAILED, so it takes the message path and returns false to
        // the client.
        if (result == PaymentResult::APPROVED && !PayToId(productId)) result = PaymentResult::FAILED;
        if (result != PaymentResult::APPROVED) {
            engine::Log::Debug("Payment for " + productId + (result == PaymentResult::CANCELLED ? " cancelled" : " failed"));
            if (H().paymentMessage) H().paymentMessage(PaymentMessageKey(result));
            return false;
        }
        if (payCheckAction) payCheckAction(true);
        return true;
    });
}

bool ShopData::PayToId(const std::string& productId) {
    DataManager& data = DataManager::Instance();
    if (productId == "remove_ads") {
        SaveData copy = data.CurrentData();
        copy.isAdsRemoved = true;
        if (!data.WriteDataJsonNow(copy)) return false;
        AnalyticsManager::Instance().SendMessage("buy_ad");
        return true;
    }
    std::vector<std::string> pieces = Split(productId, '_');
    if (pieces[0] != "diamond") return false;
    std::int32_t n = 0;
    // Either branch yields a temporary string, and binding it to the const reference keeps it
    // alive for the checks below.
    const std::string& number = pieces.size() > 1 ? pieces[1] : std::string();
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
    // The whole piece has to be a number that fits: "diamond" has none, "diamond_5x" stops at the
    // x, and "diamond_99999999999" is out of range.
    if (number.empty() || ec != std::errc() || end != number.data() + number.size()) {
        engine::Log::Error("Unknown product id " + productId);
        return false;
    }
    SaveData copy = data.CurrentData();
    copy.diamond = Add(copy.diamond, n);
    // Packs of 500 diamonds and up also remove the ads, in the same write: "diamond_500" does,
    // "diamond_80" does not.
    if (n >= 500) copy.isAdsRemoved = true;
    return data.WriteDataJsonNow(copy);
}

// A count or name outside the shop's tables leaves the event empty, and nothing is sent. 1600
// coins give "shop_c1600", 80 diamonds "shop_d80_ad".
void ShopData::ShopDataLog(const ShopData& shopData) {
    std::string event;
    switch (shopData.goodsType) {
        case GOODS_TYPE::DIAMOND:
            for (std::int32_t n : kDiamondPacks)
                if (shopData.count == n) event = "shop_d" + std::to_string(n) + "_ad";
            break;
        case GOODS_TYPE::COIN:
            for (std::int32_t n : kCoinPacks)
                if (shopData.count == n) event = "shop_c" + std::to_string(n);
            break;
        case GOODS_TYPE::ITEM:
            if (const ShopItem* item = FindItem(shopData.name)) event = item->event;
            break;
    }
    if (!event.empty()) AnalyticsManager::Instance().SendMessage(event);
}

std::string ShopData::ResourcesMessageKey(PRICE_TYPE priceType) {
    if (priceType == PRICE_TYPE::COIN) return "NotEnoughCoin";
    if (priceType == PRICE_TYPE::DIAMOND) return "NotEnoughDiamond";
    return {};
}

void ShopData::CreateResourcesMessage(PRICE_TYPE priceType) {
    // Without a query the splash counts as closed and the message goes ahead.
    if (H().splashClosed && !H().splashClosed()) return;
    if (H().message) {
        H().message(priceType);
        return;
    }
    std::string key = ResourcesMessageKey(priceType);
    engine::Log::Debug("Not enough " + std::string(PriceTypeName(priceType)) + (key.empty() ? "" : " (" + key + ")"));
}

const char* ShopData::GoodsTypeName(GOODS_TYPE type) {
    switch (type) {
        case GOODS_TYPE::ITEM: return "ITEM";
        case GOODS_TYPE::COIN: return "COIN";
        case GOODS_TYPE::DIAMOND: return "DIAMOND";
    }
    // Reached when an integer cast to the enum names no member.
    return "";
}

const char* ShopData::PriceTypeName(PRICE_TYPE type) {
    switch (type) {
        case PRICE_TYPE::NONE: return "NONE";
        case PRICE_TYPE::COIN: return "COIN";
        case PRICE_TYPE::DIAMOND: return "DIAMOND";
        case PRICE_TYPE::MONEY: return "MONEY";
    }
    return "";
}

// Each setter replaces the hook before it, and an empty function takes the hook away.
void ShopData::SetResourcesMessageHook(std::function<void(PRICE_TYPE)> hook) { H().message = std::move(hook); }
void ShopData::SetPaymentMessageHook(std::function<void(const std::string&)> hook) { H().paymentMessage = std::move(hook); }
void ShopData::SetSplashClosedQuery(std::function<bool()> query) { H().splashClosed = std::move(query); }

}  // namespace contrail
