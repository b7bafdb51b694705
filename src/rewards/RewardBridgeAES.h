#pragma once
// The reward-points client: a component singleton living for the whole run. It keeps a game account
// id made once per installation (in the preference store), looks up whether the service links it to
// a member, sends a daily login notice, reports the points the play earns (each report carries the
// auth key the last one returned), keeps the result for the play's toast, and opens the sign-up page
// or the companion app. Every exchange is an HTTPS POST on the client's worker thread, awaited by a
// frame-stepped routine of this component, so a slow or hanging server never holds a frame of a
// window run (a headless run, in lock-step, gives a silent server one wait: see engine::HttpsClient).
// With no backend server in the settings the client stays off: no request is made and no screen
// shows it.

#include <cstdint>
#include <memory>
#include <string>

#include "app/ComponentSingleton.h"
#include "app/PauseFocusClient.h"
#include "engine/net/HttpsClient.h"
#include "engine/scene/Routine.h"
#include "engine/storage/PreferenceStore.h"
#include "rewards/RewardConfig.h"
#include "rewards/RewardWire.h"
#include "services/RewardPoints.h"

namespace contrail {

class RewardBridgeAES final : public ComponentSingleton<RewardBridgeAES>, public RewardPointsClient, public PauseFocusClient {
public:
    static constexpr const char* kTypeName = "RewardBridgeAES";
    // Values that go on the wire with every exchange.
    static constexpr int _gameAccountType = 0;
    static constexpr int _gameMarketType = 1;
    // Result codes of the service.
    static constexpr int kResultOk = 1;
    static constexpr int kResultGameOver = 10201;  // no points: the game's points are over
    static constexpr int kResultUserOver = 10202;  // no points: the member's points are over
    static constexpr int kResultNotMember = 10300; // the game account is not linked to a member
    // The preference store's file in the data folder, and its keys.
    static constexpr const char* kPreferenceFile = "Preferences.json";
    static constexpr const char* kAccountKey = "Account";
    static constexpr const char* kFirstLoginKey = "FirstLogin";
    // Paths of the exchanges under their servers.
    static constexpr const char* kLookupPath = "GameGetDAccountDfcry/";
    static constexpr const char* kUpdatePath = "GameRBUPDDfcry/";
    static constexpr const char* kDailyLoginPath = "DailyLogin";

    // Makes the client from the settings and installs it as the game's reward-points client and as
    // the application object's pause and focus listener.
    static RewardBridgeAES* Install();

    void Awake() override;
    void OnDestroy() override;

    // What the game asks of the client.
    const std::string& CountryCode() const override { return enabled_ ? countryCode : offCountry_; }
    int GetRBState() const override { return RB_STATE; }
    int GetRealRbPoint() const override { return REAL_RB_POINT; }
    int GetRBOver() const override { return RB_OVER; }
    void ClearState() override;
    void SetRbPoint(int point) override { GET_RB_POINT = point; }
    void GetRewardBridgePoint() override;
    void RBStart() override;
    void OnRewerdBridgeButton() override;
    void RBPause() override;
    void RBFocus() override;

    void GoRewardBridge();
    void excuteApp();
    // Sets the country code from the system locale (or the settings' choice).
    void getCountryCode();
    int GetRbPoint() const { return GET_RB_POINT; }
    void SetRealRbPoint(int point) { REAL_RB_POINT = point; }
    void SetRBOver(int over) { RB_OVER = over; }
    void SetRBState(int state) { RB_STATE = state; }

    // The sign-up page's address for this game account.
    std::string SignUpUrl() const;
    // A random text of `length` letters and digits.
    static std::string getUUID(int length);

    // For tests and the development tools.
    bool enabled() const { return enabled_; }
    bool initialised() const { return init; }
    bool retrying() const { return retry; }
    const std::string& gameAccountTypeID() const { return _gameAccountTypeID; }
    std::int64_t dAccountSN() const { return _dAccountSN; }
    bool hasAuthKey() const { return !_authKey.empty(); }
    // Exchanges sent and not yet answered.
    std::size_t inFlight() const { return http_ ? http_->InFlight() : 0; }
    // True while a start sequence, a points update or a daily notice is under way.
    bool busy() const { return running_ > 0; }
    // Waits for the preference store's writes.
    void FlushPreferences();

private:
    engine::Routine IRBStart();
    engine::Routine GetRBWebRequest();
    engine::Routine FirstLoginWebRequest(engine::HttpsClient::Ticket ticket);
    void isAccount();
    void createAccount();
    void firstLogin();
    // The account lookup in two halves around its exchange; the send yields 0 when nothing was sent.
    engine::HttpsClient::Ticket SendMemberLookup();
    void ReadMemberLookup(const engine::HttpsResult& reply);
    void ReadPointsUpdate(const engine::HttpsResult& reply, const std::string& key);
    // The envelope of a whole 2xx reply of `exchange` ("account lookup"); false, with an error line,
    // when the reply failed or is not an envelope.
    static bool ReadEnvelope(const engine::HttpsResult& reply, const char* exchange, rewards::AESResponse& envelope);
    // The record sealed in a result-1 envelope's "data"; false, with an error line, when it does not
    // decrypt or is not that record.
    template <typename Record>
    bool OpenEnvelope(const rewards::AESResponse& envelope, const std::string& key, const char* exchange, Record& record) const;

    // Fields of the service's state.
    std::string _gameAccountTypeID;  // the game account id (32 letters and digits)
    std::int64_t _dAccountSN = 0;    // the member's serial number from the last lookup
    std::string _authKey;            // the key of the next points update; replaced by every update
    std::string countryCode = "kr";  // the screens use the service only while this contains "kr"
    int RB_STATE = STATE_PROCESS;
    int GET_RB_POINT = 0;   // points to report in the next update
    int REAL_RB_POINT = 0;  // points credited by the last update
    int RB_OVER = OVER_NONE;  // limit flag of the last update (an RB_OVER_FLAG)
    bool retry = false;     // focus was lost since the last start
    bool init = false;      // the start sequence has run through once

    rewards::RewardConfig config_;
    bool enabled_ = false;    // configured and usable
    std::string offCountry_;  // what an off client answers for its country: nothing
    std::unique_ptr<engine::PreferenceStore> prefs_;
    std::unique_ptr<engine::HttpsClient> http_;
    int running_ = 0;  // routines of exchanges under way
    // A lookup or an update is out. Each gets a new auth key from the service, so the next one waits
    // for its answer: keys then arrive in the order the service issued them, and the last one kept is
    // the one the service holds.
    bool keyExchange_ = false;

    // Starts a routine of an exchange, counted as under way from now.
    void Launch(engine::Routine routine);
    // Ends the count of a launched routine when the routine ends.
    struct Running {
        explicit Running(int& count) : count_(count) {}
        ~Running() { --count_; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
        int& count_;
    };
    // Holds the auth-key exchange for as long as it lives.
    struct KeyTurn {
        explicit KeyTurn(bool& held) : held_(held) { held_ = true; }
        ~KeyTurn() { held_ = false; }
        KeyTurn(const KeyTurn&) = delete;
        KeyTurn& operator=(const KeyTurn&) = delete;
        bool& held_;
    };
    // Waits until no lookup or update is out.
    engine::WaitUntil KeyExchangeFree() {
        return engine::WaitUntil{[this] { return !keyExchange_; }};
    }
};

}  // namespace contrail
