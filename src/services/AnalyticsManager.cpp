#include "services/AnalyticsManager.h"

#include "engine/core/Log.h"

namespace contrail {

void AnalyticsManager::SendMessage(const std::string& eventName) { engine::Log::Debug("Analytics : " + eventName); }

}  // namespace contrail
