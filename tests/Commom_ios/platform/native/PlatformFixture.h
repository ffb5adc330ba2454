#ifndef TESTS_COMMOM_IOS_PLATFORM_NATIVE_PLATFORMFIXTURE_H
#define TESTS_COMMOM_IOS_PLATFORM_NATIVE_PLATFORMFIXTURE_H

#include "Commom_ios/platform/native/PlatformDefaults.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

// A fresh writable folder per test, and the settings these services read
// cleared before and after.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useWritableFolder(m_writable.path());
        clearDefaults();
    }
    void TearDown() override
    {
        clearDefaults();
        useWritableFolder("");
    }

    static void useWritableFolder(const std::string& path)
    {
        gx::GXFileUtils::purgeFileUtils();
        gx::GXFileUtilsIOS::setWritableRoot(path);
    }

    static void clearDefaults()
    {
        PlatformDefaults::removeObjectForKey("VelmoraAccount");
        PlatformDefaults::removeObjectForKey("VelmoraPassword");
    }

    gxtest::TempDir m_writable;
};

#endif
