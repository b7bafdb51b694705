#pragma once
// (being built)

#include <string>

#include "ui/Form.h"

namespace contrail {

class RestartMenu : public Form {
public:
    static constexpr const char* kKey = "UIForm.RestartMenu";
    std::string ClassName() const override { return "RestartMenu"; }
};

}  // namespace contrail
