#pragma once
// One advertising slot: it creates its ad with the ad client and starts loading it (Request), and
// lets it go (Destroy).

namespace contrail {

class AdsForm {
public:
    virtual ~AdsForm() = default;
    virtual void Request() = 0;
    virtual void Destroy() = 0;
};

}  // namespace contrail
