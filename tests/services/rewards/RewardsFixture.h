#pragma once
// A headless engine with the reward-points client installed and pointed at a local HTTPS server on
// loopback (a throwaway certificate made here), whose answers each test chooses: the development
// service's own, or any fault. The data folder is a fresh temporary one.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "LoopbackHttpsServer.h"
#include "RewardsDevService.h"
#include "ThrowawayCertificate.h"
#include "rewards/RewardBridgeAES.h"
#include "support/EngineFixture.h"

namespace contrail::test {

class RewardsFixture : public EngineFixture {
protected:
    static constexpr const char* kKey = "00112233445566778899AABBCCDDEEFF";
    static constexpr const char* kIv = "iv-of-16-bytes!!";
    static constexpr std::int64_t kCSN = 7;
    static constexpr std::int64_t kGSN = 42;

    void SetUp() override;
    void TearDown() override;

    // The settings that point the client at the server (the caller may change them before Start).
    void Configure(double timeoutSeconds = 3.0);
    // Makes and installs the client (after Configure and any change to the settings).
    RewardBridgeAES& Start();
    // Ends the engine (and so the client) and starts a new one, as a new run of the game would.
    void Restart();
    // Steps frames until nothing is in flight and `done` holds, or `seconds` of wall time pass.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10.0);
    // Steps until the client's exchanges have all ended.
    bool Settle() { return StepUntil([] { return true; }); }
    // A handler that answers every request with `reply`.
    static devserver::LoopbackHttpsServer::Handler Always(devserver::HttpReply reply);
    // The dev service's own answers.
    devserver::LoopbackHttpsServer::Handler Service();

    RewardBridgeAES& client() { return *client_; }

    std::filesystem::path dataDir_;
    devserver::ThrowawayCertificate certificate_;
    std::filesystem::path caFile_;
    std::unique_ptr<devserver::RewardsDevService> service_;
    std::unique_ptr<devserver::LoopbackHttpsServer> server_;
    RewardBridgeAES* client_ = nullptr;
};

}  // namespace contrail::test
