#pragma once
// Forms by key: "UIForm." followed by the form's class name. Each form class registers a function that
// makes a new, empty instance of it; the form manager creates a form the first time its key opens.

#include "app/NamedFactory.h"
#include "ui/Form.h"

namespace contrail {

using FormFactory = NamedFactory<Form>;

}  // namespace contrail
