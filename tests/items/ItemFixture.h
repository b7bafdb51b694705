#pragma once
// The in-game scene with the game's own carried items (not the recording stand-ins), a jet nothing
// can hit, and helpers to put pick-ups, missiles and fighters next to it.

#include <fstream>
#include <sstream>
#include <string>

#include "data/DataManager.h"
#include "engine/physics/Collider.h"
#include "game/Pattern.h"
#include "game/PlayFieldFixture.h"
#include "items/Coin.h"
#include "items/Emp.h"
#include "items/FeverItem.h"
#include "items/FieldItem.h"
#include "items/Flare.h"
#include "items/Shield.h"
#include "items/SpeedUp.h"

namespace contrail::test {

class ItemFixture : public PlayFieldFixture {
protected:
    void SetUp() override {
        PlayFieldFixture::SetUp();
        ItemFactory::Register<Shield>("Shield");
        ItemFactory::Register<SpeedUp>("SpeedUp");
        Pattern::SetPatternDatas({});  // no attack waves: only what a test puts on the field
    }
    void TearDown() override {
        Pattern::ForgetPatternDatas();
        PlayFieldFixture::TearDown();
    }

    GameNormalMode& Mode() { return static_cast<GameNormalMode&>(*Game().CurrentGameMode()); }
    engine::Vector2 JetAt() { return Jet().transform().position().XY(); }
    engine::Vector2 Camera() { return Game().MainCamera()->transform().position().XY(); }
    // The jet passes through missiles and fighters (it still picks things up).
    void MakeJetUntouchable() { Jet().gameObject().GetComponent<engine::SphereCollider>()->SetEnabled(false); }
    // The save with these flare and EMP counts, written as a play would, of a player past the
    // beginner's gift, so that the next play starts with exactly these counts.
    void SetCounts(int flares, int emps) {
        SaveData save = DataManager::Instance().CurrentData();
        save.flare = flares;
        save.emp = emps;
        save.tutorialPlayTime = 3;
        ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
    }
    std::string SaveFileText() {
        EXPECT_TRUE(DataManager::Instance().Flush());  // the file is written in the background
        std::stringstream text;
        text << std::ifstream(DataManager::Instance().FilePath()).rdbuf();
        return text.str();
    }
    // A field item of that kind handed out by the spawner, then moved to a world position.
    FieldItem& ItemAt(FieldItem::ITEM_STATE kind, engine::Vector2 at) {
        if (kind == FieldItem::ITEM_STATE::Coin) Game().CreateCoinItem({});
        else if (kind == FieldItem::ITEM_STATE::FeverItem) Game().CreateFeverItem();
        else Game().CreateRandomItem({});
        FieldItem& item = *Active<FieldItem>("FieldItem").back();
        item.SetItemState(kind);
        item.transform().SetPosition({at.x, at.y, 0.0f});
        return item;
    }
    ScoreData Score() { return Game().CurrentScoreData(); }
};

}  // namespace contrail::test
