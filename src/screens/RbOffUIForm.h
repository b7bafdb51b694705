#pragma once
// The reward-points form the main menu shows while the game account is not linked to a member: it
// tells what the service gives and leads to its sign-up page.

#include <span>
#include <string>
#include <string_view>

#include "screens/RbUIForm.h"

namespace contrail {

class RbOffUIForm : public RbUIForm {
public:
    static constexpr const char* kKey = "UIForm.RbOffUIForm";
    static constexpr std::string_view kSignUpPath = "BtnSignUp";

    std::string ClassName() const override { return "RbOffUIForm"; }
    std::span<const std::string_view> BoundChildren() const override { return kPaths; }

protected:
    std::string_view ActionButtonPath() const override { return kSignUpPath; }

private:
    static constexpr std::string_view kPaths[] = {kMaskPath, kClosePath, kSignUpPath};
};

}  // namespace contrail
