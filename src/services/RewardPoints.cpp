/*
 * Gives the game one access point to the reward-points client, with a do-nothing client standing
 * in so that callers need no null check.
 */
#include "services/RewardPoints.h"

namespace contrail {

namespace {
// No reward-points service: nothing shows and nothing is sent.
class OffRewardPoints final : public RewardPointsClient {
public:
    const std::string& CountryCode() const override { return country; }
    int GetRBState() const override { return STATE_PROCESS; }
    int GetRealRbPoint() const override { return 0; }
    int GetRBOver() const override { return 0; }
    void ClearState() override {}
    void SetRbPoint(int) override {}
    void GetRewardBridgePoint() override {}
    void RBStart() override {}

private:
    // Never assigned, so it stays empty and IsKorean() is false for this client.
    std::string country;
};

OffRewardPoints offClient;
RewardPointsClient* installed = nullptr;
}  // namespace

// Chosen at each call, so a reference kept across InstallRewardPoints still means the previous
// client.
RewardPointsClient& RewardPoints() { return installed ? *installed : offClient; }

void InstallRewardPoints(RewardPointsClient* client) { installed = client; }

}  // namespace contrail
