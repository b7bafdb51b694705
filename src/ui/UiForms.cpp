#include "ui/UiForms.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/FormFactory.h"
#include "ui/MessageAnimation.h"
#include "ui/SelectPopupForm.h"

namespace contrail {

void RegisterForms() {
    engine::ComponentRegistry::Register<MessageAnimation>("MessageAnimation");
    FormFactory::Register<SelectPopupForm>(SelectPopupForm::kKey);
}

}  // namespace contrail
