/*
 * Loads the reward service's settings into a plain record, judges whether they can be used, and
 * reduces a locale name to a country code. FromSettings copies the values unchecked, so a bad one
 * comes to light when Problem is called on the record. CountryFromLocale stands apart from both.
 */
#include "rewards/RewardConfig.h"

#include <cctype>
#include <string_view>

#include "engine/net/AesCipher.h"
#include "engine/storage/Settings.h"

namespace contrail::rewards {

RewardConfig RewardConfig::FromSettings() {
    using engine::Settings;
    RewardConfig c;
    c.backendServer = Settings::Text("rewards.backendServer");
    c.frontendServer = Settings::Text("rewards.frontendServer");
    c.logServer = Settings::Text("rewards.logServer");
    c.cSN = Settings::Integer("rewards.cSN");
    c.gSN = Settings::Integer("rewards.gSN");
    c.aesKey = Settings::Text("rewards.aesKey");
    c.aesIv = Settings::Text("rewards.aesIv");
    c.caFile = Settings::Text("rewards.caFile");
    c.companionApp = Settings::Text("rewards.companionApp");
    c.companionAppUrl = Settings::Text("rewards.companionAppUrl");
    c.country = Settings::Text("rewards.country");
    c.timeoutSeconds = Settings::Number("rewards.timeoutSeconds", 3.0);
    return c;
}

namespace {
bool IsOrigin(const std::string& address) {
    return address.rfind("https://", 0) == 0 && address.size() > 9 && address.back() == '/';
}
bool IsUpperHex(const std::string& text) {
    for (char ch : text)
        if (!std::isdigit(static_cast<unsigned char>(ch)) && (ch < 'A' || ch > 'F')) return false;
    return true;
}
}  // namespace

// The first failing test decides the answer, so a second bad key is named once the first is
// mended. An empty backendServer fails too, while an empty frontendServer is allowed.
std::string RewardConfig::Problem() const {
    if (!IsOrigin(backendServer)) return "rewards.backendServer is not an https address ending in \"/\"";
    if (!IsOrigin(logServer)) return "rewards.logServer is not an https address ending in \"/\"";
    if (!frontendServer.empty() && !IsOrigin(frontendServer))
        return "rewards.frontendServer is not an https address ending in \"/\"";
    if (aesKey.size() != 32 || !IsUpperHex(aesKey) || !engine::AesCipher::ValidKey(aesKey))
        return "rewards.aesKey is not 32 upper-case hexadecimal characters";
    if (aesIv.size() != engine::AesCipher::kBlockBytes) return "rewards.aesIv is not 16 characters";
    // Written as a negated range so that a NaN, which fails both comparisons, is refused as well.
    if (!(timeoutSeconds > 0.0 && timeoutSeconds <= 60.0)) return "rewards.timeoutSeconds is not between 0 and 60";
    return {};
}

std::string CountryFromLocale(const char* lcAll, const char* lang) {
    const char* name = lcAll && *lcAll ? lcAll : lang;
    std::string country;
    if (name) {
        std::string_view text(name);
        const std::size_t under = text.find('_');
        if (under != std::string_view::npos) {
            // "ko_KR.UTF-8" has its underscore at 2, so the loop takes "KR", stops at the dot and
            // yields "kr". "C" has no underscore and ends as "en".
            for (std::size_t i = under + 1; i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])); ++i)
                country += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        }
    }
    if (country.find("kr") != std::string::npos || country.find("jp") != std::string::npos) return country;
    return "en";
}

}  // namespace contrail::rewards
