#ifndef TESTS_GX_SUPPORT_USERDEFAULT_USERDEFAULTFIXTURE_H
#define TESTS_GX_SUPPORT_USERDEFAULT_USERDEFAULTFIXTURE_H

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gxtest {

// Runs the probe program with the folders; its output, "killed" when a
// signal ended it, or "failed". With a file size limit (bytes) the probe is
// killed by the first write that would make a file larger, as a kill
// during that write would.
std::string runProbe(const std::string& writable, const std::string& caches, std::vector<std::string> args,
                     long fileSizeLimit = -1);

// A fresh writable folder and caches folder per test. The legacy file's path
// is fixed once per process, so the caches folder is one per process and
// emptied by every test.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::string cachesFolder();
    std::string legacyPath() const { return cachesFolder() + "UserDefault.xml"; }
    void writeLegacy(const std::string& xml) const;
    std::string readLegacy() const;
    bool legacyExists() const;

    std::unique_ptr<TempDir> m_writable;
};

}  // namespace gxtest

#endif
