/*
 * Hands out the payment client in use: an installed one through a single shared pointer, or a
 * local one while that pointer is null. The local client finishes inside the Purchase call: it
 * reads the outcome from the settings, passes it to `done`, and logs an approved payment as
 * acknowledged or not by what `done` returned.
 */
#include "data/PaymentClient.h"

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace contrail {

namespace {
PaymentClient*& Installed() {
    static PaymentClient* client = nullptr;
    return client;
}
}  // namespace

PaymentResult LocalPaymentClient::ConfiguredResult() {
    std::string result = engine::Settings::Text(kResultKey, "ok");
    if (result == "cancel") return PaymentResult::CANCELLED;
    if (result == "fail") return PaymentResult::FAILED;
    return PaymentResult::APPROVED;
}

void LocalPaymentClient::Purchase(const std::string& productId, std::function<bool(PaymentResult)> done) {
    PaymentResult result = ConfiguredResult();
    // Refusals reach `done` too, so the caller can show its message; an empty `done` counts as not
    // granted.
    bool granted = done && done(result);
    if (result != PaymentResult::APPROVED) return;
    if (granted) engine::Log::Debug("Payment for " + productId + " acknowledged");
    else engine::Log::Error("Payment for " + productId + " left unacknowledged: the good could not be saved");
}

PaymentClient& Payments() {
    static LocalPaymentClient standIn;
    PaymentClient* client = Installed();
    return client ? *client : standIn;
}

void InstallPayments(PaymentClient* client) { Installed() = client; }

const char* PaymentMessageKey(PaymentResult result) {
    switch (result) {
        case PaymentResult::APPROVED: return "";
        case PaymentResult::CANCELLED: return kPaymentMessageKeys[0];
        case PaymentResult::FAILED: return kPaymentMessageKeys[1];
    }
    return "";
}

}  // namespace contrail
