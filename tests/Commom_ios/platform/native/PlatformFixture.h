#ifndef TESTS_COMMOM_IOS_PLATFORM_NATIVE_PLATFORMFIXTURE_H
#define TESTS_COMMOM_IOS_PLATFORM_NATIVE_PLATFORMFIXTURE_H

#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXUserDefaultStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

// A fresh writable folder, and so fresh settings, per test.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { useWritableFolder(m_writable.path()); }
    void TearDown() override { useWritableFolder(""); }

    // Also forgets the settings store, as a new process would.
    static void useWritableFolder(const std::string& path)
    {
        gx::GXUserDefaultStore::purgeStandardStore();
        gx::GXFileUtils::purgeFileUtils();
        gx::GXFileUtilsIOS::setWritableRoot(path);
    }

    // Everything the settings store wrote to disk.
    std::string settingsFileText() const
    {
        std::ifstream file(gx::GXUserDefaultStore::standardStore()->path());
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    gxtest::TempDir m_writable;
};

#endif
