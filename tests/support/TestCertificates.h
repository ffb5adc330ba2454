#ifndef TESTS_SUPPORT_TESTCERTIFICATES_H
#define TESTS_SUPPORT_TESTCERTIFICATES_H

#include <string>

namespace gxtest {

// A certificate authority made for one test run and two server
// certificates it signs, as PEM files in a folder: one for 127.0.0.1, one
// for a host name that is not the one connected to. Keys never outlive the
// folder.
struct TestCertificates {
    // Writes ca.pem, loopback.pem, loopback.key, other.pem, other.key.
    explicit TestCertificates(const std::string& folder);

    bool ok = false;
    std::string error;
    std::string caFile;
    std::string loopbackCertificate;
    std::string loopbackKey;
    std::string otherCertificate;
    std::string otherKey;
};

}  // namespace gxtest

#endif
