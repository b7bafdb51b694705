#pragma once
// One good of the shop, and the payment rules: charge coins or diamonds, refuse when the balance would
// go negative or an item would pass its cap, grant the good, send its analytics event and write the
// save record.

#include <cstdint>
#include <functional>
#include <string>

#include "data/SaveData.h"

namespace contrail {

struct ShopData {
    // What is granted. The member names double as sprite names in the shop.
    enum class GOODS_TYPE : std::int32_t { ITEM = 1, COIN = 2, DIAMOND = 3 };
    // What is paid.
    enum class PRICE_TYPE : std::int32_t { NONE = 0, COIN = 1, DIAMOND = 2, MONEY = 3 };

    std::string name;  // for items the item (a name in kShopItems); also the good's sprite name
    GOODS_TYPE goodsType = GOODS_TYPE::ITEM;
    PRICE_TYPE priceType = PRICE_TYPE::NONE;
    std::int32_t count = 0;  // units granted
    float price = 0.0f;      // charged truncated toward zero

    ShopData() = default;
    ShopData(std::string name, GOODS_TYPE goodsType, PRICE_TYPE priceType, std::int32_t count, float price)
        : name(std::move(name)), goodsType(goodsType), priceType(priceType), count(count), price(price) {}
    bool operator==(const ShopData&) const = default;

    // Pays for and grants one good; `payCheckAction(true)` runs when the purchase succeeds and never
    // otherwise. MONEY goods are paid through PayWithMoney and granted as diamonds.
    static void PayAtStore(const ShopData& shopData, const std::function<void(bool)>& payCheckAction = {});
    // Buys a product with money through the installed payment client and grants it once the client
    // approves: the grant is written and synced before the client hears it may acknowledge the
    // payment, and the callback runs after it. A cancelled or failed payment grants nothing and
    // shows its short message; so does an approved one whose grant cannot be saved (left
    // unacknowledged, nothing granted, the callback not run).
    static void PayWithMoney(const std::string& productId, const std::function<void(bool)>& payCheckAction);
    // Grants a good named by product id: "remove_ads", or "diamond_" followed by a count, written at
    // once and synced (what is granted by id is paid for). True once the good is on disk; false when
    // the id names no good or the record cannot be written (then nothing is granted).
    static bool PayToId(const std::string& productId);
    // Sends the analytics event of the good, if it has one.
    static void ShopDataLog(const ShopData& shopData);
    // Shows the short "not enough" message for the currency (nothing before the splash has closed).
    static void CreateResourcesMessage(PRICE_TYPE priceType);

    // The price actually charged: the price truncated toward zero.
    static std::int32_t ChargedPrice(float price);
    // The most of an item the save record may hold after a purchase, or -1 for a name that is not an item.
    static std::int32_t ItemCap(const std::string& itemName);
    // The localisation key of the "not enough" message ("NotEnoughCoin", "NotEnoughDiamond"), or empty.
    static std::string ResourcesMessageKey(PRICE_TYPE priceType);
    static const char* GoodsTypeName(GOODS_TYPE type);
    static const char* PriceTypeName(PRICE_TYPE type);

    // What shows the "not enough" message; the forms install it (none: a debug line only).
    static void SetResourcesMessageHook(std::function<void(PRICE_TYPE)> hook);
    // What shows the short message of a payment that did not go through, by localisation key.
    static void SetPaymentMessageHook(std::function<void(const std::string&)> hook);
    // Whether the company splash has closed; no query: it has.
    static void SetSplashClosedQuery(std::function<bool()> query);
};

// One item the shop sells: the good's name, the save record member a purchase adds to, the most that
// member may hold after a purchase, and the analytics event the purchase sends.
struct ShopItem {
    const char* name;
    std::int32_t SaveData::*field;
    std::int32_t cap;
    const char* event;
};

inline constexpr ShopItem kShopItems[] = {
    {"Flare1", &SaveData::flare, 5, "buy_item_flare"},
    {"Emp1", &SaveData::emp, 5, "buy_item_emp"},
    {"Shield1", &SaveData::shield, 1, "buy_item_shield"},
};

// The coin goods and the diamond packs the shop offers, by count.
inline constexpr std::int32_t kCoinPacks[] = {1600, 4800, 13800};
inline constexpr std::int32_t kDiamondPacks[] = {80, 500, 1200, 2500, 6500, 14000};

}  // namespace contrail
