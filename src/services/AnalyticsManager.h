#pragma once
// Analytics events by name. Lives for the whole run.

#include <string>

#include "app/Singleton.h"

namespace contrail {

class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    void SendMessage(const std::string& eventName);
};

}  // namespace contrail
