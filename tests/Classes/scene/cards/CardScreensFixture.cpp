/*
 * Puts the player, the team and the fake server into a known state and opens the card screens for
 * the tests. SetUp registers the replies first, then fills the bag, sizes the team and applies it.
 * The open functions switch the hub, wait for the screen to be current and return it, or null if
 * another screen is there. The row finders then read the cells of its table. Player data lives in
 * the CPlayerDataMgr singleton, which the tests and the screens share.
 */
#include "tests/Classes/scene/cards/CardScreensFixture.h"

#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/QXReply.h"
#include "Classes/scene/sublayer/CMyBackpackCardView.h"
#include "Classes/scene/sublayer/CMyBackpackView.h"
#include "Classes/scene/sublayer/CMyGroupCardView.h"
#include "Classes/scene/sublayer/CMyGroupView.h"

#include <gtest/gtest.h>

namespace cardstest {

void CardScreensTest::SetUp()
{
    // The server and the hub come from the base class, so its set-up has to run before a route is
    // added.
    OnlineHubTest::SetUp();
    // The home screen reloads the player, the roulette and the war status
    // when it opens; the store reads its catalogue, the adventure, duel and
    // marks screens their lists, when a row's link opens them.
    OnlineHubTest::answer({{"/qx_r_ninjalist", 1200, "team.xml"},
                           {"/qx_r_mainpage", 1301, "../mainpage.xml"},
                           {"/qx_r_wheel", 1400, "../wheel.xml"},
                           {"/qx_r_war", 7200, "../home/war_off.xml"},
                           {"/qx_r_shoplist", 1601, "../store/shoplist.xml"},
                           {"/qx_r_adventure", 1400, "../adventure.xml"},
                           {"/qx_r_pk", 1701, "../duel.xml"},
                           {"/qx_r_markchip", 1600, "../markchip.xml"}});

    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    pugi::xml_document bag;
    pugi::xml_node root = QXReply::ParseRoot(bag, reply("bag.xml"));
    for (pugi::xml_node card = root.child("card"); card; card = card.next_sibling("card"))
        player->AddObjFromXML(card);
    profile()->m_maxmembersize = 4;
    profile()->m_level = 5;
    // The positions are made before the team is applied, in the same order that a test must keep
    // when it resizes the team.
    player->GetActiveTeam()->InitSize(4);
    applyTeam("team.xml");
}

void CardScreensTest::answer(const char* path, int cmd, const std::string& file, const std::vector<std::string>& later)
{
    // Later calls add another route for the same path and Cmd, which is how a test replaces a
    // reply given in SetUp.
    gxtest::FakeRoute route(path, cmd, file);
    route.laterFiles = later;
    server.addRoute(route);
}

void CardScreensTest::applyTeam(const std::string& file)
{
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, reply(file));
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
    // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. The caller
    // has to check the result for null.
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
    // Unlike openTeam, this does not wait for the server to be idle, so a request may still be
    // unanswered on return.
    EXPECT_TRUE(until([&] { return dynamic_cast<CMyBackpackView*>(hub->GetCurrentSubMenu()) != nullptr; }));
    seconds(1);
    return dynamic_cast<CMyBackpackView*>(hub->GetCurrentSubMenu());
}

CMyGroupCardView* CardScreensTest::teamRow(CMyGroupView* screen, unsigned int index)
{
    // A missing screen, a missing table and a row without a cell all end as null, so a caller
    // needs just one check.
    gx::extension::GXTableViewCell* cell = screen && screen->GetTable() ? screen->GetTable()->cellAtIndex(index) : nullptr;
    return cell ? dynamic_cast<CMyGroupCardView*>(cell->getChildByTag(CMyGroupView::kRowTag)) : nullptr;
}

CMyBackpackCardView* CardScreensTest::backpackRow(CMyBackpackView* screen, unsigned int index)
{
    gx::extension::GXTableViewCell* cell = screen && screen->GetTable() ? screen->GetTable()->cellAtIndex(index) : nullptr;
    return cell ? dynamic_cast<CMyBackpackCardView*>(cell->getChildByTag(CMyBackpackView::kRowTag)) : nullptr;
}

std::vector<std::pair<std::string, std::string>> CardScreensTest::ownFields(const gxtest::RecordedRequest& request)
{
    std::vector<std::pair<std::string, std::string>> own;
    bool after = false;
    for (const auto& field : request.fields) {
        // Once Cmd is met the flag stays set: Uid, Session, Cmd, Seq gives Cmd, Seq. A body
        // without Cmd gives an empty list.
        after = after || field.first == "Cmd";
        if (after)
            own.push_back(field);
    }
    return own;
}

}  // namespace cardstest
