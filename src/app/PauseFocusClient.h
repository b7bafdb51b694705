#pragma once
// What the application object tells the reward-points client when the app goes to the background or
// its focus changes. The client implements this; the application object finds it through a locator
// set at start-up, which yields null while there is no client (or once the run is ending).

#include <functional>

namespace contrail {

class PauseFocusClient {
public:
    virtual ~PauseFocusClient() = default;
    virtual void RBPause() = 0;
    virtual void RBFocus() = 0;
};

using PauseFocusClientLocator = std::function<PauseFocusClient*()>;

}  // namespace contrail
