#pragma once
// Removes its object a fixed time after the object first wakes (a one-off effect such as the sonic
// boom). Template type "SelfDestruct", field "delay" (seconds, default 1).

#include "engine/scene/Component.h"

namespace contrail {

class SelfDestruct : public engine::Component {
public:
    float delay = 1.0f;  // seconds of scaled time the object lives

    void Read(engine::FieldReader& fields) override;
    void Start() override;
};

}  // namespace contrail
