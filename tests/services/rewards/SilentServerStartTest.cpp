// The game started headless, as a script or a check runs it, against a reward-points server that
// takes the connection and never answers, with a time-out far longer than a start may take: the
// run is not held for it. The one wait the run spends on the silent server falls in a counted frame,
// where the figures show it, not in the start-up before them.
#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "RewardsFixture.h"
#include "support/ProgramRun.h"

namespace contrail::test {
namespace {

class SilentRewardServer : public RewardsFixture {};

TEST_F(SilentRewardServer, DoesNotHoldAHeadlessStart) {
    server_->SetHandler([](const devserver::HttpRequest&) { return devserver::HttpReply::Hang(); });
    const nlohmann::json settings = {{"rewards",
                                      {{"backendServer", server_->Origin()}, {"frontendServer", server_->Origin()},
                                       {"logServer", server_->Origin()}, {"cSN", kCSN}, {"gSN", kGSN}, {"aesKey", kKey},
                                       {"aesIv", kIv}, {"caFile", caFile_.string()}, {"country", "kr"},
                                       {"timeoutSeconds", 30}}}};
    const std::filesystem::path file = dataDir_ / "Server.json";
    std::ofstream(file) << settings.dump();

    const auto begun = std::chrono::steady_clock::now();
    const Outcome run = RunProgram("--headless --frames 1 --data-dir '" + (dataDir_ / "run").string() + "' --settings '" +
                                   file.string() + "'");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_LT(seconds, 15.0) << "the start waited for the server's time-out\n" << run.out;
    EXPECT_NE(run.out.find("\"frames\":1,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"framesOver20ms\":1,"), std::string::npos) << "the wait is a counted frame's\n" << run.out;
    EXPECT_NE(run.out.find("RewardBridge: account lookup failed: response code 0, no answer within"), std::string::npos) << run.out;
    EXPECT_EQ(server_->requests(), 1) << "the daily notice went to a server that left the lookup unanswered";
}

}  // namespace
}  // namespace contrail::test
