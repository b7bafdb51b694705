#pragma once

namespace contrail {

// Registers the game play's component types for templates ("ScorePlusMotion").
void RegisterGameComponents();

}  // namespace contrail
