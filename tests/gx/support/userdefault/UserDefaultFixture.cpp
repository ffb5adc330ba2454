#include "tests/gx/support/userdefault/UserDefaultFixture.h"

#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXUserDefaultStore.h"
#include "gx/support/GXUserDefault.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace gxtest {

std::string UserDefaultTest::cachesFolder()
{
    static TempDir caches;
    return caches.path();
}

void UserDefaultTest::SetUp()
{
    m_writable = std::make_unique<TempDir>();
    gx::GXFileUtilsIOS::setWritableRoot(m_writable->path());
    setenv("XDG_CACHE_HOME", cachesFolder().c_str(), 1);
    std::remove(legacyPath().c_str());
    gx::GXUserDefaultStore::purgeStandardStore();
    gx::GXUserDefault::sharedUserDefault();
}

void UserDefaultTest::TearDown()
{
    gx::GXUserDefault::purgeSharedUserDefault();
    gx::GXUserDefaultStore::purgeStandardStore();
    std::remove(legacyPath().c_str());
    m_writable.reset();
}

void UserDefaultTest::writeLegacy(const std::string& xml) const
{
    std::ofstream out(legacyPath(), std::ios::binary);
    out << xml;
}

std::string UserDefaultTest::readLegacy() const
{
    std::ifstream in(legacyPath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool UserDefaultTest::legacyExists() const
{
    std::ifstream in(legacyPath());
    return static_cast<bool>(in);
}

}  // namespace gxtest
