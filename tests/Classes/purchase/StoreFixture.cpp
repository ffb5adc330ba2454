#include "tests/Classes/purchase/StoreFixture.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/network/GameVersion.h"
#include "Classes/platform/SVMgr.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/purchase/GoldSVPay.h"
#include "Classes/purchase/MonthCardSVPay.h"
#include "extensions/GXBReader/GXBICache.h"
#include "extensions/GXBReader/GXData.h"
#include "gx/GXDirector.h"
#include "gx/GXScheduler.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/support/Singletons.h"

#include <filesystem>

namespace gxtest {

const std::string StoreTest::kCommon = "Uid=10042&Session=s-3f9a&Clinettime=T&Platform=ios&Version=" +
                                       GetGameVersion() + "&Pt=4&ServerID=9&GroupID=2";

void StoreTest::SetUp()
{
    // Made before the count of live objects, for the process: the dialogs'
    // UI files, not read here, as empty entries of the byte cache, and the
    // frame cache in which they look up their pictures.
    for (const char* file : {"store/PurchaseConfirmDialogView.ccbi", "dlg_ui/BuyItemDlg.ccbi"}) {
        if (!GXBICache::Instance()->GetData(file)) {
            auto* none = new gx::extension::GXData(nullptr, 0);
            GXBICache::Instance()->AddData(file, none);
            none->release();
        }
    }
    gx::GXSpriteFrameCache::sharedSpriteFrameCache();
    // The payments live for the process, as in the game.
    GoldSVPay::shareGoldSVPay();
    MonthCardSVPay::shareMonthCardSVPay();
    SVMgr::sharedSVMgr()->initObservers();
    GameNetworkTest::SetUp();
    logIn();
    m_searchPaths = gx::GXFileUtils::sharedFileUtils()->getSearchPaths();
    std::filesystem::copy_file(std::string(VELMORA_PURCHASE_TABLES) + "/purchase.bin", m_dir.file("tables.bin"));
    gx::GXFileUtils::sharedFileUtils()->setSearchPaths({m_dir.path()});
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    DatabaseMgr::s_instance = new DatabaseMgr();
    DatabaseMgr::s_instance->LoadClientStringTables(MULTILANG_ZH, 0);
    CPlayerDataMgr::s_instance = new CPlayerDataMgr();
    CPlayerNinjaRecruitMgr::s_instance = new CPlayerNinjaRecruitMgr();
    // Made before the store, so that the hub's catalogue load stays out of the tests' requests.
    m_hub = new CMainMenu();
    m_hub->init();
    CTradeMgr::s_instance = new CTradeMgr();
}

void StoreTest::TearDown()
{
    // Replies still in flight may schedule re-checks: they go first.
    settle();
    gx::GXDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(GoldSVPay::shareGoldSVPay());
    gx::GXDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(MonthCardSVPay::shareMonthCardSVPay());
    m_hub->cleanup();
    m_hub->release();
    m_hub = nullptr;
    gxtest::dropInstance(CTradeMgr::s_instance);
    gxtest::dropInstance(CPlayerNinjaRecruitMgr::s_instance);
    gxtest::dropInstance(CPlayerDataMgr::s_instance);
    gxtest::dropInstance(DatabaseMgr::s_instance);
    gx::GXFileUtils::sharedFileUtils()->setSearchPaths(m_searchPaths);
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    GameNetworkTest::TearDown();
}

CTradeMgr* StoreTest::trade() const
{
    return CTradeMgr::s_instance;
}

CPlayerDataMgr* StoreTest::player() const
{
    return CPlayerDataMgr::s_instance;
}

std::vector<RecordedRequest> StoreTest::requestsTo(const std::string& path) const
{
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : m_server.requests()) {
        if (request.path == path)
            found.push_back(request);
    }
    return found;
}

bool StoreTest::waitForServer(size_t count)
{
    return m_server.waitForRequests(count, 10) && settle();
}

std::vector<std::string> StoreTest::tipTexts() const
{
    std::vector<std::string> texts;
    for (const CMainMenu::Tip& tip : m_hub->GetShownTips())
        texts.push_back(tip.code != 0 ? "error " + std::to_string(tip.code) : tip.text);
    return texts;
}

}  // namespace gxtest
