#include "boot/Game.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <filesystem>
#include <optional>

#include "ads/AdsComponents.h"
#include "app/AppComponents.h"
#include "boot/ButtonSound.h"
#include "bot/Autopilot.h"
#include "boot/CodeAssets.h"
#include "app/LoadingScene.h"
#include "app/MainManager.h"
#include "app/ObjectManager.h"
#include "app/SceneManager.h"
#include "data/CheckData.h"
#include "data/DataManager.h"
#include "data/GameSettings.h"
#include "app/Singleton.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/SdlVideo.h"
#include "engine/net/HttpsClient.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/RenderComponents.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Loops.h"
#include "engine/scene/AssetError.h"
#include "engine/scene/Resources.h"
#include "engine/scene/RunError.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataPath.h"
#include "engine/tween/TweenRunner.h"
#include "engine/widgets/Localization.h"
#include "engine/widgets/WidgetComponents.h"
#include "flight/FlightComponents.h"
#include "game/GameComponents.h"
#include "game/InGameManager.h"
#include "items/ItemComponents.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayRun.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/platform/QuitSignals.h"
#include "services/AnalyticsManager.h"
#include "services/DesktopSettings.h"
#include "services/GooglePlayManager.h"
#include "rewards/RewardBridgeAES.h"
#include "screens/ScreenForms.h"
#include "services/SoundManager.h"
#include "ui/FormManager.h"
#include "ui/MessageAnimation.h"
#include "ui/UiForms.h"

namespace contrail {

namespace fs = std::filesystem;

void RegisterAllComponents() {
    engine::RegisterAudioComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterWidgetComponents();
    RegisterAppComponents();
    RegisterUiComponents();
    RegisterFlightComponents();
    RegisterGameComponents();
    RegisterItemComponents();
    RegisterAdsComponents();
    RegisterScreenComponents();
}

void InstallManagersAndServices() {
    RegisterForms();
    RegisterFlightForms();
    RegisterScreenForms();
    InstallButtonSound();
    // A refused payment says so once the company splash (or the terms window) has closed.
    InstallResourcesMessage([] { return InGameManager::HasInstance() && InGameManager::Instance().IsCIClose(); });
    SceneManager::SetManagerFactories({
        [] { return SoundManager::Shared(); },
        [] { return ObjectManager::Shared(); },
        [] { return InGameManager::Shared(); },
        [] { return FormManager::Shared(); },
    });
    MainManager::SetConnectPlayGameAction([] {
        GooglePlayManager::Instance().Initialize();
        GooglePlayManager::Instance().Login();
    });
    LoadingScene::SetAnalyticsSender([](const char* name) { AnalyticsManager::Instance().SendMessage(name); });
}

namespace {
// The assets an installed game carries: <prefix>/share/contrail beside <prefix>/bin, found from the
// program's own path. Empty when the program does not sit in such a tree (a build folder).
fs::path InstalledAssets() {
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec || program.empty()) return {};
    fs::path assets = (program.parent_path() / CONTRAIL_ASSETS_FROM_BIN).lexically_normal();
    return fs::is_regular_file(assets / GameSettings::kFileName, ec) ? assets : fs::path();
}

// --assets, else the installed assets, else an assets folder here, else the source tree's.
std::string FindAssets(const LaunchOptions& options) {
    if (!options.assetsDir.empty()) return options.assetsDir;
    if (fs::path installed = InstalledAssets(); !installed.empty()) return installed.string();
    std::error_code ec;
    for (fs::path candidate : {fs::path("assets"), fs::path(CONTRAIL_ASSETS)})
        if (fs::is_directory(candidate, ec)) return candidate.string();
    return "assets";
}

// The window a run opens: the size and full screen the flags give, else those the player's settings
// remember (no size remembered: the window fits the display).
struct WindowChoice {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};
WindowChoice ChooseWindow(const LaunchOptions& options) {
    WindowChoice choice{options.windowWidth, options.windowHeight, options.fullscreen};
    const DesktopSettings& desktop = DesktopSettings::Instance();
    if (choice.width <= 0 || choice.height <= 0) desktop.WindowSize(choice.width, choice.height);
    choice.fullscreen = choice.fullscreen || desktop.Fullscreen();
    engine::DesktopWindow::Reset();
    return choice;
}

// The window's state at the end of a run (full screen, its size out of full screen), for the next run.
void RememberWindow() {
    int width = 0, height = 0;
    bool sized = engine::DesktopWindow::WindowedSize(width, height);
    DesktopSettings::Instance().RememberWindow(engine::DesktopWindow::fullscreen(), sized, width, height);
}

// What the save record held when the run started, for the figures of what the run did.
struct RunStart {
    std::int32_t plays = 0;
    std::int32_t coins = 0;
};

// The one JSON line a finished headless run (or a window with --stats) prints: its frames and what the
// plays did, from the save record's counters and the in-game manager (finished plays since start-up,
// the score of the last one that ended, the best score, the coins held and the coins they grew by in
// this run), then the frame figures.
void PrintRunFigures(const engine::LoopResult& result, const RunStart& start, const std::string& replayMembers) {
    const std::int64_t frames = result.frames;
    const SaveData save = DataManager::Instance().CurrentData();
    long long plays = static_cast<long long>(save.playTime) - start.plays;
    long long coinsEarned = static_cast<long long>(save.coin) - start.coins;
    int lastScore = 0;
    if (plays > 0 && InGameManager::HasInstance()) lastScore = InGameManager::Instance().LastFinishedScore();
    std::printf("{\"frames\":%lld,\"plays\":%lld,\"bestScore\":%d,\"lastScore\":%d,\"coins\":%d,\"coinsEarned\":%lld,%s,%s}\n",
                static_cast<long long>(frames), plays, static_cast<int>(save.score), lastScore, static_cast<int>(save.coin),
                coinsEarned, replayMembers.c_str(), result.figures.JsonMembers().c_str());
    std::fflush(stdout);
}

// A replay run takes the seed, screen, data folder and settings from the file.
bool UseReplay(ReplayRun& replays, LaunchOptions& options, std::string& error) {
    if (!replays.OpenReplay(options.replayFile, error)) return false;
    const ReplayData& data = *replays.replay();
    options.seed = data.seed;
    options.dataDir = replays.dataDir();
    options.settingsFile = replays.settingsFile();
    options.screenWidth = options.windowWidth = data.screenWidth;
    options.screenHeight = options.windowHeight = data.screenHeight;
    options.bot = options.botKeys = false;
    return true;
}

// After the run: writes the recording asked for, and tells how a replay went; false when either failed.
bool FinishReplay(ReplayRun& replays, const LaunchOptions& options) {
    std::string message;
    bool good = true;
    if (!options.recordFile.empty() && !replays.FinishRecording(message)) {
        std::fprintf(stderr, "contrail: %s\n", message.c_str());
        good = false;
    }
    if (options.replayFile.empty()) return good;
    bool matched = replays.ReplayMatched(message);
    const std::string shown = engine::PrintablePath(options.replayFile);
    std::fprintf(stderr, "contrail: replay %s: %s\n", shown.c_str(), message.c_str());
    (matched ? engine::Log::Debug : engine::Log::Error)("Replay " + shown + ": " + message);
    return good && matched;
}

// A screenshot asked for and not written fails the run, with the reason when there is one.
bool ScreenshotMissing(const LaunchOptions& options, const engine::LoopResult& result) {
    if (options.screenshotPath.empty() || result.screenshotWritten) return false;
    const std::string shown = engine::PrintablePath(options.screenshotPath);
    if (result.screenshotError.empty())
        std::fprintf(stderr, "contrail: no screenshot was written to %s\n", shown.c_str());
    else
        std::fprintf(stderr, "contrail: cannot write the screenshot %s: %s\n", shown.c_str(), result.screenshotError.c_str());
    return true;
}

// Opens the run's log file. The data folder's own log that cannot be written (a named pipe there, a
// full disk) leaves the log on stderr, with a word; a log the player named with --log that cannot be
// written stops the run before it starts.
bool OpenLog(const LaunchOptions& options) {
    const std::string logFile = options.logFile.empty() ? (engine::DataPath::Get() / "Contrail.log").string() : options.logFile;
    if (engine::Log::OpenFile(logFile)) return true;
    std::fprintf(stderr, "contrail: cannot write the log file %s: %s%s\n", engine::PrintablePath(logFile).c_str(),
                 engine::Log::FileError().c_str(), options.logFile.empty() ? "; the log goes to stderr only" : "");
    return options.logFile.empty();
}

// A log named with --log that stopped being written during the run (the line that said so is on
// stderr) fails the run: the file the player asked for is not whole.
bool LogIncomplete(const LaunchOptions& options) {
    if (options.logFile.empty() || engine::Log::FileError().empty()) return false;
    std::fprintf(stderr, "contrail: the log file %s is incomplete: %s\n", engine::PrintablePath(options.logFile).c_str(),
                 engine::Log::FileError().c_str());
    return true;
}

// A recording asked for goes where nothing but a regular file (or nothing) stands: anything else is
// refused before the run rather than at its end.
bool RecordTargetUsable(const LaunchOptions& options) {
    std::string error;
    if (options.recordFile.empty() ||
        engine::AtomicFile::CheckWritable(options.recordFile, error, engine::AtomicFile::LINKS::ANYWHERE))
        return true;
    std::fprintf(stderr, "contrail: --record: %s\n", error.c_str());
    return false;
}
}  // namespace

namespace {
// Everything a run holds from its start to its end, in the order it is made (and so undone in the
// other order). It lives on the heap: in a browser the frames run after RunGame has returned.
struct GameRun {
    // SIGTERM and SIGINT end the run between two frames, and it saves and exits as after any other
    // end; the guard outlives the save's last write. Made before SDL starts, so SDL keeps its own
    // handlers out.
    engine::QuitSignals stopSignals;
    // A replay plays in a data folder of its own holding what the recorded run began with.
    ReplayRun replays;
    LaunchOptions options;
    // A window run holds SDL's video from the display's size question to the window's close, so the
    // video starts once.
    std::optional<engine::SdlVideo> video;
    std::optional<engine::Engine> gameEngine;
    std::optional<bot::Autopilot> autopilot;
    std::optional<engine::TweenRunner> tweens;
    engine::LoopOptions loop;
    RunStart start;
    bool audioStarted = false;

    explicit GameRun(const LaunchOptions& given) : options(given) {}
    // Everything up to the first frame. Returns -1 when the run is ready for its loop, else the exit
    // status of a run that ends here (refused options, a data check, a broken start).
    int Start();
    // Everything after the last frame; the exit status.
    int Finish(const engine::LoopResult& result);
    // What ends every run that started its audio.
    int End(int status);
};

int GameRun::Start() {
    std::string error;
    if (!RecordTargetUsable(options)) return 1;
    if (!options.replayFile.empty() && !UseReplay(replays, options, error)) {
        std::fprintf(stderr, "contrail: %s\n", error.c_str());
        return 1;
    }
    if (!engine::DataPath::Init(options.dataDir, error)) {
        std::fprintf(stderr, "contrail: %s\n", error.c_str());
        return 1;
    }
    if (!OpenLog(options)) return 1;

    RegisterAllComponents();
    InstallManagersAndServices();
    const std::string assetsDir = FindAssets(options);
    engine::Log::Debug("Assets: " + engine::PrintablePath(assetsDir));

    if (options.checkData) {
        engine::Resources::SetRoot(assetsDir);
        RegisterCodeAssets();
        int problems = CheckData(std::cout, options.settingsFile);
        engine::Log::CloseFile();
        return problems == 0 ? 0 : 1;
    }
    if (!GameSettings::Load(assetsDir, options.settingsFile, error)) {
        std::fprintf(stderr, "contrail: %s\n", error.c_str());
        engine::Log::Error(error);
        engine::Log::CloseFile();
        return 1;
    }
    MainManager::SetConfiguredVersion(GameSettings::Version());
    const WindowChoice window = options.headless ? WindowChoice{} : ChooseWindow(options);

    engine::EngineOptions engineOptions;
    engineOptions.assetsDir = assetsDir;
    engineOptions.deviceWidth = options.screenWidth;
    engineOptions.deviceHeight = options.screenHeight;
    if (!options.headless) {
        video.emplace(CONTRAIL_APP_ID);
        if (!video->ok()) {
            std::fprintf(stderr, "contrail: cannot start SDL's video: %s\n", video->error().c_str());
            engine::Log::CloseFile();
            return 1;
        }
        // The game fits its resolution to the window it gets.
        engineOptions.deviceWidth = window.width;
        engineOptions.deviceHeight = window.height;
        if (engineOptions.deviceWidth <= 0 || engineOptions.deviceHeight <= 0)
            engine::DefaultWindowSize(engineOptions.deviceWidth, engineOptions.deviceHeight);
    }
    engineOptions.seed = options.seed;

    engine::AudioSystem::Init(options.headless);
    audioStarted = true;
    gameEngine.emplace(engineOptions);
    // A window speaks the player's language; headless runs stay in English so they repeat exactly.
    if (!options.headless) engine::Application::SetSystemLanguage(engine::Localization::SystemLanguage().c_str());
    // Web pages open in the player's browser from a window; a headless run and a replay only note them.
    engine::UrlOpener::UseSystemBrowser(!options.headless && !replays.replay());
    // A headless run outpaces the wall clock, so its network answers come within the frame that
    // awaits them and a seeded run against a server repeats exactly; a window never waits.
    engine::HttpsClient::SetLockstep(options.headless);
    // The reward-points client lives for the run (off unless the settings name its servers, and
    // always off in a replay).
    replays.KeepRewardsOff();
    RewardBridgeAES::Install();
    // The autopilot's finger is the run's input (a window hands it its own source to wrap).
    if (options.bot || options.botKeys) {
        autopilot.emplace(bot::Autopilot::Habits{}, options.botKeys);
        autopilot->Seed(options.seed);
    }
    // Every run is recorded (the pause form saves the play so far); a replay's input is its file.
    replays.Attach(*gameEngine, autopilot ? &*autopilot : nullptr, options.seed, options.recordFile);
    tweens.emplace();
    gameEngine->AddAfterFrameStage([this] { tweens->Step(); });
    gameEngine->AddAfterFrameStage([] { engine::AudioSystem::Update(); });
    loop.frames = options.frames;
    loop.seconds = options.seconds;
    loop.screenshotPath = options.screenshotPath;
    loop.screenshotAt = options.screenshotAt;
    loop.windowWidth = window.width;
    loop.windowHeight = window.height;
    loop.fullscreen = window.fullscreen;
    loop.windowIcon = (std::filesystem::path(assetsDir) / "Icon" / (std::string(CONTRAIL_APP_ID) + ".svg")).string();
    loop.frameDriven = true;  // a window run plays back alike from its recording
    // The run is the in-game scene's: the loading scene's frames before it count for nothing.
    loop.firstScene = static_cast<int>(SceneManager::SCENE_KIND::INGAME);
    try {
        // The player's progress is read (or created) before anything shows it.
        const SaveData atStart = DataManager::Instance().CurrentData();
        start = RunStart{atStart.playTime, atStart.coin};
        engine::RunError::Clear();
        gameEngine->scenes().ReadBuildList();
        gameEngine->scenes().LoadScene(0);
    } catch (const engine::AssetError& e) {
        std::fprintf(stderr, "contrail: %s\n", e.what());
        engine::Log::Error(e.what());
        return End(1);
    }
    return -1;
}

int GameRun::Finish(const engine::LoopResult& result) {
    int status = 0;
    try {
        if (!options.headless) RememberWindow();
        replays.Detach();
        if (!FinishReplay(replays, options)) status = 1;
        if (engine::RunError::failed()) {  // a broken asset met during the run ended it
            std::fprintf(stderr, "contrail: %s\n", engine::RunError::message().c_str());
            status = 1;
        }
        if (!result.error.empty()) {
            std::fprintf(stderr, "contrail: %s\n", result.error.c_str());
            status = 1;
        }
        // A window prints the same line with --stats (a page's test reads its game figures there).
        if (options.headless || options.stats) PrintRunFigures(result, start, replays.JsonMembers());
        if (ScreenshotMissing(options, result)) status = 1;
        if (LogIncomplete(options)) status = 1;
    } catch (const engine::AssetError& e) {
        std::fprintf(stderr, "contrail: %s\n", e.what());
        engine::Log::Error(e.what());
        status = 1;
    }
    return End(status);
}

int GameRun::End(int status) {
    Singletons::ReleaseAll();
    if (autopilot) engine::Input::SetSource(nullptr);
    tweens.reset();
    autopilot.reset();
    gameEngine.reset();
    if (audioStarted) engine::AudioSystem::Shutdown();
    engine::Log::CloseFile();
    return status;
}
}  // namespace

int RunGame(const LaunchOptions& given) {
    auto run = std::make_shared<GameRun>(given);
    if (int status = run->Start(); status >= 0) return status;
    // The frames; where a page owns them, this returns before the first and the run finishes after
    // the last.
    try {
        return engine::RunLoop(*run->gameEngine, run->loop, run->options.headless,
                               [run](const engine::LoopResult& result) { return run->Finish(result); });
    } catch (const engine::AssetError& e) {  // out of a frame, before the run's end
        std::fprintf(stderr, "contrail: %s\n", e.what());
        engine::Log::Error(e.what());
        return run->End(1);
    }
}

}  // namespace contrail
