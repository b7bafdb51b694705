#include "engine/runtime/Loops.h"

#include <SDL.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
extern "C" void contrail_first_frame();  // the page's (tools/web/library.js)
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SdlImage.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SdlScreenshot.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/runtime/FiguresOverlay.h"

namespace engine {

std::int64_t FramesIn(double seconds, double frameTime) {
    if (!(seconds > 0.0) || !(frameTime > 0.0)) return 0;
    double frames = seconds / frameTime;
    // A quotient a few units in the last place above a whole number is that number (1200 s of 1/60 s).
    double whole = std::ceil(frames - frames * 4.0 * std::numeric_limits<double>::epsilon());
    if (!(whole < 9.0e18)) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(whole);
}

namespace {
// A screenshot the loop still owes: the frame at `at` seconds of real time goes to `path`. A headless
// run counts the frame instead (`atFrame`, from 1), so the picture does not depend on summed time.
struct PendingShot {
    std::string path;
    double at = 0.0;
    std::int64_t atFrame = -1;
    bool written = false;
    std::string error;  // why writing failed, once tried
    std::int64_t frameBase = -1;  // Time::frameCount() before the run's first counted frame, -1 in start-up
    double timeBase = 0.0;        // Time::unscaledTime() then
    bool due() const {
        if (written || !error.empty() || frameBase < 0) return false;
        return atFrame >= 0 ? Time::frameCount() - frameBase >= atFrame : Time::unscaledTime() - timeBase >= at - 1e-6;
    }
};

void TakeShot(Engine& engine, Graphics& graphics, PendingShot& shot) {
    if (WriteScreenshot(engine.world(), graphics, Screen::width(), Screen::height(), shot.path, shot.error)) {
        shot.written = true;
        Log::Debug("Screenshot: " + PrintablePath(shot.path));
    } else {
        if (shot.error.empty()) shot.error = "the picture could not be written";
        Log::Error("Cannot write the screenshot " + PrintablePath(shot.path) + ": " + shot.error);
    }
}

std::shared_ptr<PendingShot> MakeShot(const LoopOptions& options) {
    if (options.screenshotPath.empty()) return nullptr;
    return std::make_shared<PendingShot>(PendingShot{options.screenshotPath, options.screenshotAt, -1, false, {}});
}

void NoteShot(const std::shared_ptr<PendingShot>& shot, LoopResult& result) {
    if (!shot) return;
    result.screenshotWritten = shot->written;
    result.screenshotError = shot->error;
}

constexpr double kStartUpLimitSeconds = 10.0;

// Between frames: true once the run is to end, because the game asked to quit or a stop signal came
// (which asks it, once, with a log line).
bool QuitAsked() {
    if (int signal = QuitSignals::Caught(); signal != 0 && !Application::quitRequested()) {
        Log::Debug(std::string("Stopping on ") + QuitSignals::Name(signal));
        Application::Quit();
    }
    return Application::quitRequested();
}

// The frames before the run's first scene is active: they count toward nothing.
struct StartUp {
    int scene = -1;     // the build index the run waits for, -1: none
    bool done = false;
    double timeBase = 0.0;  // Time::unscaledTime() before the first counted frame

    // Before a frame: true once the run's frames count; sets `error` once start-up has run too long.
    bool Counts(Engine& engine, PendingShot* shot, FrameStats& stats, std::string& error) {
        if (done) return true;
        if (scene >= 0 && engine.scenes().activeScene().buildIndex != scene) {
            if (Time::unscaledTime() >= kStartUpLimitSeconds)
                error = "the first scene (build index " + std::to_string(scene) + ") was not running after " +
                        std::to_string(static_cast<int>(kStartUpLimitSeconds)) + " s";
            return false;
        }
        done = true;
        timeBase = Time::unscaledTime();
        if (shot) {
            shot->frameBase = Time::frameCount();
            shot->timeBase = timeBase;
        }
        stats.Start();
        return true;
    }
};

// The frame count at which a headless run stops (the smaller of its limits), or -1 for none.
std::int64_t HeadlessFrameLimit(const LoopOptions& options) {
    std::int64_t limit = options.frames;
    if (options.seconds >= 0.0) {
        std::int64_t bySeconds = FramesIn(options.seconds, options.frameTime);
        limit = limit < 0 ? bySeconds : std::min(limit, bySeconds);
    }
    return limit;
}
}  // namespace

LoopResult RunHeadless(Engine& engine, const LoopOptions& options) {
    LoopResult result;
    std::shared_ptr<PendingShot> shot = MakeShot(options);
    if (shot) {
        shot->atFrame = std::max<std::int64_t>(1, FramesIn(options.screenshotAt, options.frameTime));
        // Headless draws only the frame the screenshot asks for, with a Graphics made for it.
        engine.AddAfterFrameStage([weak = std::weak_ptr<PendingShot>(shot), &engine] {
            std::shared_ptr<PendingShot> s = weak.lock();
            if (!s || !s->due()) return;
            std::unique_ptr<Graphics> graphics = CreateSdlGraphics(1.0f);
            TakeShot(engine, *graphics, *s);
        });
    }
    const std::int64_t limit = HeadlessFrameLimit(options);
    // With a screenshot and no other limit, the run ends once the picture is taken (or has failed).
    const bool untilShot = shot && limit < 0;
    StartUp startUp{options.firstScene};
    FrameStats stats;
    while (!QuitAsked() && (limit < 0 || result.frames < limit)) {
        if (untilShot && (shot->written || !shot->error.empty())) break;
        bool counted = startUp.Counts(engine, shot.get(), stats, result.error);
        if (!result.error.empty()) break;
        engine.RunFrame(options.frameTime);
        if (!counted) continue;
        ++result.frames;
        stats.FrameDone();
    }
    result.figures = stats.Summary();
    NoteShot(shot, result);
    return result;
}

namespace {

// Everything a window run owns; the drawing stage reaches it through a weak pointer, so a stage
// left behind on the engine after the run does nothing.
class WindowRun {
public:
    WindowRun(Engine& engine, const LoopOptions& options) : engine_(engine), options_(options), shot_(MakeShot(options)) {}

    bool Open(std::string& error);
    void Draw();
    // Handles the events waiting (blocking while the window is minimised); false once quitting.
    bool Pump();
    // Before a frame: true once the run's frames count (see StartUp).
    bool BeginFrame(std::string& error) { return startUp_.Counts(engine_, shot_.get(), stats_, error); }
    // After a frame: marks its work, waits for the next frame and records it; the real seconds since
    // the previous frame ended.
    double EndFrame(bool counted);
    FrameFigures figures() const {
        FrameFigures f = stats_.Summary();
        if (software_) {
            f.picturesFilled = filled_;
            f.picturesShown = shownCount_;
            f.bandsFilledShare = bandsSeen_ > 0 ? static_cast<double>(bandsFilled_) / static_cast<double>(bandsSeen_) : 0.0;
        }
        return f;
    }
    void Close();
    void NoteShot(LoopResult& result) const { engine::NoteShot(shot_, result); }
    // A window run counts real time: it ends after its frames or once its seconds have passed (real
    // seconds also when the game's time is frame-driven).
    bool LimitReached(std::int64_t frames) const {
        double ran = options_.frameDriven ? realSeconds_ : Time::unscaledTime() - startUp_.timeBase;
        return (options_.frames >= 0 && frames >= options_.frames) ||
               (options_.seconds >= 0.0 && startUp_.done && ran >= options_.seconds - 1e-6);
    }

private:
    void Handle(SDL_Event& e);
    void OnWindowEvent(const SDL_WindowEvent& e);
    bool OnKey(const SDL_KeyboardEvent& e);
    // Full screen on or off, told to DesktopWindow.
    void SetFullscreen(bool on);
    void FitPicture();
    double Pace();
    // Who holds the loop to `rate` frames a second: the display or a sleep, never both.
    void ChoosePacing(int rate);

    Engine& engine_;
    LoopOptions options_;
    std::shared_ptr<PendingShot> shot_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<Graphics> graphics_;
    std::unique_ptr<SdlRenderBackend> backend_;  // null when the window shows pictures on its surface
    std::unique_ptr<SoftwareRenderBackend> picture_;  // without a GPU: the picture filled in memory
    bool software_ = false;
    bool showAll_ = true;  // the window lost (or never had) the picture: show it whole next frame
    // Of the counted frames, when the picture is filled on the processor: those that filled some of it
    // afresh, those that showed it, and the bands filled out of all the bands of all of them.
    std::int64_t filled_ = 0, shownCount_ = 0, bandsFilled_ = 0, bandsSeen_ = 0;
    Renderer renderer_;
    SdlInput input_;
    InputSource* previousSource_ = nullptr;
    FramePacer pacer_;
    int pacedRate_ = 0;  // the rate the pacing was chosen for
    StartUp startUp_{options_.firstScene};
    FrameStats stats_;
    FiguresOverlay overlay_;
    int logicalW_ = 0, logicalH_ = 0;
    float pixelScale_ = 1.0f;
    std::uint32_t resizedAt_ = 0;  // SDL ticks of the last size change not yet applied to the atlas
    bool minimised_ = false;
    double realSeconds_ = 0.0;  // real time of the counted frames
    bool controllers_ = false;  // SDL's game-controller subsystem was started for the window
};

namespace {
// SDL makes an X11 window again when its renderer goes for the window's surface, and the new window
// hides and shows itself once while it opens: those events of window `id` are dropped, so no play is
// paused as if the player had minimised it. Every other event waiting is kept, in order.
void DropOpeningVisibility(std::uint32_t id) {
    SDL_PumpEvents();
    SDL_Event waiting[128];
    const int n = SDL_PeepEvents(waiting, 128, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int i = 0; i < n; ++i) {
        const SDL_WindowEvent& e = waiting[i].window;
        const bool hides = waiting[i].type == SDL_WINDOWEVENT && e.windowID == id &&
                           (e.event == SDL_WINDOWEVENT_HIDDEN || e.event == SDL_WINDOWEVENT_MINIMIZED);
        if (!hides) SDL_PushEvent(&waiting[i]);
    }
}
}  // namespace

bool WindowRun::Open(std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");  // kept on even when SDL_RENDER_DRIVER names a driver
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    window_ = SdlWindow::Open(options_.windowWidth, options_.windowHeight, options_.fullscreen, error);
    if (!window_) return false;
    DropOpeningVisibility(SDL_GetWindowID(window_->window()));
    if (!options_.windowIcon.empty()) {
        Image icon;
        std::string why;
        if (LoadImageFile(options_.windowIcon, 1.0f, icon, why)) window_->SetIcon(icon.pixels.data(), icon.width, icon.height);
        else Log::Error("No window icon: " + why);
    }
    SDL_DisableScreenSaver();
    // Controllers plugged in now and later arrive as device events.
    controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllers_) Log::Debug(std::string("No game controllers: ") + SDL_GetError());
    if (options_.fullscreen && !window_->fullscreen())
        Log::Error("Full screen is not available: " + window_->fullscreenRefusal());
    int w = 0, h = 0;
    window_->Size(w, h);
    Screen::SetDeviceSize(w, h);
    bool asked = false;
    DesktopWindow::TakeRequest(asked);  // the window opened as the options say: an earlier request is spent
    DesktopWindow::Report(window_->fullscreen(), w, h);
    logicalW_ = Screen::width();
    logicalH_ = Screen::height();
    pixelScale_ = window_->ApplyLogicalSize(logicalW_, logicalH_);
    graphics_ = CreateSdlGraphics(pixelScale_);
    if (!window_->usesSurface()) backend_ = std::make_unique<SdlRenderBackend>(window_->renderer());
    software_ = window_->usesSurface() || window_->rendererName() == "software";
    char scale[32];
    std::snprintf(scale, sizeof scale, "%.3g", static_cast<double>(pixelScale_));
    Log::Debug("Window: " + std::to_string(w) + "x" + std::to_string(h) + ", " + window_->rendererName() + " renderer" +
               (window_->presentsInSync() ? " in step with the display" : "") +
               (window_->usesSurface() ? " (" + window_->surfaceReason() + ")" : "") + ", pixel scale " + scale);
    previousSource_ = Input::source();
    if (!previousSource_) Input::SetSource(&input_);
    else previousSource_->Wrap(&input_);
    return true;
}

void WindowRun::Close() {
    if (!previousSource_ && Input::source() == &input_) Input::SetSource(nullptr);
    if (previousSource_) previousSource_->Wrap(nullptr);
    input_.CloseController();
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    controllers_ = false;
    backend_.reset();
    picture_.reset();
    graphics_.reset();
    window_.reset();
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowRun::FitPicture() {
    if (Screen::width() != logicalW_ || Screen::height() != logicalH_ || resizedAt_ != 0) {
        logicalW_ = Screen::width();
        logicalH_ = Screen::height();
        float scale = window_->ApplyLogicalSize(logicalW_, logicalH_);
        // Sprites are rasterised again once a resize has settled, not at every step of a drag.
        if (resizedAt_ == 0 || SDL_GetTicks() - resizedAt_ > 250) {
            resizedAt_ = 0;
            if (std::fabs(scale - pixelScale_) > 0.05f * pixelScale_) {
                pixelScale_ = scale;
                graphics_->SetPixelScale(scale);
            }
        }
    }
}

void WindowRun::Draw() {
    FitPicture();
    renderer_.Build(engine_.world(), *graphics_, static_cast<float>(logicalW_), static_cast<float>(logicalH_));
    const DrawList& corner = overlay_.Build(*graphics_, static_cast<float>(logicalW_), static_cast<float>(logicalH_));
    if (software_) {  // filled on the processor either way: fill in memory, then show the picture
        if (!picture_ || picture_->width() != logicalW_ || picture_->height() != logicalH_) {
            picture_ = std::make_unique<SoftwareRenderBackend>(logicalW_, logicalH_);
            // The picture stays from frame to frame: only the bands whose geometry changed are filled.
            picture_->KeepUnchangedBands(true);
            showAll_ = true;
        }
        picture_->Clear(renderer_.clearColor());
        picture_->Draw(renderer_.drawList(), graphics_->atlas());
        if (!corner.batches().empty()) picture_->Draw(corner, graphics_->atlas());
        const int top = picture_->changedTop(), bottom = picture_->changedBottom();
        const bool show = backend_ || showAll_ || bottom > top;  // a renderer shows it every frame
        if (startUp_.done) {
            filled_ += bottom > top ? 1 : 0;
            shownCount_ += show ? 1 : 0;
            bandsFilled_ += picture_->bands() - picture_->keptBands();
            bandsSeen_ += picture_->bands();
        }
        if (!backend_) {
            // Only what changed goes to the window; a still screen sends nothing.
            if (showAll_) showAll_ = !window_->ShowPicture(picture_->pixels(), logicalW_, logicalH_);
            else if (bottom > top) window_->ShowPictureRows(picture_->pixels(), logicalW_, logicalH_, top, bottom);
            if (shot_ && shot_->due()) TakeShot(engine_, *graphics_, *shot_);
            return;
        }
        backend_->ShowPicture(picture_->pixels(), logicalW_, logicalH_);
    } else {
        backend_->Clear(renderer_.clearColor());
        backend_->Draw(renderer_.drawList(), graphics_->atlas());
        if (!corner.batches().empty()) backend_->Draw(corner, graphics_->atlas());
        // The renderer's textures hold the atlas: its pages are not kept in memory as well.
        backend_->ReleaseUploaded(graphics_->atlas());
    }
    backend_->Present();
    if (shot_ && shot_->due()) {
        if (software_) {
            TakeShot(engine_, *graphics_, *shot_);
        } else {  // the atlas is in the renderer's textures: the picture has sprites and glyphs of its own
            std::unique_ptr<Graphics> own = CreateSdlGraphics(pixelScale_);
            TakeShot(engine_, *own, *shot_);
        }
    }
}

void WindowRun::OnWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine_.SetFocused(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine_.SetFocused(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (!minimised_) engine_.SetPaused(true);
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            showAll_ = true;
            if (minimised_) engine_.SetPaused(false);
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_EXPOSED: showAll_ = true; break;  // the window system lost what it showed
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            showAll_ = true;
            resizedAt_ = std::max<std::uint32_t>(1, SDL_GetTicks());
            Log::Debug("Window size: " + std::to_string(e.data1) + "x" + std::to_string(e.data2) +
                       (window_->fullscreen() ? ", full screen" : ""));
            DesktopWindow::Report(window_->fullscreen(), e.data1, e.data2);
            break;
        default: break;
    }
}

bool WindowRun::OnKey(const SDL_KeyboardEvent& e) {
    if (e.keysym.sym == SDLK_F3) {  // the frame figures in the corner
        if (e.type == SDL_KEYDOWN && !e.repeat) overlay_.Toggle();
        return true;
    }
    bool altEnter = (e.keysym.sym == SDLK_RETURN || e.keysym.sym == SDLK_KP_ENTER) && (e.keysym.mod & KMOD_ALT);
    if (e.keysym.sym != SDLK_F11 && !altEnter) return false;
    if (e.type == SDL_KEYDOWN && !e.repeat) SetFullscreen(!window_->fullscreen());
    return true;
}

void WindowRun::SetFullscreen(bool on) {
    showAll_ = true;  // the window's surface is made anew at its new size
    if (!window_->SetFullscreen(on)) Log::Error("Full screen is not available: " + window_->fullscreenRefusal());
    int w = 0, h = 0;
    window_->Size(w, h);
    DesktopWindow::Report(window_->fullscreen(), w, h);
}

void WindowRun::Handle(SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_WINDOWEVENT: OnWindowEvent(e.window); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (backend_) backend_->InvalidateTextures();
            if (backend_ && !software_) graphics_->Reload();  // its pages were freed once uploaded
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (OnKey(e.key)) return;  // the window's keys are not the game's
            break;
        default: break;
    }
    window_->ToLogical(e);
    input_.HandleEvent(e);
}

bool WindowRun::Pump() {
    SDL_Event e;
    // Minimised, the loop waits for the event that brings the window back, looking for a stop signal
    // every tenth of a second (it does not wake SDL's wait).
#if !defined(__EMSCRIPTEN__)  // a page's hidden tab gets no animation frames at all
    while (minimised_ && !QuitAsked())
        if (SDL_WaitEventTimeout(&e, 100) == 1) Handle(e);
#endif
    while (!QuitAsked() && SDL_PollEvent(&e) == 1) Handle(e);
    // The game asked for full screen on or off (its settings).
    if (bool on = false; DesktopWindow::TakeRequest(on) && on != window_->fullscreen()) SetFullscreen(on);
    return !QuitAsked();
}

void WindowRun::ChoosePacing(int rate) {
    pacedRate_ = rate;
    int refresh = window_->refreshRate();
#if defined(__EMSCRIPTEN__)
    // In a page the browser's animation frames pace the loop (RunLoop).
    FramePacing pacing = FramePacing::DISPLAY;
#else
    FramePacing pacing = engine::ChoosePacing(window_->presentsInSync(), refresh, rate);
#endif
    // Sleeping while the present waits too would pace every frame twice: the present stops waiting,
    // or, where the driver will not, the display paces alone.
    if (pacing == FramePacing::SLEEP && !window_->StopPresentSync()) pacing = FramePacing::DISPLAY;
    pacer_.SetRate(rate, pacing);
    std::string display = refresh > 0 ? std::to_string(refresh) + " Hz" : "refresh rate unknown";
    Log::Debug(pacing == FramePacing::DISPLAY ? "Frames paced by the display (" + display + ")"
                                              : "Frames paced by a sleep to " + std::to_string(rate) + " a second (display " + display +
                                                    ", vertical sync not in effect)");
}

double WindowRun::Pace() {
    int rate = Application::targetFrameRate();
    if (rate <= 0) rate = 60;
    if (rate != pacedRate_) ChoosePacing(rate);
    return pacer_.Wait();
}

double WindowRun::EndFrame(bool counted) {
    if (counted) stats_.WorkDone();
    double seconds = Pace();
    if (counted) stats_.FrameDone();
    if (counted) realSeconds_ += seconds;
    overlay_.AddFrame(seconds);
    return seconds;
}

}  // namespace

namespace {
// One turn of a window's loop: the events, then a frame unless the run has ended. False once it has
// (`result.error` says why when it could not go on).
bool WindowTurn(WindowRun& run, Engine& engine, const LoopOptions& options, LoopResult& result, double& frameSeconds) {
    if (QuitAsked() || run.LimitReached(result.frames)) return false;
    if (!run.Pump()) return false;
    bool counted = run.BeginFrame(result.error);
    if (!result.error.empty()) return false;
    engine.RunFrame(options.frameDriven ? options.frameTime : std::min(frameSeconds, 0.1));  // a stall is not replayed
    frameSeconds = run.EndFrame(counted);
    if (counted) ++result.frames;
    return true;
}

std::shared_ptr<WindowRun> OpenWindowRun(Engine& engine, const LoopOptions& options, LoopResult& result) {
    auto run = std::make_shared<WindowRun>(engine, options);
    if (!run->Open(result.error)) {
        Log::Error("Cannot open the window: " + result.error);
        run->Close();
        return nullptr;
    }
    engine.AddAfterFrameStage([weak = std::weak_ptr<WindowRun>(run)] {
        if (auto r = weak.lock()) r->Draw();
    });
    return run;
}

void CloseWindowRun(WindowRun& run, LoopResult& result) {
    result.figures = run.figures();
    run.NoteShot(result);
    run.Close();
}
}  // namespace

LoopResult RunWindowed(Engine& engine, const LoopOptions& options) {
    LoopResult result;
    std::shared_ptr<WindowRun> run = OpenWindowRun(engine, options, result);
    if (!run) return result;
    double frameSeconds = 1.0 / 60.0;
    while (WindowTurn(*run, engine, options, result, frameSeconds)) {
    }
    CloseWindowRun(*run, result);
    return result;
}

#if defined(__EMSCRIPTEN__)
namespace {
// A window run in the page: what its animation frames need, kept until the last one.
struct PageRun {
    Engine& engine;
    LoopOptions options;
    RunFinish finish;
    LoopResult result;
    std::shared_ptr<WindowRun> run;
    double frameSeconds = 1.0 / 60.0;
    double lastFrameMs = 0.0;
    bool drawn = false;  // the page was told of the first counted frame
};

void PageFrame(void* arg) {
    auto* page = static_cast<PageRun*>(arg);
    // A display faster than the target rate calls more often: those calls are let go by.
    const int rate = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    const double now = emscripten_get_now();
    if (page->lastFrameMs > 0.0 && now - page->lastFrameMs < 500.0 / rate) return;
    page->lastFrameMs = now;
    bool more = false;
    try {
        more = WindowTurn(*page->run, page->engine, page->options, page->result, page->frameSeconds);
    } catch (const std::exception& e) {
        page->result.error = e.what();
    }
    if (more) {
        if (!page->drawn && page->result.frames > 0) {
            page->drawn = true;
            contrail_first_frame();
        }
        return;
    }
    emscripten_cancel_main_loop();
    CloseWindowRun(*page->run, page->result);
    std::unique_ptr<PageRun> done(page);
    const int status = done->finish(done->result);
    done.reset();
    emscripten_force_exit(status);
}
}  // namespace

int RunLoop(Engine& engine, const LoopOptions& options, bool headless, RunFinish finish) {
    if (headless) return finish(RunHeadless(engine, options));
    auto page = std::make_unique<PageRun>(PageRun{engine, options, std::move(finish), {}, nullptr});
    page->run = OpenWindowRun(engine, options, page->result);
    if (!page->run) return page->finish(page->result);
    // Paced by the display (the browser's animation frames); this returns, and the frames come after.
    emscripten_set_main_loop_arg(PageFrame, page.release(), 0, 0);
    return 0;
}
#else
int RunLoop(Engine& engine, const LoopOptions& options, bool headless, RunFinish finish) {
    return finish(headless ? RunHeadless(engine, options) : RunWindowed(engine, options));
}
#endif

}  // namespace engine
