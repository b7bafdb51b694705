#pragma once
// The short "not enough" message: it rises a little and fades out over its second on screen.

#include <functional>

#include "engine/scene/Component.h"

namespace contrail {

class MessageAnimation : public engine::Component {
public:
    void Read(engine::FieldReader& fields) override;
    void Start() override;

    float rise = 60.0f;     // UI units it rises
    float seconds = 1.0f;   // how long it shows
};

// The message that rises over the current panel when a price cannot be paid.
inline constexpr const char* kResourcesMessageTemplate = "Prefab/GameObject/UI/MessageUI";
// Shows the "not enough coins/diamonds" message on the UI panel when a payment is refused, once the
// company splash has closed (`splashClosed` says whether it has), and the message of a payment that did
// not go through.
void InstallResourcesMessage(std::function<bool()> splashClosed);

}  // namespace contrail
