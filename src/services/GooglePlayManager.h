#pragma once
// The game-services client: sign-in, the leaderboard and the achievements. Lives for the whole run.

#include "app/Singleton.h"

namespace contrail {

class GooglePlayManager : public Singleton<GooglePlayManager> {
public:
    void Initialize();
    void Login();
    bool isInitialized() const { return initialized_; }
    bool isSignedIn() const { return signedIn_; }

private:
    bool initialized_ = false;
    bool signedIn_ = false;
};

}  // namespace contrail
