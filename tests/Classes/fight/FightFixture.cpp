/*
 * Builds the setting shared by the fight tests: the singletons, a hub and a counting screen as the
 * hub's current sub menu. Tests then put a fight result in place, open reward boxes on the hub,
 * tap nodes and step frames until a box is ready. The singletons are global, so SetUp creates them
 * for each test and TearDown drops them once the base class has cleaned up. Helpers that swap
 * tables or load the catalogue write to the same global objects.
 */
#include "tests/Classes/fight/FightFixture.h"

#include "Classes/fight/CDialogShowBox.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/network/QXReply.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "gx/cocoa/GXArray.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/GXFileUtils.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/gxaudio/PlayingSources.h"
#include "tests/support/Singletons.h"

#include <algorithm>

namespace fighttest {

// Exact fit stretches each axis on its own to fill the window, so the 768 x 1024 layout is not
// shown in proportion on a square view.
void FightTest::useBundleDesign()
{
    gx::GXEGLView::sharedOpenGLView()->setDesignResolutionSize(768, 1024, gx::kResolutionExactFit);
}

gxtest::RGBA FightTest::pixelAt(const std::vector<gxtest::RGBA>& image, const gx::GXPoint& point) const
{
    // Each axis has its own scale to match the exact fit: the design's centre (384, 512) becomes
    // kSize / 2 on both axes.
    return at(image, static_cast<int>(point.x * kSize / 768), static_cast<int>(point.y * kSize / 1024));
}

void FightTest::SetUp()
{
    ScreenTest::SetUp();
    CFightResultData::s_instance = new CFightResultData();
    CPlayerMarkFragmentsMgr::s_instance = new CPlayerMarkFragmentsMgr();
    makeHub();
    // After the hub: its catalogue request would wait for a network service
    // these tests do not have.
    CTradeMgr::s_instance = new CTradeMgr();
    screen = new CountingScreen();
    screen->init();
    // Set before the screen joins the hub, so that it is already in force when the screen is
    // entered.
    screen->SetRunDoor(false);
    hub->addChild(screen);
    hub->SetCurrentSubMenu(screen);
    screen->release();
}

void FightTest::TearDown()
{
    // The hub lets go of the current screen while both still exist. A test may have cleared the
    // hub already, hence the check.
    if (hub)
        hub->SetCurrentSubMenu(nullptr);
    screen = nullptr;
    ScreenTest::TearDown();
    m_sound.reset();
    // The singletons go in the reverse order of their creation, and only after the base teardown,
    // so nodes that read them while being cleaned up still find them.
    gxtest::dropInstance(CTradeMgr::s_instance);
    gxtest::dropInstance(CPlayerMarkFragmentsMgr::s_instance);
    gxtest::dropInstance(CFightResultData::s_instance);
}

CFightResultData* FightTest::fight()
{
    return CFightResultData::s_instance;
}

// The role goes into the preview's type and the outcome into its result, 1 for a win. The kind of
// fight is not part of this reply, so it is set by hand, after Clear and the parse. There are no
// ninja lists; tests that need line-ups have to build their own reply.
void FightTest::setFight(bool won, int kind, int role)
{
    const std::string reply = "<root code=\"0\"><fight><preview type=\"" + std::to_string(role) + "\" result=\"" +
                              (won ? "1" : "0") + "\" defensenick=\"Kaito\" defensecountry=\"2\"" +
                              " defenselevel=\"17\"/></fight></root>";
    pugi::xml_document document;
    const pugi::xml_node root = QXReply::ParseRoot(document, reply);
    fight()->Clear();
    fight()->InitFromXML(root);
    fight()->SetFightType(kind);
}

std::string FightTest::text(gx::GXNode* node)
{
    if (auto* system = dynamic_cast<gx::GXLabelTTF*>(node))
        return system->getString();
    if (auto* bitmap = dynamic_cast<gx::GXLabelBMFont*>(node))
        return bitmap->getString();
    // Also the answer for a null node, since both casts then give null. The text differs from an
    // empty label, so a missing node does not pass for one.
    return "<none>";
}

// Taps the middle of the node, worked out in its own space and converted to world space, so scaled
// or nested parents are allowed for. The null assertion leaves this function only; the calling
// test goes on.
void FightTest::tapNode(gx::GXNode* node)
{
    ASSERT_NE(node, nullptr);
    const gx::GXSize size = node->getContentSize();
    const gx::GXPoint p = node->convertToWorldSpace(gx::GXPoint(size.width / 2, size.height / 2));
    tap(p.x, p.y);
}

std::vector<CDialogShowBox*> FightTest::boxes() const
{
    std::vector<CDialogShowBox*> found;
    if (!hub || !hub->getChildren())
        return found;
    for (unsigned int i = 0; i < hub->getChildren()->count(); ++i) {
        if (auto* box = dynamic_cast<CDialogShowBox*>(hub->getChildren()->objectAtIndex(i)))
            found.push_back(box);
    }
    // The topmost box comes first. Boxes of equal z order keep the order of the hub's children,
    // which is why the sort has to be stable.
    std::stable_sort(found.begin(), found.end(),
                     [](CDialogShowBox* a, CDialogShowBox* b) { return a->getZOrder() > b->getZOrder(); });
    return found;
}

void FightTest::untilReady(CDialogShowBox* box)
{
    // Stops after at most 120 frames, so a box that never gets ready fails the test instead of
    // hanging it. A box that is ready already uses no frame.
    for (int i = 0; i < 120 && !box->IsReady(); ++i)
        frame();
    ASSERT_TRUE(box->IsReady());
}

// The box comes back with its creation reference still held and without init, so its show type can
// be set first. finishOpen then has to be called to initialise it and give up that reference.
CDialogShowBox* FightTest::newBox(const FightReward& reward)
{
    CDialogShowBox* box = new CDialogShowBox();
    box->SetRewardData(reward);
    return box;
}

CDialogShowBox* FightTest::finishOpen(CDialogShowBox* box)
{
    box->init();
    box->setPosition(gx::GXPoint(0, 0));
    box->setAnchorPoint(gx::GXPoint(0, 0));
    // From here the hub keeps the box alive, and the returned pointer is good only until the box
    // is removed.
    hub->addChild(box, 6);
    box->release();
    return box;
}

CDialogShowBox* FightTest::openBoxOfKind(const FightReward& reward, int kind)
{
    return openBox(reward, [kind](CDialogShowBox* box) {
        box->SetShowType(kind);
        box->SetCurrShowType(kind);
        box->SetShowIndex(0);
    });
}

CDialogShowBox* FightTest::openBoxFirstShow(const FightReward& reward)
{
    return openBox(reward, [](CDialogShowBox* box) { box->CheckFirstShow(); });
}

void FightTest::applyReward(const FightReward& reward)
{
    CPlayerDataMgr::s_instance->AddDataFromReward(reward);
}

// Goods get the ids 1 to count, and only ownedId has a stock. With count 3, ownedId 2 and owned 5
// the bag numbers are 0, 5, 0; an ownedId outside the range leaves them all at 0.
void FightTest::loadCatalogue(int count, int ownedId, int owned)
{
    std::string xml = "<VELMORA code=\"0\"><shoplist>";
    for (int id = 1; id <= count; ++id) {
        xml += "<goods><propid>" + std::to_string(id) + "</propid><bagnum>" +
               std::to_string(id == ownedId ? owned : 0) + "</bagnum></goods>";
    }
    xml += "</shoplist></VELMORA>";
    CTradeMgr::s_instance->LoadShopInfo(1601, xml);
}

// The folder goes to the front of the search paths, so its tables win over files of the same name
// further back. The cached lookups must be purged before the new manager loads, or names resolved
// earlier would still lead to the old files. Pointers into the old manager's tables are invalid
// afterwards.
void FightTest::useTablePack(const std::string& folder)
{
    delete DatabaseMgr::s_instance;
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.insert(paths.begin(), folder);
    files->setSearchPaths(paths);
    files->purgeCachedEntries();
    DatabaseMgr::s_instance = new DatabaseMgr();
    DatabaseMgr::s_instance->LoadClientTables(0);
}

void FightTest::startSound()
{
    // The session lives until TearDown resets it. On a second call the new session is constructed
    // before the old one is destroyed.
    m_sound = std::make_unique<SoundSession>();
}

int FightTest::playingEffects()
{
    return gxtest::playingSources();
}

CardNetData card(int type, int dataId, int guid)
{
    CardNetData data;
    data.m_type = type;
    data.m_dataid = dataId;
    data.m_guid = guid;
    return data;
}

DropProData prop(int id, int count)
{
    DropProData data;
    data.m_id = id;
    data.m_count = count;
    return data;
}

}  // namespace fighttest
