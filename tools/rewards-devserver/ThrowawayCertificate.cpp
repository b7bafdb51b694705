/*
 * Builds a P-256 key pair and an X.509 certificate signed with that same key, all in the
 * constructor, which throws std::runtime_error when a checked OpenSSL step fails. The object owns
 * both OpenSSL handles until its destructor frees them, so pointers got from it must not outlive
 * it. Pem() turns the certificate, never the private key, into text, and WritePem() puts that text
 * in a file.
 */
#include "ThrowawayCertificate.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace contrail::devserver {

namespace {
// The certificate is passed as both issuer and subject because it signs itself. "hash" is computed
// from its public key, so that key must be set first.
void AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("cannot make a certificate extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}
}  // namespace

ThrowawayCertificate::ThrowawayCertificate() {
    key_ = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    certificate_ = X509_new();
    if (!key_ || !certificate_) throw std::runtime_error("cannot make a key pair");
    X509_set_version(certificate_, 2);
    // The mask keeps 31 bits, so the serial is never negative.
    ASN1_INTEGER_set(X509_get_serialNumber(certificate_), static_cast<long>(std::random_device{}() & 0x7fffffff));
    // Starting a minute in the past tolerates a client clock that runs slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(certificate_), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate_), 24 * 3600);
    X509_set_pubkey(certificate_, key_);
    X509_NAME* name = X509_get_subject_name(certificate_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    X509_set_issuer_name(certificate_, name);
    AddExtension(certificate_, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    AddExtension(certificate_, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate_, NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(certificate_, NID_subject_key_identifier, "hash");
    // Signing comes last because the signature covers every field set above.
    if (X509_sign(certificate_, key_, EVP_sha256()) == 0) throw std::runtime_error("cannot sign the certificate");
}

ThrowawayCertificate::~ThrowawayCertificate() {
    X509_free(certificate_);
    EVP_PKEY_free(key_);
}

std::string ThrowawayCertificate::Pem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, certificate_);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The bytes belong to the BIO, so they are copied before it is freed.
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}

bool ThrowawayCertificate::WritePem(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << Pem();
    return static_cast<bool>(out);
}

}  // namespace contrail::devserver
