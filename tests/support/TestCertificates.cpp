/*
 * Makes a throwaway certificate authority and two server certificates with OpenSSL and writes them
 * as PEM files. The constructor names the files, makes three keys, builds the self-signed
 * authority, and then has it sign the two server certificates, so the authority must exist first.
 * The first step that fails sets the error text and leaves ok false. Keys and certificates are
 * held by unique_ptr with OpenSSL's own free functions, so an early return releases them.
 */
#include "tests/support/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace gxtest {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Certificate = std::unique_ptr<X509, CertificateFree>;

// Builds the extension from OpenSSL's configuration text, such as "critical,CA:TRUE". The context
// lets values like "hash" and "keyid" be worked out from the subject and issuer certificates.
// X509_add_ext stores a copy, so the extension made here is freed whether or not adding it worked.
bool addExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension)
        return false;
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// Signed by issuerKey; self-signed when issuer is null.
Certificate makeCertificate(EVP_PKEY* key, const char* commonName, long serial, X509* issuer, EVP_PKEY* issuerKey,
                            const char* subjectAltName)
{
    Certificate certificate(X509_new());
    if (!certificate)
        return nullptr;
    X509* cert = certificate.get();
    // The version field counts from zero, so 2 means X.509 v3, the version that has extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Valid from an hour ago until a day ahead, so a small clock difference does not make a new
    // certificate look not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                               0);
    // The issuer name has to equal the authority's subject name for a verifier to link the two; a
    // self-signed certificate repeats its own.
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : cert;
    // The "hash" is taken from the public key, so the key must be set before this. The authority
    // gets its identifier here too, and the authority key identifier of the certificates it signs
    // is copied from it.
    bool ok = addExtension(cert, signer, NID_subject_key_identifier, "hash");
    if (issuer) {
        // A server certificate cannot sign others and is limited to server authentication. Clients
        // match the address or host name against the alternative name, so subjectAltName must be
        // given whenever there is an issuer.
        ok = ok && addExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE") &&
             addExtension(cert, signer, NID_key_usage, "critical,digitalSignature,keyEncipherment") &&
             addExtension(cert, signer, NID_ext_key_usage, "serverAuth") &&
             addExtension(cert, signer, NID_subject_alt_name, subjectAltName) &&
             addExtension(cert, signer, NID_authority_key_identifier, "keyid:always");
    } else {
        ok = ok && addExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE") &&
             addExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // Signing comes last because the signature covers the fields and extensions set above.
    // X509_sign returns the signature's size, or 0 on failure.
    if (!ok || X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256()) == 0)
        return nullptr;
    return certificate;
}

bool writeCertificate(const std::string& path, X509* certificate)
{
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    const bool ok = PEM_write_X509(file, certificate) == 1;
    // fclose runs even after a failed write, and its result counts because buffered bytes may only
    // reach the disk then.
    return std::fclose(file) == 0 && ok;
}

bool writeKey(const std::string& path, EVP_PKEY* key)
{
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    // No cipher and no passphrase, so a server can load the key without a prompt.
    const bool ok = PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    return std::fclose(file) == 0 && ok;
}

}  // namespace

TestCertificates::TestCertificates(const std::string& folder)
{
    // "certs" becomes "certs/", while an empty folder stays empty and gives names relative to the
    // current directory.
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    caFile = base + "ca.pem";
    loopbackCertificate = base + "loopback.pem";
    loopbackKey = base + "loopback.key";
    otherCertificate = base + "other.pem";
    otherKey = base + "other.key";

    Key caKey(EVP_EC_gen("P-256"));
    Key loopbackKeyPair(EVP_EC_gen("P-256"));
    Key otherKeyPair(EVP_EC_gen("P-256"));
    if (!caKey || !loopbackKeyPair || !otherKeyPair) {
        error = "cannot make keys";
        return;
    }
    Certificate ca = makeCertificate(caKey.get(), "Velmora Test CA", 1, nullptr, nullptr, nullptr);
    if (!ca) {
        error = "cannot make the authority";
        return;
    }
    // Serials 1, 2 and 3 keep the certificates of this one issuer distinct.
    Certificate loopback =
        makeCertificate(loopbackKeyPair.get(), "127.0.0.1", 2, ca.get(), caKey.get(), "IP:127.0.0.1");
    Certificate other =
        makeCertificate(otherKeyPair.get(), "other.velmora.test", 3, ca.get(), caKey.get(), "DNS:other.velmora.test");
    if (!loopback || !other) {
        error = "cannot make the server certificates";
        return;
    }
    ok = writeCertificate(caFile, ca.get()) && writeCertificate(loopbackCertificate, loopback.get()) &&
         writeKey(loopbackKey, loopbackKeyPair.get()) && writeCertificate(otherCertificate, other.get()) &&
         writeKey(otherKey, otherKeyPair.get());
    if (!ok)
        error = "cannot write into " + folder;
}

}  // namespace gxtest
