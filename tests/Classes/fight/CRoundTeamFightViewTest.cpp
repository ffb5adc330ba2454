/*
 * Runs canned replies through the whole presentation and checks the replay view between the intro
 * and the result sheet. present plays a reply to its end and returns a trace of frames, while
 * presentUntil stops at the first frame that meets a condition, so that the live view and its
 * layers can be examined. In the states used here 7 is the wait after the last round and 1 is the
 * pass, after which the next frame brings the sheet. Loops empty the scene and clear hub after
 * each case, so the next reply starts on a new one.
 */
#include "Classes/fight/CNewFightCardView.h"
#include "Classes/fight/CRoundTeamFightView.h"
#include "Classes/fight/FightTableView.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CNoTouchTimeOutDlg.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/fight/ReplayFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace replaytest {
namespace {

class CRoundTeamFightViewTest : public ReplayTest {
protected:
    static bool shows(gx::GXNode* node, const char* frame)
    {
        auto* sprite = dynamic_cast<gx::GXSprite*>(node);
        gx::GXSpriteFrame* wanted = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
        return sprite && wanted && sprite->isFrameDisplayed(wanted);
    }
    static bool visible(gx::GXNode* node) { return node && node->isVisible(); }
    // Finds the first frame in which a replay is up and in the given state, or null. The pointer
    // leads into the trace, so the trace has to outlive it.
    static const FightFrame* first(const FightTrace& trace, int state)
    {
        for (const FightFrame& f : trace.Frames())
            if (f.replay && f.state == state)
                return &f;
        return nullptr;
    }
    // The sheet takes the replay's place at the end, so the final counts are read from the last
    // frame that still had a replay.
    static const FightFrame* lastReplayFrame(const FightTrace& trace)
    {
        const FightFrame* last = nullptr;
        for (const FightFrame& f : trace.Frames())
            if (f.replay)
                last = &f;
        return last;
    }
};

TEST_F(CRoundTeamFightViewTest, TheLowerFinalValueFallsAndTiesThePlayers)
{
    struct Case {
        const char* reply;
        int myFallen, enemyFallen;
        const char* myCount;
        const char* enemyCount;
    };
    // The counts show those still standing out of all: with two fighters a side, two fallen give
    // "0/2" and one gives "1/2". In the tied reply the player loses a fighter and the enemy none,
    // so an equal final value counts against the player.
    for (const Case& c : {Case{"plain_won", 0, 2, "2/2", "0/2"}, Case{"plain_lost", 2, 0, "0/2", "2/2"},
                          Case{"plain_tied", 1, 0, "1/2", "2/2"}}) {
        SCOPED_TRACE(c.reply);
        const FightTrace trace = present(reply(c.reply));
        const FightFrame* last = lastReplayFrame(trace);
        ASSERT_TRUE(last);
        EXPECT_EQ(last->myFallen, c.myFallen);
        EXPECT_EQ(last->enemyFallen, c.enemyFallen);
        EXPECT_EQ(last->myCount, c.myCount);
        EXPECT_EQ(last->enemyCount, c.enemyCount);
        EXPECT_TRUE(trace.Frames().back().sheet);
        // The hub goes with the scene's children, so the fixture's pointer is cleared along with
        // it.
        scene->removeAllChildrenWithCleanup(true);
        hub = nullptr;
    }
}

TEST_F(CRoundTeamFightViewTest, AfterTheLastRoundTheHigherSideShowsTheMargin)
{
    struct Case {
        const char* reply;
        const char* mine;
        const char* theirs;
    };
    for (const Case& c : {Case{"plain_won", "20", "0"}, Case{"plain_lost", "0", "90"}, Case{"plain_tied", "0", "0"}}) {
        SCOPED_TRACE(c.reply);
        const FightTrace trace = present(reply(c.reply));
        // The margin is expected as soon as the end wait begins. It follows the same rule as on a
        // single card: the difference on the higher side, 0 on the other, and 0 on both after a
        // tie.
        const FightFrame* end = first(trace, 7);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->myValue, c.mine);
        EXPECT_EQ(end->enemyValue, c.theirs);
        scene->removeAllChildrenWithCleanup(true);
        hub = nullptr;
    }
}

TEST_F(CRoundTeamFightViewTest, RestraintByRoleShowsItsFrameNumberAndLayer)
{
    struct Case {
        const char* reply;
        const char* icon;
        const char* label;  // the number shown, "-25"
        const char* layer;  // the one number layer shown
        const char* values; // the front values after the restraint
    };
    // The side that loses 25 changes with both the role and the p1 or m1 in the reply's name: role
    // 0 with p1 weakens the enemy, role 0 with m1 the player, and role 1 turns both around. Each
    // of the four combinations has its own icon, and the number and its layer sit on the weakened
    // side.
    for (const Case& c :
         {Case{"limit_role0_p1", "core_combat_32", "label_limitenemyval", "layer_limitenemy", "value=320/275"},
          Case{"limit_role0_m1", "core_combat_14", "label_limitmyval", "layer_limitmy", "value=295/300"},
          Case{"limit_role1_p1", "core_combat_17", "label_limitmyval", "layer_limitmy", "value=275/320"},
          Case{"limit_role1_m1", "core_combat_35", "label_limitenemyval", "layer_limitenemy", "value=300/295"}}) {
        SCOPED_TRACE(c.reply);
        // Stops while the restraint's number timeline is running, because the icon, label and
        // layer are checked on the live view.
        presentUntil(reply(c.reply), [](const FightFrame& f) {
            return f.overlays.find("numbers:showLimit") != std::string::npos;
        });
        CRoundTeamFightView* view = replay();
        ASSERT_TRUE(view);
        EXPECT_TRUE(shows(view->GetLimitLayer()->GetNode("sprite_limiticon"), c.icon));
        EXPECT_EQ(LabelText(view->GetEffectLayer()->GetNode(c.label)), "-25");
        // Going through all four layers also proves that the other three are hidden, not just that
        // the right one is up.
        for (const char* layer : {"layer_limitmy", "layer_limitenemy", "layer_myeffect", "layer_enemyeffect"})
            EXPECT_EQ(visible(view->GetEffectLayer()->GetNode(layer)), std::string(layer) == c.layer) << layer;
        // The front values are read only after half a second more, when the restraint has been
        // applied to them.
        frame(30);
        // A new trace with a single frame serves to get the view's present values as text.
        FightTrace after;
        after.Record(hub, 0);
        EXPECT_NE(after.Frames().back().Line().find(c.values), std::string::npos) << after.Frames().back().Line();
        scene->removeAllChildrenWithCleanup(true);
        hub = nullptr;
    }
}

TEST_F(CRoundTeamFightViewTest, EffectFilesPlayFlipOrFallBack)
{
    struct Case {
        const char* reply;
        std::set<std::string> effects;  // every effect view seen
        bool numbers;                   // a skill number timeline ran
    };
    // The player's skill plays its file as it is. The enemy's plays either a second file,
    // skill_fire2, or the plain one flipped, as with skill_water. The last five replies give no
    // effect view at all, yet their numbers still run and the sheet still comes, so an unusable
    // effect must not hold up the fight.
    const std::vector<Case> cases = {
        {"skill_mine", {"effect:animations/skill_fire.ccbi"}, true},
        {"skill_enemy", {"effect:animations/skill_fire2.ccbi"}, true},
        {"enemy_flipped", {"effect:animations/skill_water.ccbi(flipped)"}, true},
        {"skill_both", {"effect:animations/skill_fire.ccbi", "effect:animations/skill_water.ccbi(flipped)"}, true},
        {"effect_empty", {}, true},
        {"effect_missing", {}, true},
        {"unknown_ninjutsu", {}, true},
        {"effect_unreadable", {}, true},
        {"effect_no_end", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const FightTrace trace = present(reply(c.reply));
        // An effect stays up for many frames; the set reduces them to one entry.
        std::set<std::string> seen;
        bool numbers = false;
        for (const FightFrame& f : trace.Frames()) {
            const size_t at = f.overlays.find("effect:");
            // An entry ends at the next space. If it is the last one, find returns npos and substr
            // simply takes the rest of the string.
            if (at != std::string::npos)
                seen.insert(f.overlays.substr(at, f.overlays.find(' ', at) - at));
            numbers = numbers || f.overlays.find("SkillEffect") != std::string::npos;
        }
        EXPECT_EQ(seen, c.effects);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_TRUE(trace.Frames().back().sheet);
        scene->removeAllChildrenWithCleanup(true);
        hub = nullptr;
    }
}

TEST_F(CRoundTeamFightViewTest, TheSkillAnnouncementShowsNameValuesWordsAndNumber)
{
    presentUntil(reply("skill_mine"),
                 [](const FightFrame& f) { return f.overlays.find("myskill:showskill") != std::string::npos; });
    CRoundTeamFightView* view = replay();
    ASSERT_TRUE(view);
    CAnimLayer* skill = view->GetMySkillLayer();
    EXPECT_EQ(LabelText(skill->GetNode("label_ninjustuname")), "Fire Ball");
    auto* name = dynamic_cast<gx::GXLabelTTF*>(skill->GetNode("label_ninjustuname"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->getColor().r, 153);
    EXPECT_EQ(name->getColor().g, 153);
    EXPECT_EQ(name->getColor().b, 153);
    EXPECT_EQ(LabelText(skill->GetNode("label_addattack")), "Attack +40");
    EXPECT_EQ(LabelText(skill->GetNode("label_addchackra")), "Chakra -3");
    EXPECT_EQ(LabelText(skill->GetNode("label_ninjawords")), "You will not pass, Tekari!");
    EXPECT_TRUE(shows(skill->GetNode("sprite_ninjaicon"), "ninja_001"));
    // The number layer shows the bare 40, without the sign that the announcement gives the same
    // value.
    EXPECT_EQ(LabelText(view->GetEffectLayer()->GetNode("label_myskillval")), "40");
    for (const char* layer : {"layer_limitmy", "layer_limitenemy", "layer_myeffect", "layer_enemyeffect"})
        EXPECT_EQ(visible(view->GetEffectLayer()->GetNode(layer)), std::string(layer) == "layer_myeffect") << layer;
}

TEST_F(CRoundTeamFightViewTest, AFighterOutsideItsListShowsNoNinja)
{
    // The player's fighter 9 is in no list of the fight.
    presentUntil(reply("odd_low"),
                 [](const FightFrame& f) { return f.overlays.find("myskill:showskill") != std::string::npos; });
    CRoundTeamFightView* view = replay();
    ASSERT_TRUE(view);
    // The skill's name does not depend on the fighter, so it is still found. The icon becomes
    // core_combat_04, the frame a card uses for an empty slot on side 1.
    EXPECT_EQ(LabelText(view->GetMySkillLayer()->GetNode("label_ninjustuname")), "Fire Ball");
    EXPECT_EQ(LabelText(view->GetMySkillLayer()->GetNode("label_ninjawords")), "");
    EXPECT_TRUE(shows(view->GetMySkillLayer()->GetNode("sprite_ninjaicon"), "core_combat_04"));
}

TEST_F(CRoundTeamFightViewTest, EmblemsAndBadgesOnlyInsideTheirTables)
{
    struct Case {
        const char* reply;
        bool enemyCountryShown;
        const char* enemyCountry;
        bool enemyVipShown;
        const char* enemyVip;
    };
    // The two odd replies expect the same pictures and differ in visibility alone: odd_low hides
    // the nodes, while odd_high leaves them up with the picture unchanged.
    for (const Case& c : {Case{"plain_won", true, "cb_country_02", true, "vip_005"},
                          Case{"odd_low", false, "cb_country_01", false, "vip_003"},
                          Case{"odd_high", true, "cb_country_01", true, "vip_003"}}) {
        SCOPED_TRACE(c.reply);
        presentUntil(reply(c.reply), [](const FightFrame& f) { return f.replay; });
        CRoundTeamFightView* view = replay();
        ASSERT_TRUE(view);
        EXPECT_EQ(visible(view->GetNode("sprite_enemycountry")), c.enemyCountryShown);
        EXPECT_TRUE(shows(view->GetNode("sprite_enemycountry"), c.enemyCountry));
        EXPECT_EQ(visible(view->GetNode("sprite_enemyviplevel")), c.enemyVipShown);
        EXPECT_TRUE(shows(view->GetNode("sprite_enemyviplevel"), c.enemyVip));
        // The player: country 0, VIP 0.
        EXPECT_TRUE(shows(view->GetNode("sprite_mycountry"), "cb_country_04"));
        // Zero is a valid entry in both tables and has a picture of its own; it does not mean that
        // there is nothing to show.
        EXPECT_TRUE(shows(view->GetNode("sprite_myviplevel"), "vip_015"));
        EXPECT_EQ(LabelText(view->GetNode("label_enemyname")), "Rival");
        scene->removeAllChildrenWithCleanup(true);
        hub = nullptr;
    }
}

TEST_F(CRoundTeamFightViewTest, PassIsHiddenInRoundOneAndShownFromRoundTwoAtTheSettingsLevel)
{
    // 9 and 10 lie on either side of the level from which the button is offered.
    for (int level : {9, 10}) {
        SCOPED_TRACE(level);
        CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_level = level;
        const FightTrace trace = present(reply("plain_won"));
        bool shownInFirst = false, shownInSecond = false;
        for (const FightFrame& f : trace.Frames()) {
            // Rounds count from 0 in the trace, so round 0 is the first one. The flags gather over
            // the whole trace, and a single frame with the button in the first round would fail
            // the test.
            shownInFirst = shownInFirst || (f.round == 0 && f.pass);
            shownInSecond = shownInSecond || (f.round == 1 && f.pass);
        }
        EXPECT_FALSE(shownInFirst);
        EXPECT_EQ(shownInSecond, level >= 10);
        scene->removeAllChildrenWithCleanup(true);
        hub = nullptr;
    }
}

TEST_F(CRoundTeamFightViewTest, APassInAnyStateGivesTheSheetTheNextFrame)
{
    // Each state needs its own run, because the pass ends the replay.
    for (int state : {0, 3, 9, 7}) {
        SCOPED_TRACE(state);
        presentUntil(reply("skill_both"), [state](const FightFrame& f) { return f.replay && f.state == state; });
        CRoundTeamFightView* view = replay();
        ASSERT_TRUE(view);
        view->OnClickPass(nullptr, 0);
        // A completion in the same frame does not take the pass back.
        view->completedAnimationSequenceNamed("showhurtval");
        // Either completion would normally carry the replay onward. After a pass the state must
        // remain 1 until the next frame, or the sheet would not come.
        view->completedAnimationSequenceNamed("showLimitMyEffect");
        EXPECT_EQ(view->GetState(), 1);
        frame();
        EXPECT_TRUE(sheet());
        EXPECT_FALSE(replay());
        scene->removeAllChildrenWithCleanup(true);
        hub = nullptr;
    }
}

TEST_F(CRoundTeamFightViewTest, TappingThePassButtonEndsTheReplay)
{
    // Below level 10 the button is not shown even in the second round, and the wait below would
    // not find it.
    CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_level = 10;
    presentUntil(reply("plain_won"), [](const FightFrame& f) { return f.round == 1 && f.pass; });
    CRoundTeamFightView* view = replay();
    ASSERT_TRUE(view);
    gx::GXNode* pass = view->GetNode("ctrl_pass");
    ASSERT_TRUE(pass);
    // The tap is made by position, so it passes through the touch handling and reaches the button
    // itself instead of calling OnClickPass directly.
    const gx::GXPoint centre = pass->convertToWorldSpace(
        gx::GXPoint(pass->getContentSize().width / 2, pass->getContentSize().height / 2));
    tapAt(centre.x, centre.y);
    // The tap only sets the state; the exchange for the sheet is left to the next frame, as with a
    // direct call.
    EXPECT_EQ(view->GetState(), 1);
    frame();
    EXPECT_TRUE(sheet());
    EXPECT_FALSE(replay());
}

TEST_F(CRoundTeamFightViewTest, TheShakeStopsWithTheEffectAtTheLatest)
{
    presentUntil(reply("skill_enemy"),
                 [](const FightFrame& f) { return f.overlays.find("effect:") != std::string::npos; });
    CRoundTeamFightView* view = replay();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->GetSkillSide(), 1);
    // The enemy's skill strikes the player's front card.
    view->skillEffectHitBegin();
    EXPECT_TRUE(view->GetMyTable()->IsShaking());
    EXPECT_FALSE(view->GetEnemyTable()->IsShaking());
    CNewFightCardView* card = view->GetMyTable()->GetFrontCard();
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->getActionByTag(FightTableView::kShakeTag));
    // A second begin with no end between them leaves the shake open; the completed effect has to
    // stop it all the same and take its view away.
    view->skillEffectHitBegin();
    view->completedAnimationSequenceNamed("SkillEffectComplete");
    EXPECT_FALSE(view->GetMyTable()->IsShaking());
    EXPECT_FALSE(view->GetEffectView());
    // The table reports the end at once, but the card's action may need a few frames more before
    // it is gone.
    frame(10);
    EXPECT_FALSE(card->getActionByTag(FightTableView::kShakeTag));
}

TEST_F(CRoundTeamFightViewTest, HitCallbacksShakeTheStruckSide)
{
    // The player's Fire Ball strikes from 0.1 s to 0.4 s: the enemy's card bobs meanwhile.
    const FightTrace trace = presentUntil(
        reply("skill_mine"), [](const FightFrame& f) { return f.overlays.find("effect:") != std::string::npos; });
    CRoundTeamFightView* view = replay();
    ASSERT_TRUE(view);
    // 12 frames are 0.2 s, inside the span from 0.1 s to 0.4 s. The 18 further ones make 0.5 s,
    // past its end.
    frame(12);
    EXPECT_TRUE(view->GetEnemyTable()->IsShaking());
    EXPECT_FALSE(view->GetMyTable()->IsShaking());
    frame(18);
    EXPECT_FALSE(view->GetEnemyTable()->IsShaking());
}

TEST_F(CRoundTeamFightViewTest, TheHubsScreenIsHiddenWhenTheReplayComes)
{
    // The hub is made here beforehand so that it already has a current screen for the replay to
    // hide.
    makeHub();
    auto* screen = new ISubMenu();
    screen->init();
    hub->addChild(screen);
    hub->SetCurrentSubMenu(screen);
    screen->release();
    presentUntil(reply("plain_won"), [](const FightFrame& f) { return f.replay; });
    EXPECT_FALSE(screen->isVisible());
    // A player the idle watch counts for, off the home screen.
    CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_level = 5;
    hub->SetCurrentSubMenuType(E_GAMEGROUPVIEW);
    frame(30);
    // Left alone, the watch would have reached about 0.5 s after these 30 frames; the limit of two
    // frames, about 0.033 s, holds only if it is restarted all the time.
    EXPECT_LT(hub->GetNoTouchDlg()->GetIdleTime(), 2.0f / 60) << "the idle watch restarts every frame";
    hub->SetCurrentSubMenu(nullptr);
}

TEST_F(CRoundTeamFightViewTest, AFightWithoutRoundsGoesStraightToTheEndWait)
{
    const FightTrace trace = present(reply("no_rounds"));
    for (const FightFrame& f : trace.Frames()) {
        // Frames before the replay appears and after it has gone say nothing about its states.
        if (!f.replay)
            continue;
        // Only three states may occur: the start, the end wait and the exit to the sheet. A state
        // belonging to a round, or an overlay, would mean that a round was played which the reply
        // does not contain.
        EXPECT_TRUE(f.state == 0 || f.state == 7 || f.state == 1) << f.Line();
        EXPECT_TRUE(f.overlays.empty()) << f.Line();
    }
    const FightFrame* end = first(trace, 7);
    ASSERT_TRUE(end);
    // With no round there are no final values to compare, so neither side has a margin.
    EXPECT_EQ(end->myValue, "0");
    EXPECT_EQ(end->enemyValue, "0");
    EXPECT_TRUE(trace.Frames().back().sheet);
}

}  // namespace
}  // namespace replaytest
