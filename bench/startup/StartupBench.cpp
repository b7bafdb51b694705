// Start-up against the cost of showing anything at all, measured in one run: the game's process,
// headless from an empty data folder, to its first drawn frame of the first scene (the frame is drawn
// into a picture and written, and the process exits), against a tiny program that opens a blank SDL
// window with a renderer, presents once and exits, on the same video driver. Each is run as a child
// process several times, in turn, and the medians compared; the game may take at most 15 times as
// long. `bench_startup --blank-window` is that tiny program.

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 9;
constexpr double kBound = 15.0;

// Opens a blank window and its renderer, shows one frame and closes.
int BlankWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("blank", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// Runs a program to its end with its output thrown away; the seconds it took, negative if it failed.
double TimeChild(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string SelfPath(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : self.string();
}

int Run(const char* argv0) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("contrail-startup-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string self = SelfPath(argv0);
    std::vector<double> game, blank;
    for (int i = 0; i < kRounds; ++i) {
        fs::remove_all(dir / "data");
        game.push_back(TimeChild({CONTRAIL_BINARY, "--headless", "--frames", "1", "--data-dir", (dir / "data").string(),
                                  "--screenshot", (dir / "first.png").string(), "--screenshot-at", "0"}));
        blank.push_back(TimeChild({self, "--blank-window"}));
    }
    std::error_code ec;
    bool drawn = fs::file_size(dir / "first.png", ec) > 0 && !ec;
    fs::remove_all(dir, ec);
    if (*std::min_element(game.begin(), game.end()) < 0 || *std::min_element(blank.begin(), blank.end()) < 0 || !drawn) {
        std::printf("start-up: a child run failed\n");
        return 1;
    }
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    double ratio = Median(game) / Median(blank);
    bool ok = ratio <= kBound;
    std::printf("start-up: game, headless, to its first drawn frame of the first scene %8.1f ms (median of %d)\n", Median(game) * 1e3, kRounds);
    std::printf("start-up: a blank SDL window to its first frame (video driver %s) %8.1f ms\n", driver ? driver : "default",
                Median(blank) * 1e3);
    std::printf("start-up: game / blank window %.1f x (bound %.0f x) %s\n", ratio, kBound, ok ? "ok" : "MISSED");
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && !std::strcmp(argv[1], "--blank-window")) return BlankWindow();
    return Run(argv[0]);
}
