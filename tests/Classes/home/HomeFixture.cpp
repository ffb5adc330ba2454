/*
 * Sets up everything the home screen tests run in and takes it down again: the managers, the
 * canned server replies, the script bindings and a hub that already shows a screen. A test fills
 * the team first and then opens a home screen, which leaves any earlier one, lets old transfers
 * finish, clears the server's record and waits until the new screen's requests are answered. The
 * request queries read that one record and split it by path into message lists and the rest, so
 * after an opening they speak of the newest screen alone.
 */
#include "tests/Classes/home/HomeFixture.h"

#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CTeamCard.h"
#include "Classes/gameobj/CardNetData.h"
#include "Classes/notice/CNoticeDataMgr.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/sublayer/countrywar/CCountryWarFightDataMgr.h"
#include "Classes/script/GameLua.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/userdefault/CUserDefaultMgr.h"
#include "extensions/network/GXHttpClient.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXArray.h"
#include "libs/lua/gx_support/GXLuaEngine.h"
#include "tests/support/Singletons.h"

#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <typeinfo>

namespace hometest {

namespace {

// The whole path is compared, so the same path with anything added to it would count as part of
// the chain.
bool IsMessageList(const std::string& path)
{
    return path == "/qx_r_fightmsg" || path == "/qx_r_friendmsg" || path == "/qx_r_systemmsg";
}

}  // namespace

void HomeTest::SetUp()
{
    adventuretest::AdventureTest::SetUp();
    CUserDefaultMgr::s_instance = new CUserDefaultMgr();
    CSoundMgr::s_instance = new CSoundMgr();
    // The listener captures this fixture and is set through a static call, so it would outlive the
    // test if TearDown did not unset it.
    CSoundMgr::SetEffectListener([this](int id) { sounds.push_back(id); });
    CCountryWarFightDataMgr::s_instance = new CCountryWarFightDataMgr();
    CNoticeDataMgr::s_instance = new CNoticeDataMgr();
    answer({{"/qx_r_wheel", 1400, "wheel.xml"},
            {"/qx_r_war", 7200, "war_off.xml"},
            {"/qx_w_ninjalist", 2300, "teamchange.xml"},
            {"/qx_w_invitecode", 1, "invite.xml"},
            {"/qx_r_fightmsg", 1803, "../messages/fight.xml"},
            {"/qx_r_friendmsg", 1804, "../messages/friend.xml"},
            {"/qx_r_systemmsg", 1802, "../messages/system.xml"}});
    // The game's bindings, which the bundle's home scripts call.
    tolua_Game_open(gx::GXLuaEngine::defaultEngine()->getLuaStack()->getLuaState());
    // This brings up a home screen that asks the server at once, so the replies, managers and
    // bindings above have to be in place first.
    giveHubContent();
    // The hub's own first home screen is installed before any test begins.
    EXPECT_TRUE(until([&] { return hub->GetCurrentSubMenu() && !hub->GetPendingSubMenu(); }));
}

void HomeTest::TearDown()
{
    // The base part goes first so that the managers made in SetUp outlive what it destroys; they
    // are then dropped in the reverse order of their creation.
    adventuretest::AdventureTest::TearDown();
    CSoundMgr::SetEffectListener(nullptr);
    gxtest::dropInstance(CNoticeDataMgr::s_instance);
    gxtest::dropInstance(CCountryWarFightDataMgr::s_instance);
    gxtest::dropInstance(CSoundMgr::s_instance);
    gxtest::dropInstance(CUserDefaultMgr::s_instance);
}

CDefaultMainMenu* HomeTest::openHome(CUIMessger* bag, size_t requests)
{
    // A home screen left over could still send requests, and those would be counted for the new
    // one, so it must be gone before the record is cleared.
    leaveHome();
    // Every earlier transfer ends and is delivered before the record starts.
    EXPECT_TRUE(untilIdle());
    server.clearRequests();
    auto* home = new CDefaultMainMenu();
    // The caller's reference is given up here: after the call the caller must neither release the
    // bag nor use it without a reference of its own.
    if (bag) {
        home->SetInitMessager(bag);
        bag->release();
    }
    hub->ChangeToSub(home, E_DEFAULTMENU);
    EXPECT_TRUE(until([&] { return hub->GetCurrentSubMenu() == home; }));
    // Three is the number of paths IsMessageList knows. Repeats are not filtered out, so this
    // counts requests, not different lists.
    EXPECT_TRUE(until([&] { return listPaths().size() >= 3; }));
    EXPECT_TRUE(untilChainReplied(requests));
    frame();
    return home;
}

// The count only proves that the server saw the requests; the HTTP client being paused in the
// scheduler is taken as the sign that the replies were handed out. Both are tested in the same
// check because a reply may set off the next request of the chain.
bool HomeTest::untilChainReplied(size_t count)
{
    gx::GXScheduler* scheduler = gx::GXDirector::sharedDirector()->getScheduler();
    gx::extension::GXHttpClient* client = gx::extension::GXHttpClient::getInstance();
    return until([&] { return chain().size() >= count && scheduler->isTargetPaused(client); });
}

void HomeTest::leaveHome()
{
    // The current type alone is not enough, as an old home screen may still hang under the content
    // node while the screens change. No content node, or one without a child array, counts as
    // holding no home screen.
    auto gone = [&] {
        gx::GXNode* content = hub->GetSubContentNode();
        gx::GXArray* children = content ? content->getChildren() : nullptr;
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            if (dynamic_cast<CDefaultMainMenu*>(children->objectAtIndex(i)))
                return false;
        }
        return hub->GetCurrentSubMenuType() == E_FRIENDLISTVIEW && !hub->GetPendingSubMenu();
    };
    // Calling this twice in a row therefore starts no second screen change.
    if (gone())
        return;
    hub->ChangeToSub(E_FRIENDLISTVIEW);
    // The door closes, the other screen comes, the door opens: then no home screen is left.
    EXPECT_TRUE(until(gone));
}

// For example, makeTeam(3, 2) gives ninja 1001 at level 10 in slot 0, ninja 1002 at level 11 in
// slot 1, and an empty slot 2.
void HomeTest::makeTeam(int slots, int ninjas, int reincarnation)
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    CActiveTeamMgr* team = player->GetActiveTeam();
    int& maximum = player->GetPlayerInfoData()->m_maxmembersize;
    // The maximum is only raised here. A test that sets 5 and then asks for 3 slots keeps 5, which
    // is how it gets locked cells.
    maximum = std::max(maximum, slots);
    team->InitSize(slots);
    for (int i = 0; i < ninjas; ++i) {
        CardNetData card;
        card.m_dataid = i + 1;
        card.m_guid = 1001 + i;
        card.m_type = 1;
        card.m_level = 10 + i;
        card.m_reincarnationLevel = reincarnation + i;
        // The card joins the player's cards before the slot's element refers to it by the same
        // unique id, 1001 + i.
        player->AddObjFromNetCardData(card);
        pugi::xml_document document;
        pugi::xml_node ninja = document.append_child("ninja");
        // seq counts from 1, while the index passed to AddGameCardFromXML counts from 0.
        ninja.append_child("seq").text().set(i + 1);
        ninja.append_child("ninjaid").text().set(1001 + i);
        team->AddGameCardFromXML(ninja, i);
    }
}

// Moving the entries out relies on requests() handing over a copy of its own; the waiting loop and
// paths() call this repeatedly and need the record intact.
std::vector<gxtest::RecordedRequest> HomeTest::chain() const
{
    std::vector<gxtest::RecordedRequest> requests;
    for (gxtest::RecordedRequest& request : server.requests()) {
        if (!IsMessageList(request.path))
            requests.push_back(std::move(request));
    }
    return requests;
}

std::vector<std::string> HomeTest::paths() const
{
    std::vector<std::string> seen;
    for (const gxtest::RecordedRequest& request : chain())
        seen.push_back(request.path);
    return seen;
}

std::vector<std::string> HomeTest::listPaths() const
{
    std::vector<std::string> seen;
    for (const gxtest::RecordedRequest& request : server.requests()) {
        if (IsMessageList(request.path))
            seen.push_back(request.path);
    }
    return seen;
}

// The field is looked for first so that an empty value can be told from an absent one.
std::string HomeTest::field(const gxtest::RecordedRequest& request, const std::string& name)
{
    return request.hasField(name) ? request.field(name) : "(none)";
}

// Makes a throwaway screen of the type and compares the classes of the two objects, so types that
// share a class cannot be told apart. With nothing pending, or a type the factory makes nothing
// for, the answer is false. The sample belongs to this method, which releases it.
bool HomeTest::pendingIs(SUBMENUTYPE type) const
{
    ISubMenu* pending = hub->GetPendingSubMenu();
    ISubMenu* sample = CMainMenu::CreateSubMenu(type);
    const bool same = pending && sample && typeid(*pending) == typeid(*sample);
    if (sample)
        sample->release();
    return same;
}

std::string HomeTest::lastTip() const
{
    return hub->GetShownTips().empty() ? "" : hub->GetShownTips().back().text;
}

}  // namespace hometest
