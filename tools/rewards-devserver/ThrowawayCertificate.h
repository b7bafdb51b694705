#pragma once
// A key pair and a self-signed certificate for 127.0.0.1 and "localhost", made in memory for a day:
// what the local HTTPS servers of the tests and the development server present. The certificate's
// PEM text is what a client is told to trust.

#include <filesystem>
#include <string>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;

namespace contrail::devserver {

class ThrowawayCertificate {
public:
    ThrowawayCertificate();
    ~ThrowawayCertificate();
    ThrowawayCertificate(const ThrowawayCertificate&) = delete;
    ThrowawayCertificate& operator=(const ThrowawayCertificate&) = delete;

    // The certificate as PEM text.
    std::string Pem() const;
    // Writes the PEM text to `file` (mode 0644: it is public); false when it cannot be written.
    bool WritePem(const std::filesystem::path& file) const;

    EVP_PKEY* key() const { return key_; }
    X509* certificate() const { return certificate_; }

private:
    EVP_PKEY* key_ = nullptr;
    X509* certificate_ = nullptr;
};

}  // namespace contrail::devserver
