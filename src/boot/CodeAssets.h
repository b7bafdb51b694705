#pragma once
// The assets the code asks for by name (templates, sounds, sprites, localisation keys), taken from
// the tables and constants the code itself uses, for the data check.

namespace contrail {

void RegisterCodeAssets();

}  // namespace contrail
