#include "ui/UiForms.h"

#include "ui/FormFactory.h"
#include "ui/SelectPopupForm.h"

namespace contrail {

void RegisterForms() { FormFactory::Register<SelectPopupForm>(SelectPopupForm::kKey); }

}  // namespace contrail
