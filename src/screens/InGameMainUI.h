#pragma once
// (being built)

#include <string>

#include "ui/Form.h"

namespace contrail {

class InGameMainUI : public Form {
public:
    static constexpr const char* kKey = "UIForm.InGameMainUI";
    std::string ClassName() const override { return "InGameMainUI"; }
};

}  // namespace contrail
