#pragma once
// The motion of the reward-points toast: its object (the toast's background, whose alpha the labels
// under it share) fades in, then out again, each over m_fDuration seconds of game time. A toast
// started while another runs runs alongside it; the later fade decides the alpha.

#include "engine/scene/Component.h"

namespace contrail {

class RbToast : public engine::Component {
public:
    void Read(engine::FieldReader& fields) override;
    // Starts one fade in and out.
    void StartToast();

    float m_fDuration = 1.0f;  // seconds of each fade (and of the wait that covers it)

private:
    engine::Routine Toast();
};

}  // namespace contrail
