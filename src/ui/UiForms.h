#pragma once

namespace contrail {

// Registers every form class of the user interface with the form factory under its key, and the
// user interface's own component types.
void RegisterForms();

}  // namespace contrail
