#include "services/GooglePlayManager.h"

namespace contrail {

void GooglePlayManager::Initialize() { initialized_ = true; }

void GooglePlayManager::Login() { signedIn_ = initialized_; }

}  // namespace contrail
