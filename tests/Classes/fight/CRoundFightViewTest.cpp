/*
 * Follows the intro that precedes a replay, from the leads and names it shows to the moment it
 * hands over to the replay view and leaves its parent. The tests load a canned reply into the
 * fight data first, since the intro takes its contents from there, then add the intro and step
 * frames. Further tests cover a missing hub and replies that cannot be parsed.
 */
#include "Classes/fight/CRoundFightView.h"
#include "Classes/fight/CRoundTeamFightView.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/sound/CSoundMgr.h"
#include "gx/cocoa/GXArray.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/fight/ReplayFixture.h"

#include <gtest/gtest.h>

namespace replaytest {
namespace {

class CRoundFightViewTest : public ReplayTest {
protected:
    // Start comes after addChild, so the intro already has its parent when it begins. After
    // release the parent holds it, and a test that looks at it past its removal must retain it
    // first.
    CRoundFightView* makeIntro(gx::GXNode* parent)
    {
        auto* intro = new CRoundFightView();
        intro->init();
        parent->addChild(intro, 4);
        intro->Start();
        intro->release();
        return intro;
    }
    static bool shows(gx::GXNode* node, const char* frame)
    {
        auto* sprite = dynamic_cast<gx::GXSprite*>(node);
        gx::GXSpriteFrame* wanted = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
        return sprite && wanted && sprite->isFrameDisplayed(wanted);
    }
};

TEST_F(CRoundFightViewTest, TheIntroShowsBothLeadsAndNamesAndMarksTheHubInFight)
{
    makeHub();
    ASSERT_TRUE(loadFight(reply("plain_won")));
    EXPECT_FALSE(hub->IsInFight());
    CRoundFightView* intro = makeIntro(hub);
    EXPECT_TRUE(hub->IsInFight());
    EXPECT_TRUE(CSoundMgr::s_instance->IsBackgroundSoundPlaying());
    // Ninja 1 and 3: qualities 1 and 3.
    EXPECT_TRUE(shows(intro->GetNode("sprite_myicon"), "middle_frame_01"));
    EXPECT_TRUE(shows(intro->GetNode("sprite_enemyicon"), "middle_frame_03"));
    for (const char* name : {"sprite_myicon", "sprite_enemyicon"}) {
        gx::GXNode* icon = intro->GetNode(name);
        ASSERT_EQ(icon->getChildrenCount(), 1u) << name;
        auto* picture = static_cast<gx::GXNode*>(icon->getChildren()->objectAtIndex(0));
        EXPECT_FLOAT_EQ(picture->getScale(), 0.5f);
        // A child's position is in its parent's coordinates, so half the icon's content size is
        // its centre.
        EXPECT_FLOAT_EQ(picture->getPosition().x, icon->getContentSize().width / 2);
        EXPECT_FLOAT_EQ(picture->getPosition().y, icon->getContentSize().height / 2);
    }
    EXPECT_EQ(LabelText(intro->GetNode("label_myninja")), "noname");
    EXPECT_EQ(LabelText(intro->GetNode("label_enemyninja")), "Rival");
}

TEST_F(CRoundFightViewTest, AnEmptyEnemyNickShowsTheFirstEnemysTableName)
{
    makeHub();
    ASSERT_TRUE(loadFight(reply("plain_won")));
    // The load leaves "Rival" here, so the name is replaced after it and before the intro reads
    // it.
    CFightResultData::s_instance->SetEnemyName("");
    CRoundFightView* intro = makeIntro(hub);
    EXPECT_EQ(LabelText(intro->GetNode("label_enemyninja")), "Renji");
}

TEST_F(CRoundFightViewTest, AnEmptyEnemyListKeepsTheFilesPictureAndLabel)
{
    makeHub();
    ASSERT_TRUE(loadFight(reply("no_sides")));
    CRoundFightView* intro = makeIntro(hub);
    // Without sides neither icon nor label is written; the player's label also keeps its own "me"
    // instead of "noname".
    EXPECT_EQ(intro->GetNode("sprite_enemyicon")->getChildrenCount(), 0u);
    EXPECT_TRUE(shows(intro->GetNode("sprite_enemyicon"), "core_combat_05"));
    EXPECT_EQ(LabelText(intro->GetNode("label_enemyninja")), "them");
    EXPECT_EQ(LabelText(intro->GetNode("label_myninja")), "me");
}

TEST_F(CRoundFightViewTest, TheReplayComesInTheCompletingFrameAndTheIntroLeavesTheNext)
{
    makeHub();
    ASSERT_TRUE(loadFight(reply("plain_won")));
    CRoundFightView* intro = makeIntro(hub);
    // The intro removes itself during the loop's aftermath, and the checks on its parent and count
    // still need the object.
    intro->retain();
    int frames = 0;
    // The limit of 120 frames turns a replay that does not come into a failed assertion instead of
    // an endless loop. At 60 frames a second, 0.5 s makes 30.
    while (!replay() && frames < 120) {
        frame();
        ++frames;
    }
    ASSERT_TRUE(replay());
    // "RunInitAnim" lasts 0.5 s.
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_EQ(replay()->getZOrder(), CRoundFightView::kReplayZ);
    // Both views share the hub for this one frame; the intro goes in the next.
    EXPECT_EQ(intro->getParent(), hub);
    EXPECT_EQ(intro->GetState(), 2);
    frame();
    EXPECT_EQ(intro->getParent(), nullptr);
    // Pending autoreleases still count as references, so the pool is drained before counting.
    drainPool();
    EXPECT_EQ(intro->retainCount(), 1u) << "nothing but this test holds the intro";
    intro->release();
    EXPECT_TRUE(replay());
}

TEST_F(CRoundFightViewTest, WithoutAHubTheIntroShowsAndLeavesAlone)
{
    ASSERT_TRUE(loadFight(reply("plain_won")));
    CRoundFightView* intro = makeIntro(scene);
    intro->retain();
    // 40 frames outlast the 30 of the intro's timeline. The scene ends with no children, so no
    // replay was added in its place.
    frame(40);
    EXPECT_EQ(intro->getParent(), nullptr);
    intro->release();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(CRoundFightViewTest, AReplyThatDoesNotParsePresentsNothingAndShowsTheTip)
{
    makeHub();
    // The text ends with both elements still open, so parsing fails before a fight can begin.
    hub->ShowArenaView("<VELMORA code=\"0\"><fight>");
    EXPECT_TRUE(unreadableTipShown());
    EXPECT_FALSE(hub->IsInFight());
    frame(40);
    EXPECT_FALSE(replay());
    // A null reply takes the same path and adds a second tip to the first.
    hub->ShowArenaView(nullptr);
    EXPECT_EQ(hub->GetShownTips().size(), 2u);
}

}  // namespace
}  // namespace replaytest
