/*
 * Runs AssetsManager against a local server and makes its updates fail, stall or lose their owner
 * midway. update() prepares a run, startDownload() starts a thread that fetches and unpacks the
 * packages in order, and the thread's reports reach m_delegate.events only as frames run. A failed
 * run must end with one error code and leave the installed files, the recorded version and the
 * storage folder as the last good package left them. The later tests destroy the updater while its
 * thread or its reports are still under way.
 */
#include "tests/extensions/AssetsManager/UpdaterFixture.h"

#include "gx/platform/linux/FileUtil.h"
#include "tests/support/Loopback.h"

#include <chrono>
#include <fstream>
#include <ostream>
#include <thread>

namespace updatertest {
namespace {

using Fault = gxtest::FakeRoute::Fault;

// One row of kFaults, filled by position, so the order of the fields matters. The defaults let a
// row name only its package and the expected code, with the other fields describing how the
// listing or the transfer is spoiled.
struct FaultCase {
    const char* what;
    std::string name;
    int error;
    Fault fault = Fault::None;
    // Replaces the package's real digest when set.
    const char* digest = nullptr;
    // Replaces the listed size (KB) when set.
    int listedKilobytes = 0;
};

// GoogleTest finds this by its argument's namespace and prints the case's words in place of the
// bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* out)
{
    *out << c.what;
}

class AssetsManagerFaultTest : public UpdaterTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    // A version 1.2.0 installed before the failing 1.3.0 package.
    void SetUp() override
    {
        UpdaterTest::SetUp();
        ASSERT_TRUE(gx::FileUtil::makeDirectories(m_storage.file("ui")));
        std::ofstream(m_storage.file("ui/title.txt")) << "installed";
        setCurrentVersion("1.2.0");
    }
};

TEST_P(AssetsManagerFaultTest, AFailureReportsItsCodeChangesNothingAndEndsTheThread)
{
    const FaultCase& c = GetParam();
    VersionFile file = package(c.name);
    // Only null keeps the real digest. The empty string counts as set, which is how the "empty
    // digest" row reaches the updater.
    if (c.digest)
        file.m_md5 = c.digest;
    if (file.m_size == 0)
        file.m_size = 64;
    if (c.listedKilobytes != 0)
        file.m_size = c.listedKilobytes;
    if (c.fault != Fault::None)
        m_server.setContentFault(c.name, c.fault);
    AssetsManager* updater = makeUpdater(config("1.3.0", {file}));
    // Short limits let the "stalled" row fail within seconds.
    updater->setTransferLimits(2, 1);
    ASSERT_TRUE(updater->update());
    updater->startDownload();
    ASSERT_TRUE(finish());

    // Only the last event is compared, as progress may be reported before the failure.
    EXPECT_EQ(m_delegate.events.back(), "error:" + std::to_string(c.error));
    EXPECT_EQ(m_delegate.count("success"), 0);
    EXPECT_EQ(stored("ui/title.txt"), "installed") << "the installed files are as they were";
    EXPECT_FALSE(storedExists("ok.txt")) << "nothing of a failed package lands";
    // These paths are where the hostile entry names would land if they were followed: beside the
    // storage folder, inside it, or at the root of the disk.
    EXPECT_FALSE(storedExists("../escape.txt"));
    EXPECT_FALSE(storedExists("escape.txt"));
    EXPECT_FALSE(gx::FileUtil::isDirPath("/velmora-absolute-escape.txt") ||
                 std::ifstream("/velmora-absolute-escape.txt").good());
    EXPECT_FALSE(storedExists(c.name)) << "the package is removed";
    EXPECT_FALSE(storedExists(c.name + ".download"));
    EXPECT_FALSE(storedExists(".velmora-staging"));
    EXPECT_EQ(setting("current-version-code"), "1.2.0");

    // The thread has ended: update() works again and starts afresh.
    m_delegate.events.clear();
    EXPECT_TRUE(updater->update());
    EXPECT_EQ(m_delegate.events, std::vector<std::string>{"init"});
}

TEST_F(UpdaterTest, AnUnpackingRefusalNamesTheEntry)
{
    setCurrentVersion("1.2.0");
    AssetsManager* updater = makeUpdater(config("1.3.0", {package("1.3.0_dotdot.zip")}));
    ASSERT_TRUE(updater->update());
    // Capturing starts after update(), so the log holds only what the download itself prints.
    testing::internal::CaptureStdout();
    updater->startDownload();
    ASSERT_TRUE(finish());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("GX: package 1.3.0_dotdot.zip could not be unpacked: entry \"../escape.txt\" was refused\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(m_delegate.events.back(), "error:3");
}

// The rows fall into three groups by code. Failed transfers and digests that do not match give
// kNetwork, archives that cannot be unpacked or hold refused entries give kUncompress, and package
// names that cannot serve as a plain file name give kCreateFile.
const FaultCase kFaults[] = {
    {"missing", "1.3.0_missing.zip", AssetsManager::kNetwork},
    {"truncated", "1.3.0_final.zip", AssetsManager::kNetwork, Fault::ShortBody},
    {"stalled", "1.3.0_final.zip", AssetsManager::kNetwork, Fault::Stall},
    {"wrong digest", "1.3.0_final.zip", AssetsManager::kNetwork, Fault::None, "0123456789abcdef0123456789abcdef"},
    {"empty digest", "1.3.0_final.zip", AssetsManager::kNetwork, Fault::None, ""},
    {"malformed digest", "1.3.0_final.zip", AssetsManager::kNetwork, Fault::None, "not-a-digest-of-thirty-two-chars"},
    {"corrupt", "1.3.0_corrupt.zip", AssetsManager::kUncompress},
    {"no zip", "1.3.0_garbage.zip", AssetsManager::kUncompress},
    {"dot dot", "1.3.0_dotdot.zip", AssetsManager::kUncompress},
    {"inner dot dot", "1.3.0_innerdotdot.zip", AssetsManager::kUncompress},
    {"absolute", "1.3.0_absolute.zip", AssetsManager::kUncompress},
    {"backslash", "1.3.0_backslash.zip", AssetsManager::kUncompress},
    {"long name", "1.3.0_longname.zip", AssetsManager::kUncompress},
    {"bomb", "1.3.0_bomb.zip", AssetsManager::kUncompress, Fault::None, nullptr, 8},
    {"name with a folder", "1.3.0_sub/final.zip", AssetsManager::kCreateFile},
    {"name with dot dot", "1.3.0_..zip", AssetsManager::kCreateFile},
};

INSTANTIATE_TEST_SUITE_P(Faults, AssetsManagerFaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in a case's
                             // name, so "dot dot" becomes "dot_dot". Two rows must not share the
                             // same words, as names have to be unique.
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 name += *c == ' ' ? '_' : *c;
                             return name;
                         });

TEST_F(UpdaterTest, AStorageFolderThatCannotHoldTheFileGivesErrorZero)
{
    std::ofstream(m_storage.file("not-a-folder")) << "a file";
    // Built by hand because this updater needs another storage folder: a plain file, in which
    // nothing can be created.
    m_updater = std::make_unique<AssetsManager>("", "", m_storage.file("not-a-folder").c_str());
    m_config = config("1.3.0", {package("1.3.0_final.zip")});
    // The updater is given a pointer, so the configuration is kept in a member that outlives this
    // call.
    m_updater->setVersionConfig(&m_config);
    m_updater->setDelegate(&m_delegate);
    ASSERT_TRUE(m_updater->update());
    m_updater->startDownload();
    ASSERT_TRUE(finish());
    EXPECT_EQ(m_delegate.events.back(), "error:0");
    EXPECT_TRUE(fetched().empty()) << "nothing is fetched without a file to hold it";
}

TEST_F(UpdaterTest, AConnectionNeverAnsweredFailsAtTheConnectLimit)
{
    // With its backlog full the listener leaves a connection attempt unanswered. A closed port
    // would refuse at once and never reach the time limit.
    gxtest::FullBacklogListener listener;
    if (!listener.ok())
        GTEST_SKIP() << "no loopback listener with a full backlog";
    VersionConfig unanswered = config("1.3.0", {package("1.3.0_final.zip")});
    unanswered.m_baseUrl = "http://127.0.0.1:" + std::to_string(listener.port()) + "/cdn/";
    makeUpdater(unanswered);
    // One second to connect against 30 for a stall, so only the connect limit can end this run
    // quickly.
    m_updater->setTransferLimits(1, 30);
    ASSERT_TRUE(m_updater->update());
    m_updater->startDownload();
    ASSERT_TRUE(finish());
    EXPECT_EQ(m_delegate.events.back(), "error:1");
    EXPECT_FALSE(storedExists("1.3.0_final.zip.download"));
}

TEST_F(UpdaterTest, AnErrorEndsTheRunAtTheFailingPackageKeepingTheOnesBefore)
{
    VersionFile broken = package("1.2.5_patch.zip");
    broken.m_md5 = "0123456789abcdef0123456789abcdef";
    makeUpdater(config("1.3.0", {package("1.2.0_base.zip"), broken, package("1.3.0_final.zip")}));
    ASSERT_TRUE(m_updater->update());
    m_updater->startDownload();
    ASSERT_TRUE(finish());
    // The broken package is still fetched, since its digest can be checked only once the bytes are
    // there. The third one is never asked for.
    EXPECT_EQ(fetched(), (std::vector<std::string>{"/cdn/1.2.0_base.zip", "/cdn/1.2.5_patch.zip"}));
    EXPECT_EQ(setting("current-version-code"), "1.2.0") << "the version before the error stays recorded";
    EXPECT_EQ(stored("ui/title.txt"), "v1.2.0");
    EXPECT_EQ(m_delegate.events.back(), "error:1");
}

// A game waiting until no download runs then needs only frames for the
// reports: the last one is on its way before the count drops.
TEST_F(UpdaterTest, OnceNoDownloadRunsItsLastReportNeedsOnlyFrames)
{
    VersionFile file = package("1.3.0_missing.zip");
    file.m_size = 64;
    makeUpdater(config("1.3.0", {file}));
    ASSERT_TRUE(m_updater->update());
    m_updater->startDownload();
    const auto start = std::chrono::steady_clock::now();
    // No frames run in this loop, so the thread must be able to finish without them. The 20 s only
    // keep a hanging thread from blocking the tests.
    while (AssetsManager::isAnyDownloadRunning() && std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(AssetsManager::isAnyDownloadRunning());
    m_frames.run(30);
    ASSERT_FALSE(m_delegate.events.empty());
    EXPECT_EQ(m_delegate.events.back(), "error:" + std::to_string(AssetsManager::kNetwork));
}

TEST_F(UpdaterTest, AStartDuringARunDoesNothingAndTheDestructorStopsAStalledTransfer)
{
    m_server.setContentFault("1.3.0_final.zip", Fault::Stall);
    makeUpdater(config("1.3.0", {package("1.3.0_final.zip")}));
    ASSERT_TRUE(m_updater->update());
    m_updater->startDownload();
    m_updater->startDownload();
    // Waits until the server has the request, so that the checks below meet a transfer really
    // under way.
    ASSERT_TRUE(m_server.waitForRequests(1, 10));
    EXPECT_TRUE(m_updater->isDownloading());
    EXPECT_TRUE(AssetsManager::isAnyDownloadRunning());
    EXPECT_FALSE(m_updater->update()) << "false while the thread runs";
    m_frames.run(3);
    EXPECT_EQ(m_server.requestCount(), 1u) << "one run at a time";
    // The stall limit is 30 s: the destructor does not wait for it.
    const auto before = std::chrono::steady_clock::now();
    m_updater.reset();
    // Staying below 25 s shows that the transfer was interrupted, as waiting out the stall would
    // take 30 s.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(25));
    EXPECT_FALSE(AssetsManager::isAnyDownloadRunning()) << "the stopped thread counts no more";
    m_delegate.events.clear();
    m_frames.run(10);
    EXPECT_TRUE(m_delegate.events.empty()) << "no report reaches a destroyed updater";
}

TEST_F(UpdaterTest, ReportsStillQueuedWhenTheUpdaterGoesAreDropped)
{
    makeUpdater(config("1.3.0", {package("1.2.0_base.zip"), package("1.3.0_final.zip")}));
    ASSERT_TRUE(m_updater->update());
    m_updater->startDownload();
    ASSERT_TRUE(runUntil([&] { return !m_updater->isDownloading(); }));
    // The thread is done; most of its reports wait in the queues.
    m_updater.reset();
    // Counted after the updater is gone, so whatever the following 30 frames still delivered would
    // change the number.
    const size_t told = m_delegate.events.size();
    m_frames.run(30);
    EXPECT_EQ(m_delegate.events.size(), told);
}

TEST_F(UpdaterTest, ADelegateMayDestroyTheUpdaterWhileItIsTold)
{
    makeUpdater(config("1.3.0", {package("1.3.0_final.zip")}));
    m_delegate.onEvent = [&](const std::string& event) {
        // rfind() with position 0 can match only at the start, so this asks whether the event
        // begins with "size:".
        if (event.rfind("size:", 0) == 0)
            m_updater.reset();
    };
    ASSERT_TRUE(m_updater->update());
    m_updater->startDownload();
    ASSERT_TRUE(runUntil([&] { return !m_updater; }));
    // Reports queued behind this one would now reach a destroyed updater, so these frames show
    // that they are dropped.
    m_frames.run(10);
    EXPECT_EQ(m_delegate.milestones().back().rfind("size:", 0), 0u);
}

}  // namespace
}  // namespace updatertest
