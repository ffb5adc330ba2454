#ifndef TESTS_EXTENSIONS_ASSETSMANAGER_UPDATERFIXTURE_H
#define TESTS_EXTENSIONS_ASSETSMANAGER_UPDATERFIXTURE_H

#include "extensions/AssetsManager/AssetsManager.h"
#include "extensions/AssetsManager/AssetsManagerDelegateProtocol.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/MainThreadFrames.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace updatertest {

using gx::extension::AssetsManager;
using gx::extension::VersionConfig;
using gx::extension::VersionFile;

// Every report, in order: "init", "size:N", "progress:N", "file:N",
// "error:N", "success".
class RecordingDelegate : public gx::extension::AssetsManagerDelegateProtocol {
public:
    void onError(AssetsManager::ErrorCode errorCode) override { add("error:" + std::to_string(errorCode)); }
    void onProgress(int percentage) override { add("progress:" + std::to_string(percentage)); }
    void onSuccess() override { add("success"); }
    void onInit() override { add("init"); }
    void onInitProgress(int size) override { add("size:" + std::to_string(size)); }
    void onFileComplete(int size) override { add("file:" + std::to_string(size)); }

    // The reports without the progress ones.
    std::vector<std::string> milestones() const;
    std::vector<int> progress() const;
    int count(const std::string& event) const;
    bool has(const std::string& event) const { return count(event) > 0; }

    std::vector<std::string> events;
    std::function<void(const std::string&)> onEvent;

private:
    void add(const std::string& event)
    {
        events.push_back(event);
        if (onEvent)
            onEvent(event);
    }
};

// The application version the updaters of the tests see.
extern std::string g_appVersion;

// An updater over a fresh storage folder and fresh settings, the fake
// server serving the generated packages, and the application version the
// test chooses.
class UpdaterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A package of the content folder with its real digest and size.
    VersionFile package(const std::string& name, int order = 0) const;
    // A configuration at the server's content route.
    VersionConfig config(const std::string& version, const std::vector<VersionFile>& files) const;
    // The updater over the storage folder, its configuration and delegate set.
    AssetsManager* makeUpdater(const VersionConfig& config);
    bool runUntil(const std::function<bool()>& done, double seconds = 20) { return m_frames.runUntil(done, seconds); }
    // Frames until the thread has ended and its success or error was told.
    bool finish();
    void setCurrentVersion(const std::string& version);
    static std::string setting(const char* key);
    std::string stored(const std::string& name) const;
    bool storedExists(const std::string& name) const;
    // The content paths the server was asked for, in order.
    std::vector<std::string> fetched() const;

    gxtest::TempDir m_writable;  // the settings
    gxtest::TempDir m_storage;
    gxtest::FakeGameServer m_server{""};
    gxtest::MainThreadFrames m_frames;
    RecordingDelegate m_delegate;
    VersionConfig m_config;
    std::unique_ptr<AssetsManager> m_updater;
};

}  // namespace updatertest

#endif
