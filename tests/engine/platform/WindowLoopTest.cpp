// The window loop on SDL's dummy video driver: it opens, draws, takes its screenshot, passes window
// events to the game and ends when the window is closed.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Loops.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/UIRoot.h"
#include "support/EngineFixture.h"

namespace contrail::test {
namespace {

namespace fs = std::filesystem;

// Records what the application frame is told.
class AppEvents : public engine::Component {
public:
    // Both callbacks append to this one list, so a test can check the order of pauses against
    // focus changes as well as their number.
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
};

// Gives the window loop a small world to run: a UI root with a camera, one red square and an
// object that listens to the application. The tests then call RunWindowed on the fixture's engine
// and read its result, the screenshot file or events_.
class WindowLoopTest : public EngineFixture {
protected:
    std::string AssetsDir() const override { return CONTRAIL_DRAW_TEST_ASSETS; }
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Input::SetSource(nullptr);  // the window's own input
        // Starting video also starts SDL's event queue, so a test can queue events before
        // RunWindowed is called. SDL counts these starts, and TearDown gives this one back.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        engine::GameObject* root = world().CreateObject("UI Root");
        root->AddComponent<engine::UIRoot>();
        world().CreateObject("UICamera", root)->AddComponent<engine::Camera>();
        auto* sprite = world().CreateObject("Mark", root)->AddComponent<engine::SpriteWidget>();
        sprite->SetSpriteName("Square");
        sprite->SetSize({300, 300});
        sprite->SetColor({1, 0, 0, 1});
        events_ = world().CreateObject("App")->AddComponent<AppEvents>();
        // The process id keeps test processes running at the same time from overwriting or
        // removing one another's screenshot.
        shot_ = fs::temp_directory_path() / ("contrail-window-" + std::to_string(::getpid()) + ".png");
    }
    void TearDown() override {
        // Removing a file that does not exist just returns false, so tests that take no screenshot
        // pass through here too.
        fs::remove(shot_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        EngineFixture::TearDown();
    }
    void Push(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        // SDL copies the event into its queue, so the local one may go out of scope.
        SDL_PushEvent(&e);
    }
    AppEvents* events_ = nullptr;
    fs::path shot_;
};

TEST_F(WindowLoopTest, DrawsFramesAndTakesTheScreenshotAtItsSize) {
    engine::LoopOptions options;
    options.frames = 4;
    options.windowWidth = 360;
    options.windowHeight = 640;
    options.screenshotPath = shot_.string();
    options.screenshotAt = 0.0f;
    engine::LoopResult result = engine::RunWindowed(engine(), options);
    ASSERT_TRUE(result.error.empty()) << result.error;
    EXPECT_EQ(result.frames, 4);
    EXPECT_TRUE(result.screenshotWritten);
    EXPECT_EQ(engine::Screen::deviceWidth(), 360) << "the window is the device";
    SDL_Surface* png = IMG_Load(shot_.string().c_str());
    ASSERT_NE(png, nullptr);
    // The picture is held to the game's screen size, not to the 360 x 640 of the window, as the
    // two are separate values.
    EXPECT_EQ(png->w, engine::Screen::width());
    EXPECT_EQ(png->h, engine::Screen::height());
    // The red square sits in the middle of the picture.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    // The pitch is in bytes and may include padding, so a quarter of it is the step between rows
    // of 32-bit pixels. In a picture of 360 x 640 without padding the index is 320 * 360 + 180 =
    // 115380. The mask below drops the alpha.
    std::uint32_t middle = static_cast<const std::uint32_t*>(argb->pixels)[(argb->h / 2) * (argb->pitch / 4) + argb->w / 2];
    EXPECT_EQ(middle & 0xFFFFFFu, 0xFF0000u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(png);
}

TEST_F(WindowLoopTest, MinimisingAndFocusReachTheGameAndClosingQuits) {
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_WINDOWEVENT_MINIMIZED);
    Push(SDL_WINDOWEVENT_RESTORED);
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued behind the four window events, which must still reach the game although the loop ends
    // without drawing a frame.
    SDL_PushEvent(&quit);
    engine::LoopOptions options;
    options.frames = 100;
    options.windowWidth = 270;
    options.windowHeight = 480;
    engine::LoopResult result = engine::RunWindowed(engine(), options);
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(result.frames, 0) << "closed before the first frame";
    // Stops the test before the indexing below could run past the end; further entries after the
    // first four are allowed.
    ASSERT_GE(events_->seen.size(), 4u);
    EXPECT_EQ(events_->seen[0], "blur");
    EXPECT_EQ(events_->seen[1], "pause");
    EXPECT_EQ(events_->seen[2], "resume");
    EXPECT_EQ(events_->seen[3], "focus");
}

// Moves the square a pixel a frame, or after `quietFrames` frames pushes one window event.
class FrameTicker : public engine::Component {
public:
    // Not owned; it must be set before the first Update when moves is true.
    engine::Transform* square = nullptr;
    bool moves = false;
    int quietFrames = -1;
    Uint8 event = SDL_WINDOWEVENT_EXPOSED;
    void Update() override {
        if (moves) {
            engine::Vector3 p = square->localPosition();
            square->SetLocalPosition({p.x + 1.0f, p.y, p.z});
        }
        // The count is tested before it is lowered: from 10, ten updates pass quietly and the
        // eleventh finds 0 and pushes the event. That leaves -1, which the first condition stops
        // at, so the event is sent once.
        if (quietFrames >= 0 && quietFrames-- == 0) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = event;
            // This is the size the test's window already has, so a size change spoils what is on
            // the screen without asking for a different picture.
            e.window.data1 = 270;
            e.window.data2 = 480;
            SDL_PushEvent(&e);
        }
    }
};

TEST_F(WindowLoopTest, AStillPictureIsFilledAndShownOnceAndShownAgainWhenTheWindowLosesItButAMovingOneEveryFrame) {
    // The dummy driver's window shows pictures filled on the processor, as a window on Mesa's
    // software OpenGL does.
    struct Case {
        const char* name;
        bool moves;
        int eventAfter;  // frames before a window event that spoils the picture on the screen, -1: none
        Uint8 event;
        // Filling computes the pixels and showing hands them to the window. An exposed window
        // therefore expects 1 and 2: the picture already filled is shown a second time.
        std::int64_t filled, shown;
    };
    const Case cases[] = {
        {"nothing moves", false, -1, 0, 1, 1},
        {"the window is exposed", false, 10, SDL_WINDOWEVENT_EXPOSED, 1, 2},
        {"the window is resized", false, 10, SDL_WINDOWEVENT_SIZE_CHANGED, 1, 2},
        {"the square moves", true, -1, 0, 30, 30},
    };
    // The square outlives the cases, and nothing puts it back after the case that moves it.
    engine::GameObject* square = world().Find("UI Root/Mark");
    ASSERT_NE(square, nullptr);
    for (const Case& c : cases) {
        engine::GameObject* holder = world().CreateObject("Ticker");
        auto* ticker = holder->AddComponent<FrameTicker>();
        ticker->square = &square->transform();
        ticker->moves = c.moves;
        ticker->quietFrames = c.eventAfter;
        ticker->event = c.event;
        engine::LoopOptions options;
        options.frames = 30;
        options.windowWidth = 270;
        options.windowHeight = 480;
        engine::LoopResult result = engine::RunWindowed(engine(), options);
        ASSERT_TRUE(result.error.empty()) << result.error;
        EXPECT_EQ(result.frames, 30) << c.name;
        EXPECT_EQ(result.figures.picturesFilled, c.filled) << c.name;
        EXPECT_EQ(result.figures.picturesShown, c.shown) << c.name;
        if (c.moves) {
            // A picture counts as filled even when some of its bands are kept, so 30 filled
            // pictures do not mean 30 whole fills; the share tells them apart.
            EXPECT_LT(result.figures.bandsFilledShare, 0.5) << "only the bands the square crosses are filled again";
        }
        // A ticker left in the world would keep updating during the next case, and a moving one
        // would spoil its counts.
        world().Destroy(holder);
        Step();
    }
}

}  // namespace
}  // namespace contrail::test
