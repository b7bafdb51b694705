#pragma once

namespace contrail {

// Registers the user interface's own component types for templates.
void RegisterUiComponents();
// Registers every form class of the user interface with the form factory under its key, and the
// screens the game-services client shows.
void RegisterForms();

}  // namespace contrail
