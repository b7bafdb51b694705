#pragma once
// The loading scene's one job: on its first frame, report the "logo" analytics event and hand over to
// the in-game scene.

#include <functional>

#include "engine/scene/Component.h"

namespace contrail {

class LoadingScene : public engine::Component {
public:
    // The analytics call made on the first frame; set at start-up by the services.
    static void SetAnalyticsSender(std::function<void(const char*)> send);
    void Start() override;
};

}  // namespace contrail
