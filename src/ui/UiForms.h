#pragma once

namespace contrail {

// Registers every form class of the user interface with the form factory under its key.
void RegisterForms();

}  // namespace contrail
