#pragma once
// AES in CBC mode with PKCS#7 padding, through OpenSSL's EVP interface. The key is the bytes of a
// text (16, 24 or 32 bytes: AES-128, -192 or -256), the initialisation vector 16 bytes. Ciphertext
// travels as standard Base64 in which every "+" is sent as "@" (and read back the other way).

#include <string>
#include <string_view>

namespace engine {

class AesCipher {
public:
    static constexpr std::size_t kBlockBytes = 16;

    // True for a key length AES takes.
    static bool ValidKey(std::string_view key);

    // Encrypts `plain` into the wire text. False (with `out` empty) for a bad key or vector length.
    static bool Encrypt(std::string_view plain, std::string_view key, std::string_view iv, std::string& out);
    // Reads a wire text back into the plain text. False when the key or vector length is wrong, the
    // text is not Base64, is not whole blocks, or the padding does not check (the wrong key, mostly).
    static bool Decrypt(std::string_view wire, std::string_view key, std::string_view iv, std::string& out);
};

}  // namespace engine
