/*
 * Gives the file and image tests a common fixture. SetUp drops the singletons, points the engine
 * at two temporary folders and notes the live object count; TearDown drops the singletons again
 * and compares the count. Tests reach the file utilities through utils() and fill the bundle
 * folder through bundle(), which hands over to put().
 */
#ifndef TESTS_GX_PLATFORM_FILES_FILESTESTSUPPORT_H
#define TESTS_GX_PLATFORM_FILES_FILESTESTSUPPORT_H

#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/cocoa/GXObject.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>

namespace gxtest {

// Every test gets a fresh bundle folder, a fresh writable folder and fresh
// file utilities, and must not leak engine objects.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Purging comes before the baseline is taken, so objects left by an earlier test are not
        // charged to this one.
        gx::GXFileUtils::purgeFileUtils();
        gx::GXPoolManager::purgePoolManager();
        gx::GXFileUtilsIOS::setBundleRoot(m_bundle.path());
        gx::GXFileUtilsIOS::setWritableRoot(m_writable.path());
        m_baseline = gx::GXObject::liveObjectCount();
        gx::GXPoolManager::sharedPoolManager()->push();
    }

    void TearDown() override
    {
        gx::GXFileUtils::purgeFileUtils();
        gx::GXPoolManager::purgePoolManager();
        EXPECT_EQ(gx::GXObject::liveObjectCount(), m_baseline) << "engine objects leaked";
    }

    gx::GXFileUtils* utils() { return gx::GXFileUtils::sharedFileUtils(); }

    // Writes a file below the folder, making its parent folders.
    static std::string put(const std::string& folder, const std::string& name, const std::string& content)
    {
        std::string path = folder + name;
        // Starts behind the folder, which must exist and end in a slash; "ui/hd/c.png" makes "ui",
        // then "ui/hd".
        for (size_t slash = path.find('/', folder.size()); slash != std::string::npos; slash = path.find('/', slash + 1))
            mkdir(path.substr(0, slash).c_str(), 0755);
        // The temporary stream closes with this statement, so the content is written out before
        // the path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    std::string bundle(const std::string& name, const std::string& content = "x")
    {
        return put(m_bundle.path(), name, content);
    }

    TempDir m_bundle;
    TempDir m_writable;

private:
    long m_baseline = 0;
};

}  // namespace gxtest

#endif
