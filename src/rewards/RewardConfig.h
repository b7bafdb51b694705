#pragma once
// The reward-points service's configuration, read from the "rewards" settings, and the country the
// screens are gated on. Nothing here is ever logged but the names of keys.

#include <cstdint>
#include <string>

namespace contrail::rewards {

struct RewardConfig {
    std::string backendServer;   // origin of the account lookup and the points update, ending in "/"
    std::string frontendServer;  // origin of the sign-up page
    std::string logServer;       // origin of the daily login notice
    std::int64_t cSN = 0;        // the company's serial number at the service
    std::int64_t gSN = 0;        // the game's serial number at the service
    std::string aesKey;          // the account key: 32 upper-case hexadecimal characters
    std::string aesIv;           // the initialisation vector: 16 characters
    std::string caFile;          // certificates to trust instead of the system's (tests, the dev server)
    std::string companionApp;    // the companion app's package id (a phone's; unused on the desktop)
    std::string companionAppUrl; // what the desktop opens for the companion app; empty: nothing
    std::string country;         // the country code to use instead of the system locale's; empty: the locale's
    double timeoutSeconds = 3.0; // of each exchange

    // The "rewards" settings as they stand.
    static RewardConfig FromSettings();
    // A backend server is named: the service is meant to be on.
    bool Configured() const { return !backendServer.empty(); }
    // Empty when a configured service can run, else what is wrong (keys named, values never).
    std::string Problem() const;
};

// The country code of a locale name such as "ko_KR.UTF-8" ("kr"): LC_ALL when set, else LANG; "kr"
// and "jp" are kept, any other country or none is "en". Either argument may be null.
std::string CountryFromLocale(const char* lcAll, const char* lang);

}  // namespace contrail::rewards
