// The reward-points client against a local HTTPS server: the start sequence, the lookup's and the
// update's result codes, every failure of an exchange, the sign-up page, the focus retry, and what
// reaches the log.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <fstream>
#include <thread>

#include "RewardsFixture.h"
#include "app/MainManager.h"
#include "engine/net/AesCipher.h"
#include "engine/net/HttpsClient.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/Settings.h"
#include "rewards/RewardWire.h"

namespace contrail::test {
namespace {

namespace fs = std::filesystem;
using devserver::HttpReply;
using devserver::HttpRequest;
using rewards::AESResponse;
using RB = RewardPointsClient;

const std::string kAuthKey = "0123456789abcdefghijklmnopqrstuv";

std::string Sealed(const std::string& plain, const std::string& key) {
    std::string wire;
    engine::AesCipher::Encrypt(plain, key, "iv-of-16-bytes!!", wire);
    return wire;
}

std::string Envelope(int result, const std::string& data = {}) {
    AESResponse response;
    response.result = result;
    response.data = data;
    return rewards::ToJson(response);
}

// The local time in `format`.
std::string Today(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16] = {};
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// Today's day number in last month, as a whole date.
std::string SameDayLastMonth() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    if (--local.tm_mon < 0) {
        local.tm_mon = 11;
        --local.tm_year;
    }
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Sends `request` over TLS to the loopback server and returns all it answers (the certificate is
// not checked: the server's framing is what is tried).
std::string RawExchange(std::uint16_t port, const std::string& request) {
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    std::string answer;
    SSL* ssl = SSL_new(context);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && SSL_set_fd(ssl, fd) == 1 &&
        SSL_connect(ssl) == 1 && SSL_write(ssl, request.data(), static_cast<int>(request.size())) > 0) {
        char buffer[4096];
        for (int n; (n = SSL_read(ssl, buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    }
    SSL_free(ssl);
    ::close(fd);
    SSL_CTX_free(context);
    return answer;
}

// A member's lookup answer sealed with the account key.
HttpReply LinkedLookup() {
    return HttpReply::Json(Envelope(1, Sealed(R"({"dAccountSN":77,"auk":")" + kAuthKey + R"("})", "00112233445566778899AABBCCDDEEFF")));
}

class RewardBridgeTest : public RewardsFixture {
protected:
    // Signs the client in through a scripted lookup and then answers updates with `update`.
    void SignInThenAnswer(std::function<HttpReply()> update) {
        server_->SetHandler([update](const HttpRequest& r) {
            if (r.target == "/GameGetDAccountDfcry/") return LinkedLookup();
            if (r.target == "/GameRBUPDDfcry/") return update();
            return HttpReply::Json("{}");
        });
        Configure(0.5);
        Start().RBStart();
        ASSERT_TRUE(StepUntil([this] { return client().initialised(); }));
        ASSERT_EQ(client().GetRBState(), RB::STATE_SIGNIN);
    }
    void Report(int points) {
        client().SetRbPoint(points);
        client().GetRewardBridgePoint();
        ASSERT_TRUE(Settle());
    }
    void ExpectNoSecretInLog() {
        for (const std::string& secret : service_->Secrets())
            for (const std::string& line : log_) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        for (const std::string& line : log_) {
            EXPECT_EQ(line.find(kKey), std::string::npos) << line;
            EXPECT_EQ(line.find(kIv), std::string::npos) << line;
            EXPECT_EQ(line.find(kAuthKey), std::string::npos) << line;
        }
    }
};

TEST_F(RewardBridgeTest, FirstRunMakesTheAccountIdOnceAndSendsOneDailyNoticeADay) {
    Configure();
    Start().RBStart();
    ASSERT_TRUE(StepUntil([this] { return client().initialised(); }));
    const std::string id = client().gameAccountTypeID();
    ASSERT_EQ(id.size(), 32u);
    for (char ch : id) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch))) << id;
    // Day and hour after two random pieces; minutes and seconds after three more.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string day = Today("%d");
    EXPECT_EQ(id.substr(8, 2), day);
    EXPECT_LE(std::stoi(id.substr(10, 2)), 23);
    EXPECT_LE(std::stoi(id.substr(24, 2)), 59);
    EXPECT_LE(std::stoi(id.substr(26, 2)), 59);
    EXPECT_EQ(client().GetRBState(), RB::STATE_SIGNOUT);  // not a member yet
    EXPECT_EQ(service_->dailyLogins(), 1);

    // The next run on the same day reuses the id and sends no notice.
    Restart();
    client().RBStart();
    ASSERT_TRUE(StepUntil([this] { return client().initialised(); }));
    EXPECT_EQ(client().gameAccountTypeID(), id);
    EXPECT_EQ(service_->dailyLogins(), 1);
    engine_.reset();  // writes the store

    const fs::path store = dataDir_ / RewardBridgeAES::kPreferenceFile;
    struct stat info{};
    ASSERT_EQ(::stat(store.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::string text;
    std::getline(std::ifstream(store), text);
    EXPECT_NE(text.find("\"Account\":\"" + id + "\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"FirstLogin\":\"" + Today("%Y-%m-%d") + "\""), std::string::npos) << text;

    // A run after another day sends one more notice, and the next run that day none: another day of
    // the month, the same day of last month, and a day kept in the older two-digit form (a month
    // ago, or today: it differs from any whole date).
    int notices = 1;
    for (const std::string& stored : {std::string("00"), SameDayLastMonth(), day}) {
        SCOPED_TRACE(stored);
        engine_.reset();
        std::ofstream(store) << R"({"Account":")" << id << R"(","FirstLogin":")" << stored << R"("})";
        for (int run = 0; run < 2; ++run) {
            Restart();
            client().RBStart();
            ASSERT_TRUE(StepUntil([this] { return client().initialised(); }));
            EXPECT_EQ(service_->dailyLogins(), notices + 1);
        }
        ++notices;
    }
    ExpectNoSecretInLog();
}

TEST_F(RewardBridgeTest, NotAMemberOffersTheSignUpPageAndFocusRetriesOnlyWhileSignedOut) {
    Configure();
    Start();
    client().OnRewerdBridgeButton();  // state 0: nothing
    EXPECT_TRUE(engine::UrlOpener::requests().empty());
    client().RBStart();
    ASSERT_TRUE(StepUntil([this] { return client().initialised(); }));
    ASSERT_EQ(client().GetRBState(), RB::STATE_SIGNOUT);
    const std::string id = client().gameAccountTypeID();

    client().OnRewerdBridgeButton();
    ASSERT_EQ(engine::UrlOpener::requests().size(), 1u);
    EXPECT_EQ(engine::UrlOpener::requests()[0], server_->Origin() + "DFLGame/?CSN=7&GSN=42&GameAccountType=0&GameAccountTypeID=" +
                                                    id + "&GameMarketType=1");
    // The log names the page, not the query that carries the account id.
    EXPECT_TRUE(LogContains("Open URL (recorded): " + server_->Origin() + "DFLGame/"));
    for (const std::string& line : log_) EXPECT_EQ(line.find(id), std::string::npos) << line;

    // Focus without a pause first: no retry.
    int requests = server_->requests();
    client().RBFocus();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server_->requests(), requests);

    // The player signs up in the browser, and the game regains focus (told through the application
    // object, as the window tells it): looked up again, signed in.
    world().CreateObject("Main")->AddComponent<MainManager>();
    service_->Link(id);
    engine().SetFocused(false);
    EXPECT_TRUE(client().retrying());
    engine().SetFocused(true);
    ASSERT_TRUE(StepUntil([this] { return client().GetRBState() == RB::STATE_SIGNIN; }));
    EXPECT_TRUE(client().hasAuthKey());

    // Signed in: a pause and focus look nothing up.
    requests = server_->requests();
    engine().SetPaused(true);
    engine().SetFocused(true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server_->requests(), requests);
    EXPECT_TRUE(client().retrying());

    // Signed in, the button opens the companion app (none set: nothing opens).
    client().OnRewerdBridgeButton();
    EXPECT_EQ(engine::UrlOpener::requests().size(), 1u);

    // Two reports in a row are both credited: each is sealed with the key the last one returned.
    Report(2);
    EXPECT_EQ(client().GetRBState(), RB::STATE_TOAST);
    EXPECT_EQ(client().GetRealRbPoint(), 2);
    client().ClearState();
    EXPECT_EQ(client().GetRBState(), RB::STATE_SIGNIN);
    EXPECT_EQ(client().GetRbPoint(), 0);
    Report(3);
    EXPECT_EQ(client().GetRealRbPoint(), 3);
    EXPECT_EQ(service_->credited(), 5);
    ExpectNoSecretInLog();
}

TEST_F(RewardBridgeTest, ExchangesAskedDuringAnUpdateWaitForItSoTheClientKeepsTheKeyTheServiceHoldsLast) {
    // The service takes each update at once (the old key dies, a new one is issued) but its answer
    // is slow on the way back; a lookup, which issues a key of its own, is answered at once.
    std::atomic<bool> slowUpdates{false};
    server_->SetHandler([this, &slowUpdates](const HttpRequest& r) {
        HttpReply reply = service_->Handle(r);
        if (r.target == "/GameRBUPDDfcry/" && slowUpdates.load()) reply.delaySeconds = 0.4;
        return reply;
    });
    Configure();
    Start().RBStart();
    ASSERT_TRUE(StepUntil([this] { return client().initialised(); }));
    service_->Link(client().gameAccountTypeID());
    client().RBStart();
    ASSERT_TRUE(StepUntil([this] { return client().GetRBState() == RB::STATE_SIGNIN; }));

    slowUpdates = true;
    client().SetRbPoint(2);
    client().GetRewardBridgePoint();
    const int before = server_->requests();
    for (int frame = 0; frame < 600 && server_->requests() == before; ++frame) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server_->requests(), before + 1) << "the update is at the service";
    client().RBStart();  // the menu opens again while the update's answer is on its way
    client().SetRbPoint(4);  // and the next report comes: it waits too, with its own points
    client().GetRewardBridgePoint();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(service_->credited(), 6);

    // The next update is sealed with the key the service issued last, and is credited.
    slowUpdates = false;
    client().ClearState();
    Report(3);
    EXPECT_EQ(client().GetRBState(), RB::STATE_TOAST);
    EXPECT_EQ(service_->credited(), 9);
}

TEST_F(RewardBridgeTest, LookupResultsSetTheState) {
    struct Case {
        int result;
        int state;
    };
    for (const Case c : {Case{1, RB::STATE_SIGNIN}, Case{10300, RB::STATE_SIGNOUT}, Case{12345, RB::STATE_SIGNOUT}}) {
        SCOPED_TRACE(c.result);
        server_->SetHandler([c](const HttpRequest& r) {
            if (r.target != "/GameGetDAccountDfcry/") return HttpReply::Json("{}");
            return c.result == 1 ? LinkedLookup() : HttpReply::Json(Envelope(c.result));
        });
        Configure();
        Restart();
        client().RBStart();
        ASSERT_TRUE(StepUntil([this] { return client().initialised(); }));
        EXPECT_EQ(client().GetRBState(), c.state);
        EXPECT_EQ(client().dAccountSN(), c.result == 1 ? 77 : 0);
    }
}

TEST_F(RewardBridgeTest, UpdateResultsSetThePointsAndTheOverFlag) {
    struct Case {
        int result;
        int overUser, overGame;
        int state, real, over;
        bool nextKey = true;  // the answer carries the next auth key
    };
    const Case cases[] = {
        {1, 0, 0, RB::STATE_TOAST, 5, RB::OVER_NONE},   {1, 0, 1, RB::STATE_TOAST, 5, RB::OVER_GAME},
        {1, 1, 0, RB::STATE_TOAST, 5, RB::OVER_USER},   {1, 1, 1, RB::STATE_TOAST, 5, RB::OVER_USER},
        {10201, 0, 0, RB::STATE_TOAST, 0, RB::OVER_GAME_NO_POINT}, {10202, 0, 0, RB::STATE_TOAST, 0, RB::OVER_USER_NO_POINT},
        {10500, 0, 0, RB::STATE_SIGNIN, 0, RB::OVER_NONE},
        {1, 0, 0, RB::STATE_SIGNIN, 0, RB::OVER_NONE, false},  // a success without its key is none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.result << " " << c.overUser << c.overGame << c.nextKey);
        SignInThenAnswer([c] {
            const std::string plain = R"({"rb":5,"overUserRB":)" + std::to_string(c.overUser) + R"(,"overGameRB":)" +
                                      std::to_string(c.overGame) +
                                      (c.nextKey ? R"(,"auk":"ZYXWVUTSRQPONMLKJIHGFEDCBA987654"})" : "}");
            return HttpReply::Json(Envelope(c.result, c.result == 1 ? Sealed(plain, kAuthKey) : ""));
        });
        client().SetRealRbPoint(0);
        client().SetRBOver(0);
        Report(5);
        EXPECT_EQ(client().GetRBState(), c.state);
        EXPECT_EQ(client().GetRealRbPoint(), c.real);
        EXPECT_EQ(client().GetRBOver(), c.over);
        EXPECT_TRUE(client().hasAuthKey());
        Restart();
    }
}

// Where the redirect fault points: a path that answers as a linked member's lookup would.
constexpr const char* kLinkedPath = "/Linked/";

// Every way an exchange can fail; each leaves the state as it was and credits nothing.
struct Fault {
    const char* name;
    std::function<HttpReply()> reply;
};

std::vector<Fault> Faults() {
    return {
        {"time-out", [] { return HttpReply::Hang(); }},
        {"HTTP 500", [] { HttpReply r = LinkedLookup(); r.status = 500; return r; }},
        {"reset", [] { return HttpReply::Reset(); }},
        {"redirect", [] { HttpReply r = LinkedLookup(); r.status = 302; r.location = std::string(kLinkedPath); return r; }},
        {"garbage", [] { return HttpReply::Json("<html>busy</html>"); }},
        {"wrong JSON type", [] { return HttpReply::Json(R"({"result":"1","data":""})"); }},
        {"bad Base64", [] { return HttpReply::Json(Envelope(1, "not*base64")); }},
        {"bad padding", [] { return HttpReply::Json(Envelope(1, "AAAAAAAAAAAAAAAAAAAAAA==")); }},
        {"wrong key", [] { return HttpReply::Json(Envelope(1, Sealed(R"({"dAccountSN":1,"auk":"k","rb":9})", "FFEEDDCCBBAA99887766554433221100"))); }},
        {"over the cap", [] { return HttpReply::Json(std::string(300 * 1024, ' ') + Envelope(10202)); }},
    };
}

TEST_F(RewardBridgeTest, AFailedLookupLeavesTheStateAtProcess) {
    std::string plain;
    ASSERT_FALSE(engine::AesCipher::Decrypt("AAAAAAAAAAAAAAAAAAAAAA==", kKey, kIv, plain));  // the padding case is one
    for (const Fault& fault : Faults()) {
        SCOPED_TRACE(fault.name);
        std::atomic<int> exchanges{0};  // all but the daily notice
        server_->SetHandler([&fault, &exchanges](const HttpRequest& r) {
            if (r.target != "/DailyLogin") ++exchanges;
            return r.target == kLinkedPath ? LinkedLookup() : fault.reply();
        });
        Configure(0.3);
        errors_.clear();
        Restart();
        client().RBStart();
        ASSERT_TRUE(StepUntil([this] { return client().initialised(); }));
        EXPECT_EQ(client().GetRBState(), RB::STATE_PROCESS);
        EXPECT_FALSE(client().hasAuthKey());
        EXPECT_FALSE(errors_.empty());
        EXPECT_EQ(exchanges.load(), 1);  // a redirect is not followed
    }
}

TEST_F(RewardBridgeTest, ALookupWithoutTheMemberOrTheAuthKeyChangesNothing) {
    const std::string otherKey = "ZYXWVUTSRQPONMLKJIHGFEDCBA987654";
    const std::string lookups[] = {
        R"({"dAccountSN":77,"auk":")" + kAuthKey + R"("})",
        "{}",
        R"({"dAccountSN":78})",
        R"({"auk":")" + otherKey + R"("})",
        R"({"dAccountSN":0,"auk":")" + otherKey + R"("})",
        R"({"dAccountSN":-5,"auk":")" + otherKey + R"("})",
    };
    std::atomic<std::size_t> lookup{0};
    server_->SetHandler([&](const HttpRequest& r) {
        if (r.target == "/GameGetDAccountDfcry/") return HttpReply::Json(Envelope(1, Sealed(lookups[lookup.load()], kKey)));
        if (r.target == "/GameRBUPDDfcry/")
            return HttpReply::Json(Envelope(1, Sealed(R"({"rb":4,"overUserRB":0,"overGameRB":0,"auk":")" + otherKey + R"("})", kAuthKey)));
        return HttpReply::Json("{}");
    });
    Configure(0.5);
    Start().RBStart();
    ASSERT_TRUE(StepUntil([this] { return client().initialised(); }));
    ASSERT_EQ(client().GetRBState(), RB::STATE_SIGNIN);
    for (std::size_t i = 1; i < std::size(lookups); ++i) {
        SCOPED_TRACE(lookups[i]);
        lookup = i;
        errors_.clear();
        client().RBStart();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(client().GetRBState(), RB::STATE_SIGNIN);
        EXPECT_EQ(client().dAccountSN(), 77);
        EXPECT_EQ(errors_.size(), 1u);
    }
    // The first lookup's key still seals the update and opens its answer.
    Report(4);
    EXPECT_EQ(client().GetRBState(), RB::STATE_TOAST);
    EXPECT_EQ(client().GetRealRbPoint(), 4);
    ExpectNoSecretInLog();
    for (const std::string& line : log_) EXPECT_EQ(line.find(otherKey), std::string::npos) << line;
}

TEST_F(RewardBridgeTest, AnHttpsOptionCurlRefusesStopsTheExchange) {
    engine::HttpsOptions options;
    options.caFile = std::string(9'000'000, 'c');  // longer than curl takes for a text option
    engine::HttpsClient http(options);
    const engine::HttpsClient::Ticket ticket = http.Post(server_->Origin() + "DailyLogin", "{}");
    for (int wait = 0; wait < 1000 && !http.Done(ticket); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(http.Done(ticket));
    const engine::HttpsResult result = http.Take(ticket);
    EXPECT_FALSE(result.transferred);
    EXPECT_NE(result.error.find("the CA file"), std::string::npos) << result.error;
    EXPECT_EQ(server_->requests(), 0);
}

TEST_F(RewardBridgeTest, TheLocalServerAnswersAMalformedContentLength400AndServesOn) {
    for (const char* length : {"abc", "", "12abc", "-1", "99999999999999999999999"}) {
        SCOPED_TRACE(length);
        const std::string answer =
            RawExchange(server_->port(), std::string("POST /DailyLogin HTTP/1.1\r\nHost: x\r\nContent-Length: ") + length + "\r\n\r\n{}");
        EXPECT_EQ(answer.rfind("HTTP/1.1 400 ", 0), 0u) << answer;
    }
    const std::string good = "POST /DailyLogin HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}";
    EXPECT_EQ(RawExchange(server_->port(), good).rfind("HTTP/1.1 404 ", 0), 0u);  // a notice the service cannot read
    EXPECT_EQ(server_->requests(), 1);
}

TEST_F(RewardBridgeTest, AnUntrustedCertificateIsRefused) {
    devserver::ThrowawayCertificate other;
    ASSERT_TRUE(other.WritePem(dataDir_ / "other.pem"));
    server_->SetHandler([](const HttpRequest&) { return LinkedLookup(); });
    Configure();
    engine::Settings::Set("rewards.caFile", (dataDir_ / "other.pem").string());
    Start().RBStart();
    ASSERT_TRUE(StepUntil([this] { return client().initialised(); }));
    EXPECT_EQ(client().GetRBState(), RB::STATE_PROCESS);
    EXPECT_EQ(server_->requests(), 0);
    EXPECT_TRUE(LogContains("certificate")) << (errors_.empty() ? "" : errors_[0]);
}

TEST_F(RewardBridgeTest, AFailedUpdateCreditsNothingAndKeepsTheAuthKey) {
    for (const Fault& fault : Faults()) {
        SCOPED_TRACE(fault.name);
        std::atomic<bool> fail{true};
        // A member of the dev service; its updates fail while `fail` holds.
        server_->SetHandler([this, &fault, &fail](const HttpRequest& r) {
            if (r.target == "/GameRBUPDDfcry/" && fail.load()) return fault.reply();
            return service_->Handle(r);
        });
        Configure(0.3);
        Restart();
        client().RBStart();
        ASSERT_TRUE(StepUntil([this] { return client().initialised(); }));
        service_->Link(client().gameAccountTypeID());
        client().RBPause();
        client().RBFocus();
        ASSERT_TRUE(StepUntil([this] { return client().GetRBState() == RB::STATE_SIGNIN; }));
        const int credited = service_->credited();
        Report(3);
        EXPECT_EQ(client().GetRBState(), RB::STATE_SIGNIN);
        EXPECT_EQ(client().GetRealRbPoint(), 0);
        EXPECT_EQ(service_->credited(), credited);
        // The key the lookup gave still opens the next update.
        fail = false;
        Report(3);
        EXPECT_EQ(client().GetRBState(), RB::STATE_TOAST);
        EXPECT_EQ(service_->credited(), credited + 3);
    }
}

TEST_F(RewardBridgeTest, UnconfiguredOrMisconfiguredClientStaysOffQuietly) {
    Start();
    client().RBStart();
    client().SetRbPoint(3);
    client().GetRewardBridgePoint();
    Step(30);
    EXPECT_FALSE(client().enabled());
    EXPECT_EQ(client().CountryCode(), "");
    EXPECT_EQ(server_->requests(), 0);
    EXPECT_TRUE(errors_.empty());
    EXPECT_TRUE(LogContains("no backend server is set"));

    Configure();
    engine::Settings::Set("rewards.aesKey", "tooShortKey");
    Restart();
    client().RBStart();
    Step(30);
    EXPECT_FALSE(client().enabled());
    EXPECT_EQ(server_->requests(), 0);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("rewards.aesKey"), std::string::npos);
    EXPECT_EQ(errors_[0].find("tooShortKey"), std::string::npos);
}

// Lock-step, as a headless run has it, for as long as it lives.
struct Lockstep {
    Lockstep() { engine::HttpsClient::SetLockstep(true); }
    ~Lockstep() { engine::HttpsClient::SetLockstep(false); }
    Lockstep(const Lockstep&) = delete;
    Lockstep& operator=(const Lockstep&) = delete;
};

TEST_F(RewardBridgeTest, InLockStepASlowAnswerTakesTheSameFramesSoAHeadlessRunRepeats) {
    const Lockstep lockstep;
    std::atomic<int> delayMs{0};
    server_->SetHandler([&delayMs](const HttpRequest&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
        return LinkedLookup();
    });
    Configure(2.0);
    // The frames from the start to signed in, for an answer at once and for one 400 ms late.
    const auto framesToSignIn = [this] {
        Restart();
        client().RBStart();
        int frames = 0;
        while (client().GetRBState() != RB::STATE_SIGNIN && frames < 600) {
            Step();
            ++frames;
        }
        return frames;
    };
    const int prompt = framesToSignIn();
    ASSERT_LT(prompt, 600);
    delayMs = 400;
    EXPECT_EQ(framesToSignIn(), prompt);
}

// A server that never answers, with a time-out far longer than a start may take: the lookup is given
// up after the lock-step wait, the daily notice is not sent at all, and the start sequence ends in the
// frame it ends in against a server that answers at once.
TEST_F(RewardBridgeTest, InLockStepAServerThatNeverAnswersCostsTheRunOneWait) {
    const Lockstep lockstep;
    Configure(30.0);
    // A first start of the day each time: the daily notice is due.
    const auto framesToStart = [this] {
        engine_.reset();
        fs::remove(dataDir_ / RewardBridgeAES::kPreferenceFile);
        Restart();
        client().RBStart();
        int frames = 0;
        for (; !client().initialised() && frames < 600; ++frames) Step();
        return frames;
    };
    const int answered = framesToStart();
    ASSERT_TRUE(Settle());
    ASSERT_LT(answered, 600);

    server_->SetHandler([](const HttpRequest&) { return HttpReply::Hang(); });
    const int before = server_->requests();
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_EQ(framesToStart(), answered);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count(), 15.0)
        << "the start waited for the server's time-out";
    EXPECT_EQ(client().GetRBState(), RB::STATE_PROCESS);
    EXPECT_TRUE(LogContains("RewardBridge: account lookup failed: response code 0, no answer within the 1 s a lock-step run waits"));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(LogContains("RewardBridge: daily login failed: response code 0, not sent: the server left an earlier exchange of this run unanswered"));
    EXPECT_EQ(server_->requests(), before + 1) << "only the lookup reached the server";
    EXPECT_EQ(client().inFlight(), 0u);
}

TEST_F(RewardBridgeTest, AHangingServerHoldsNoFrameAndNotTheEnd) {
    server_->SetHandler([](const HttpRequest&) { return HttpReply::Hang(); });
    Configure(1.0);
    using Clock = std::chrono::steady_clock;
    // Frames paced at 60 a second through the lookup's whole time-out. A frame that waited on the
    // network would take the time-out itself, in every pass; a busy machine may stretch one frame of
    // a pass, so the best of three passes is taken.
    double best = 1e9;
    for (int pass = 0; pass < 3 && best >= 20.0; ++pass) {
        Restart();
        client().RBStart();
        const auto begun = Clock::now();
        double longest = 0.0;
        while (!client().initialised() && Clock::now() - begun < std::chrono::seconds(10)) {
            const auto frame = Clock::now();
            Step();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - frame).count());
            std::this_thread::sleep_until(frame + std::chrono::microseconds(16667));
        }
        ASSERT_TRUE(client().initialised());
        EXPECT_GE(std::chrono::duration<double>(Clock::now() - begun).count(), 0.9);  // the whole time-out
        EXPECT_EQ(client().GetRBState(), RB::STATE_PROCESS);
        best = std::min(best, longest);
    }
    EXPECT_LT(best, 20.0);

    // A request pending at the end is dropped, not waited for.
    Configure(3.0);
    Restart();
    const int before = server_->requests();
    client().RBStart();
    for (int frame = 0; frame < 600 && server_->requests() == before; ++frame) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(server_->requests(), before + 1);
    const auto ending = Clock::now();
    engine_.reset();
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - ending).count(), 1.0);
    engine_ = std::make_unique<engine::Engine>(Options());
}

}  // namespace
}  // namespace contrail::test
