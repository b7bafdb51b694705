/*
 * Plays the reward-points service from memory: it turns game accounts into members, hands out keys
 * and books points against daily caps. An account must first become a member through SignUp, Link
 * or the linkAll option; Lookup then issues its key under the shared AES key, and each successful
 * Update is sealed with the current key and returns the next one. Handle holds lock_ for the whole
 * request, so members, totals and keys change together. Keys and decrypted texts are also gathered
 * in secrets_, which Secrets() returns.
 */
#include "RewardsDevService.h"

#include <algorithm>
#include <iostream>
#include <random>

#include "engine/net/AesCipher.h"
#include "rewards/RewardWire.h"

namespace contrail::devserver {

using namespace contrail::rewards;

namespace {
// Result codes carried inside the envelope. Refusals that use them still travel with HTTP status
// 200, so a client has to look at the code.
constexpr int kResultOk = 1;
constexpr int kResultBadRequest = 10100;
constexpr int kResultGameOver = 10201;
constexpr int kResultUserOver = 10202;
constexpr int kResultNotMember = 10300;

// Refusals leave data empty; successful answers put the sealed text there.
std::string Envelope(int result, const std::string& data = {}) {
    AESResponse response;
    response.result = result;
    response.data = data;
    return ToJson(response);
}

// The value of `key` in a query ("...&GameAccountTypeID=abc&..."), or empty.
std::string QueryValue(const std::string& target, const std::string& key) {
    const std::size_t at = target.find(key + "=");
    if (at == std::string::npos) return {};
    const std::size_t start = at + key.size() + 1;
    // For the last parameter find returns npos, and the resulting huge count is clamped by substr
    // to the end of the text. The value is returned as it stands, without percent-decoding.
    return target.substr(start, target.find('&', start) - start);
}
}  // namespace

RewardsDevService::RewardsDevService(DevServiceOptions options) : options_(std::move(options)) {
    secrets_.push_back(options_.aesKey);
    secrets_.push_back(options_.aesIv);
}

std::string RewardsDevService::RandomText(std::size_t length, const std::string& alphabet) {
    static std::random_device entropy;
    // Both bounds are inclusive, hence size() - 1. The alphabet must not be empty, or that
    // subtraction would wrap around.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[pick(entropy)];
    return text;
}

std::string RewardsDevService::NewAuthKey() {
    // 32 characters drawn from 62 letters and digits, used directly as the AES key text.
    std::string key = RandomText(32, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    secrets_.push_back(key);
    return key;
}

// Encrypts an answer for the wire with the given key and the shared IV, recording the plain text
// in secrets_ on the way.
std::string RewardsDevService::Seal(const std::string& plain, const std::string& key) {
    secrets_.push_back(plain);
    std::string wire;
    engine::AesCipher::Encrypt(plain, key, options_.aesIv, wire);
    return wire;
}

HttpReply RewardsDevService::Handle(const HttpRequest& request) {
    // The request methods below run under this lock and do not take it themselves. They must not
    // call Link, Secrets or the counters, which lock it again and would deadlock.
    std::lock_guard<std::mutex> hold(lock_);
    // rfind with position 0 tests for a prefix. The page requests are handled before the JSON
    // check because they carry no JSON body.
    if (request.method == "GET" && request.target.rfind("/DFLGame/", 0) == 0) return SignUp(request.target);
    if (request.method == "GET" && request.target.rfind("/App", 0) == 0) {
        HttpReply page;
        page.contentType = "text/html";
        page.body = "<html><body><h1>RewardBridge</h1><p>Your points live here.</p></body></html>";
        return page;
    }
    // The content type must match exactly; "application/json; charset=utf-8" is answered with 404.
    if (request.method != "POST" || request.contentType != "application/json") return HttpReply::Json("{}", 404);
    if (request.target == "/GameGetDAccountDfcry/") return Lookup(request.body);
    if (request.target == "/GameRBUPDDfcry/") return Update(request.body);
    if (request.target == "/DailyLogin") {
        FirstLoginReq notice;
        if (!FromJson(request.body, notice) || notice.gSN != options_.gSN) return HttpReply::Json("{}", 404);
        ++dailyLogins_;
        Note("daily login of a game account");
        return HttpReply::Json("{}");
    }
    return HttpReply::Json("{}", 404);
}

HttpReply RewardsDevService::Lookup(const std::string& body) {
    PacketReq packet;
    std::string plain;
    GameGetDAccountReq request;
    // The order matters: data is decrypted only once the packet has parsed and names this game,
    // and the plain text is parsed only if decryption worked. Each failure gives the same code.
    if (!FromJson(body, packet) || packet.id != options_.gSN ||
        !engine::AesCipher::Decrypt(packet.data, options_.aesKey, options_.aesIv, plain) || !FromJson(plain, request))
        return HttpReply::Json(Envelope(kResultBadRequest));
    secrets_.push_back(plain);
    NoteAccount(request.gameAccountTypeID);
    auto found = members_.find(request.gameAccountTypeID);
    // With linkAll an unknown account becomes a member on its first lookup. The iterator was
    // end(), so the new entry has to be looked up again.
    if (found == members_.end() && options_.linkAll) {
        members_[request.gameAccountTypeID].dAccountSN = nextMember_++;
        found = members_.find(request.gameAccountTypeID);
    }
    if (found == members_.end()) {
        Note("lookup: not a member");
        return HttpReply::Json(Envelope(kResultNotMember));
    }
    // Each lookup replaces the key, so an update sealed with the previous one no longer decrypts.
    found->second.auk = NewAuthKey();
    GameGetDAccountResDecrypt answer;
    answer.dAccountSN = found->second.dAccountSN;
    answer.auk = found->second.auk;
    Note("lookup: member " + std::to_string(answer.dAccountSN));
    // Sealed with the shared key, because the new key is itself part of this answer.
    return HttpReply::Json(Envelope(kResultOk, Seal(ToJson(answer), options_.aesKey)));
}

HttpReply RewardsDevService::Update(const std::string& body) {
    PacketReq packet;
    if (!FromJson(body, packet)) return HttpReply::Json(Envelope(kResultBadRequest));
    // The packet carries the member number while the map is keyed by account, hence the scan.
    // Members without a key have had no lookup yet and are passed over.
    for (auto& [id, member] : members_) {
        if (member.dAccountSN != packet.id || member.auk.empty()) continue;
        std::string plain;
        GameRBUPDReq request;
        // The account inside the sealed text must belong to the member number outside it, and
        // negative points are refused.
        if (!engine::AesCipher::Decrypt(packet.data, member.auk, options_.aesIv, plain) || !FromJson(plain, request) ||
            request.gameAccountTypeID != id || request.rb < 0)
            return HttpReply::Json(Envelope(kResultBadRequest));
        secrets_.push_back(plain);
        // Both caps are tested before anything changes, so a refused update leaves totals and key
        // as they were. With a user cap of 100 and 90 booked, 20 points are refused but 10 are
        // accepted. If both caps would be exceeded, the game's code is returned.
        if (gameToday_ + request.rb > options_.gameDailyCap) return HttpReply::Json(Envelope(kResultGameOver));
        if (member.today + request.rb > options_.userDailyCap) return HttpReply::Json(Envelope(kResultUserOver));
        // Copied before the key is replaced: the client knows only the old key, so the answer that
        // brings the new one must be sealed with the old.
        const std::string key = member.auk;
        member.today += request.rb;
        gameToday_ += request.rb;
        credited_ += request.rb;
        GameRBUPDResDecrypt answer;
        answer.rb = request.rb;
        // Set once the total reaches the cap exactly, so the client learns of it before an update
        // is refused.
        answer.overUserRB = member.today >= options_.userDailyCap ? 1 : 0;
        answer.overGameRB = gameToday_ >= options_.gameDailyCap ? 1 : 0;
        member.auk = NewAuthKey();
        answer.auk = member.auk;
        Note("points update: " + std::to_string(request.rb) + " credited to member " + std::to_string(member.dAccountSN));
        return HttpReply::Json(Envelope(kResultOk, Seal(ToJson(answer), key)));
    }
    // Reached when no member with a key has that number.
    return HttpReply::Json(Envelope(kResultBadRequest));
}

HttpReply RewardsDevService::SignUp(const std::string& target) {
    const std::string id = QueryValue(target, "GameAccountTypeID");
    HttpReply page;
    page.contentType = "text/html";
    // The game number is compared as text, so "07" does not match 7.
    if (id.empty() || QueryValue(target, "GSN") != std::to_string(options_.gSN)) {
        page.status = 404;
        page.body = "<html><body><p>Unknown game.</p></body></html>";
        return page;
    }
    NoteAccount(id);
    // Signing up again keeps the existing member number, along with its points and key.
    if (!members_.count(id)) members_[id].dAccountSN = nextMember_++;
    Note("sign-up: a game account is now member " + std::to_string(members_[id].dAccountSN));
    page.body = "<html><body><h1>RewardBridge</h1><p>Signed up. Go back to the game to collect points.</p></body></html>";
    return page;
}

void RewardsDevService::NoteAccount(const std::string& gameAccountId) {
    // Account ids come back with each request, so they are stored once.
    if (std::find(secrets_.begin(), secrets_.end(), gameAccountId) == secrets_.end()) secrets_.push_back(gameAccountId);
}

void RewardsDevService::Note(const std::string& line) const {
    if (options_.verbose) std::cout << line << std::endl;
}

// Makes an account a member without the sign-up page. It has no key yet, so a lookup must come
// before its first update.
void RewardsDevService::Link(const std::string& gameAccountId) {
    std::lock_guard<std::mutex> hold(lock_);
    if (!members_.count(gameAccountId)) members_[gameAccountId].dAccountSN = nextMember_++;
}

// Returns a copy, so the caller can go through it while requests keep adding entries.
std::vector<std::string> RewardsDevService::Secrets() const {
    std::lock_guard<std::mutex> hold(lock_);
    return secrets_;
}

// Sum of all points accepted so far, over all members. The lock is needed because requests are
// handled on other threads.
int RewardsDevService::credited() const {
    std::lock_guard<std::mutex> hold(lock_);
    return credited_;
}

int RewardsDevService::dailyLogins() const {
    std::lock_guard<std::mutex> hold(lock_);
    return dailyLogins_;
}

}  // namespace contrail::devserver
