#pragma once

namespace contrail {

// Registers the application frame's component types for templates and scenes.
void RegisterAppComponents();

}  // namespace contrail
