#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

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
    return shown;
}
}  // namespace

bool UrlOpener::Open(const std::string& url) {
    if (url.empty()) {
        Log::Error("Open URL: no address to open");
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
