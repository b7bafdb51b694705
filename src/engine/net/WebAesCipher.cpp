// The browser build's cipher: there is no OpenSSL in the page, and the only user of the cipher, the
// reward-points client, stays off there (no HTTPS client). The key rules are the desktop's; every
// encryption and decryption is refused.
#include "engine/net/AesCipher.h"

namespace engine {

bool AesCipher::ValidKey(std::string_view key) { return key.size() == 16 || key.size() == 24 || key.size() == 32; }

bool AesCipher::Encrypt(std::string_view, std::string_view, std::string_view, std::string& out) {
    out.clear();
    return false;
}

bool AesCipher::Decrypt(std::string_view, std::string_view, std::string_view, std::string& out) {
    out.clear();
    return false;
}

}  // namespace engine
