#pragma once
// Putting the game together: every component type, the managers each scene gets, the services the
// application frame calls, and the run itself.

#include "boot/LaunchOptions.h"

namespace contrail {

// Registers the component types of the engine and of the game for templates and scenes.
void RegisterAllComponents();
// Tells the application frame which managers and services to use.
void InstallManagersAndServices();
// Runs the game as the options say; returns the process exit status.
int RunGame(const LaunchOptions& options);

}  // namespace contrail
