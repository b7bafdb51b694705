#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"

namespace engine {

namespace {
struct State {
    bool systemBrowser = false;
    std::vector<std::string> requests;
};
State& S() {
    static State state;
    return state;
}

// The address as the log may show it: scheme, host and path. A query or fragment can carry what
// names the player (an account id), and a user name and password can sit before the host.
std::string Loggable(const std::string& url) {
    std::string shown = url.substr(0, url.find_first_of("?#"));
    const std::size_t scheme = shown.find("://");
    const std::size_t hostAt = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t pathAt = std::min(shown.find('/', hostAt), shown.size());
    const std::size_t user = shown.rfind('@', pathAt);
    if (user != std::string::npos && user >= hostAt) shown.erase(hostAt, user + 1 - hostAt);
    return PrintableText(shown);
}

// A web page's address: http or https (in any case), a host, and no space or control byte. Nothing
// else is ever handed on: the desktop's opener would open a local file, a mail program or a script
// from any other scheme.
bool WebAddress(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    std::string name = url.substr(0, scheme);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name != "http" && name != "https") return false;
    const std::size_t hostAt = scheme + 3;
    const std::size_t hostEnd = std::min(url.find_first_of("/?#", hostAt), url.size());
    const std::size_t user = url.rfind('@', hostEnd);
    const std::size_t host = user != std::string::npos && user >= hostAt ? user + 1 : hostAt;
    if (host >= hostEnd) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}
}  // namespace

bool UrlOpener::Open(const std::string& url) {
    if (url.empty()) {
        Log::Error("Open URL: no address to open");
        return false;
    }
    if (!WebAddress(url)) {
        Log::Error("Open URL: refused " + Loggable(url) + ": only http and https addresses are opened");
        return false;
    }
    State& s = S();
    s.requests.push_back(url);
    if (!s.systemBrowser) {
        Log::Debug("Open URL (recorded): " + Loggable(url));
        return true;
    }
    // The browser starts as its own process; SDL hands the address over and returns.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("Open URL failed: " + Loggable(url) + ": " + SDL_GetError());
        return false;
    }
    Log::Debug("Open URL: " + Loggable(url));
    return true;
}

void UrlOpener::UseSystemBrowser(bool use) { S().systemBrowser = use; }

bool UrlOpener::usesSystemBrowser() { return S().systemBrowser; }

const std::vector<std::string>& UrlOpener::requests() { return S().requests; }

void UrlOpener::Reset() {
    S().requests.clear();
    S().systemBrowser = false;
}

}  // namespace engine
