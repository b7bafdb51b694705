#pragma once
// The main menu: the field is cleared and the menu opened; once the terms are accepted and the splash
// has closed, the menu music starts and the top banner shows. Leaving it closes the menu, stops the
// music and hides the banner.

#include "game/InGameMode.h"

namespace contrail {

class StartMode : public InGameMode {
public:
    std::string ClassName() const override { return "StartMode"; }
    void Initialize() override;
    void Update() override;
    void Release() override;

    bool isStart = false;  // the menu music and the banner have been started
};

}  // namespace contrail
