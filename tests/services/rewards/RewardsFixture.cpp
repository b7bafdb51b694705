/*
 * Surrounds each reward-points test with a fresh data folder, a local HTTPS server and cleared
 * process-wide state. SetUp builds the server side only; a test then calls Configure, adjusts
 * settings or the server, and calls Start to install the client. From there StepUntil drives
 * frames until the exchanges finish. Settings, the URL opener and the bridge outlive a single
 * fixture, so they are reset at both ends.
 */
#include "RewardsFixture.h"

#include <random>

#include "app/MainManager.h"
#include "app/Singleton.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/DataPath.h"
#include "engine/storage/Settings.h"
#include "services/RewardPoints.h"

namespace contrail::test {

namespace fs = std::filesystem;

void RewardsFixture::SetUp() {
    EngineFixture::SetUp();
    dataDir_ = fs::temp_directory_path() / ("contrail-rewards-" + std::to_string(std::random_device{}()));
    fs::create_directories(dataDir_);
    std::string error;
    // A failed assertion returns from SetUp at once, leaving the members below it unset.
    ASSERT_TRUE(engine::DataPath::Init(dataDir_.string(), error)) << error;
    caFile_ = dataDir_ / "trusted.pem";
    ASSERT_TRUE(certificate_.WritePem(caFile_));
    devserver::DevServiceOptions options;
    options.aesKey = kKey;
    options.aesIv = kIv;
    options.cSN = kCSN;
    options.gSN = kGSN;
    service_ = std::make_unique<devserver::RewardsDevService>(options);
    server_ = std::make_unique<devserver::LoopbackHttpsServer>(certificate_, Service());
    engine::UrlOpener::Reset();
    engine::Settings::Clear();
    RewardBridgeAES::ResetForTests();
}

void RewardsFixture::TearDown() {
    Singletons::ReleaseAll();  // the application object's scene manager, where a test made one
    // The engine goes first, while the server its client may still be talking to exists.
    EngineFixture::TearDown();
    server_.reset();
    InstallRewardPoints(nullptr);
    MainManager::SetPauseFocusClientLocator(nullptr);
    RewardBridgeAES::ResetForTests();
    engine::Settings::Clear();
    engine::UrlOpener::Reset();
    // With an error code, a folder that cannot be removed does not throw out of the teardown.
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
}

void RewardsFixture::Configure(double timeoutSeconds) {
    using engine::Settings;
    const std::string origin = server_->Origin();
    Settings::Set("rewards.backendServer", origin);
    Settings::Set("rewards.frontendServer", origin);
    Settings::Set("rewards.logServer", origin);
    Settings::Set("rewards.cSN", kCSN);
    Settings::Set("rewards.gSN", kGSN);
    Settings::Set("rewards.aesKey", kKey);
    Settings::Set("rewards.aesIv", kIv);
    Settings::Set("rewards.caFile", caFile_.string());
    Settings::Set("rewards.country", "kr");
    Settings::Set("rewards.timeoutSeconds", timeoutSeconds);
}

RewardBridgeAES& RewardsFixture::Start() {
    client_ = RewardBridgeAES::Install();
    Step();
    return *client_;
}

void RewardsFixture::Restart() {
    // The old engine must end before the bridge is reset and a new engine made. Settings, server
    // and data folder stay, so the new client finds what the last one saved. References from an
    // earlier Start are stale afterwards.
    engine_.reset();
    RewardBridgeAES::ResetForTests();
    engine_ = std::make_unique<engine::Engine>(Options());
    Start();
}

bool RewardsFixture::StepUntil(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        Step();
        // The condition is asked only once the client is idle, so `done` never sees a
        // half-finished exchange.
        if (!client_->busy() && client_->inFlight() == 0 && done()) return true;
    }
    return false;
}

devserver::LoopbackHttpsServer::Handler RewardsFixture::Always(devserver::HttpReply reply) {
    return [reply](const devserver::HttpRequest&) { return reply; };
}

devserver::LoopbackHttpsServer::Handler RewardsFixture::Service() {
    // The service is looked up at each request, so a test that replaces service_ changes the
    // answers without a new handler.
    return [this](const devserver::HttpRequest& r) { return service_->Handle(r); };
}

}  // namespace contrail::test
