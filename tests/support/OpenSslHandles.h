#pragma once

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace testsupport {

// Owning handles for the OpenSSL objects the test servers and certificates make.
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct BioDeleter {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using OwnedKey = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using OwnedCertificate = std::unique_ptr<X509, CertificateDeleter>;
using OwnedBio = std::unique_ptr<BIO, BioDeleter>;

}  // namespace testsupport
