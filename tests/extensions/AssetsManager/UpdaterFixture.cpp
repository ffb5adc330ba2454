/*
 * Runs updater tests against temporary folders, a fake server and an application version the test
 * picks. A test describes packages with package(), wraps them with config(), hands the result to
 * makeUpdater() and drives frames through finish() until the delegate has recorded an outcome. The
 * recorded events, the storage folder and the server's request list are then read back to see what
 * the updater did.
 */
#include "tests/extensions/AssetsManager/UpdaterFixture.h"

#include "gx/GXDirector.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXUserDefaultStore.h"
#include "gx/support/GXUserDefault.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace updatertest {

std::string g_appVersion;

namespace {

// Reads the global at each call, so a test may change g_appVersion after SetUp has installed this
// source.
std::string applicationVersion()
{
    return g_appVersion;
}

void useWritableFolder(const std::string& path)
{
    // The shared instances are dropped before the root changes, so settings cached under the
    // previous folder are not carried into the new one.
    gx::GXUserDefault::purgeSharedUserDefault();
    gx::GXUserDefaultStore::purgeStandardStore();
    gx::GXFileUtils::purgeFileUtils();
    gx::GXFileUtilsIOS::setWritableRoot(path);
}

}  // namespace

std::vector<std::string> RecordingDelegate::milestones() const
{
    std::vector<std::string> found;
    for (const std::string& event : events) {
        if (event.rfind("progress:", 0) != 0)
            found.push_back(event);
    }
    return found;
}

std::vector<int> RecordingDelegate::progress() const
{
    std::vector<int> found;
    for (const std::string& event : events) {
        // The prefix "progress:" is 9 characters long, so "progress:40" yields 40.
        if (event.rfind("progress:", 0) == 0)
            found.push_back(std::stoi(event.substr(9)));
    }
    return found;
}

int RecordingDelegate::count(const std::string& event) const
{
    int found = 0;
    // Whole entries are compared: "file:1" does not count "file:12".
    for (const std::string& entry : events)
        found += entry == event ? 1 : 0;
    return found;
}

void UpdaterTest::SetUp()
{
    useWritableFolder(m_writable.path());
    gx::GXDirector::sharedDirector();
    m_frames.frame();
    g_appVersion = "1.0.0";
    AssetsManager::setApplicationVersionSource(&applicationVersion);
    m_server.setContentFolder(VELMORA_TEST_PACKAGES);
    ASSERT_TRUE(m_server.start());
}

void UpdaterTest::TearDown()
{
    // The updater goes first, while the delegate, the configuration and the server it works with
    // still exist.
    m_updater.reset();
    AssetsManager::setApplicationVersionSource(nullptr);
    m_server.stop();
    m_frames.frame();
    useWritableFolder("");
}

VersionFile UpdaterTest::package(const std::string& name, int order) const
{
    VersionFile file;
    file.m_name = name;
    // The server fills the placeholders, so the digest and size describe the package it serves
    // rather than values copied into the tests.
    file.m_md5 = m_server.filled("{{md5:" + name + "}}");
    file.m_size = std::atoi(m_server.filled("{{size:" + name + "}}").c_str());
    file.m_order = order;
    return file;
}

VersionConfig UpdaterTest::config(const std::string& version, const std::vector<VersionFile>& files) const
{
    VersionConfig made;
    made.m_version = version;
    made.m_baseUrl = m_server.baseURL() + gxtest::FakeGameServer::kContentPath;
    made.m_files = files;
    return made;
}

AssetsManager* UpdaterTest::makeUpdater(const VersionConfig& config)
{
    // The updater is given the address of this member, so the configuration outlives the caller's
    // argument.
    m_config = config;
    m_updater = std::make_unique<AssetsManager>("", "", m_storage.path().c_str());
    m_updater->setVersionConfig(&m_config);
    m_updater->setDelegate(&m_delegate);
    return m_updater.get();
}

bool UpdaterTest::finish()
{
    // The last report of a run is its success or its error.
    return runUntil([&] {
        if (m_updater->isDownloading())
            return false;
        // The whole record is searched, so an outcome left in events by an earlier run also ends
        // the wait.
        for (const std::string& event : m_delegate.events) {
            if (event == "success" || event.rfind("error:", 0) == 0)
                return true;
        }
        return false;
    });
}

void UpdaterTest::setCurrentVersion(const std::string& version)
{
    gx::GXUserDefault::sharedUserDefault()->setStringForKey("current-version-code", version);
}

std::string UpdaterTest::setting(const char* key)
{
    return gx::GXUserDefault::sharedUserDefault()->getStringForKey(key);
}

std::string UpdaterTest::stored(const std::string& name) const
{
    // A file that cannot be opened reads as empty text; storedExists() tells it from an empty
    // file.
    std::ifstream in(m_storage.file(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool UpdaterTest::storedExists(const std::string& name) const
{
    struct stat info;
    // lstat does not follow links, so a symbolic link counts as present even when its target is
    // missing.
    return lstat(m_storage.file(name).c_str(), &info) == 0;
}

std::vector<std::string> UpdaterTest::fetched() const
{
    std::vector<std::string> paths;
    for (const gxtest::RecordedRequest& request : m_server.requests())
        paths.push_back(request.path);
    return paths;
}

}  // namespace updatertest
