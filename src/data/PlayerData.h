#pragma once
// One fighter of the fighter catalog.

#include <cstdint>
#include <string>

#include "data/FighterStatus.h"
#include "data/ShopData.h"

namespace contrail {

struct PlayerData {
    std::string spriteName;       // the plane's sprite; "CommingSoon" marks the placeholder at the end
    std::int32_t id = 0;          // catalog key; the value SaveData keeps as playerID and in fighterUnlockList
    FighterStatus fighterStatus;  // figures in normal play
    FighterStatus feverStatus;    // bonus added to them during fever
    std::int32_t price = 0;       // unlock price
    ShopData::PRICE_TYPE paymentOption = ShopData::PRICE_TYPE::NONE;  // currency of the unlock price

    PlayerData() = default;
    PlayerData(std::string spriteName, std::int32_t id, FighterStatus fighterStatus, FighterStatus feverStatus,
               std::int32_t price, ShopData::PRICE_TYPE paymentOption)
        : spriteName(std::move(spriteName)), id(id), fighterStatus(fighterStatus), feverStatus(feverStatus),
          price(price), paymentOption(paymentOption) {}
    bool operator==(const PlayerData&) const = default;
};

}  // namespace contrail
