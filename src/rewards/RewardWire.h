#pragma once
// The records the game and the reward-points service exchange. Each is written as one compact JSON
// object whose keys are its fields in declaration order (the order is part of the format), and read
// back by key: a missing key keeps its default, a key of the wrong kind or range makes the whole
// text unreadable.

#include <cstdint>
#include <string>
#include <string_view>

namespace contrail::rewards {

// Request envelope of the encrypted exchanges.
struct PacketReq {
    std::int64_t id = 0;  // the game's serial number (lookup) or the member's (points update)
    std::string data;     // the request record, encrypted
    template <typename F> void Fields(F&& f) { f("id", id); f("data", data); }
};

// Response envelope of the encrypted exchanges.
struct AESResponse {
    int result = 0;    // 1 for success, else the service's result code
    std::string data;  // the response record, encrypted; meaningful only for result 1
    template <typename F> void Fields(F&& f) { f("result", result); f("data", data); }
};

// Daily login notice, sent as it is.
struct FirstLoginReq {
    std::int64_t cSN = 0;
    std::int64_t gSN = 0;
    std::string gameAccountTypeID;
    std::uint8_t gameAccountType = 0;
    template <typename F> void Fields(F&& f) {
        f("cSN", cSN); f("gSN", gSN); f("gameAccountTypeID", gameAccountTypeID); f("gameAccountType", gameAccountType);
    }
};

// Account lookup request.
struct GameGetDAccountReq {
    std::int64_t cSN = 0;
    std::int64_t gSN = 0;
    std::uint8_t gameAccountType = 0;
    std::string gameAccountTypeID;
    template <typename F> void Fields(F&& f) {
        f("cSN", cSN); f("gSN", gSN); f("gameAccountType", gameAccountType); f("gameAccountTypeID", gameAccountTypeID);
    }
};

// Account lookup answer (inside the envelope).
struct GameGetDAccountResDecrypt {
    std::int64_t dAccountSN = 0;  // the member's serial number
    std::string auk;              // auth key of the first points update
    template <typename F> void Fields(F&& f) { f("dAccountSN", dAccountSN); f("auk", auk); }
};

// Points update request.
struct GameRBUPDReq {
    std::int64_t cSN = 0;
    std::int64_t gSN = 0;
    int rb = 0;  // points to credit
    std::string gameAccountTypeID;
    std::uint8_t gameAccountType = 0;
    std::int64_t dAccountSN = 0;
    template <typename F> void Fields(F&& f) {
        f("cSN", cSN); f("gSN", gSN); f("rb", rb); f("gameAccountTypeID", gameAccountTypeID);
        f("gameAccountType", gameAccountType); f("dAccountSN", dAccountSN);
    }
};

// Points update answer (inside the envelope).
struct GameRBUPDResDecrypt {
    int rb = 0;          // points credited
    int overUserRB = 0;  // positive: the member's points are over
    int overGameRB = 0;  // positive: the game's points are over
    std::string auk;     // auth key of the next points update
    template <typename F> void Fields(F&& f) { f("rb", rb); f("overUserRB", overUserRB); f("overGameRB", overGameRB); f("auk", auk); }
};

// The record as compact JSON, keys in declaration order.
template <typename Record> std::string ToJson(const Record& record);
// Fills `record` from JSON text; false (record unspecified) when the text is not one object or a
// key holds the wrong kind of value.
template <typename Record> bool FromJson(std::string_view text, Record& record);

}  // namespace contrail::rewards
