#pragma once
// A reward-points client for screen tests: a chosen country, state and last result. It counts the
// starts the menu asks for and notes the state it was in each time a form's action button asked it
// to act.

#include <string>
#include <vector>

#include "services/RewardPoints.h"

namespace contrail::test {

class FakeRewardPoints : public RewardPointsClient {
public:
    const std::string& CountryCode() const override { return country; }
    int GetRBState() const override { return state; }
    int GetRealRbPoint() const override { return point; }
    int GetRBOver() const override { return over; }
    void ClearState() override {
        point = 0;
        state = STATE_SIGNIN;
    }
    void SetRbPoint(int) override {}
    void GetRewardBridgePoint() override {}
    void RBStart() override { ++starts; }
    void OnRewerdBridgeButton() override { asked.push_back(state); }

    std::string country = "kr";
    int state = STATE_PROCESS;
    int point = 0;
    int over = 0;
    int starts = 0;
    std::vector<int> asked;  // the state at each action-button call
};

}  // namespace contrail::test
