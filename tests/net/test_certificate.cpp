// See test_certificate.h. An elliptic-curve key (P-256), quick to make; the names go in the certificate's
// subjectAltName, where clients look for them.
#include "tests/net/test_certificate.h"

#include <arpa/inet.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace net_test {

namespace {

// Builds an X.509 certificate in memory with OpenSSL, signs it with the key it has just made, and
// gives both back as PEM text. Each object made along the way belongs to a unique_ptr whose
// deleter is the library's own free function, so a check that throws midway still releases what
// exists. Order matters: the subject is filled in before it is copied as the issuer, and signing
// comes last because the signature covers the fields and extensions set before it.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Freer<X509, X509_free>>;
using Extension = std::unique_ptr<X509_EXTENSION, Freer<X509_EXTENSION, X509_EXTENSION_free>>;
using Memory = std::unique_ptr<BIO, Freer<BIO, BIO_free_all>>;

void check(bool ok, const char* step) {
  if (!ok) throw std::runtime_error(std::string("cannot make the test's certificate: ") + step);
}

std::string alternative_names(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) {
    in_addr address{};
    list += (list.empty() ? "" : ",") + std::string(inet_pton(AF_INET, name.c_str(), &address) == 1 ? "IP:" : "DNS:") +
            name;
  }
  return list;
}

std::string pem_of(const std::function<int(BIO*)>& write) {
  Memory memory(BIO_new(BIO_s_mem()));
  check(memory && write(memory.get()) == 1, "PEM");
  char* data = nullptr;
  // The pointer leads into the BIO's own buffer, so the bytes must be copied before `memory` is
  // freed on return.
  const long size = BIO_get_mem_data(memory.get(), &data);
  return std::string(data, static_cast<std::size_t>(size));
}

}  // namespace

TlsIdentity self_signed_identity(const std::vector<std::string>& names) {
  Key key(EVP_EC_gen("P-256"));
  check(key != nullptr, "key");
  Certificate certificate(X509_new());
  check(certificate && X509_set_version(certificate.get(), X509_VERSION_3) == 1, "version");
  ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600);
  X509_NAME* subject = X509_get_subject_name(certificate.get());
  // `names` must not be empty, since front() needs a first element; -1 as the length lets OpenSSL
  // measure the string.
  X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(names.front().c_str()),
                             -1, -1, 0);
  X509_set_issuer_name(certificate.get(), subject);
  check(X509_set_pubkey(certificate.get(), key.get()) == 1, "public key");

  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
  Extension names_extension(
      X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, alternative_names(names).c_str()));
  check(names_extension && X509_add_ext(certificate.get(), names_extension.get(), -1) == 1, "subjectAltName");
  // X509_sign returns the signature's size rather than 1, hence the test for more than zero.
  check(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "signature");

  return {pem_of([&](BIO* out) { return PEM_write_bio_X509(out, certificate.get()); }), pem_of([&](BIO* out) {
            return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
          })};
}

}  // namespace net_test
