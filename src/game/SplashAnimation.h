#pragma once
// The company splash's animation, on real time: the mark fades and grows in, holds, then everything
// under this object fades out; at the end the splash's CompanyIcon on the same object ends the splash.
//
// Template fields ("type": "SplashAnimation"): "mark" child path of the mark ("Mark"), "fadeIn" 0.5,
// "hold" 1.2, "fadeOut" 0.5 (seconds).

#include <string>

#include "engine/scene/Component.h"

namespace contrail {

class SplashAnimation : public engine::Component {
public:
    void Read(engine::FieldReader& fields) override;
    void Start() override;

    // Seconds from the start to the end of the splash.
    float Length() const { return fadeIn + hold + fadeOut; }

    std::string mark = "Mark";  // the child that fades and grows in
    float fadeIn = 0.5f;
    float hold = 1.2f;
    float fadeOut = 0.5f;

private:
    void End();
};

}  // namespace contrail
