/*
 * Runs the reward service's exchanges as routines that post a request, wait on its ticket and read
 * the reply. Awake checks the settings and creates the HTTPS client and the preference store;
 * until that succeeds, no exchange starts. A start sequence settles the account id, looks up the
 * member to obtain an auth key, then sends the daily notice. A points update seals its request
 * with that key and takes the next one from the reply. Lookup and update share keyExchange_, so
 * they run one after the other, and their outcome is left in RB_STATE, RB_OVER and REAL_RB_POINT
 * for the game to poll.
 */
#include "rewards/RewardBridgeAES.h"

#include <cstdlib>
#include <ctime>
#include <random>

#include "app/MainManager.h"
#include "engine/core/Log.h"
#include "engine/core/RandomStream.h"
#include "engine/net/AesCipher.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/DataPath.h"
#include "rewards/RewardWire.h"

namespace contrail {

using engine::Log;
using namespace rewards;

namespace {
// The local time as "ddHH", "mmss" or "YYYY-mm-dd".
std::string LocalTime(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The longest format in use, the full date, needs 11 bytes with its terminator. A longer one
    // must still fit here, since strftime leaves the array's contents unspecified when it runs out
    // of room.
    char text[16] = {};
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// Lets the log tell how long a body is without showing what it holds.
std::string Size(const std::string& text) { return std::to_string(text.size()) + " bytes"; }

// The exchanges as the log names them.
constexpr const char* kLookupName = "account lookup";
constexpr const char* kUpdateName = "points update";
}  // namespace

RewardBridgeAES* RewardBridgeAES::Install() {
    RewardBridgeAES* client = Instance();
    InstallRewardPoints(client);
    // The locator is asked anew at each use rather than keeping a pointer, and answers null during
    // shutdown so that Instance() is not called then.
    MainManager::SetPauseFocusClientLocator([]() -> PauseFocusClient* {
        return applicationIsQuitting() ? nullptr : Instance();
    });
    return client;
}

// Each check returns before anything is created, and enabled_ is set last. So enabled_ being true
// means that http_ and prefs_ both exist, which the routines rely on when they use them without a
// null check. A missing server or HTTPS client is a normal way to run and gets a debug line; a
// faulty configuration is an error.
void RewardBridgeAES::Awake() {
    config_ = RewardConfig::FromSettings();
    if (!config_.Configured()) {
        Log::Debug("RewardBridge: no backend server is set; reward points are off");
        return;
    }
    if (std::string problem = config_.Problem(); !problem.empty()) {
        Log::Error("RewardBridge: " + problem + "; reward points are off");
        return;
    }
    if (!engine::HttpsClient::Available()) {
        Log::Debug("RewardBridge: this build has no HTTPS client; reward points are off");
        return;
    }
    getCountryCode();
    engine::HttpsOptions options;
    options.caFile = config_.caFile;
    options.timeoutSeconds = config_.timeoutSeconds;
    http_ = std::make_unique<engine::HttpsClient>(options);
    prefs_ = std::make_unique<engine::PreferenceStore>(engine::DataPath::Get() / kPreferenceFile);
    enabled_ = true;
}

void RewardBridgeAES::OnDestroy() {
    ComponentSingleton<RewardBridgeAES>::OnDestroy();
    // Uninstalls this client only if it is still the installed one, so that a replacement stays in
    // place.
    if (&RewardPoints() == this) InstallRewardPoints(nullptr);
    // The routines go before the client does: their wait conditions call http_->Done, which needs
    // a live http_.
    StopAllRoutines();
    http_.reset();   // stops the worker; an exchange still running is dropped
    prefs_.reset();  // writes what is pending
    enabled_ = false;
}

void RewardBridgeAES::getCountryCode() {
    // getenv gives null for an unset variable, which CountryFromLocale accepts.
    countryCode = config_.country.empty() ? CountryFromLocale(std::getenv("LC_ALL"), std::getenv("LANG")) : config_.country;
}

// The auth key and the member's number are kept, so a later points update needs no new lookup.
void RewardBridgeAES::ClearState() {
    REAL_RB_POINT = 0;
    GET_RB_POINT = 0;
    RB_STATE = STATE_SIGNIN;
}

void RewardBridgeAES::RBStart() {
    if (enabled_) Launch(IRBStart());
}

void RewardBridgeAES::GetRewardBridgePoint() {
    if (enabled_) Launch(GetRBWebRequest());
}

void RewardBridgeAES::RBPause() { retry = true; }

// Repeats the start sequence when the player comes back, for instance from the sign-up page, so
// that a new membership is noticed. It needs a pause beforehand and a first sequence that has
// finished, and does nothing while the state is already STATE_SIGNIN. Clearing retry before the
// launch keeps a second focus without a pause from starting another sequence.
void RewardBridgeAES::RBFocus() {
    if (!enabled_ || !init || !retry || RB_STATE == STATE_SIGNIN) return;
    retry = false;
    Launch(IRBStart());
}

// States other than these two, such as STATE_TOAST, make the button do nothing.
void RewardBridgeAES::OnRewerdBridgeButton() {
    if (RB_STATE == STATE_SIGNOUT) GoRewardBridge();
    else if (RB_STATE == STATE_SIGNIN) excuteApp();
}

std::string RewardBridgeAES::SignUpUrl() const {
    // The path is joined straight onto the server, so that setting has to end in "/".
    return config_.frontendServer + "DFLGame/" + "?CSN=" + std::to_string(config_.cSN) + "&GSN=" + std::to_string(config_.gSN) +
           "&GameAccountType=" + std::to_string(_gameAccountType) + "&GameAccountTypeID=" + _gameAccountTypeID +
           "&GameMarketType=" + std::to_string(_gameMarketType);
}

void RewardBridgeAES::GoRewardBridge() {
    if (!enabled_ || config_.frontendServer.empty()) return;
    engine::UrlOpener::Open(SignUpUrl());  // which writes the address to the log
}

void RewardBridgeAES::excuteApp() {
    if (!enabled_ || config_.companionAppUrl.empty()) {
        Log::Debug("RewardBridge: no companion app to launch");
        return;
    }
    engine::UrlOpener::Open(config_.companionAppUrl);
}

std::string RewardBridgeAES::getUUID(int length) {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // An account id names the player to the service: drawn from the system's entropy, not from the
    // play's seeded source, so that it neither repeats across installations nor shifts a seeded play.
    static std::random_device entropy;
    std::string id;
    // sizeof counts the terminating null, so 63 - 1 leaves the 62 letters and digits to draw from.
    // A length of 0 or less gives an empty text.
    for (int i = 0; i < length; ++i) id += kAlphabet[engine::DrawBelow(entropy, static_cast<std::uint32_t>(sizeof kAlphabet - 1))];
    return id;
}

void RewardBridgeAES::isAccount() {
    const std::string stored = prefs_->GetString(kAccountKey);
    // An empty stored value counts as no account, so a fresh id is made and replaces it.
    if (stored.empty()) createAccount();
    else _gameAccountTypeID = stored;
}

void RewardBridgeAES::createAccount() {
    // Six random groups of four and two time groups of four make 32 characters. On the 9th at
    // 14:05:07, characters 9 to 12 are "0914" and characters 25 to 28 are "0507".
    _gameAccountTypeID = getUUID(4) + getUUID(4) + LocalTime("%d%H") + getUUID(4) + getUUID(4) + getUUID(4) +
                         LocalTime("%M%S") + getUUID(4);
    prefs_->SetString(kAccountKey, _gameAccountTypeID);
}

void RewardBridgeAES::firstLogin() {
    // The whole date: a day number alone would repeat a month later and send no notice then. A
    // stored day number of the older two-digit form differs from every date, so it sends one.
    const std::string today = LocalTime("%Y-%m-%d");
    const std::string stored = prefs_->GetString(kFirstLoginKey);
    if (!stored.empty() && stored == today) return;
    // The day is marked when the notice is sent, not when it is answered, so a failed notice is
    // not repeated that day.
    prefs_->SetString(kFirstLoginKey, today);
    FirstLoginReq notice;
    notice.cSN = config_.cSN;
    notice.gSN = config_.gSN;
    notice.gameAccountTypeID = _gameAccountTypeID;
    notice.gameAccountType = _gameAccountType;
    // The request is posted here and the routine just waits for its ticket. The notice carries no
    // auth key, so it takes no KeyTurn and can overlap a points update.
    Launch(FirstLoginWebRequest(http_->Post(config_.logServer + kDailyLoginPath, ToJson(notice))));
}

engine::Routine RewardBridgeAES::FirstLoginWebRequest(engine::HttpsClient::Ticket ticket) {
    // Balances the increment in Launch however the routine ends.
    const Running running(running_);
    co_await engine::WaitUntil{[this, ticket] { return http_->Done(ticket); }};
    const engine::HttpsResult reply = http_->Take(ticket);
    if (reply.ok()) Log::Debug("RewardBridge: daily login noted (" + Size(reply.body) + " in reply)");
    else Log::Error("RewardBridge: daily login failed: response code " + std::to_string(reply.status) + ", " + reply.error);
}

// The lookup's turn ends with the inner block, once its reply has been read, so a waiting points
// update finds the new key in place. The daily notice and init follow whether or not the lookup
// succeeded; init records that the sequence ran, not that a member was found.
engine::Routine RewardBridgeAES::IRBStart() {
    const Running running(running_);
    co_await KeyExchangeFree();
    isAccount();
    {
        // Nothing suspends between the end of the wait above and this line, so no other routine of
        // this component can take the turn in between.
        const KeyTurn turn(keyExchange_);
        const engine::HttpsClient::Ticket ticket = SendMemberLookup();
        // Ticket 0 means that nothing was posted, so there is no reply to wait for.
        if (ticket != 0) {
            co_await engine::WaitUntil{[this, ticket] { return http_->Done(ticket); }};
            ReadMemberLookup(http_->Take(ticket));
        }
    }
    firstLogin();
    init = true;
}

engine::HttpsClient::Ticket RewardBridgeAES::SendMemberLookup() {
    GameGetDAccountReq request;
    request.cSN = config_.cSN;
    request.gSN = config_.gSN;
    request.gameAccountType = _gameAccountType;
    request.gameAccountTypeID = _gameAccountTypeID;
    PacketReq envelope;
    // No member is known before the lookup, so the envelope carries the game's number and is
    // sealed with the configured account key instead of an auth key.
    envelope.id = config_.gSN;
    if (!engine::AesCipher::Encrypt(ToJson(request), config_.aesKey, config_.aesIv, envelope.data)) {
        Log::Error("RewardBridge: account lookup: the request cannot be encrypted");
        return 0;
    }
    std::string body = ToJson(envelope);
    // The size is logged before the post, because the body is moved away there.
    Log::Debug("RewardBridge: account lookup: " + Size(body) + " to " + kLookupPath);
    return http_->Post(config_.backendServer + kLookupPath, std::move(body));
}

bool RewardBridgeAES::ReadEnvelope(const engine::HttpsResult& reply, const char* exchange, AESResponse& envelope) {
    if (!reply.ok()) {
        Log::Error(std::string("RewardBridge: ") + exchange + " failed: response code " + std::to_string(reply.status) + ", " + reply.error);
        return false;
    }
    if (!FromJson(reply.body, envelope)) {
        Log::Error(std::string("RewardBridge: ") + exchange + ": the response is not the expected JSON; ignored");
        return false;
    }
    return true;
}

// The JSON is parsed only if decryption succeeded, and text that decrypts but does not parse
// counts as the same failure. On false the record may be partly filled, so callers must drop it.
template <typename Record>
bool RewardBridgeAES::OpenEnvelope(const AESResponse& envelope, const std::string& key, const char* exchange, Record& record) const {
    std::string plain;
    if (engine::AesCipher::Decrypt(envelope.data, key, config_.aesIv, plain) && FromJson(plain, record)) return true;
    Log::Error(std::string("RewardBridge: ") + exchange + ": the response data does not decrypt; ignored");
    return false;
}

// A reply that cannot be read leaves the state, the member and the key as they were. Any result
// code other than success ends in STATE_SIGNOUT, but only the plain "not a member" answer is
// logged without an error.
void RewardBridgeAES::ReadMemberLookup(const engine::HttpsResult& reply) {
    AESResponse envelope;
    if (!ReadEnvelope(reply, kLookupName, envelope)) return;
    if (envelope.result == kResultOk) {
        GameGetDAccountResDecrypt member;
        if (!OpenEnvelope(envelope, config_.aesKey, kLookupName, member)) return;
        // FromJson leaves a missing key at its default, so an absent "auk" shows up as an empty
        // text and an absent "dAccountSN" as 0. Checking both before the assignments below keeps a
        // partial answer from replacing a working member and key.
        if (member.auk.empty() || member.dAccountSN <= 0) {
            Log::Error("RewardBridge: account lookup: the response lacks the member or the auth key; ignored");
            return;
        }
        _dAccountSN = member.dAccountSN;
        _authKey = member.auk;
        RB_STATE = STATE_SIGNIN;
        Log::Debug("RewardBridge: the game account is linked to a member");
    } else if (envelope.result == kResultNotMember) {
        RB_STATE = STATE_SIGNOUT;
        Log::Debug("RewardBridge: the game account is not a member");
    } else {
        RB_STATE = STATE_SIGNOUT;
        Log::Error("RewardBridge: account lookup: the server reported an error (result " + std::to_string(envelope.result) + ")");
    }
}

engine::Routine RewardBridgeAES::GetRBWebRequest() {
    const Running running(running_);
    const int points = GET_RB_POINT;  // the points of this report, whatever a later report sets
    co_await KeyExchangeFree();
    // Checked after the wait, since a lookup that was still out may just have delivered the key.
    // Without one the report is dropped and no request is made.
    if (_authKey.empty()) co_return;
    const KeyTurn turn(keyExchange_);
    GameRBUPDReq request;
    request.cSN = config_.cSN;
    request.gSN = config_.gSN;
    request.rb = points;
    request.gameAccountTypeID = _gameAccountTypeID;
    request.gameAccountType = _gameAccountType;
    request.dAccountSN = _dAccountSN;
    PacketReq envelope;
    // Here the envelope names the member, whose auth key seals the data, and not the game as in
    // the lookup.
    envelope.id = _dAccountSN;
    const std::string key = _authKey;  // the answer is read with the key the request was sealed with
    if (!engine::AesCipher::Encrypt(ToJson(request), key, config_.aesIv, envelope.data)) {
        Log::Error("RewardBridge: points update: the auth key is not a usable key");
        co_return;
    }
    std::string body = ToJson(envelope);
    Log::Debug("RewardBridge: points update: " + Size(body) + " to " + kUpdatePath);
    const engine::HttpsClient::Ticket ticket = http_->Post(config_.backendServer + kUpdatePath, std::move(body));
    co_await engine::WaitUntil{[this, ticket] { return http_->Done(ticket); }};
    ReadPointsUpdate(http_->Take(ticket), key);
}

void RewardBridgeAES::ReadPointsUpdate(const engine::HttpsResult& reply, const std::string& key) {
    AESResponse envelope;
    if (!ReadEnvelope(reply, kUpdateName, envelope)) return;
    if (envelope.result == kResultOk) {
        GameRBUPDResDecrypt update;
        if (!OpenEnvelope(envelope, key, kUpdateName, update)) return;
        // Without a next key the whole answer is ignored, its points included, and no toast state
        // is set.
        if (update.auk.empty()) {
            Log::Error("RewardBridge: points update: the response lacks the next auth key; ignored");
            return;
        }
        _authKey = update.auk;
        REAL_RB_POINT = update.rb;
        // The member's limit takes precedence: with both flags positive the result is OVER_USER,
        // and with overUserRB 0 and overGameRB 1 it is OVER_GAME. The points in rb count in either
        // case.
        RB_OVER = update.overUserRB > 0 ? OVER_USER : update.overGameRB > 0 ? OVER_GAME : OVER_NONE;
        RB_STATE = STATE_TOAST;
        Log::Debug("RewardBridge: points update: " + std::to_string(update.rb) + " points credited");
    } else if (envelope.result == kResultGameOver || envelope.result == kResultUserOver) {
        REAL_RB_POINT = 0;
        RB_OVER = envelope.result == kResultGameOver ? OVER_GAME_NO_POINT : OVER_USER_NO_POINT;
        RB_STATE = STATE_TOAST;
        Log::Debug("RewardBridge: points update: no points, " +
                   std::string(envelope.result == kResultGameOver ? "the game's" : "the member's") + " points are over");
    } else {
        // The state, the points and the key keep their earlier values, so this failure reaches the
        // log but raises no toast.
        Log::Error("RewardBridge: points update: the server reported an error (result " + std::to_string(envelope.result) + ")");
    }
}

// Counting before the start makes busy() true at once, and keeps the count right even if the
// routine ends during StartRoutine. A routine launched here must hold a Running, or the count
// never comes back down.
void RewardBridgeAES::Launch(engine::Routine routine) {
    ++running_;
    StartRoutine(std::move(routine));
}

void RewardBridgeAES::FlushPreferences() {
    // There is no store while the client is off or after OnDestroy.
    if (prefs_) prefs_->Flush();
}

}  // namespace contrail
