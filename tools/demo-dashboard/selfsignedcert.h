#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

#include <openssl/evp.h>
#include <openssl/x509.h>

// A throw-away certificate authority that is also the server's certificate: a P-256
// key that never leaves memory and a self-signed certificate for 127.0.0.1 and
// localhost, valid for a few days. Clients trust it as an extra CA.
class SelfSignedCert {
public:
    static std::optional<SelfSignedCert> create(int validDays, QString* error);

    X509* certificate() const { return m_cert.get(); }
    EVP_PKEY* privateKey() const { return m_key.get(); }
    // The public certificate only, PEM encoded.
    QByteArray certificatePem() const;

private:
    struct CertFree {
        void operator()(X509* x) const { X509_free(x); }
    };
    struct KeyFree {
        void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
    };

    std::unique_ptr<X509, CertFree> m_cert;
    std::unique_ptr<EVP_PKEY, KeyFree> m_key;
};
