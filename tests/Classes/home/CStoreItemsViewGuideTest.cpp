// The store's part in the tutorial: the tip on entering (step 8), the mask
// over the first recruit row (step 9), the tip after the recruit (step 10)
// and the mask over a hub button (step 11); a step it cannot show ends the
// tutorial.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/home/CItemView.h"
#include "Classes/home/CStoreItemsView.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/dlg/CDialogShowGuideTips.h"
#include "Classes/scene/dlg/CMaskModalLayer.h"
#include "tests/Classes/home/StoreScreenFixture.h"
#include "tests/Classes/scene/UserGuideManager/TestGuide.h"

#include <gtest/gtest.h>

namespace storetest {
namespace {

// Runs one tutorial step at a time through the store screen and looks for its result among the
// hub's children: a tip, a mask, or neither with the guide switched off. step() replaces the
// guide's content with a single step, and it has to be called before the event that shows that
// step, which is the opening of the store, onStepNext() or the reply to a recruit.
class StoreGuideTest : public StoreScreenTest {
protected:
    void SetUp() override
    {
        StoreScreenTest::SetUp();
        m_guide.install();
        profile()->m_level = 1;
        // A new player: the store's read of the player's data keeps level 1.
        answer("/qx_r_mainpage", 1301, "../mainpage_level1.xml");
    }
    void TearDown() override
    {
        // The reverse of SetUp: the screen goes down while the guide, which may have the store as
        // its delegate, is still installed.
        StoreScreenTest::TearDown();
        m_guide.remove();
    }
    // The tutorial of one store step: a tip (text) or a mask (border, button).
    void step(int number, const char* text, const char* border = "", const char* button = "")
    {
        // Any text makes the step a tip with actionType 1. An empty text makes it a mask with
        // actionType 0, which then needs the names of its border node and its button.
        const bool tip = *text != 0;
        const std::string action = std::string("<actionType>") + (tip ? "1" : "0") +
                                   "</actionType><modalType>0</modalType><borderName>" + border +
                                   "</borderName><maskButton>" + button + "</maskButton><text>" + text + "</text>";
        m_guide.step(number, tip ? 1 : 0, 8, action);
    }
    // Finds the first direct child of the given type; deeper nodes are not searched. A hub without
    // a child array gives null too.
    template <typename T>
    T* onHub() const
    {
        gx::GXArray* children = hub->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            if (auto* child = dynamic_cast<T*>(children->objectAtIndex(i)))
                return child;
        }
        return nullptr;
    }
    CUserGuideManager* guide() const { return CUserGuideManager::s_instance; }

    guidetest::TestGuide m_guide;
};

TEST_F(StoreGuideTest, EnteringShowsStepEightsTip)
{
    step(8, "Welcome to the store.");
    CStoreItemsView* store = openStore();
    ASSERT_NE(store, nullptr);
    auto* tip = onHub<CDialogShowGuideTips>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetDescription(), "Welcome to the store.");
    EXPECT_EQ(guide()->GetDelegate(), store);
}

TEST_F(StoreGuideTest, StepNineMasksTheFirstRowsButtonAndStopsTheListScrolling)
{
    step(9, "", "sprite_btn_getit", "sprite_btn_getit");
    CStoreItemsView* store = openStore();
    ASSERT_NE(store, nullptr);
    store->onStepNext();
    ASSERT_NE(onHub<CMaskModalLayer>(), nullptr);
    EXPECT_TRUE(guide()->IsEnabled());
    // If the list could still scroll, the row's button could move away from under its mask.
    EXPECT_FALSE(store->GetTable()->isTouchMove());
}

TEST_F(StoreGuideTest, AStepTheStoreCannotShowEndsTheTutorial)
{
    // Each case fails for one reason only. Step 12, for example, names btn_maingroup, a node that
    // step 11 can mask, so it is the number alone that ends the tutorial. Tab 1 is the one that
    // can be without rows, as tab 0 keeps its recruit rows even with an empty catalogue.
    const struct { const char* name; int number; const char* border; int tab; } cases[] = {
        {"step 9 on a node the row lacks", 9, "node_nowhere", 0},
        {"step 9 without a first row", 9, "sprite_btn_getit", 1},
        {"step 11 on a node the hub lacks", 11, "node_nowhere", 0},
        {"another step number", 12, "btn_maingroup", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tab == 1) {
            answer("/qx_r_shoplist", 1600, "shoplist_empty.xml");
            answer("/qx_r_shoplist", 1601, "shoplist_empty.xml");
            // A loaded catalogue is not requested again, so without this reset tab 1 would still
            // have the rows of the case before.
            CTradeMgr::s_instance->SetStatus(CTradeMgr::kStatusNotLoaded);
        }
        step(c.number, "", c.border, c.border);
        CStoreItemsView* store = openStore(c.tab);
        ASSERT_NE(store, nullptr);
        store->onStepNext();
        EXPECT_FALSE(guide()->IsEnabled());
        EXPECT_EQ(onHub<CMaskModalLayer>(), nullptr);
        // Leaves the store and gives the hub time to finish the change before the next case opens
        // a new one.
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

TEST_F(StoreGuideTest, StepElevenMasksAHubButton)
{
    step(11, "", "btn_maingroup", "btn_maingroup");
    CStoreItemsView* store = openStore();
    ASSERT_NE(store, nullptr);
    store->onStepNext();
    EXPECT_NE(onHub<CMaskModalLayer>(), nullptr);
    EXPECT_TRUE(guide()->IsEnabled());
}

TEST_F(StoreGuideTest, TheRecruitsReplyShowsStepTensTip)
{
    answer("/qx_w_recruit", 1900, "recruit_free.xml");
    CStoreItemsView* store = openStore();
    ASSERT_NE(store, nullptr);
    // Set only after the store has opened, so the tip found below comes from the recruit's reply
    // and not from entering.
    step(10, "Your first ninja!");
    cellAt(0)->onBtnBuy();
    ASSERT_TRUE(untilReplied(server.requestCount()));
    seconds(0.5f);
    auto* tip = onHub<CDialogShowGuideTips>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetDescription(), "Your first ninja!");
    EXPECT_EQ(guide()->GetDelegate(), store);
}

}  // namespace
}  // namespace storetest
