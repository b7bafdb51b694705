#pragma once
// The reward-points form the main menu shows while the game account is linked: it says points come
// with play time and opens the companion app, where the player checks them.

#include <span>
#include <string>
#include <string_view>

#include "screens/RbUIForm.h"

namespace contrail {

class RbOnUIForm : public RbUIForm {
public:
    static constexpr const char* kKey = "UIForm.RbOnUIForm";
    static constexpr std::string_view kCheckPath = "BtnCheckRB";

    std::string ClassName() const override { return "RbOnUIForm"; }
    std::span<const std::string_view> BoundChildren() const override { return kPaths; }

protected:
    std::string_view ActionButtonPath() const override { return kCheckPath; }

private:
    static constexpr std::string_view kPaths[] = {kMaskPath, kClosePath, kCheckPath};
};

}  // namespace contrail
