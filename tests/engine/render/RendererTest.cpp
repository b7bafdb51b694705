// What the renderer puts in the draw list: order, batches, clipping, inherited alpha and cameras.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/DrawFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/WorkerPool.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/TrailRenderer.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/UIPanel.h"
#include "engine/widgets/Widget.h"

namespace contrail::test {
namespace {

// Builds small scenes of sprites, panels, labels, particles and trails and checks what the
// renderer makes of them. Some tests read the draw list itself: the order of its quads, its
// batches, clip rectangles and vertex colours. Others look at the pixels drawn from it by the
// software fill, alone, with helper threads or against SDL's renderer. Those pictures can be
// compared because they come from the same list or from a world that was not stepped in between: a
// step would move the particles and the trail.
class RendererTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        engine::Screen::SetResolution(720, 1280, false);
    }
    // Positions are in units of the root, of which 1280 fill the screen's height: one unit is one
    // pixel at the 720 x 1280 set above, and half a pixel at 360 x 640.
    engine::SpriteWidget* Sprite(engine::GameObject* parent, engine::Color color, int depth, engine::Vector2 at = {}) {
        engine::GameObject* o = world().CreateObject("Sprite", parent);
        o->transform().SetLocalPosition({at.x, at.y, 0});
        auto* s = o->AddComponent<engine::SpriteWidget>();
        s->SetSpriteName("Square");
        s->SetColor(color);
        s->SetDepth(depth);
        return s;
    }
    engine::GameObject* Panel(engine::GameObject* parent, int depth) {
        engine::GameObject* o = world().CreateObject("Panel", parent);
        o->AddComponent<engine::UIPanel>()->SetDepth(depth);
        return o;
    }
    // The red channel of every quad's first vertex, in draw order.
    std::vector<int> QuadReds(const engine::DrawList& list) {
        std::vector<int> reds;
        // Goes through the indices, not the vertices, because their order is the draw order; six
        // of them, two triangles, make a quad, so each step takes one quad.
        for (std::size_t i = 0; i < list.indices().size(); i += 6)
            reds.push_back(list.vertices()[static_cast<std::size_t>(list.indices()[i])].color.r);
        return reds;
    }
    // Something of every kind the software fill draws: a gradient strip stretched behind everything, a
    // sliced panel, rotated and stretched sprites, a flipped one, text, additive particles, a trail
    // ribbon, a sprite enlarged across many bands and a clipping panel.
    void BuildMixedScene() {
        engine::Screen::SetResolution(360, 640, false);
        engine::GameObject* root = MakeRoot("UI Root", 0);
        auto* backdrop = Sprite(root, {1, 1, 1, 0.8f}, -1, {0, 100});
        backdrop->SetSpriteName("Strip");
        backdrop->SetSize({700, 1100});
        engine::SpriteWidget* panel = Sprite(root, {0.2f, 0.4f, 0.9f, 0.8f}, 0, {0, -200});
        panel->SetSpriteName("RoundPanel");
        panel->SetType(engine::SpriteWidget::Type::SLICED);
        panel->SetBorder({20, 20, 20, 20});
        panel->SetSize({500, 240});
        Sprite(root, {1, 0.5f, 0, 1}, 1, {-150, 300})->transform().SetLocalEulerAngles({0, 0, 30});
        Sprite(root, engine::Color::White(), 1, {150, 300})->SetSize({120, 40});
        auto* arrow = Sprite(root, engine::Color::White(), 2, {0, 450});
        arrow->SetSpriteName("Arrow");
        arrow->SetFlip(engine::SpriteWidget::Flip::HORIZONTALLY);
        auto* dot = Sprite(root, {1, 1, 1, 0.7f}, 4, {-60, 40});
        dot->SetSpriteName("Dot");
        dot->SetSize({420, 420});
        auto* label = world().CreateObject("Title", root)->AddComponent<engine::Label>();
        label->SetText("Contrail 포인트");
        label->SetFontSize(48);
        label->SetDepth(3);
        auto* sparks = world().CreateObject("Sparks", root)->AddComponent<engine::ParticleSystem>();
        sparks->SetSprite("Dot");
        sparks->SetBlend(engine::BlendMode::ADDITIVE);
        sparks->SetEmissionRate(80);
        sparks->SetStartColor({1, 0.6f, 0.2f, 1});
        engine::GameObject* clipped = Panel(root, 3);
        auto* window = clipped->GetComponent<engine::UIPanel>();
        window->SetClipping(engine::UIPanel::Clipping::CLIP);
        window->SetBaseClipRegion({100, -500, 200, 150});
        Sprite(clipped, {0.1f, 0.9f, 0.3f, 1}, 0, {100, -500})->SetSize({400, 90});
        engine::GameObject* jet = world().CreateObject("Jet", root);
        auto* trail = jet->AddComponent<engine::TrailRenderer>();
        trail->SetTime(1.0f);
        trail->SetWidth(40, 4);
        // The jet moves 10 units a frame along a sine from x -150 to 140. Each place needs its own
        // step, or the trail would see only the last one.
        for (int i = 0; i < 30; ++i) {
            jet->transform().SetLocalPosition({-150.0f + 10.0f * static_cast<float>(i), 100.0f * std::sin(0.3f * static_cast<float>(i)), 0});
            Step();
        }
        StepSeconds(0.5f);
    }
    // Only red is set, so the colour is no grey: QuadReds reads the same number back from the
    // quad, which makes the level a name for the sprite.
    static engine::Color Grey(int level) { return {static_cast<float>(level) / 255.0f, 0, 0, 1}; }
};

TEST_F(RendererTest, DrawsByPanelDepthThenWidgetDepthThenTreeOrder) {
    engine::GameObject* root = MakeRoot("UI Root", 0);
    engine::GameObject* top = Panel(root, 2);
    engine::GameObject* bottom = Panel(root, 1);
    Sprite(top, Grey(10), 0);
    Sprite(bottom, Grey(20), 5);
    Sprite(bottom, Grey(30), 2);
    Sprite(bottom, Grey(40), 2);  // same depth: tree order
    Sprite(root, Grey(50), 9);    // the root's own group has depth 0: under both panels
    Step();
    // The root's group (0) comes first, so 50 is at the bottom in spite of its widget depth 9.
    // Then the panel of depth 1 with its widgets at 2, 2 and 5, which gives 30, 40, 20, and last
    // the panel of depth 2 with 10.
    EXPECT_EQ(QuadReds(Build()), (std::vector<int>{50, 30, 40, 20, 10}));
}

TEST_F(RendererTest, TheHigherCameraDrawsItsRootOnTop) {
    engine::GameObject* ui = MakeRoot("UI Root", 1, engine::Layer::UI);
    engine::GameObject* play = MakeRoot("Main Root", 0);
    Sprite(ui, Grey(1), 0);
    // Depth 99 counts only within its own camera's root: the camera of depth 0 draws first, so
    // this sprite stays under the other two.
    Sprite(play, Grey(2), 99);
    // A root without a camera of its own goes with the camera of its layer (a burst made at the root).
    engine::GameObject* loose = world().CreateObject("Reward Burst");
    loose->SetLayer(engine::Layer::UI);
    Sprite(loose, Grey(3), 0);
    Step();
    EXPECT_EQ(QuadReds(Build()), (std::vector<int>{2, 1, 3}));
}

TEST_F(RendererTest, HundredsOfSpritesAndTextShareOneBatch) {
    engine::GameObject* root = MakeRoot("Main Root", 0);
    for (int i = 0; i < 300; ++i)
        Sprite(root, engine::Color::White(), i % 7, {static_cast<float>(i % 20) * 30 - 300, static_cast<float>(i / 20) * 40 - 300});
    auto* label = world().CreateObject("Score", root)->AddComponent<engine::Label>();
    label->SetText("Score: 1234");
    Step();
    const engine::DrawList& list = Build();
    // "Score: 1234" has 11 characters, but the space draws nothing, which leaves 10 quads.
    EXPECT_EQ(list.indices().size() / 6, 300u + 10u);
    // One batch means that sprites and glyphs sit on the same atlas page; text with a texture of
    // its own would split it.
    EXPECT_EQ(list.batches().size(), 1u);
}

TEST_F(RendererTest, AClippingPanelClipsWhatItDraws) {
    engine::GameObject* root = MakeRoot("UI Root", 0);
    engine::GameObject* panel = Panel(root, 1);
    auto* clip = panel->GetComponent<engine::UIPanel>();
    clip->SetClipping(engine::UIPanel::Clipping::CLIP);
    // The region is given by its centre and its size. With the offset of 50 it reaches from 50 -
    // 100 = -50 to 150 across, and the sprite of 600 x 600 sticks out on all sides.
    clip->SetBaseClipRegion({0, 0, 200, 100});
    clip->SetClipOffset({50, 0});
    engine::SpriteWidget* wide = Sprite(panel, {0, 1, 0, 1}, 0);
    wide->SetSize({600, 600});
    Step();
    const engine::DrawList& list = Build();
    ASSERT_EQ(list.batches().size(), 1u);
    ASSERT_GE(list.batches()[0].clip, 0);
    engine::ScreenRect r = list.clips()[static_cast<std::size_t>(list.batches()[0].clip)];
    EXPECT_NEAR(r.x, 360 + 50 - 100, 1);
    EXPECT_NEAR(r.y, 640 - 50, 1);
    EXPECT_NEAR(r.w, 200, 1);
    EXPECT_NEAR(r.h, 100, 1);

    root->GetComponentInChildren<engine::Camera>()->SetBackgroundColor(engine::Color::Black());
    Render();
    EXPECT_EQ(Green(Pixel(360, 640)), 255) << "inside the clip region";
    // The region covers x 310 to 510 on screen and the sprite 60 to 660, so x 560 is within the
    // sprite but cut off; the black background leaves green at 0 there.
    EXPECT_EQ(Green(Pixel(360 + 200, 640)), 0) << "outside it, though the sprite reaches there";
}

TEST_F(RendererTest, ChildrenInheritTheAlphaOfTheWidgetsAbove) {
    engine::GameObject* root = MakeRoot("UI Root", 0);
    engine::GameObject* holder = world().CreateObject("Background", root);
    auto* fade = holder->AddComponent<engine::Widget>();
    fade->SetAlpha(0.5f);
    engine::SpriteWidget* sprite = Sprite(holder, {1, 1, 1, 0.5f}, 0);
    Step();
    const engine::DrawList& list = Build();
    ASSERT_EQ(list.vertices().size(), 4u);
    // 255 x 0.5 x 0.5 is 63.75, rounded to 64. The four vertices are the sprite's: a bare Widget
    // passes its alpha on and draws nothing itself.
    EXPECT_EQ(list.vertices()[0].color.a, 64);
    sprite->gameObject().SetActive(false);
    Step();
    EXPECT_TRUE(Build().vertices().empty()) << "inactive objects draw nothing";
}

TEST_F(RendererTest, TheSpritesInViewLoadTogetherBeforeTheFirstFrame) {
    engine::GameObject* root = MakeRoot("UI Root", 0);
    Sprite(root, engine::Color::White(), 0);
    Sprite(root, engine::Color::White(), 0)->SetSpriteName("Dot");
    Sprite(root, engine::Color::White(), 0)->SetSpriteName("Arrow");
    Sprite(root, engine::Color::White(), 0)->SetSpriteName("NoSuchSprite");
    auto* puff = world().CreateObject("Puff", root)->AddComponent<engine::ParticleSystem>();
    puff->SetSprite("RoundPanel");
    Step();
    Build();
    EXPECT_EQ(graphics().sprites().loadedCount(), 5u) << "four sprites and the missing one, remembered";
    for (const char* name : {"Square", "Dot", "Arrow", "RoundPanel"}) EXPECT_NE(graphics().sprites().Find(name), nullptr) << name;
    // A second build meets the missing name again; only because the failure is remembered does the
    // error count stay at 1.
    Build();
    EXPECT_EQ(std::count(errors_.begin(), errors_.end(), "Sprite not found: NoSuchSprite"), 1) << "reported once";
}

TEST_F(RendererTest, AnEnlargedSpriteIsSmoothAndNeverDarkerThanWhatItCovers) {
    engine::GameObject* root = MakeRoot("UI Root", 0);
    root->GetComponentInChildren<engine::Camera>()->SetBackgroundColor({0.5f, 0.5f, 0.5f, 1});
    engine::SpriteWidget* dot = Sprite(root, engine::Color::White(), 0);
    dot->SetSpriteName("Dot");  // 16 x 16, shown ten times its size
    dot->SetSize({160, 160});
    Step();
    Render();
    std::set<int> levels;
    int darkest = 255;
    // Starts at the dot's centre and goes right along its middle row: the sprite ends 80 pixels
    // out, at x 440, so the last 20 pixels show the bare background.
    for (int x = 360; x < 460; ++x) {
        std::uint32_t p = Pixel(x, 640);
        levels.insert(Red(p));
        darkest = std::min(darkest, Red(p));
    }
    EXPECT_GE(levels.size(), 6u) << "the edge fades over several pixels instead of stepping";
    // The background of 0.5 is about 127 and the dot is white, so a correct blend lies between the
    // two. Filtering in the colour of clear texels as if they were black would give values under
    // 127.
    EXPECT_GE(darkest, 127) << "no dark fringe from the clear texels around the dot";
}

TEST_F(RendererTest, AStretchedStripFillsEachRowWithOneColourShadingSmoothly) {
    engine::Screen::SetResolution(360, 640, false);
    engine::GameObject* root = MakeRoot("UI Root", 0);
    root->GetComponentInChildren<engine::Camera>()->SetBackgroundColor({0, 1, 0, 1});
    engine::SpriteWidget* sky = Sprite(root, engine::Color::White(), 0);
    sky->SetSpriteName("Strip");  // 1 x 64, red at the top to blue at the bottom
    sky->SetSize({800, 1280});    // wider than the screen, as tall: every pixel covered
    Step();
    Render();
    int steps = 0, biggest = 0;
    for (int y = 0; y < 640; ++y) {
        for (int x = 1; x < 360; ++x) ASSERT_EQ(Pixel(x, y), Pixel(0, y)) << "row " << y << " is one colour, x " << x;
        ASSERT_EQ(Green(Pixel(0, y)), 0) << "opaque: nothing of the clear colour shows through, row " << y;
        if (y == 0) continue;
        int change = Red(Pixel(0, y)) - Red(Pixel(0, y - 1));
        EXPECT_GE(change, 0) << "red grows toward the top, row " << y;
        steps += change != 0;
        biggest = std::max(biggest, change);
    }
    EXPECT_GE(Red(Pixel(0, 639)), 240);
    EXPECT_LE(Red(Pixel(0, 0)), 15);
    // The 64 texels stretched over 640 rows would, unfiltered, make 63 jumps of about 4 levels
    // each. Blending between texels spreads the 255 levels over far more rows, with a change of 2
    // at most.
    EXPECT_GE(steps, 150) << "the gradient shades from row to row instead of in 64 bands";
    EXPECT_LE(biggest, 2);
}

TEST_F(RendererTest, TheSoftwareFillAgreesWithSdlsRenderer) {
    BuildMixedScene();
    Render();
    std::string error;
    auto sdl = engine::SdlRenderBackend::CreateOffscreen(360, 640, error);
    ASSERT_TRUE(sdl) << error;
    sdl->Clear(renderer_.clearColor());
    sdl->Draw(renderer_.drawList(), graphics().atlas());
    std::vector<std::uint32_t> theirs(360 * 640);
    ASSERT_EQ(SDL_RenderReadPixels(sdl->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, theirs.data(), 360 * 4), 0);
    int differ = 0;
    for (std::size_t i = 0; i < theirs.size(); ++i) {
        auto channel = [](std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
        // Each colour channel may differ by 24 of 255; the first one beyond that counts the pixel
        // once and ends its check. Alpha, at shift 24, is left out.
        for (int shift : {0, 8, 16})
            if (std::abs(channel(theirs[i], shift) - channel(pixels_[i], shift)) > 24) {
                ++differ;
                break;
            }
    }
    // Edges may round to the neighbouring pixel; whole shapes may not move, vanish or change colour.
    EXPECT_LT(differ, static_cast<int>(theirs.size() / 50)) << differ << " pixels differ";
}

// A window drawing through the renderer's textures keeps the atlas there only: once uploaded, every
// page's pixels are freed; sprites and glyphs added later go up on their own without disturbing what
// the textures hold, and a renderer that lost its textures draws right again from an atlas filled anew.
TEST_F(RendererTest, AnAtlasHeldInTexturesIsNotKeptInMemoryToo) {
    BuildMixedScene();
    std::string error;
    auto sdl = engine::SdlRenderBackend::CreateOffscreen(360, 640, error);
    ASSERT_TRUE(sdl) << error;
    engine::TextureAtlas& atlas = graphics().atlas();
    // The same frame drawn by the software fill from an atlas of its own, and what SDL drew.
    auto expected = [&] {
        // These graphics have an atlas of their own, still in memory, so the software fill does
        // not depend on the pages freed from the other one. The world is not stepped in between,
        // so particles and trail are where SDL drew them.
        std::unique_ptr<engine::Graphics> own = engine::CreateSdlGraphics(1.0f);
        engine::Renderer renderer;
        renderer.Build(world(), *own, 360, 640);
        engine::SoftwareRenderBackend backend(360, 640);
        backend.Clear(renderer.clearColor());
        backend.Draw(renderer.drawList(), own->atlas());
        return std::vector<std::uint32_t>(backend.pixels(), backend.pixels() + 360 * 640);
    };
    auto drawn = [&] {
        sdl->Clear(renderer_.clearColor());
        sdl->Draw(Build(), atlas);
        // Comes after Draw: the pages are uploaded there, and freeing them earlier would lose what
        // the textures do not hold yet.
        sdl->ReleaseUploaded(atlas);
        std::vector<std::uint32_t> pixels(360 * 640);
        EXPECT_EQ(SDL_RenderReadPixels(sdl->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 360 * 4), 0);
        return pixels;
    };
    // Edges may round to the neighbouring pixel; whole shapes may not move, vanish or change colour.
    auto differing = [](const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        int differ = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            for (int shift : {0, 8, 16})
                if (std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)) > 24) {
                    ++differ;
                    break;
                }
        return differ;
    };
    auto noPagesInMemory = [&] {
        for (int page = 0; page < atlas.pageCount(); ++page)
            if (atlas.pagePixels(page)) return false;
        return true;
    };
    const int tolerance = 360 * 640 / 50;

    std::vector<std::uint32_t> first = drawn();
    EXPECT_TRUE(noPagesInMemory());
    EXPECT_LT(differing(first, expected()), tolerance);
    // Held to exactly 0, not to the tolerance: same renderer, same scene, no step between, so a
    // difference would mean that the textures lost something.
    EXPECT_EQ(differing(drawn(), first), 0) << "the textures keep the freed pages";

    auto* added = world().CreateObject("Added", world().Find("UI Root"))->AddComponent<engine::Label>();
    // Text at a size not used before needs new glyphs, which have to reach the textures although
    // the pixels of the earlier pages are already freed.
    added->SetText("Zebra 9 \uAC8C\uC784");
    added->SetFontSize(70);
    added->SetDepth(9);
    added->transform().SetLocalPosition({0, -420, 0});
    Step();
    std::vector<std::uint32_t> later = drawn();
    EXPECT_TRUE(noPagesInMemory()) << "the additions are freed once uploaded as well";
    EXPECT_LT(differing(later, expected()), tolerance) << "the new glyphs show and nothing uploaded before is disturbed";

    // The pages were freed from memory, so with the textures gone nothing holds the atlas any
    // more; without Reload there would be nothing to upload in the next draw.
    sdl->InvalidateTextures();
    graphics().Reload();
    EXPECT_LT(differing(drawn(), expected()), tolerance) << "lost textures come back from an atlas filled again";
}

}  // namespace
}  // namespace contrail::test

namespace contrail::test {
namespace {

TEST_F(RendererTest, APictureIsTheSameOnOneThreadAndOnSeveral) {
    BuildMixedScene();
    const engine::DrawList& list = Build();
    // List and atlas are the same for each call, so only the number of threads can make a
    // difference; without a pool the backend draws on the calling thread alone.
    auto draw = [&](engine::WorkerPool* workers) {
        engine::SoftwareRenderBackend backend(360, 640, workers);
        backend.Clear(renderer_.clearColor());
        backend.Draw(list, graphics().atlas());
        return std::vector<std::uint32_t>(backend.pixels(), backend.pixels() + 360 * 640);
    };
    std::vector<std::uint32_t> alone = draw(nullptr);
    // Each size of pool cuts the picture into bands of its own height.
    for (int helpers : {1, 2, 4, 7}) {
        engine::WorkerPool pool(helpers);
        std::vector<std::uint32_t> shared = draw(&pool);
        int differ = 0, firstDiffer = -1;
        // differ++ == 0 is true for the first difference alone, so firstDiffer keeps its index.
        // Index 725 would be reported as x 5, y 2: 725 % 360 and 725 / 360.
        for (std::size_t i = 0; i < alone.size(); ++i)
            if (alone[i] != shared[i] && differ++ == 0) firstDiffer = static_cast<int>(i);
        EXPECT_EQ(differ, 0) << helpers << " helpers: first at x " << firstDiffer % 360 << ", y " << firstDiffer / 360;
    }
    // The scene really covers the picture: the bands are not all empty.
    EXPECT_GT(std::count_if(alone.begin(), alone.end(), [&](std::uint32_t p) { return p != alone[0]; }), 360 * 640 / 10);
}

}  // namespace
}  // namespace contrail::test
