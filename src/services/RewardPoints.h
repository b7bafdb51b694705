#pragma once
// What the play and the screens ask of the reward-points client: the country gate, the account state,
// the play-time reports of the HUD and the result the play shows as a toast. The client implements
// RewardPointsClient and is installed at start-up; until one is installed the service is off: an empty
// country code (the screens hide everything of it), state 0 and no reports sent.

#include <string>

namespace contrail {

class RewardPointsClient {
public:
    // Values of the account state.
    static constexpr int STATE_SIGNOUT = -1;  // not linked to a member, or the service reported an error
    static constexpr int STATE_PROCESS = 0;   // no account lookup has completed
    static constexpr int STATE_SIGNIN = 1;    // linked: play time can be reported
    static constexpr int STATE_TOAST = 2;     // a points-update result waits to be shown
    // Values of the last update's limit flag, which pick the toast's lines.
    enum RB_OVER_FLAG : int {
        OVER_NONE = 0,          // points credited
        OVER_GAME = 1,          // points credited; the game's points for the day are over
        OVER_USER = 2,          // points credited; the member's points for the day are over
        OVER_GAME_NO_POINT = 3, // no points: the game's points are over
        OVER_USER_NO_POINT = 4, // no points: the member's points are over
    };

    virtual ~RewardPointsClient() = default;
    // The service is used only while this contains "kr".
    virtual const std::string& CountryCode() const = 0;
    virtual int GetRBState() const = 0;
    virtual int GetRealRbPoint() const = 0;  // points credited by the last update
    virtual int GetRBOver() const = 0;       // limit flag of the last update (an RB_OVER_FLAG)
    // Back to the signed-in state once a result has been shown.
    virtual void ClearState() = 0;
    // Points to report in the next update.
    virtual void SetRbPoint(int point) = 0;
    // Starts a points update with the points set last.
    virtual void GetRewardBridgePoint() = 0;
    // Starts the account lookup (and the daily notice).
    virtual void RBStart() = 0;
    // The reward-points forms' action button: signed out opens the sign-up page, signed in launches the
    // companion app, any other state does nothing. The off client does nothing.
    virtual void OnRewerdBridgeButton() {}

    // True when the country code lets the service show.
    bool IsKorean() const { return CountryCode().find("kr") != std::string::npos; }
};

// The installed client, or the off client when none is installed.
RewardPointsClient& RewardPoints();
// Installs the client (null: back to the off client). The caller keeps it alive while installed.
void InstallRewardPoints(RewardPointsClient* client);

}  // namespace contrail
