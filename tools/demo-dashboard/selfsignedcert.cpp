/*
 * Generates a key pair and a matching self-signed certificate with OpenSSL and exports the
 * certificate as PEM. create fills the certificate step by step and signs it last, because the
 * signature covers all the earlier fields. The key and certificate are held by owning pointers, so
 * an early return frees whatever exists by then.
 */
#include "selfsignedcert.h"

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace {

// Takes the oldest entry off OpenSSL's error queue; with an empty queue only the step's name and a
// colon remain.
QString opensslError(const char* what) {
    const unsigned long code = ERR_get_error();
    char buf[256] = {};
    if (code != 0)
        ERR_error_string_n(code, buf, sizeof buf);
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLatin1(buf));
}

// Passes the certificate as both issuer and subject, as it signs itself. X509_add_ext stores a
// copy, so the extension is freed here whether or not adding it worked.
bool addExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

} // namespace

// On failure the result is nullopt and the reason is written through error, which must therefore
// not be null.
std::optional<SelfSignedCert> SelfSignedCert::create(int validDays, QString* error) {
    SelfSignedCert out;
    out.m_key.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    if (!out.m_key) {
        *error = opensslError("key generation");
        return std::nullopt;
    }
    out.m_cert.reset(X509_new());
    X509* x = out.m_cert.get();
    if (!x || X509_set_version(x, X509_VERSION_3) != 1) {
        *error = opensslError("certificate");
        return std::nullopt;
    }

    // 120 random bits take at most 15 bytes, within the 20 octets X.509 allows for a serial
    // number. The conversion writes into the certificate's own integer, so there is no new object
    // to free.
    std::unique_ptr<BIGNUM, decltype(&BN_free)> serial(BN_new(), &BN_free);
    if (!serial || BN_rand(serial.get(), 120, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) != 1 ||
        !BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(x))) {
        *error = opensslError("serial number");
        return std::nullopt;
    }
    // A little slack before now absorbs small clock differences with the client.
    X509_gmtime_adj(X509_getm_notBefore(x), -300);
    X509_gmtime_adj(X509_getm_notAfter(x), long(validDays) * 86400);
    X509_set_pubkey(x, out.m_key.get());

    // The name belongs to the certificate and must not be freed. Setting it as issuer too makes
    // the certificate self-issued.
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Quillowmarsten demo"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_ASC,
        reinterpret_cast<const unsigned char*>("Quillowmarsten demo dashboard"), -1, -1, 0);
    X509_set_issuer_name(x, name);

    // The order matters: the subject key identifier hashes the public key set above, and the
    // authority key identifier then copies it from this same certificate. The chain stops at the
    // first failure.
    const bool extensions =
        addExtension(x, NID_basic_constraints, "critical,CA:TRUE") &&
        addExtension(x, NID_key_usage, "critical,digitalSignature,keyCertSign") &&
        addExtension(x, NID_ext_key_usage, "serverAuth") &&
        addExtension(x, NID_subject_key_identifier, "hash") &&
        addExtension(x, NID_authority_key_identifier, "keyid:always") &&
        addExtension(x, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    if (!extensions) {
        *error = opensslError("certificate extensions");
        return std::nullopt;
    }
    if (X509_sign(x, out.m_key.get(), EVP_sha256()) == 0) {
        *error = opensslError("signing");
        return std::nullopt;
    }
    return out;
}

QByteArray SelfSignedCert::certificatePem() const {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (!bio || PEM_write_bio_X509(bio.get(), m_cert.get()) != 1)
        return {};
    char* data = nullptr;
    // data points into the BIO's buffer, so the bytes are copied into the QByteArray before bio is
    // released.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, int(size));
}
