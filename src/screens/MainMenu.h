#pragma once
// (being built)

#include <string>

#include "ui/Form.h"

namespace contrail {

class MainMenu : public Form {
public:
    static constexpr const char* kKey = "UIForm.MainMenu";
    std::string ClassName() const override { return "MainMenu"; }
};

}  // namespace contrail
