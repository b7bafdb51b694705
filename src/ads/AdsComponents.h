#pragma once
// Registers the advertising component types (the manager and the stand-in's ad views) by the names
// their templates use.

namespace contrail {

void RegisterAdsComponents();

}  // namespace contrail
