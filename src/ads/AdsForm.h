#pragma once
// One advertising slot: it creates its ad with the ad client and starts loading it (Request), and
// lets it go (Destroy). The manager hands every slot its client before the first request.

namespace contrail {

class AdClient;

class AdsForm {
public:
    virtual ~AdsForm() = default;
    virtual void Request() = 0;
    virtual void Destroy() = 0;

    void SetClient(AdClient* adClient) { client = adClient; }

protected:
    AdClient* client = nullptr;  // the network the slot's ads come from (null: none, nothing loads)
};

}  // namespace contrail
