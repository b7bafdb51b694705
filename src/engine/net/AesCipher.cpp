/*
 * Turns plain text into a wire string and back, with one helper running OpenSSL in either
 * direction. Encrypting runs the cipher, encodes the bytes as Base64 and swaps one character;
 * decrypting undoes this in reverse and checks the length before the cipher runs. No state is kept
 * between calls, and a failure returns false with the output empty.
 */
#include "engine/net/AesCipher.h"

#include <algorithm>
#include <memory>

#include <openssl/evp.h>

#include "engine/net/Base64.h"

namespace engine {

namespace {
struct ContextFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// The key length alone picks the cipher. Null stands for an unusable length, which both ValidKey
// and Run test for.
const EVP_CIPHER* CipherFor(std::size_t keyBytes) {
    switch (keyBytes) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: return nullptr;
    }
}

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Runs the cipher over `in` in one direction; false when OpenSSL refuses (bad padding on the way back).
bool Run(bool encrypt, std::string_view in, std::string_view key, std::string_view iv, std::string& out) {
    out.clear();
    const EVP_CIPHER* cipher = CipherFor(key.size());
    if (!cipher || iv.size() != AesCipher::kBlockBytes) return false;
    Context ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, Bytes(key), Bytes(iv), encrypt ? 1 : 0) != 1) return false;
    // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes encrypt to 32 (16 from
    // the update, 16 from the final call) in a buffer of 36.
    out.resize(in.size() + AesCipher::kBlockBytes);
    int written = 0;
    int tail = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), dst, &written, Bytes(in), static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), dst + written, &tail) != 1) {
        // A failed decryption may already have written plain text here, and clear() only resets
        // the length, so the bytes are wiped first.
        OPENSSL_cleanse(out.data(), out.size());
        out.clear();
        return false;
    }
    out.resize(static_cast<std::size_t>(written + tail));
    return true;
}
}  // namespace

bool AesCipher::ValidKey(std::string_view key) { return CipherFor(key.size()) != nullptr; }

bool AesCipher::Encrypt(std::string_view plain, std::string_view key, std::string_view iv, std::string& out) {
    std::string sealed;
    if (!Run(true, plain, key, iv, sealed)) {
        out.clear();
        return false;
    }
    out = Base64::Encode(sealed);
    std::replace(out.begin(), out.end(), '+', '@');
    return true;
}

bool AesCipher::Decrypt(std::string_view wire, std::string_view key, std::string_view iv, std::string& out) {
    out.clear();
    std::string text(wire);
    std::replace(text.begin(), text.end(), '@', '+');
    std::string sealed;
    // An empty wire text decodes successfully to no bytes, but padded ciphertext has at least one
    // block, so emptiness needs its own test.
    if (!Base64::Decode(text, sealed) || sealed.empty() || sealed.size() % kBlockBytes != 0) return false;
    return Run(false, sealed, key, iv, out);
}

}  // namespace engine
