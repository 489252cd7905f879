// Certificates made for the link's tests as they run, with OpenSSL: a self-signed certificate and its key, for
// the names and addresses a test's TLS server claims to be.
#pragma once

#include <string>
#include <vector>

#include "tests/net/test_relay.h"

namespace net_test {

// A certificate valid from an hour ago for a day, for `names` (a host name, or an IPv4 address such as
// "127.0.0.1"), signed by its own key.
TlsIdentity self_signed_identity(const std::vector<std::string>& names);

}  // namespace net_test
