// Screenshots: a PNG of the frame, of the screen's size, drawn by the software renderer.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/render/DrawFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngFile.h"
#include "engine/render/SdlScreenshot.h"
#include "engine/runtime/Loops.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/SpriteWidget.h"

namespace contrail::test {
namespace {

namespace fs = std::filesystem;

// Writes PNG files, reads them back with SDL_image and checks what they hold: the size, the number
// of colours and the share of pixels that are not background, or each single pixel. One test asks
// for a picture of a small scene directly, one lets the headless loop take it at a set time, and
// one feeds known pixels to the PNG writer. SetUp makes a folder for the files and TearDown
// removes it with its contents.
class ScreenshotTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        // The process id keeps test processes running at the same time out of each other's folder,
        // which each of them deletes at the end.
        dir_ = fs::temp_directory_path() / ("contrail-shot-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        engine::Screen::SetResolution(360, 640, false);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        DrawFixture::TearDown();
    }
    // A small screen: a rounded panel with a title, a marker and a puff of particles.
    void BuildScene() {
        engine::GameObject* root = MakeRoot("UI Root", 0);
        auto* panel = world().CreateObject("Panel", root)->AddComponent<engine::SpriteWidget>();
        panel->SetSpriteName("RoundPanel");
        panel->SetType(engine::SpriteWidget::Type::SLICED);
        panel->SetBorder({20, 20, 20, 20});
        panel->SetSize({500, 300});
        auto* title = world().CreateObject("Title", &panel->gameObject())->AddComponent<engine::Label>();
        title->SetText("GAME OVER");
        title->SetFontSize(44);
        title->SetDepth(1);
        auto* arrow = world().CreateObject("Arrow", root)->AddComponent<engine::SpriteWidget>();
        arrow->SetSpriteName("Arrow");
        arrow->transform().SetLocalPosition({0, 400, 0});
        auto* puff = world().CreateObject("Puff", root)->AddComponent<engine::ParticleSystem>();
        puff->SetSprite("Dot");
        puff->SetEmissionRate(200);
        puff->transform().SetLocalPosition({0, -400, 0});
    }
    // Distinct colours and the share of pixels unlike the top-left one.
    static void Inspect(SDL_Surface* s, std::size_t& colours, double& share) {
        // Whatever format the file loaded as, each pixel becomes one 32-bit value that can be
        // compared and counted. The converted copy is freed here; the surface passed in stays the
        // caller's.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        const auto* px = static_cast<const std::uint32_t*>(argb->pixels);
        std::set<std::uint32_t> seen;
        std::size_t differ = 0, n = static_cast<std::size_t>(argb->w * argb->h);
        for (std::size_t i = 0; i < n; ++i) {
            seen.insert(px[i]);
            differ += px[i] != px[0];
        }
        colours = seen.size();
        share = static_cast<double>(differ) / static_cast<double>(n);
        SDL_FreeSurface(argb);
    }
    fs::path dir_;
};

TEST_F(ScreenshotTest, APictureOfTheScreenWithWhatIsOnIt) {
    BuildScene();
    // The puff emits 200 a second, so about 100 particles have been made before the picture is
    // taken.
    StepSeconds(0.5f);
    std::string path = (dir_ / "scene.png").string(), error;
    ASSERT_TRUE(engine::WriteScreenshot(world(), graphics(), 360, 640, path, error)) << error;
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 360);
    EXPECT_EQ(png->h, 640);
    std::size_t colours = 0;
    double share = 0;
    Inspect(png, colours, share);
    SDL_FreeSurface(png);
    EXPECT_GT(colours, 20u) << "sky, panel, text edges, particles";
    // The panel alone covers about 250 x 150 of the 360 x 640 pixels, some 16 per cent, which is
    // more than the tenth asked for.
    EXPECT_GT(share, 0.1);
}

TEST_F(ScreenshotTest, TheHeadlessLoopTakesTheFrameAtItsTimeAndStops) {
    BuildScene();
    engine::LoopOptions options;
    options.screenshotPath = (dir_ / "loop.png").string();
    options.screenshotAt = 0.5f;
    engine::LoopResult result = engine::RunHeadless(engine(), options);
    EXPECT_TRUE(result.screenshotWritten);
    // 0.5 seconds at 60 frames a second make 30.
    EXPECT_EQ(result.frames, 30) << "no other limit: the run ends with the picture";
    SDL_Surface* png = IMG_Load(options.screenshotPath.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, engine::Screen::width());
    EXPECT_EQ(png->h, engine::Screen::height());
    SDL_FreeSurface(png);
}

// Every pixel comes back exactly as it went in, across the filter's byte wrap-around (a channel
// smaller than its left neighbour's) and rows of different content; a folder that does not exist
// fails with a message.
TEST_F(ScreenshotTest, ThePngWriterKeepsEveryPixelAndReportsAFailedWrite) {
    constexpr int w = 37, h = 11;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h));
    // Red grows by 67 a pixel and wraps: in row 0 the 201 at x 3 is followed by 268 - 256 = 12, a
    // step of -189 that a byte holds as 67. Green falls by 7 with each pixel, and blue goes by x
    // times y, so the rows differ.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y * w + x)] =
                0xff000000u | static_cast<std::uint32_t>((x * 67 + y * 13) % 256) << 16 |
                static_cast<std::uint32_t>((255 - x * 7) & 255) << 8 | static_cast<std::uint32_t>((x * y * 31) % 256);
    std::string path = (dir_ / "exact.png").string(), error;
    ASSERT_TRUE(engine::SavePngFile(pixels.data(), w, h, path, error)) << error;
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    ASSERT_EQ(argb->w, w);
    ASSERT_EQ(argb->h, h);
    int wrong = 0;
    // Rows are found by the pitch, as a surface may have padding after the pixels of a row.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            wrong += reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch)[x] !=
                     pixels[static_cast<std::size_t>(y * w + x)];
    SDL_FreeSurface(argb);
    EXPECT_EQ(wrong, 0);

    // Emptied so that the text compared below can only come from the failing write.
    error.clear();
    EXPECT_FALSE(engine::SavePngFile(pixels.data(), w, h, (dir_ / "missing" / "x.png").string(), error));
    EXPECT_EQ(error, std::strerror(ENOENT)) << "the caller names the file; the reason is the system's";
}

}  // namespace
}  // namespace contrail::test
