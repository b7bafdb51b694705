#pragma once
// (being built)

#include <string>

#include "ui/Form.h"

namespace contrail {

class PauseForm : public Form {
public:
    static constexpr const char* kKey = "UIForm.PauseForm";
    std::string ClassName() const override { return "PauseForm"; }
};

}  // namespace contrail
