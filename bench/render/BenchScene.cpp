/*
 * Fills a world with one crowded, repeatable play scene and hands back how many sprites, labels
 * and particles it asked for. Two roots, each with its own camera, hold the play field and the
 * HUD; every piece is made through one builder, which counts as it creates. Positions come from a
 * single number sequence shared by all the build steps, so the order of the draws decides where
 * things land. Once built, the missiles and enemy fighters move themselves on each update, while
 * the HUD clock changes only when TickBenchHud is called with the elapsed seconds.
 */
#include "bench/render/BenchScene.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Angle.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/UIAnchor.h"
#include "engine/widgets/UIPanel.h"
#include "engine/widgets/UIRoot.h"

namespace contrail::bench {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vector3;

// A fixed sequence of numbers in [0, 1), so every run draws the same scene.
float Next() {
    // The state lives as long as the process, so a second scene built in the same run goes on from
    // where the first stopped and is laid out differently. It must start non-zero: the shifts
    // below would keep a zero at zero for ever.
    static std::uint32_t s = 2463534242u;
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Dropping the low 8 bits leaves 24, which a float holds exactly. The largest result is
    // 16777215 / 16777216, so rounding can't bring it up to 1.
    return static_cast<float>(s >> 8) / 16777216.0f;
}
float Between(float a, float b) { return a + (b - a) * Next(); }

// Flies on and turns slowly; wraps around the view so the screen stays busy.
class Flyer : public engine::Component {
public:
    float speed = 200.0f;  // UI units per second
    float turn = 0.0f;     // degrees per second
    void Update() override {
        engine::Transform& t = transform();
        float dt = engine::Time::deltaTime();
        // Turns first, then moves along the new heading. An angle of 0 flies towards +x, so the
        // sprites are taken to point right when unrotated.
        float z = t.localEulerAngles().z + turn * dt;
        t.SetLocalEulerAngles({0, 0, z});
        Vector3 p = t.localPosition();
        p.x += std::cos(z * engine::kDeg2Rad) * speed * dt;
        p.y += std::sin(z * engine::kDeg2Rad) * speed * dt;
        // The limits lie 60 units outside the 720 x 1280 view, so a 44-unit missile is out of
        // sight before it jumps. Taking off the full width keeps the overshoot: 421 becomes -419.
        // One subtraction is enough while a frame's move is shorter than the field.
        if (p.x > 420) p.x -= 840;
        if (p.x < -420) p.x += 840;
        if (p.y > 700) p.y -= 1400;
        if (p.y < -700) p.y += 1400;
        t.SetLocalPosition(p);
    }
};

// Creates the scene's objects and tallies them. Sprites, labels and emitters must be made through
// Sprite, Text and Emitter to be counted; Holder and Root add nothing to the counts.
class Builder {
public:
    explicit Builder(engine::World& world) : world_(world) {}
    BenchCounts counts;

    GameObject* Root(const char* name, const char* camera, int depth, engine::Layer layer) {
        GameObject* root = world_.CreateObject(name);
        root->SetLayer(layer);
        root->AddComponent<engine::UIRoot>();
        world_.CreateObject(camera, root)->AddComponent<engine::Camera>()->SetDepth(depth);
        return root;
    }
    GameObject* Holder(GameObject* parent, const std::string& name, Vector3 at) {
        GameObject* o = world_.CreateObject(name, parent);
        o->transform().SetLocalPosition(at);
        return o;
    }
    engine::SpriteWidget* Sprite(GameObject* parent, const char* name, Vector3 at, float angle = 0, int depth = 0) {
        GameObject* o = world_.CreateObject(name, parent);
        o->transform().SetLocalPosition(at);
        o->transform().SetLocalEulerAngles({0, 0, angle});
        auto* s = o->AddComponent<engine::SpriteWidget>();
        s->SetSpriteName(name);
        s->SetDepth(depth);
        ++counts.sprites;
        return s;
    }
    engine::Label* Text(GameObject* parent, const std::string& text, Vector3 at, float size, int depth) {
        GameObject* o = world_.CreateObject("Label", parent);
        o->transform().SetLocalPosition(at);
        auto* l = o->AddComponent<engine::Label>();
        l->SetText(text);
        l->SetFontSize(size);
        l->SetDepth(depth);
        l->SetEffect(engine::Label::Effect::OUTLINE, {0.06f, 0.14f, 0.23f, 1}, 2);
        ++counts.labels;
        return l;
    }
    engine::ParticleSystem* Emitter(GameObject* parent, const char* sprite, int cap, float lifetime, int depth) {
        auto* ps = world_.CreateObject("Emitter", parent)->AddComponent<engine::ParticleSystem>();
        ps->SetSprite(sprite);
        ps->SetSimulationSpace(engine::ParticleSystem::SimulationSpace::WORLD);
        ps->SetStartLifetime(lifetime);
        // Emits a quarter more than the cap can hold, so the emitter fills up and stays full. With
        // a cap of 120 and a lifetime of 1.6 s that is 93.75 a second, or 150 alive if nothing
        // limited them. The lifetime must be above zero.
        ps->SetEmissionRate(static_cast<float>(cap) / lifetime * 1.25f);
        ps->SetMaxParticles(cap);
        ps->SetDepth(depth);
        counts.particleCap += cap;
        return ps;
    }
    void Fly(GameObject* o, float speed, float turn) {
        auto* f = o->AddComponent<Flyer>();
        f->speed = speed;
        f->turn = turn;
    }
    engine::World& world() { return world_; }

private:
    engine::World& world_;
};

// A cloud tile as the game lays it out: a holder at the cell's centre with one sprite per cloud, read
// from the tile's template.
void Tile(Builder& b, GameObject* play, const std::string& name, Vector3 at, int depth) {
    std::ifstream in(std::string(CONTRAIL_ASSETS) + "/Prefab/GameObject/Background/" + name + ".json");
    // With exceptions turned off, a missing or malformed template parses to a discarded value,
    // which is not an object. The tile is then left out without a message and the sprite count
    // comes out lower.
    const nlohmann::json tile = nlohmann::json::parse(in, nullptr, false);
    if (!tile.is_object()) return;
    GameObject* holder = b.Holder(play, name, at);
    if (tile.contains("scale")) holder->transform().SetLocalScale({tile["scale"][0].get<float>(), tile["scale"][1].get<float>(), 1.0f});
    for (const nlohmann::json& cloud : tile.value("children", nlohmann::json::array())) {
        // Scale and children may be absent, but each child must have a position and a first
        // component with a sprite name and a four-part color, whose last part is the alpha.
        const nlohmann::json& widget = cloud["components"][0];
        const nlohmann::json& p = cloud["position"];
        const std::string sprite = widget["sprite"].get<std::string>();
        b.Sprite(holder, sprite.c_str(), {p[0].get<float>(), p[1].get<float>(), 0}, 0, depth)->SetAlpha(widget["color"][3].get<float>());
    }
}

void BuildSky(Builder& b, GameObject* play) {
    // The sky hangs on the camera so that it stays behind the view wherever the camera goes;
    // without a camera it falls back to the play root.
    GameObject* camera = play->transform().Find("MainCamera") ? &play->transform().Find("MainCamera")->gameObject() : play;
    b.Sprite(camera, "Sky", {0, 0, 0}, 0, -20)->SetSize({720, 1280});
    const char* rear[4] = {"Cloud1", "Cloud2", "Cloud2", "Cloud1"};
    // The integer division picks the row: the centres are (-600, -720), (600, -720), (-600, 720)
    // and (600, 720), so four cells of 1200 x 1440 meet in the middle of the view.
    for (int i = 0; i < 4; ++i) Tile(b, play, rear[i], {(i % 2) * 1200.0f - 600, (i / 2) * 1440.0f - 720, 0}, -10);
    // The front layer: cells of 6000 units, the tiles drawn at four times their size.
    const char* front[2] = {"Cloud3", "Cloud4"};
    for (int i = 0; i < 2; ++i) Tile(b, play, front[i], {i * 6000.0f - 1800, 1500 - i * 1200.0f, 0}, 30);
}

void BuildThreats(Builder& b, GameObject* play) {
    for (int i = 0; i < 400; ++i) {
        // Five in every nine are of the first kind, giving 224 and 176 of the 400.
        const char* kind = i % 9 < 5 ? "missile_C" : "missile_D";
        auto* m = b.Sprite(play, kind, {Between(-400, 400), Between(-680, 680), 0}, Between(0, 360), 6);
        b.Fly(&m->gameObject(), Between(160, 260), Between(-60, 60));
        if (i < 40) {  // a smoke trail behind the first forty
            // The emitter rides on the missile but simulates in world space, so puffs already out
            // stay where they were left and form the trail.
            auto* smoke = b.Emitter(&m->gameObject(), "Particle_Smoke", 120, 1.6f, 4);
            smoke->SetStartSize({0.012f, 0.02f});  // puffs of 8 to 13 units, a missile is 44 long
            smoke->SetStartSpeed({0.0f, 0.03f});
            smoke->SetEndColor({1, 1, 1, 0});
            smoke->SetEndSize(1.6f);
        }
    }
    for (int i = 0; i < 30; ++i) {
        auto* e = b.Sprite(play, "EnemyFighter", {Between(-400, 400), Between(-680, 680), 0}, Between(0, 360), 7);
        b.Fly(&e->gameObject(), Between(120, 180), Between(-30, 30));
    }
    for (int i = 0; i < 12; ++i) {
        Vector3 at{Between(-300, 300), Between(-550, 550), 0};
        b.Sprite(play, "Flash", at, 0, 9)->SetAlpha(0.7f);
        // Flash and sparks share one position drawn beforehand. The twelve emitters add 1200 to
        // the particle cap, next to 4800 from the forty smoke trails.
        auto* sparks = b.Emitter(play, "Particle_Spark", 100, 0.9f, 10);
        sparks->transform().SetLocalPosition(at);
        sparks->SetBlend(engine::BlendMode::ADDITIVE);
        sparks->SetStartSpeed({0.2f, 0.6f});
        sparks->SetStartSize({0.012f, 0.025f});
        sparks->SetStartColor({1.0f, 0.78f, 0.3f, 1});
        sparks->SetEndColor({1, 0.4f, 0.2f, 0});
        sparks->SetDrag(2.0f);
    }
}

void BuildPickups(Builder& b, GameObject* play) {
    GameObject* jet = &b.Sprite(play, "Fighter0", {0, 180, 0}, 90, 12)->gameObject();
    b.Sprite(jet, "ShieldBubble", {0, 0, 0}, 0, 13)->SetAlpha(0.8f);
    auto* trail = jet->AddComponent<engine::TrailRenderer>();
    trail->SetWidth(0.03f, 0.0f);
    const char* items[3] = {"Item_Shield", "Item_SpeedUp", "Item_Fever"};
    for (int i = 0; i < 18; ++i) b.Sprite(play, items[i % 3], {Between(-320, 320), Between(-600, 600), 0}, 0, 3);
    for (int i = 0; i < 40; ++i) b.Sprite(play, "Item_Coin", {Between(-330, 330), Between(-620, 620), 0}, 0, 3);
    for (int i = 0; i < 33; ++i) {
        char text[8];
        // The remainder is taken before the 10 is added, so values run from 10 to 99 and the text
        // always fits: i = 13 gives 91 % 90 + 10, which is "+11".
        std::snprintf(text, sizeof text, "+%d", 10 + i * 7 % 90);
        b.Text(play, text, {Between(-300, 300), Between(-560, 560), 0}, i % 3 ? 28 : 44, 20);
    }
}

GameObject* Anchor(Builder& b, GameObject* parent, engine::UIAnchor::Side side) {
    GameObject* a = b.world().CreateObject("Anchor", parent);
    a->AddComponent<engine::UIAnchor>()->SetSide(side);
    return a;
}

void BuildHud(Builder& b, GameObject* ui) {
    GameObject* hud = b.world().CreateObject("InGameMainUI", ui);
    hud->AddComponent<engine::UIPanel>()->SetDepth(1);
    GameObject* top = Anchor(b, hud, engine::UIAnchor::Side::TOP);
    auto* pause = b.Sprite(top, "Icon_Pause", {0, -80, 0}, 0, 2);
    pause->gameObject().AddComponent<engine::Button>();
    GameObject* corner = Anchor(b, hud, engine::UIAnchor::Side::BOTTOM_RIGHT);
    // The plates are 120 high and 140 apart, which leaves a gap of 20. Icon and count are children
    // of the plate, so they move with it.
    for (int i = 0; i < 2; ++i) {
        auto* plate = b.Sprite(corner, "Panel", {-90, 90.0f + i * 140, 0}, 0, 2);
        plate->SetType(engine::SpriteWidget::Type::SLICED);
        plate->SetBorder({18, 18, 18, 18});
        plate->SetSize({120, 120});
        plate->gameObject().AddComponent<engine::Button>();
        b.Sprite(&plate->gameObject(), i ? "Icon_Emp" : "Icon_Flare", {0, 6, 0}, 0, 3)->SetSize({80, 80});
        b.Text(&plate->gameObject(), i ? "2/5" : "3/5", {0, -40, 0}, 24, 4);
    }
    GameObject* left = Anchor(b, hud, engine::UIAnchor::Side::TOP_LEFT);
    b.Sprite(left, "Icon_Coin", {40, -40, 0}, 0, 2);
    b.Sprite(left, "Icon_Diamond", {40, -100, 0}, 0, 2);
    b.Text(left, "1280", {110, -40, 0}, 28, 3);
    b.Text(left, "45", {100, -100, 0}, 28, 3);
    // TickBenchHud finds this label by its name; under another name the clock would stand still
    // without an error.
    b.Text(top, "00:00.00", {0, -150, 0}, 44, 3)->gameObject().SetName("Timer");
    b.Text(Anchor(b, hud, engine::UIAnchor::Side::TOP_RIGHT), "Score: 4570", {-130, -40, 0}, 28, 3);
    auto* toast = b.Sprite(hud, "Toast", {0, 380, 0}, 0, 5);
    // The text mixes a digit with Hangul, so the font has to supply glyphs beyond ASCII.
    b.Text(&toast->gameObject(), "3포인트", {0, 0, 0}, 32, 6);
    for (int i = 0; i < 40; ++i) {  // edge markers pointing at what is off screen
        // Forty steps of 9 degrees close the full circle, on an ellipse 30 units inside the view's
        // edges. Taking 90 off the angle turns the top of the sprite outwards: the marker at 0
        // degrees sits on the right and is rotated by -90.
        float a = static_cast<float>(i) * 9.0f;
        Vector3 at{std::cos(a * engine::kDeg2Rad) * 330, std::sin(a * engine::kDeg2Rad) * 610, 0};
        b.Sprite(hud, "Warning", at, a - 90, 2);
    }
    for (int i = 0; i < 43; ++i)  // coins flying to the counter
        b.Sprite(left, "Icon_Coin", {80.0f + i * 12.0f, -200.0f - i * 14.0f, 0}, 0, 4)->SetSize({40, 40});
}
}  // namespace

BenchCounts BuildBenchScene(engine::World& world) {
    Builder b(world);
    GameObject* play = b.Root("Main Root", "MainCamera", 0, engine::Layer::Play);
    GameObject* ui = b.Root("UI Root", "UICamera", 1, engine::Layer::UI);
    // The play root must already have its camera here, as the sky looks it up. Only the threats
    // and the pickups draw random numbers, so swapping those two would change the layout.
    BuildSky(b, play);
    BuildThreats(b, play);
    BuildPickups(b, play);
    BuildHud(b, ui);
    return b.counts;
}

void TickBenchHud(engine::World& world, float seconds) {
    static char text[32];
    GameObject* timer = world.Find("Timer");
    // Does nothing until the scene has been built.
    if (!timer) return;
    int s = static_cast<int>(seconds);
    // Hundredths are cut off, not rounded: 75.5 s is shown as 01:15.50. Minutes don't roll over
    // into hours.
    std::snprintf(text, sizeof text, "%02d:%02d.%02d", s / 60, s % 60, static_cast<int>(seconds * 100) % 100);
    timer->GetComponent<engine::Label>()->SetText(text);
}

}  // namespace contrail::bench
