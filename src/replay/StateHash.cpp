/*
 * Folds the game's state into one running 64-bit number, byte by byte. Compute starts from a fresh
 * StateHash and passes it through the clocks, the play, the pools and the save record; every
 * helper appends to that same hash, so the order of the calls is part of the result and moving one
 * changes it. A byte of 0 or 1 goes in ahead of each part that may be absent, so a missing part
 * still leaves its mark.
 */
#include "replay/StateHash.h"

#include "app/ObjectManager.h"
#include "app/ObjectPool.h"
#include "data/DataManager.h"
#include "engine/core/BitCast.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "flight/PlayerFighter.h"
#include "game/GameNormalMode.h"
#include "game/InGameManager.h"
#include "game/ScoreData.h"
#include "items/CarriedItems.h"
#include "services/SoundManager.h"

namespace contrail {

namespace {

// Comparing bits is stricter than comparing values: 0.0 and -0.0 are equal as floats but hash
// differently.
void AddFloat(StateHash& h, float v) { h.AddValue(engine::BitCast<std::uint32_t>(v)); }
void AddDouble(StateHash& h, double v) { h.AddValue(engine::BitCast<std::uint64_t>(v)); }

// The object's own transform, as the play moves it (the world figures are derived from it, and a
// step of the local one can round away in them).
void AddPlace(StateHash& h, const engine::GameObject& object) {
    const engine::Vector3 p = object.transform().localPosition();
    const engine::Vector3 angles = object.transform().localEulerAngles();
    // Of the angles only z goes in, so each place adds four floats, 16 bytes.
    for (float v : {p.x, p.y, p.z, angles.z}) AddFloat(h, v);
}

void AddJet(StateHash& h, const PlayerFighter* jet) {
    // A null jet adds this single 0 byte and nothing more.
    h.AddValue(static_cast<std::uint8_t>(jet != nullptr));
    if (!jet) return;
    h.AddValue(static_cast<std::uint8_t>(jet->gameObject().activeSelf()));
    AddPlace(h, jet->gameObject());
    AddFloat(h, jet->FighterStatusNow().moveSpeed);
    AddFloat(h, jet->FighterStatusNow().turnSpeed);
    AddFloat(h, jet->DirVector().x);
    AddFloat(h, jet->DirVector().y);
    h.AddValue(static_cast<int>(jet->fighterState()));
}

void AddPlay(StateHash& h, const InGameManager& game) {
    // The cast gives null both for no mode and for a mode of another class; either way a 0 goes in
    // and the time is left out.
    const auto* normal = dynamic_cast<const GameNormalMode*>(game.CurrentGameMode().get());
    h.AddValue(static_cast<std::uint8_t>(normal != nullptr));
    if (normal) AddFloat(h, normal->Time());
    AddJet(h, game.Player());
    const ScoreData score = game.CurrentScoreData();
    h.AddValue(score.MissileScore());
    AddFloat(h, score.TimeScore());
    h.AddValue(score.CoinScore());
    h.AddValue(score.CoinData());
    h.AddValue(game.LastFinishedScore());
    h.AddValue(game.DeathCount());
    game.Items().ForEach([&h](const std::string& name, const Item& item) {
        h.Add(name);
        h.AddValue(item.usageCount);
        h.AddValue(static_cast<std::uint8_t>(item.enabled));
        h.AddValue(static_cast<std::uint8_t>(item.isDestroy));
        AddFloat(h, item.itemTime);
    });
}

// The live copies of every pool, by pool and then in the order their holder keeps them.
void AddPools(StateHash& h, const ObjectManager& objects) {
    for (const auto& [name, pool] : objects.Pools()) {
        // A skipped pool leaves out its name as well as its copies.
        if (name == SoundManager::kPoolName || !pool->parentObject()) continue;
        h.Add(name);
        for (const engine::GameObject* copy : pool->parentObject()->children()) {
            // Idle copies do not count, so two runs whose pools hold different numbers of spares
            // can still agree.
            if (!copy->activeSelf()) continue;
            AddPlace(h, *copy);
        }
    }
}

void AddRecord(StateHash& h, const SaveData& save) {
    for (std::int32_t count : {save.coin, save.diamond, save.flare, save.emp, save.shield, save.playerID, save.score,
                               save.playTime, save.tutorialPlayTime})
        h.AddValue(count);
    h.AddValue(static_cast<std::uint8_t>(save.isAgreement));
    // The list goes in without its length. It is the last thing Compute adds, so no later bytes
    // could be mistaken for further entries.
    for (std::int32_t fighter : save.fighterUnlockList) h.AddValue(fighter);
}

}  // namespace

void StateHash::Add(const void* bytes, std::size_t size) {
    const auto* b = static_cast<const std::uint8_t*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        // The xor comes before the multiplication, as FNV-1a requires; the unsigned product wraps
        // at 64 bits by definition. A size of 0 leaves the hash as it was.
        hash_ ^= b[i];
        hash_ *= 1099511628211ull;
    }
}

void StateHash::Add(std::string_view text) {
    // The length marks where a text ends: "ab" then "c" goes in as 2ab1c, but "a" then "bc" as
    // 1a2bc.
    AddValue(static_cast<std::uint64_t>(text.size()));  // the same on a 32-bit target
    Add(text.data(), text.size());
}

std::uint64_t StateHash::Compute() {
    StateHash h;
    h.AddValue(engine::Time::frameCount());
    AddDouble(h, engine::Time::time());
    AddFloat(h, engine::Time::timeScale());
    h.AddValue(static_cast<std::uint8_t>(InGameManager::HasInstance()));
    if (InGameManager::HasInstance()) AddPlay(h, InGameManager::Instance());
    h.AddValue(static_cast<std::uint8_t>(ObjectManager::HasInstance()));
    if (ObjectManager::HasInstance()) AddPools(h, ObjectManager::Instance());
    h.AddValue(static_cast<std::uint8_t>(DataManager::HasInstance()));
    if (DataManager::HasInstance()) AddRecord(h, DataManager::Instance().CurrentRecord());
    return h.value();
}

}  // namespace contrail
