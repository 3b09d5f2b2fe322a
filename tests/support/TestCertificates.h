#pragma once

#include <memory>
#include <string>

namespace testsupport {

// A certificate chain and its private key, both PEM.
struct TlsIdentity {
    std::string certificatePem;
    std::string privateKeyPem;
};

// A throw-away certificate authority; keys and certificates are made in memory at run time.
class TestCertificateAuthority {
  public:
    TestCertificateAuthority();
    ~TestCertificateAuthority();

    std::string CertificatePem() const;
    // A server certificate for `subjectAltNames` (for example "DNS:localhost,IP:127.0.0.1"),
    // signed by this authority.
    TlsIdentity Issue(const std::string& subjectAltNames) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A self-signed server certificate that no certificate store trusts.
TlsIdentity MakeSelfSignedIdentity(const std::string& subjectAltNames);

}  // namespace testsupport
