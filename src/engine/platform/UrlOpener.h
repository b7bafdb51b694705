#pragma once
// Opening a web page in the system browser. Runs without a window (headless runs and tests) never
// start a browser: each request is only recorded, so a test can see what would have opened. A window
// run switches the system browser on once its window exists.

#include <string>
#include <vector>

namespace engine {

class UrlOpener {
public:
    // Opens `url` in the system browser when that is switched on, else records it. Only an http or
    // https address with a host and without spaces or control bytes is taken: any other (an empty
    // one, a file, a mail or a script address) is refused with an error line, whether the browser is
    // on or not. The log shows only the address's scheme, host and path, never its query. True when
    // the page was opened or recorded.
    static bool Open(const std::string& url);
    // Switches the system browser on (a window run) or off (the default: requests are recorded).
    static void UseSystemBrowser(bool use);
    static bool usesSystemBrowser();
    // Every request since the last Reset, in order.
    static const std::vector<std::string>& requests();
    // Forgets the recorded requests and switches the system browser off.
    static void Reset();
};

}  // namespace engine
