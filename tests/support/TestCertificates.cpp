/*
 * Builds P-256 keys and X.509 certificates with OpenSSL and hands them out as PEM text. Both the
 * authority and the self-signed identity go through MakeCertificate, which fills in a certificate,
 * adds its extensions and signs it last. An authority makes its own key and certificate once, on
 * construction, and each Issue signs a fresh server key with them. A failed OpenSSL step throws
 * std::runtime_error through Check.
 */
#include "support/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

#include "support/OpenSslHandles.h"

namespace testsupport {
namespace {

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("OpenSSL: ") + what);
}

OwnedKey MakeKey() {
    OwnedKey key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key generation");
    return key;
}

// The value is in OpenSSL's configuration syntax, such as "critical,CA:TRUE". The context gives
// the extension code the two certificates, from which it can derive values.
void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    Check(extension != nullptr, "extension");
    bool added = X509_add_ext(certificate, extension, -1) == 1;
    // X509_add_ext stores a copy, so this one is freed either way, and before Check can throw.
    X509_EXTENSION_free(extension);
    Check(added, "add extension");
}

// A certificate for `subjectKey`, signed by `issuerKey`; `issuer` null makes it self-signed.
OwnedCertificate MakeCertificate(EVP_PKEY* subjectKey, const std::string& commonName, X509* issuer,
                                 EVP_PKEY* issuerKey, bool authority,
                                 const std::string& subjectAltNames) {
    // One counter serves all issuers in the process, so successive certificates get different
    // serial numbers.
    static long serial = 1;
    OwnedCertificate certificate(X509_new());
    Check(certificate != nullptr, "certificate");
    X509* cert = certificate.get();
    // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
    Check(X509_set_version(cert, 2) == 1, "version");
    Check(ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++) == 1, "serial");
    // Valid from an hour ago until 24 hours from now, which leaves room for a slightly slow clock.
    Check(X509_gmtime_adj(X509_getm_notBefore(cert), -3600) != nullptr, "not before");
    Check(X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600) != nullptr, "not after");
    Check(X509_set_pubkey(cert, subjectKey) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(cert);
    Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                                     -1, 0) == 1,
          "subject");
    X509* signer = issuer ? issuer : cert;
    Check(X509_set_issuer_name(cert, X509_get_subject_name(signer)) == 1, "issuer");
    AddExtension(cert, signer, NID_basic_constraints, authority ? "critical,CA:TRUE" : "CA:FALSE");
    // "hash" derives the identifier from the subject's public key, so the key must be set before
    // this.
    AddExtension(cert, signer, NID_subject_key_identifier, "hash");
    if (authority) AddExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    if (!subjectAltNames.empty()) AddExtension(cert, signer, NID_subject_alt_name, subjectAltNames);
    // The signature covers all the fields and extensions above; a change after this line would
    // invalidate it. X509_sign returns the signature's length, hence the test for more than zero.
    Check(X509_sign(cert, issuerKey ? issuerKey : subjectKey, EVP_sha256()) > 0, "sign");
    return certificate;
}

template <class Write>
std::string ToPem(Write write) {
    OwnedBio bio(BIO_new(BIO_s_mem()));
    Check(bio != nullptr && write(bio.get()) == 1, "PEM");
    char* data = nullptr;
    // The bytes belong to the BIO and have no terminating zero, so they are copied by length
    // before it is freed.
    long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}

std::string CertificateToPem(X509* certificate) {
    return ToPem([&](BIO* bio) { return PEM_write_bio_X509(bio, certificate); });
}

std::string KeyToPem(EVP_PKEY* key) {
    return ToPem([&](BIO* bio) {
        return PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    });
}

}  // namespace

// The key is declared before the certificate because the certificate's initializer uses it.
struct TestCertificateAuthority::Impl {
    OwnedKey key = MakeKey();
    OwnedCertificate certificate =
        MakeCertificate(key.get(), "Test Authority", nullptr, nullptr, true, "");
};

TestCertificateAuthority::TestCertificateAuthority() : impl_(std::make_unique<Impl>()) {}
TestCertificateAuthority::~TestCertificateAuthority() = default;

std::string TestCertificateAuthority::CertificatePem() const {
    return CertificateToPem(impl_->certificate.get());
}

TlsIdentity TestCertificateAuthority::Issue(const std::string& subjectAltNames) const {
    OwnedKey key = MakeKey();
    OwnedCertificate certificate =
        MakeCertificate(key.get(), "Test Server", impl_->certificate.get(), impl_->key.get(), false,
                        subjectAltNames);
    // The PEM holds the server certificate alone; the authority's own comes from CertificatePem.
    return {CertificateToPem(certificate.get()), KeyToPem(key.get())};
}

TlsIdentity MakeSelfSignedIdentity(const std::string& subjectAltNames) {
    OwnedKey key = MakeKey();
    OwnedCertificate certificate =
        MakeCertificate(key.get(), "Self Signed", nullptr, nullptr, false, subjectAltNames);
    return {CertificateToPem(certificate.get()), KeyToPem(key.get())};
}

}  // namespace testsupport
