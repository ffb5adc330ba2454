/*
 * Holds the updater to its bounds: the sum of the package sizes, the bytes accepted for one
 * package and the time one transfer may take. Each case builds a configuration and calls update();
 * the download cases then go on to startDownload() and finish(). They judge the outcome by the
 * last delegate event, and mostly also by what is left in the storage folder.
 */
#include "tests/extensions/AssetsManager/UpdaterFixture.h"

#include <chrono>
#include <climits>
#include <fstream>

namespace updatertest {
namespace {

using Fault = gxtest::FakeRoute::Fault;

class AssetsManagerLimitsTest : public UpdaterTest {};

TEST_F(AssetsManagerLimitsTest, TheTotalOfHugeSizesSaturatesInsteadOfOverflowing)
{
    struct Case {
        std::vector<int> sizes;
        int expected;
    };
    // 2000000000 twice is 4000000000, past INT_MAX (2147483647), and has to read as INT_MAX;
    // INT_MAX - 1 plus 1 lands exactly on it. The sum of -5 and 3 is -2 and gives 0, so it is the
    // sum that is held at zero: dropping only the negative size would give 3.
    const Case cases[] = {
        {{2000000000, 2000000000}, INT_MAX},
        {{INT_MAX, INT_MAX, INT_MAX}, INT_MAX},
        {{INT_MAX - 1, 1}, INT_MAX},
        {{-5, 3}, 0},
    };
    for (const Case& c : cases) {
        std::vector<VersionFile> files;
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            VersionFile file = package("1.3.0_final.zip");
            // The part number keeps the names distinct while all of them carry version 1.3.0.
            // Nothing is downloaded here, so no zip has to exist under these names.
            file.m_name = "1.3.0_part" + std::to_string(i) + ".zip";
            file.m_size = c.sizes[i];
            files.push_back(file);
        }
        AssetsManager* updater = makeUpdater(config("1.3.0", files));
        ASSERT_TRUE(updater->update());
        EXPECT_EQ(updater->getTotalPackageSize(nullptr), c.expected) << c.sizes.size() << " packages";
    }
}

TEST_F(AssetsManagerLimitsTest, APackageLargerThanItsListedSizeAndTheMarginFailsAsADownloadError)
{
    gxtest::TempDir content;
    {
        // The inner scope closes the stream, so the whole file is on disk before the server is
        // pointed at the folder.
        std::ofstream big(content.file("1.3.0_big.zip"), std::ios::binary);
        const std::string block(1 << 16, 'x');
        for (int i = 0; i < 48; ++i)  // 3 MB
            big << block;
    }
    m_server.setContentFolder(content.path());
    VersionFile file = package("1.3.0_big.zip");
    file.m_size = 1;  // KB
    makeUpdater(config("1.3.0", {file}));
    ASSERT_TRUE(m_updater->update());
    m_updater->startDownload();
    ASSERT_TRUE(finish());
    EXPECT_EQ(m_delegate.events.back(), "error:1");
    EXPECT_FALSE(storedExists("1.3.0_big.zip.download")) << "what arrived is removed";
    EXPECT_FALSE(storedExists("1.3.0_big.zip"));
}

TEST_F(AssetsManagerLimitsTest, APackageWithinItsListedSizeIsFetched)
{
    VersionFile file = package("1.3.0_final.zip");
    file.m_size = 0;  // the margin alone holds a small package
    makeUpdater(config("1.3.0", {file}));
    ASSERT_TRUE(m_updater->update());
    m_updater->startDownload();
    ASSERT_TRUE(finish());
    EXPECT_EQ(m_delegate.events.back(), "success");
}

TEST_F(AssetsManagerLimitsTest, ATransferStillTricklingAtTheOverallLimitFailsAsADownloadError)
{
    m_server.setContentFault("1.3.0_final.zip", Fault::Stall);
    makeUpdater(config("1.3.0", {package("1.3.0_final.zip")}));
    m_updater->setTransferLimits(5, 60, 1);
    ASSERT_TRUE(m_updater->update());
    const auto before = std::chrono::steady_clock::now();
    m_updater->startDownload();
    ASSERT_TRUE(finish());
    EXPECT_EQ(m_delegate.events.back(), "error:1");
    // The error event alone does not tell which limit ended the transfer, so the elapsed time is
    // checked too. The clock is steady, so a change of the system time cannot disturb it.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(30)) << "not the stall limit";
    EXPECT_FALSE(storedExists("1.3.0_final.zip.download"));
}

}  // namespace
}  // namespace updatertest
