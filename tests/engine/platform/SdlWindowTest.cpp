// A window whose only renderer would fill on the processor shows the game's own picture through
// its surface: checked on SDL's dummy video driver, whose windows have a surface and no GPU.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/SdlWindow.h"

namespace contrail::test {
namespace {

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    static std::uint32_t At(SDL_Surface* s, int x, int y) {
        std::uint32_t raw = static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(raw, s->format, &r, &g, &b);
        return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
    }
};

TEST_F(SdlWindowTest, WithoutAHardwareRendererTheWindowShowsPicturesThroughItsSurface) {
    std::string error;
    auto window = engine::SdlWindow::Open(200, 200, false, error);
    ASSERT_TRUE(window) << error;
    EXPECT_TRUE(window->usesSurface());
    EXPECT_EQ(window->renderer(), nullptr);
    EXPECT_EQ(window->rendererName(), "window surface");
    EXPECT_FALSE(window->presentsInSync());
    EXPECT_TRUE(window->StopPresentSync());
    EXPECT_FLOAT_EQ(window->ApplyLogicalSize(100, 100), 2.0f);
}

// A picture taller than the window's shape is enlarged to fit, centred, with black bars left and
// right over whatever the surface held before; one of the window's own shape lands pixel for pixel.
TEST_F(SdlWindowTest, ThePictureIsLetterboxedOntoTheSurfaceAndTheBarsAreBlack) {
    std::string error;
    auto window = engine::SdlWindow::Open(200, 200, false, error);
    ASSERT_TRUE(window) << error;
    ASSERT_TRUE(window->usesSurface());
    SDL_Surface* surface = SDL_GetWindowSurface(window->window());
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));

    // 50 x 100: the left half red, the right half blue, the bottom row green.
    std::vector<std::uint32_t> tall(50 * 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x) tall[y * 50 + x] = y == 99 ? 0xFF00FF00u : x < 25 ? 0xFFFF0000u : 0xFF0000FFu;
    ASSERT_TRUE(window->ShowPicture(tall.data(), 50, 100));
    struct Probe {
        int x, y;
        std::uint32_t rgb;
    };
    for (Probe p : {Probe{10, 10, 0x000000u}, Probe{49, 100, 0x000000u}, Probe{50, 10, 0xFF0000u}, Probe{99, 150, 0xFF0000u},
                    Probe{100, 10, 0x0000FFu}, Probe{149, 190, 0x0000FFu}, Probe{120, 199, 0x00FF00u}, Probe{150, 10, 0x000000u},
                    Probe{199, 199, 0x000000u}})
        EXPECT_EQ(At(surface, p.x, p.y), p.rgb) << "at " << p.x << "," << p.y;

    std::vector<std::uint32_t> square(200 * 200);
    for (int i = 0; i < 200 * 200; ++i) square[i] = 0xFF000000u | static_cast<std::uint32_t>(i % 200) << 8 | static_cast<std::uint32_t>(i / 200);
    ASSERT_TRUE(window->ShowPicture(square.data(), 200, 200));
    for (Probe p : {Probe{0, 0, 0}, Probe{10, 10, 0x000A0Au}, Probe{199, 3, 0x00C703u}, Probe{5, 199, 0x0005C7u}})
        EXPECT_EQ(At(surface, p.x, p.y), p.rgb) << "at " << p.x << "," << p.y;
}

// A click lands where the player sees it: the window's positions are mapped through the same
// letterbox as the picture, so a press on a widget of the picture reaches that widget.
TEST_F(SdlWindowTest, PressesOnTheWindowAreMappedIntoThePictureItShows) {
    std::string error;
    auto window = engine::SdlWindow::Open(200, 200, false, error);
    ASSERT_TRUE(window) << error;
    ASSERT_TRUE(window->usesSurface());
    window->ApplyLogicalSize(50, 100);  // shown 100 x 200, from x = 50
    struct Case {
        int windowX, windowY;
        int pictureX, pictureY;
    };
    for (Case c : {Case{50, 0, 0, 0}, Case{100, 100, 25, 50}, Case{149, 199, 49, 99}, Case{10, 10, -20, 5}}) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.x = c.windowX;
        e.button.y = c.windowY;
        window->ToLogical(e);
        EXPECT_EQ(e.button.x, c.pictureX) << c.windowX << "," << c.windowY;
        EXPECT_EQ(e.button.y, c.pictureY) << c.windowX << "," << c.windowY;
    }
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 150;
    motion.motion.y = 40;
    window->ToLogical(motion);
    EXPECT_EQ(motion.motion.x, 50);  // the right bar: outside the picture
    EXPECT_EQ(motion.motion.y, 20);
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.x = 0.5f;
    touch.tfinger.y = 0.25f;
    window->ToLogical(touch);
    EXPECT_FLOAT_EQ(touch.tfinger.x, 0.5f);
    EXPECT_FLOAT_EQ(touch.tfinger.y, 0.25f);
}

}  // namespace
}  // namespace contrail::test
