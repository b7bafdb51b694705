// The reward-points service's responses, read as the client reads them: the envelope's JSON, then
// its data decrypted and read as the record of the exchange. The same bytes also stand for the
// decrypted record and for the wire text, so the reading behind the cipher is reached as well.

#include <algorithm>
#include <string>

#include "LoaderTargets.h"
#include "Targets.h"
#include "engine/net/AesCipher.h"
#include "engine/net/Base64.h"
#include "rewards/RewardWire.h"

namespace contrail::fuzz {

namespace {
// A key and vector of the lengths the service uses; the client's come from the settings.
constexpr std::string_view kKey = "0123456789abcdef0123456789abcdef";
constexpr std::string_view kIv = "fedcba9876543210";

// A record that reads must write a text that reads back to the same record.
template <typename Record>
void ReadRecord(std::string_view text, const char* what) {
    Record record;
    if (!rewards::FromJson(text, record)) {
        Refused(std::string(what) + " does not read");
        return;
    }
    std::string written = rewards::ToJson(record);
    Record again;
    if (!rewards::FromJson(written, again) || rewards::ToJson(again) != written)
        Broken(std::string(what) + " does not read back from its own text: " + written);
}

// The envelope as the client takes it; a successful one opens its data with the exchange's key.
void ReadEnvelope(std::string_view body) {
    rewards::AESResponse envelope;
    if (!rewards::FromJson(body, envelope)) return;
    std::string plain;
    if (envelope.result != 1 || !engine::AesCipher::Decrypt(envelope.data, kKey, kIv, plain)) return;
    ReadRecord<rewards::GameGetDAccountResDecrypt>(plain, "an account lookup answer");
    ReadRecord<rewards::GameRBUPDResDecrypt>(plain, "a points update answer");
}

// The bytes as a wire text: decrypting is strict about Base64 and padding, and whatever decrypts
// must encrypt back to the same text; whatever is encrypted must decrypt back.
void ReadWireText(std::string_view bytes) {
    std::string plain, wire, back;
    if (engine::AesCipher::Decrypt(bytes, kKey, kIv, plain)) {
        std::string sent(bytes);  // a "+" is taken as the "@" it is sent as
        std::replace(sent.begin(), sent.end(), '+', '@');
        if (!engine::AesCipher::Encrypt(plain, kKey, kIv, wire) || wire != sent) Broken("a wire text decrypts but does not encrypt back");
    }
    if (!engine::AesCipher::Encrypt(bytes, kKey, kIv, wire) || !engine::AesCipher::Decrypt(wire, kKey, kIv, back) || back != bytes)
        Broken("encrypted bytes do not decrypt back");
    std::string decoded;
    if (engine::Base64::Decode(bytes, decoded) && engine::Base64::Encode(decoded) != bytes)
        Broken("a Base64 text decodes but does not encode back");
}
}  // namespace

void RunRewardsResponse(std::string_view bytes) {
    ReadEnvelope(bytes);
    ReadRecord<rewards::GameGetDAccountResDecrypt>(bytes, "an account lookup answer");
    ReadRecord<rewards::GameRBUPDResDecrypt>(bytes, "a points update answer");
    ReadWireText(bytes);
}

}  // namespace contrail::fuzz
