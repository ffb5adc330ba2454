#include "tests/Classes/scene/cards/CardScreensFixture.h"

#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CNetWork.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/sublayer/CMyBackpackCardView.h"
#include "Classes/scene/sublayer/CMyBackpackView.h"
#include "Classes/scene/sublayer/CMyGroupCardView.h"
#include "Classes/scene/sublayer/CMyGroupView.h"
#include "extensions/network/GXHttpClient.h"
#include "gx/GXDirector.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Normalconfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace cardstest {

namespace {

std::string ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(VELMORA_CARD_REPLIES) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

void CardScreensTest::SetUp()
{
    hubtest::HubTest::SetUp();
    ASSERT_TRUE(server.start());
    CNetWork::s_instance = new CNetWork();
    QXRequestFiller::s_instance = new QXRequestFiller();
    CNetUser::s_instance = new CNetUser();
    CNetUser::s_instance->SetDomain(server.baseURL().c_str());
    CNetUser::s_instance->SetSessionID("s-1");
    CNetUser::s_instance->SetUserID("10042");
    answer("/qx_r_ninjalist", 1200, "team.xml");
    // The home screen reloads the player when it opens.
    answer("/qx_r_mainpage", 1301, "../mainpage.xml");

    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    pugi::xml_document bag;
    pugi::xml_node root = QXReply::ParseRoot(bag, ReadFixture("bag.xml"));
    for (pugi::xml_node card = root.child("card"); card; card = card.next_sibling("card"))
        player->AddObjFromXML(card);
    profile()->m_maxmembersize = 4;
    profile()->m_level = 5;
    player->GetActiveTeam()->InitSize(4);
    applyTeam("team.xml");
}

void CardScreensTest::TearDown()
{
    // Every transfer ends and is delivered before the screens go.
    EXPECT_TRUE(untilIdle());
    gx::extension::GXHttpClient::destroyInstance();
    hubtest::HubTest::TearDown();
    server.stop();
    delete CNetUser::s_instance;
    CNetUser::s_instance = nullptr;
    delete QXRequestFiller::s_instance;
    QXRequestFiller::s_instance = nullptr;
    delete CNetWork::s_instance;
    CNetWork::s_instance = nullptr;
}

void CardScreensTest::answer(const char* path, int cmd, const std::string& file, const std::vector<std::string>& later)
{
    gxtest::FakeRoute route(path, cmd, file);
    route.laterFiles = later;
    server.addRoute(route);
}

bool CardScreensTest::until(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        m_frames.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool CardScreensTest::untilIdle()
{
    gx::GXScheduler* scheduler = gx::GXDirector::sharedDirector()->getScheduler();
    gx::extension::GXHttpClient* client = gx::extension::GXHttpClient::getInstance();
    return until([&] { return scheduler->isTargetPaused(client); });
}

bool CardScreensTest::untilReplied(size_t count)
{
    gx::GXScheduler* scheduler = gx::GXDirector::sharedDirector()->getScheduler();
    gx::extension::GXHttpClient* client = gx::extension::GXHttpClient::getInstance();
    return until([&] { return server.requestCount() >= count && scheduler->isTargetPaused(client); });
}

void CardScreensTest::applyTeam(const std::string& file)
{
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, ReadFixture(file));
    CPlayerDataMgr::s_instance->GetActiveTeam()->InitFromXML(root.child("ninjalist"));
}

CTeamCard* CardScreensTest::slot(int index)
{
    return CPlayerDataMgr::s_instance->GetActiveTeam()->GetTeamCardByIndex(index);
}

CMyGroupView* CardScreensTest::openTeam(CMyGroupView* screen)
{
    if (screen)
        hub->ChangeToSub(screen, E_GAMEGROUPVIEW);
    else
        hub->ChangeToSub(E_GAMEGROUPVIEW);
    EXPECT_TRUE(until([&] { return dynamic_cast<CMyGroupView*>(hub->GetCurrentSubMenu()) != nullptr; }));
    EXPECT_TRUE(untilIdle());
    seconds(1);
    return dynamic_cast<CMyGroupView*>(hub->GetCurrentSubMenu());
}

CMyBackpackView* CardScreensTest::openBackpack(CMyBackpackView* screen)
{
    if (screen)
        hub->ChangeToSub(screen, E_BACKPACKVIEW);
    else
        hub->ChangeToSub(E_BACKPACKVIEW);
    EXPECT_TRUE(until([&] { return dynamic_cast<CMyBackpackView*>(hub->GetCurrentSubMenu()) != nullptr; }));
    seconds(1);
    return dynamic_cast<CMyBackpackView*>(hub->GetCurrentSubMenu());
}

CMyGroupCardView* CardScreensTest::teamRow(CMyGroupView* screen, unsigned int index)
{
    gx::extension::GXTableViewCell* cell = screen && screen->GetTable() ? screen->GetTable()->cellAtIndex(index) : nullptr;
    return cell ? dynamic_cast<CMyGroupCardView*>(cell->getChildByTag(CMyGroupView::kRowTag)) : nullptr;
}

CMyBackpackCardView* CardScreensTest::backpackRow(CMyBackpackView* screen, unsigned int index)
{
    gx::extension::GXTableViewCell* cell = screen && screen->GetTable() ? screen->GetTable()->cellAtIndex(index) : nullptr;
    return cell ? dynamic_cast<CMyBackpackCardView*>(cell->getChildByTag(CMyBackpackView::kRowTag)) : nullptr;
}

void CardScreensTest::tapNode(gx::GXNode* node)
{
    ASSERT_NE(node, nullptr);
    const gx::GXPoint at = centreOf(node);
    tap(at.x, at.y);
}

std::vector<gxtest::RecordedRequest> CardScreensTest::requestsTo(const std::string& path) const
{
    std::vector<gxtest::RecordedRequest> found;
    for (const gxtest::RecordedRequest& request : server.requests()) {
        if (request.path == path)
            found.push_back(request);
    }
    return found;
}

std::vector<std::pair<std::string, std::string>> CardScreensTest::ownFields(const gxtest::RecordedRequest& request)
{
    std::vector<std::pair<std::string, std::string>> own;
    bool after = false;
    for (const auto& field : request.fields) {
        after = after || field.first == "Cmd";
        if (after)
            own.push_back(field);
    }
    return own;
}

void CardScreensTest::setSetting(int id, unsigned value)
{
    CTableCache<Struct_Normalconfig>* settings = DatabaseMgr::s_instance->GetTable<Struct_Normalconfig>();
    Struct_Normalconfig row;
    settings->GetEntry(id, &row);
    row.m_id = static_cast<uint32_t>(id);
    row.m_value = value;
    settings->AddEntry(&row);
}

}  // namespace cardstest
