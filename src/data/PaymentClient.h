#pragma once
// What the shop asks of a store that takes real money: buy one product by id and say how it went. The
// diamond packs are paid through the installed client; until a real store is installed the local
// stand-in answers. Whatever the client, the answer must reach `done` on the main thread (at once or
// on a later frame) and exactly once per purchase.
//
// For an approved payment, `done` returns true once the good is granted and its save record is on
// disk (written and synced); only then does the client acknowledge the payment to the store, so a
// kill at any moment after the acknowledgement finds the good in the save. A false return leaves the
// payment unacknowledged: the store keeps no money for it (it refunds it, or hands the purchase over
// again later).

#include <functional>
#include <string>

namespace contrail {

enum class PaymentResult {
    APPROVED,   // paid: the product is granted
    CANCELLED,  // the player backed out of the store's dialog
    FAILED,     // the store refused or could not be reached
};

class PaymentClient {
public:
    virtual ~PaymentClient() = default;
    // Asks the store to charge the product ("diamond_500"); `done` receives the outcome and says
    // whether an approved good is safely granted.
    virtual void Purchase(const std::string& productId, std::function<bool(PaymentResult)> done) = 0;
};

// The local stand-in: answers at once, with the outcome named by the setting "payments.result"
// ("ok", "cancel" or "fail"; anything else approves), and acknowledges an approved payment with a
// debug line once the good is granted (an error line when it could not be).
class LocalPaymentClient : public PaymentClient {
public:
    static constexpr const char* kResultKey = "payments.result";
    void Purchase(const std::string& productId, std::function<bool(PaymentResult)> done) override;
    // The outcome the settings ask for now.
    static PaymentResult ConfiguredResult();
};

// The installed client, or the local stand-in when none is installed.
PaymentClient& Payments();
// Installs a client (null: back to the stand-in). The caller keeps it alive while installed.
void InstallPayments(PaymentClient* client);

// The localisation key of the short message shown when a payment does not go through, or empty for an
// approved one.
const char* PaymentMessageKey(PaymentResult result);
// The keys of every payment message, for the data check.
inline constexpr const char* kPaymentMessageKeys[] = {"PaymentCancelled", "PaymentFailed"};

}  // namespace contrail
