// SIGTERM and SIGINT end a run, headless or in a window, once the frame they came in has finished,
// and a minimised window does not sleep through them; a signal ignored before stays ignored.

#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Screen.h"
#include "engine/platform/QuitSignals.h"
#include "engine/runtime/Loops.h"
#include "support/EngineFixture.h"

namespace contrail::test {
namespace {

// Sends a signal to the process from the Update of frame `atFrame` (counted from 1).
class SignalAtFrame : public engine::Component {
public:
    int signal = 0;
    std::int64_t atFrame = 0;
    std::int64_t updates = 0;
    void Update() override {
        if (++updates == atFrame) ::raise(signal);
    }
};

struct QuitCase {
    const char* name;
    int signal;
    bool window;
};

class QuitSignalsTest : public EngineFixture, public ::testing::WithParamInterface<QuitCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        if (GetParam().window) {
            engine::Input::SetSource(nullptr);  // the window's own input
            ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        }
    }
    void TearDown() override {
        if (GetParam().window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        EngineFixture::TearDown();
    }
    engine::LoopResult Run(std::int64_t frames) {
        engine::LoopOptions options;
        options.frames = frames;
        options.windowWidth = 180;
        options.windowHeight = 320;
        options.frameDriven = true;
        return GetParam().window ? engine::RunWindowed(engine(), options) : engine::RunHeadless(engine(), options);
    }
};

TEST_P(QuitSignalsTest, TheRunEndsOnceTheFrameTheSignalCameInHasFinished) {
    const QuitCase& c = GetParam();
    engine::QuitSignals guard;
    auto* sender = world().CreateObject("Sender")->AddComponent<SignalAtFrame>();
    sender->signal = c.signal;
    sender->atFrame = 3;
    engine::LoopResult result = Run(600);
    EXPECT_TRUE(result.error.empty()) << result.error;
    EXPECT_EQ(result.frames, 3) << "the third frame ran to its end, and no frame after it";
    EXPECT_EQ(sender->updates, 3);
    EXPECT_EQ(engine::QuitSignals::Caught(), c.signal);
    EXPECT_TRUE(engine::Application::quitRequested()) << "the game sees a quit, as from its own quit button";
    EXPECT_TRUE(LogContains(std::string("Stopping on ") + engine::QuitSignals::Name(c.signal)));
}

INSTANTIATE_TEST_SUITE_P(Loops, QuitSignalsTest,
                         ::testing::Values(QuitCase{"HeadlessTerm", SIGTERM, false}, QuitCase{"HeadlessInt", SIGINT, false},
                                           QuitCase{"WindowTerm", SIGTERM, true}, QuitCase{"WindowInt", SIGINT, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Minimises the window from the Update of frame 2 (the window's own events have come by then).
class MinimiseAtFrame : public engine::Component {
public:
    std::atomic<bool> minimised{false};
    int updates = 0;
    void Update() override {
        if (++updates != 2) return;
        SDL_Event minimise{};
        minimise.type = SDL_WINDOWEVENT;
        minimise.window.event = SDL_WINDOWEVENT_MINIMIZED;
        SDL_PushEvent(&minimise);
        minimised = true;
    }
};

class MinimisedQuitTest : public QuitSignalsTest {};

// Minimised, the window waits for events; a signal from another thread still ends the run. Should
// the wait sleep through it, a close event ends the run after 20 s, and the test fails.
TEST_P(MinimisedQuitTest, AMinimisedWindowStopsOnASignal) {
    engine::QuitSignals guard;
    auto* minimiser = world().CreateObject("Minimiser")->AddComponent<MinimiseAtFrame>();
    std::atomic<bool> ended{false}, closed{false};
    std::thread sender([&] {
        while (!minimiser->minimised.load() && !ended.load()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the loop is waiting by now
        ::kill(::getpid(), GetParam().signal);
        for (int i = 0; i < 200 && !ended.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (ended.load()) return;
        closed = true;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    engine::LoopResult result = Run(-1);
    ended = true;
    sender.join();
    EXPECT_TRUE(result.error.empty()) << result.error;
    EXPECT_FALSE(closed.load()) << "the minimised window slept through the signal";
    EXPECT_EQ(engine::QuitSignals::Caught(), GetParam().signal);
    EXPECT_EQ(result.frames, 3) << "after the frame whose events minimised the window, none ran";
}

INSTANTIATE_TEST_SUITE_P(Window, MinimisedQuitTest,
                         ::testing::Values(QuitCase{"Term", SIGTERM, true}, QuitCase{"Int", SIGINT, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuitSignals, AnIgnoredSignalStaysIgnoredAndTheOldHandlingComesBack) {
    struct sigaction ignore = {}, before = {}, after = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction intBefore = {};
    ASSERT_EQ(::sigaction(SIGINT, &ignore, &intBefore), 0);
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &before), 0);
    {
        engine::QuitSignals guard;
        ::raise(SIGINT);
        EXPECT_EQ(engine::QuitSignals::Caught(), 0) << "an ignored SIGINT (a background job's) is not a stop";
    }
    ASSERT_EQ(::sigaction(SIGINT, &intBefore, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, before.sa_handler) << "SIGTERM is handled as before the guard";
    EXPECT_EQ(engine::QuitSignals::Caught(), 0);
}

}  // namespace
}  // namespace contrail::test
