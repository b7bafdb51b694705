// The frame while the reward-points service hangs: the client's account lookup and a points update
// go to a local HTTPS server that never answers, and the headless engine runs frames in real time for
// the client's whole 3-second time-out. Prints the longest frame and the p99 next to the 20 ms bound,
// and that the exchanges ended by the time-out with the state unchanged.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackHttpsServer.h"
#include "ThrowawayCertificate.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/DataPath.h"
#include "engine/storage/Settings.h"
#include "rewards/RewardBridgeAES.h"
#include "support/AllocationCounter.h"

namespace fs = std::filesystem;
using namespace contrail;
using Clock = std::chrono::steady_clock;

namespace {
constexpr double kBoundMs = 20.0;
constexpr double kTimeoutSeconds = 3.0;

void Configure(const std::string& origin, const fs::path& caFile) {
    using engine::Settings;
    for (const char* key : {"rewards.backendServer", "rewards.frontendServer", "rewards.logServer"}) Settings::Set(key, origin);
    Settings::Set("rewards.cSN", 7);
    Settings::Set("rewards.gSN", 42);
    Settings::Set("rewards.aesKey", "00112233445566778899AABBCCDDEEFF");
    Settings::Set("rewards.aesIv", "iv-of-16-bytes!!");
    Settings::Set("rewards.caFile", caFile.string());
    Settings::Set("rewards.country", "kr");
    Settings::Set("rewards.timeoutSeconds", kTimeoutSeconds);
}
}  // namespace

int main() {
    engine::Log::SetQuiet(true);
    const fs::path dir = fs::temp_directory_path() / ("contrail-bench-rewards-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    std::string error;
    engine::DataPath::Init(dir.string(), error);
    devserver::ThrowawayCertificate certificate;
    certificate.WritePem(dir / "cert.pem");
    devserver::LoopbackHttpsServer server(certificate, [](const devserver::HttpRequest&) { return devserver::HttpReply::Hang(); });
    Configure(server.Origin(), dir / "cert.pem");

    std::vector<double> frames;
    int state = 0;
    bool ended = false;
    {
        engine::EngineOptions options;
        options.assetsDir = CONTRAIL_ASSETS;
        engine::Engine engine(options);
        RewardBridgeAES* client = RewardBridgeAES::Install();
        engine.RunFrame(1.0f / 60.0f);
        client->RBStart();
        const auto begun = Clock::now();
        auto next = begun;
        bool updateSent = false;
        while (Clock::now() - begun < std::chrono::duration<double>(kTimeoutSeconds + 1.0)) {
            const auto frame = Clock::now();
            engine.RunFrame(1.0f / 60.0f);
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - frame).count());
            if (!updateSent && server.requests() > 0) {
                // A report while the lookup hangs goes nowhere: no auth key yet; the lookup is what hangs.
                client->SetRbPoint(1);
                client->GetRewardBridgePoint();
                updateSent = true;
            }
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        ended = client->initialised();  // the lookup gave up; the daily notice after it may still hang
        state = client->GetRBState();
    }
    fs::remove_all(dir);

    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    const double longest = sorted.empty() ? 0.0 : sorted.back();
    const double p99 = sorted.empty() ? 0.0 : sorted[sorted.size() * 99 / 100];
    const bool ok = longest < kBoundMs && ended && state == RewardPointsClient::STATE_PROCESS;
    std::printf("frames while the reward-points server hangs: %zu over %.1f s\n", frames.size(), kTimeoutSeconds + 1.0);
    std::printf("longest frame: %.3f ms, p99 %.3f ms (bound %.0f ms)\n", longest, p99, kBoundMs);
    std::printf("exchange ended by its time-out with the state unchanged: %s\n", ended && state == 0 ? "yes" : "no");
    if (!ok) std::printf("FAILED\n");
    return ok ? 0 : 1;
}
