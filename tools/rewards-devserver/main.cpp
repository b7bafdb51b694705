// The reward-points development server: the service's protocol on https://127.0.0.1:<port>/ with a
// throwaway certificate, for playing the game against it. It writes into its folder the certificate,
// a settings file that points the game at it (play with `contrail --settings <folder>/Settings.json`)
// and, for checks, every secret it handed out or read (secrets.txt). Stops on Ctrl-C or SIGTERM.

#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "LoopbackHttpsServer.h"
#include "RewardsDevService.h"
#include "ThrowawayCertificate.h"

namespace fs = std::filesystem;
using namespace contrail::devserver;

namespace {
void Usage() {
    std::cerr << "usage: contrail-rewards-devserver [--port N] [--out DIR] [--link-all] [--user-cap N]\n"
                 "  --port N      port on 127.0.0.1 (default 8443; 0 picks a free one)\n"
                 "  --out DIR     where the certificate, Settings.json and secrets.txt go (default rewards-dev)\n"
                 "  --link-all    every game account is a member from its first lookup\n"
                 "  --user-cap N  points a member may get a day (default 300)\n";
}

// Writes `text` to `file` readable by the owner only.
bool WritePrivate(const fs::path& file, const std::string& text) {
    // The temporary file sits beside the target, so the rename replaces it in one step and a
    // reader finds the old text or the new, not half of it.
    const fs::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        ::chmod(temporary.c_str(), 0600);
        // The text goes in after the chmod, so it is not first stored under the default mode.
        out << text;
        if (!out) return false;
    }
    // The block above has closed the stream, so buffered text is flushed before the rename.
    std::error_code ec;
    fs::rename(temporary, file, ec);
    return !ec;
}

// Builds the settings text from the same options the service gets, so both sides share keys and
// numbers. All three server entries name this one origin. "App" is appended without a separator,
// so `origin` must end in a slash. The certificate path is made absolute so that it holds whatever
// folder the game starts in.
std::string SettingsFor(const std::string& origin, const DevServiceOptions& o, const fs::path& caFile) {
    nlohmann::ordered_json rewards = {
        {"backendServer", origin}, {"frontendServer", origin}, {"logServer", origin},
        {"cSN", o.cSN}, {"gSN", o.gSN}, {"aesKey", o.aesKey}, {"aesIv", o.aesIv},
        {"caFile", fs::absolute(caFile).string()}, {"companionAppUrl", origin + "App"}, {"country", "kr"},
    };
    return nlohmann::ordered_json{{"rewards", rewards}}.dump(2) + "\n";
}
}  // namespace

int main(int argc, char** argv) {
    int port = 8443;
    fs::path out = "rewards-dev";
    DevServiceOptions options;
    options.verbose = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last falls through to the usage text and exit
        // code 2. With `--port 9000`, the value is taken by ++i, so the loop does not see it as an
        // option.
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) port = std::stoi(argv[++i]);
        else if (arg == "--out" && hasValue) out = argv[++i];
        else if (arg == "--link-all") options.linkAll = true;
        else if (arg == "--user-cap" && hasValue) options.userDailyCap = std::stoi(argv[++i]);
        else { Usage(); return 2; }
    }
    // Checked before the cast to 16 bits below, where 65536 would wrap to 0 and pick a free port.
    if (port < 0 || port > 65535) { Usage(); return 2; }
    // The key and IV are drawn anew on each run, so a game must load the Settings.json of the
    // current run.
    options.aesKey = RewardsDevService::RandomText(32, "0123456789ABCDEF");
    options.aesIv = RewardsDevService::RandomText(16, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    options.cSN = 7;
    options.gSN = 42;

    // The error code is not looked at here: a folder that could not be made shows up when the
    // certificate is written into it.
    std::error_code ec;
    fs::create_directories(out, ec);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked signals stay pending for sigtimedwait below; unblocked, their default action would
    // end the process before the last secrets are written.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);  // before any thread starts, so all inherit it

    ThrowawayCertificate certificate;
    RewardsDevService service(options);
    // The handler holds a reference to `service`, which is declared first and so destroyed after
    // the server.
    LoopbackHttpsServer server(certificate, [&service](const HttpRequest& r) { return service.Handle(r); },
                               static_cast<std::uint16_t>(port));
    const fs::path caFile = out / "cert.pem";
    const fs::path settingsFile = out / "Settings.json";
    // Written once the server exists, since the origin in the settings comes from it.
    if (!certificate.WritePem(caFile) || !WritePrivate(settingsFile, SettingsFor(server.Origin(), options, caFile))) {
        std::cerr << "contrail-rewards-devserver: cannot write into " << out << "\n";
        return 1;
    }
    std::cout << "reward-points dev server on " << server.Origin() << "\nplay with: contrail --settings "
              << settingsFile.string() << std::endl;

    std::size_t noted = 0;
    while (true) {
        timespec second{1, 0};
        // Waits up to a second for a stop signal. A timeout returns -1, which matches neither
        // signal, so the loop also serves as a once-a-second poll of the secrets.
        const int signal = sigtimedwait(&stopSignals, nullptr, &second);
        const auto secrets = service.Secrets();
        // Only the count is compared, which relies on the list growing and its entries not
        // changing. If it goes from 2 to 5, all 5 are written again, as the file is replaced
        // whole.
        if (secrets.size() != noted) {
            std::string text;
            for (const std::string& s : secrets) text += s + "\n";
            WritePrivate(out / "secrets.txt", text);
            noted = secrets.size();
        }
        // Tested after the write, so secrets noted just before the signal still reach the file.
        if (signal == SIGINT || signal == SIGTERM) break;
    }
    std::cout << "stopped: " << service.credited() << " points credited, " << service.dailyLogins() << " daily logins"
              << std::endl;
    return 0;
}
