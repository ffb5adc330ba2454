/*
 * Runs the upgrade screen inside a live hub with prepared server replies. SetUp builds on the
 * online hub fixture, adds the two managers and registers the replies, and TearDown undoes this in
 * reverse. A case first puts cards into the model with addCard, then opens the screen with
 * openUpgrade, because the candidates come from the model. Taps go through world coordinates as a
 * player's would, and the results are read back as tips, screen state or recorded requests.
 */
#include "tests/Classes/scene/upgrade/UpgradeFixture.h"

#include "Classes/equipment/CPlayerAccessories.h"
#include "Classes/equipment/CPlayerArmor.h"
#include "Classes/equipment/CPlayerWeapon.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CPlayerNinjutsu.h"
#include "Classes/gameobj/CardNetData.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/sublayer/CUpgradeView.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/ui/GXMyTableView.h"
#include "tests/support/Singletons.h"

#include <gtest/gtest.h>


namespace upgradetest {

void UpgradeTest::SetUp()
{
    OnlineHubTest::SetUp();
    // The fixture makes this instance and the next, and TearDown drops them, so no state passes
    // from one case to another.
    CTradeMgr::s_instance = new CTradeMgr();
    CSoundMgr::s_instance = new CSoundMgr();
    // The six commands get a default reply. A test that needs another one calls answer for its
    // command after this.
    for (int cmd = 2500; cmd <= 2505; ++cmd)
        answer(cmd, "strengthen_nolevel.xml");
    // The home screen's reads when a test goes back there.
    OnlineHubTest::answer({{"/qx_r_mainpage", 1301, "mainpage_upgrade.xml"},
                           {"/qx_r_wheel", 1400, "../wheel.xml"},
                           {"/qx_r_war", 7200, "../home/war_off.xml"}});
}

void UpgradeTest::TearDown()
{
    // The sound must stop while the manager still exists, as it is dropped below.
    CSoundMgr::s_instance->StopBackgroundSound();
    // The base goes down before the two managers, so whatever the hub does while closing can still
    // reach them.
    OnlineHubTest::TearDown();
    gxtest::dropInstance(CSoundMgr::s_instance);
    gxtest::dropInstance(CTradeMgr::s_instance);
}

IGameCardBase* UpgradeTest::addCard(int kind, int dataId, int guid, int level, bool inUse)
{
    IGameCardBase* card = nullptr;
    switch (kind) {
    case e_obj_ninja:
        card = new CPlayerNinja();
        break;
    case e_obj_weapon:
        card = new CPlayerWeapon();
        break;
    case e_obj_armors:
        card = new CPlayerArmor();
        break;
    case e_obj_accessori:
        card = new CPlayerAccessories();
        break;
    case e_obj_ninjutsu:
        card = new CPlayerNinjutsu();
        break;
    // Any kind not named above becomes a mark, so a mistyped kind does not fail here.
    default:
        card = new CPlayerMark();
        break;
    }
    CardNetData data;
    data.m_dataid = dataId;
    data.m_guid = guid;
    data.m_level = level;
    data.m_isused = inUse;
    // The card is filled before it enters the model, so the model receives it with its guid and
    // its in-use flag set.
    card->InitFromNetData(data);
    CPlayerDataMgr::s_instance->AddObj(card);
    return card;
}

CUpgradeView* UpgradeTest::openUpgrade(IGameCardBase* target, int kind, SUBMENUTYPE back, CUIMessger* bag)
{
    // A switch to the type on show is ignored: another screen comes between.
    if (hub->GetCurrentSubMenuType() == E_UPGRADEVIEW) {
        hub->ChangeToSub(E_FRIENDLISTVIEW);
        EXPECT_TRUE(until([&] { return hub->GetCurrentSubMenuType() == E_FRIENDLISTVIEW; }));
    }
    auto* screen = new CUpgradeView();
    // Target, back menu and bag are set before the switch, so they are in place when the hub takes
    // the screen over.
    screen->SetUpgradeCard(target, kind);
    screen->SetBackMenu(back);
    if (bag)
        screen->SetInitMessager(bag);
    hub->ChangeToSub(screen, E_UPGRADEVIEW);
    // The door closes over the screen before and opens over this one.
    EXPECT_TRUE(until([&] { return hub->GetCurrentSubMenu() == screen; }));
    seconds(1);
    // Read from the hub again and not returned from the local pointer: if the switch did not
    // happen, the caller gets another class as null and its own assert stops the test.
    return dynamic_cast<CUpgradeView*>(hub->GetCurrentSubMenu());
}

void UpgradeTest::tapCell(CUpgradeView* screen, int index)
{
    gx::extension::GXTableViewCell* cell = screen->GetTable()->cellAtIndex(static_cast<unsigned int>(index));
    // A cell scrolled out of view can be null. The assert leaves this helper but not the calling
    // test, which goes on with its next line.
    ASSERT_NE(cell, nullptr) << "cell " << index << " is shown";
    const gx::GXSize size = screen->cellSizeForTable(nullptr);
    // Aims at the middle of the cell and converts to world space, so the tap is right at any
    // scroll offset.
    const gx::GXPoint at = cell->convertToWorldSpace(gx::GXPoint(size.width / 2, size.height / 2));
    tap(at.x, at.y);
}

void UpgradeTest::chooseByGuid(CUpgradeView* screen, int guid)
{
    const std::vector<IGameCardBase*>& shown = screen->GetCandidates();
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i]->GetGUID() == guid) {
            tapCell(screen, static_cast<int>(i));
            return;
        }
    }
    // A guid that is in use, or the target's own, is not among the candidates and ends here. The
    // failure is recorded without stopping the test.
    ADD_FAILURE() << "no candidate " << guid;
}

std::vector<std::string> UpgradeTest::tips() const
{
    std::vector<std::string> texts;
    // Keeps the order in which the hub showed the tips, so back() is the latest one. The list is
    // not emptied between taps.
    for (const CMainMenu::Tip& tip : hub->GetShownTips())
        texts.push_back(tip.text);
    return texts;
}

std::string UpgradeTest::menu(int id)
{
    return uifile::MenuString(id, 128);
}

void UpgradeTest::answer(int cmd, const std::string& file, int delayMs, int failOn)
{
    OnlineHubTest::answer("/qx_w_strengthen", cmd, file, delayMs, failOn);
}

std::vector<gxtest::RecordedRequest> UpgradeTest::upgradeRequests() const
{
    return requestsTo("/qx_w_strengthen");
}

}  // namespace upgradetest
