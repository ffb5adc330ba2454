/*
 * Runs the updater through whole updates against the fixture's server and checks which packages
 * are due, given the versions of the application, the installed downloads and the server. update()
 * comes first: it decides whether anything is due and reports onInit itself, then startDownload()
 * does the fetching and finish() waits for the outcome. The results are read from the delegate's
 * events, the server's requests, the stored settings and the storage folder. The version
 * comparison behind these choices is tested on its own, without the fixture.
 */
#include "tests/extensions/AssetsManager/UpdaterFixture.h"

#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/FileUtil.h"

#include <fstream>

namespace updatertest {
namespace {

// The stream is a temporary, so the file is written out and closed when the statement ends. The
// folder has to exist already, as a stream makes none.
void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

TEST(AssetsManagerVersions, VersionCompareTakesNumbersPieceByPiece)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Pieces compare as numbers, so 1.10 is above 1.9 although it sorts below it as text. Empty
    // pieces are skipped (1..2 equals 1.2) and leading zeros do not count, but an extra piece
    // does, even a zero: 1.0.0 is above 1.0. The last pair does not fit 64 bits and differs in its
    // final digit; if both first pieces were capped to the same number, .1 against .9 would decide
    // and give -1 instead of 1.
    const Case cases[] = {
        {"1.10", "1.9", 1},      {"1.9", "1.10", -1},   {"1.0", "1.0.0", -1}, {"1.0.0", "1.0", 1},
        {"1.2.3", "1.2.3", 0},   {"2", "10", -1},       {"1..2", "1.2", 0},   {".1.2.", "1.2", 0},
        {"", "", 0},             {"", "0", -1},         {"01.2", "1.2", 0},   {"1.2", "1.3", -1},
        {"99999999999999999999.1", "99999999999999999998.9", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssetsManager::versionCompare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

class AssetsManagerTest : public UpdaterTest {};

TEST_F(AssetsManagerTest, ThreeVersionsInstallInOrderAfterTheOldDownloadsGo)
{
    // The installed downloads (1.1.5) are older than the application (1.2.0), so they are dropped
    // and the update starts with the package of the application's own version, 1.2.0 included.
    g_appVersion = "1.2.0";
    setCurrentVersion("1.1.5");
    ASSERT_TRUE(gx::FileUtil::makeDirectories(m_storage.file("velmora/script")));
    writeFile(m_storage.file("velmora/script/old.lua"), "old");
    AssetsManager* updater = makeUpdater(config(
        "1.3.0", {package("1.2.0_base.zip", 1), package("1.2.5_patch.zip", 2), package("1.3.0_final.zip", 3)}));

    ASSERT_TRUE(updater->update());
    EXPECT_FALSE(storedExists("velmora")) << "downloads older than the application are dropped";
    EXPECT_EQ(m_delegate.events, std::vector<std::string>{"init"}) << "onInit comes from update() itself";
    // Starts at -1 so that the 0 expected below must have been written by getTotalPackageSize().
    int force = -1;
    const int total = updater->getTotalPackageSize(&force);
    EXPECT_EQ(total, m_config.m_files[0].m_size + m_config.m_files[1].m_size + m_config.m_files[2].m_size);
    EXPECT_EQ(force, 0);

    updater->startDownload();
    ASSERT_TRUE(finish());
    EXPECT_EQ(fetched(), (std::vector<std::string>{"/cdn/1.2.0_base.zip", "/cdn/1.2.5_patch.zip", "/cdn/1.3.0_final.zip"}));
    // Each package gives a size report and then a file report, both with its m_size, so three
    // packages make eight milestones: init, three pairs and a single success.
    std::vector<std::string> expected = {"init"};
    for (const VersionFile& file : m_config.m_files) {
        expected.push_back("size:" + std::to_string(file.m_size));
        expected.push_back("file:" + std::to_string(file.m_size));
    }
    expected.push_back("success");
    EXPECT_EQ(m_delegate.milestones(), expected) << "one success, after the last package";
    EXPECT_EQ(setting("current-version-code"), "1.3.0");
    EXPECT_EQ(setting("downloaded-version-code"), "");
    EXPECT_EQ(stored("ui/title.txt"), "v1.3.0") << "the later version wins";
    EXPECT_EQ(stored("ui/keep.txt"), "kept from 1.2.0");
    EXPECT_EQ(stored("data/deep/new.txt"), "made with its folders");
    for (const VersionFile& file : m_config.m_files)
        EXPECT_FALSE(storedExists(file.m_name)) << file.m_name << " goes once unpacked";
    EXPECT_FALSE(storedExists(".velmora-staging"));
    EXPECT_EQ(gx::GXFileUtils::sharedFileUtils()->getSearchPaths().front(), m_storage.path());
    EXPECT_FALSE(updater->isDownloading());
}

TEST_F(AssetsManagerTest, ProgressIsReportedOnlyWhenItChanges)
{
    AssetsManager* updater = makeUpdater(config("1.3.0", {package("1.2.0_base.zip"), package("1.3.0_final.zip")}));
    ASSERT_TRUE(updater->update());
    updater->startDownload();
    ASSERT_TRUE(finish());
    const std::vector<int> progress = m_delegate.progress();
    ASSERT_FALSE(progress.empty());
    // The comparison runs over the whole list, so it also covers the step from one package to the
    // next.
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_NE(progress[i], progress[i - 1]) << "report " << i;
    for (int percentage : progress) {
        EXPECT_GE(percentage, 0);
        EXPECT_LE(percentage, 100);
    }
    EXPECT_EQ(progress.back(), 100);
    // Each report comes between its package's size and its completion.
    const std::vector<std::string>& events = m_delegate.events;
    EXPECT_EQ(events.front(), "init");
    // rfind() with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(events[1].rfind("size:", 0), 0u);
    EXPECT_EQ(events.back(), "success");
}

TEST_F(AssetsManagerTest, NothingIsDueWhenTheInstalledVersionIsTheServers)
{
    setCurrentVersion("1.3.0");
    AssetsManager* updater = makeUpdater(config("1.3.0", {package("1.3.0_final.zip")}));
    EXPECT_FALSE(updater->update());
    EXPECT_TRUE(m_delegate.events.empty()) << "no onInit";
    // The error does not arrive inside update(): the event list was still empty when it returned,
    // so the test has to run on until the report is delivered.
    ASSERT_TRUE(runUntil([&] { return m_delegate.has("error:2"); }));
    EXPECT_EQ(m_delegate.events, std::vector<std::string>{"error:2"});
    EXPECT_EQ(gx::GXFileUtils::sharedFileUtils()->getSearchPaths().front(), m_storage.path());
    EXPECT_TRUE(fetched().empty());
}

TEST_F(AssetsManagerTest, AnApplicationNewerThanTheServerFetchesNothing)
{
    // The installed version 1.1.0 is below the server's 1.3.0, which alone would make an update
    // due. The application's 1.4.0 overrules it.
    g_appVersion = "1.4.0";
    setCurrentVersion("1.1.0");
    AssetsManager* updater = makeUpdater(config("1.3.0", {package("1.3.0_final.zip")}));
    EXPECT_FALSE(updater->update());
    ASSERT_TRUE(runUntil([&] { return m_delegate.has("error:2"); }));
    EXPECT_EQ(gx::GXFileUtils::sharedFileUtils()->getSearchPaths().front(), m_storage.path());
    EXPECT_EQ(setting("current-version-code"), "1.1.0") << "left as it is";
}

TEST_F(AssetsManagerTest, UpdateRefusesWithoutAConfigurationVersionOrPackages)
{
    AssetsManager updater("", "", m_storage.path().c_str());
    updater.setDelegate(&m_delegate);
    EXPECT_FALSE(updater.update()) << "no configuration";
    VersionConfig empty = config("", {package("1.3.0_final.zip")});
    updater.setVersionConfig(&empty);
    EXPECT_FALSE(updater.update()) << "no version";
    VersionConfig none = config("1.3.0", {});
    updater.setVersionConfig(&none);
    EXPECT_FALSE(updater.update()) << "no packages";
    // A report of error 2 comes only after update() has returned, so an empty list at this point
    // would prove nothing until some frames have run.
    m_frames.run(5);
    EXPECT_TRUE(m_delegate.events.empty()) << "no error 2 either: nothing was checked";
}

TEST_F(AssetsManagerTest, ADeviceAheadOfTheServerReinstallsFromTheApplicationsVersion)
{
    g_appVersion = "1.2.0";
    // No package up to 1.3.0 is newer than the installed 1.4.0, so counting from there would
    // select nothing. The selection starts at the application's 1.2.0 instead, which leaves out
    // 1.1.0 and takes the other three.
    setCurrentVersion("1.4.0");
    VersionFile older = package("1.1.0_old.zip");
    AssetsManager* updater = makeUpdater(config(
        "1.3.0", {older, package("1.2.0_base.zip"), package("1.2.5_patch.zip"), package("1.3.0_final.zip")}));
    ASSERT_TRUE(updater->update());
    int force = 0;
    // The sum skips index 0, the 1.1.0 package, so the total has to follow the same selection as
    // the download.
    EXPECT_EQ(updater->getTotalPackageSize(&force),
              m_config.m_files[1].m_size + m_config.m_files[2].m_size + m_config.m_files[3].m_size);
    updater->startDownload();
    ASSERT_TRUE(finish());
    EXPECT_EQ(fetched(), (std::vector<std::string>{"/cdn/1.2.0_base.zip", "/cdn/1.2.5_patch.zip", "/cdn/1.3.0_final.zip"}))
        << "nothing older than the application";
    EXPECT_EQ(setting("current-version-code"), "1.3.0");
    EXPECT_EQ(m_delegate.count("success"), 1);
}

TEST_F(AssetsManagerTest, AnIgnoredLastEntryWithTheServersVersionFinishesTheUpdate)
{
    VersionFile marker;
    marker.m_name = "1.3.0_nothing.zip";
    // The name still carries version 1.3.0, so passing this entry completes the update although
    // the last zip unpacked is 1.2.0_base.zip. That is why the setting reads 1.3.0 below while
    // ui/title.txt holds v1.2.0.
    marker.m_ignore = 1;
    AssetsManager* updater = makeUpdater(config("1.3.0", {package("1.2.0_base.zip"), marker}));
    ASSERT_TRUE(updater->update());
    updater->startDownload();
    ASSERT_TRUE(finish());
    EXPECT_EQ(fetched(), std::vector<std::string>{"/cdn/1.2.0_base.zip"}) << "an ignored entry is not fetched";
    EXPECT_EQ(setting("current-version-code"), "1.3.0");
    EXPECT_EQ(m_delegate.count("success"), 1);
    EXPECT_EQ(stored("ui/title.txt"), "v1.2.0");
}

TEST_F(AssetsManagerTest, WithNothingSelectedOneFinalReportRecordsTheServersVersion)
{
    // 1.2.5 is below the server's 1.3.0, so update() agrees to run, yet neither listed package is
    // newer than 1.2.5. Recording 1.3.0 at the end matters: otherwise the same empty update would
    // be due again on the next check.
    setCurrentVersion("1.2.5");
    AssetsManager* updater = makeUpdater(config("1.3.0", {package("1.2.0_base.zip"), package("1.2.5_patch.zip")}));
    ASSERT_TRUE(updater->update());
    // A value other than 0, to show that the force is written even when no package is selected.
    int force = 7;
    EXPECT_EQ(updater->getTotalPackageSize(&force), 0);
    EXPECT_EQ(force, 0);
    updater->startDownload();
    ASSERT_TRUE(finish());
    EXPECT_TRUE(fetched().empty());
    EXPECT_EQ(m_delegate.milestones(), (std::vector<std::string>{"init", "success"}));
    EXPECT_EQ(setting("current-version-code"), "1.3.0");
}

TEST_F(AssetsManagerTest, AnEmptyInstalledVersionCountsAsOneZeroZero)
{
    // Compared as it stands, an empty version would rank below 1.0.0 and an update would be due.
    // Reading it as 1.0.0 makes it equal to the server's version, hence error 2.
    setCurrentVersion("");
    VersionFile same = package("1.0.0_same.zip");
    AssetsManager* updater = makeUpdater(config("1.0.0", {same}));
    EXPECT_FALSE(updater->update()) << "1.0.0 is installed";
    ASSERT_TRUE(runUntil([&] { return m_delegate.has("error:2"); }));
}

TEST_F(AssetsManagerTest, TheTotalTakesTheLastNonZeroForce)
{
    // The forces 2 and 1 are in falling order so that the expected 1 can be neither the largest
    // nor the first. The 9 belongs to an entry past the server's version, which adds neither its
    // force nor its size.
    VersionFile first = package("1.2.0_base.zip");
    first.m_force = 2;
    VersionFile second = package("1.2.5_patch.zip");
    second.m_force = 1;
    VersionFile third = package("1.3.0_final.zip");
    third.m_size = 5;
    VersionFile later = package("1.4.0_later.zip");  // beyond the server's version
    later.m_force = 9;
    AssetsManager* updater = makeUpdater(config("1.3.0", {first, second, third, later}));
    ASSERT_TRUE(updater->update());
    int force = 0;
    EXPECT_EQ(updater->getTotalPackageSize(&force), first.m_size + second.m_size + 5);
    EXPECT_EQ(force, 1);
    EXPECT_EQ(updater->getTotalPackageSize(nullptr), first.m_size + second.m_size + 5);
}

TEST_F(AssetsManagerTest, SearchPathGoesFirstOnceAndAStoragePathGetsItsSlash)
{
    std::string path = m_storage.path();
    // Takes off the closing slash, which the constructor has to put back for the comparison below
    // to hold.
    path.pop_back();
    AssetsManager updater("", "", path.c_str());
    EXPECT_EQ(updater.getStoragePath(), m_storage.path());
    updater.setSearchPath();
    // The second call must not add the folder again; the count at the end would then be 2.
    updater.setSearchPath();
    const std::vector<std::string> paths = gx::GXFileUtils::sharedFileUtils()->getSearchPaths();
    EXPECT_EQ(paths.front(), m_storage.path());
    EXPECT_EQ(std::count(paths.begin(), paths.end(), m_storage.path()), 1);
}

TEST_F(AssetsManagerTest, AfterSuccessADownloadedFileIsFoundBeforeTheBundlesCopy)
{
    AssetsManager* updater = makeUpdater(config("1.2.0", {package("1.2.0_base.zip")}));
    ASSERT_TRUE(updater->update());
    updater->startDownload();
    ASSERT_TRUE(finish());
    // A relative name is looked up through the search paths in order, so this result depends on
    // the storage folder being at the front once the update has succeeded.
    EXPECT_EQ(gx::GXFileUtils::sharedFileUtils()->fullPathForFilename("ui/title.txt"), m_storage.file("ui/title.txt"));
}

}  // namespace
}  // namespace updatertest
