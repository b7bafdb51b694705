#pragma once
// The reward-points service's side of the protocol, for playing against locally and for the tests:
// members by game account id, the account lookup, the points update with a new auth key each time
// and daily caps, the daily login notice, and a sign-up page that links the account it is opened for.
// Every secret it hands out or reads (the keys, each auth key, each decrypted body, each game account
// id) is noted, so a check can look for them where they must not be.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackHttpsServer.h"

namespace contrail::devserver {

struct DevServiceOptions {
    std::string aesKey;          // the account key (32 upper-case hexadecimal characters)
    std::string aesIv;           // 16 characters
    std::int64_t cSN = 1;
    std::int64_t gSN = 1;
    bool linkAll = false;        // every game account counts as a member from its first lookup
    int userDailyCap = 300;      // points a member may get a day
    int gameDailyCap = 100000;   // points the game may hand out a day
    bool verbose = false;        // print a line for each exchange
};

class RewardsDevService {
public:
    explicit RewardsDevService(DevServiceOptions options);

    // Answers one exchange (the server's handler).
    HttpReply Handle(const HttpRequest& request);

    // Links a game account to a member (what the sign-up page does).
    void Link(const std::string& gameAccountId);
    // Every secret handed out or read so far, the keys first.
    std::vector<std::string> Secrets() const;
    // Points credited in all, and daily notices received.
    int credited() const;
    int dailyLogins() const;
    // A random text of `length` characters from `alphabet`.
    static std::string RandomText(std::size_t length, const std::string& alphabet);

private:
    struct Member {
        std::int64_t dAccountSN = 0;
        std::string auk;  // the auth key the next update must be sealed with
        int today = 0;    // points credited today
    };
    HttpReply Lookup(const std::string& body);
    HttpReply Update(const std::string& body);
    HttpReply SignUp(const std::string& target);
    std::string NewAuthKey();
    std::string Seal(const std::string& plain, const std::string& key);
    void Note(const std::string& line) const;
    // Notes a game account id among the secrets, once: it names the player to the service.
    void NoteAccount(const std::string& gameAccountId);

    DevServiceOptions options_;
    mutable std::mutex lock_;
    std::map<std::string, Member> members_;  // by game account id
    std::vector<std::string> secrets_;
    std::int64_t nextMember_ = 1000;
    int credited_ = 0;
    int gameToday_ = 0;
    int dailyLogins_ = 0;
};

}  // namespace contrail::devserver
