// The fight result sheet: what it shows by result, fight kind and role, and
// what its one tap opens or ends.
#include "Classes/fight/CDialogShowBox.h"
#include "Classes/fight/CRoundResultView.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/dlg/CDialogShowGuideTips.h"
#include "Classes/scene/dlg/CMaskModalLayer.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/cocoa/GXArray.h"
#include "gx/platform/GXFileUtils.h"
#include "Classes/sound/CSoundMgr.h"
#include "gx/platform/GXEGLView.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/fight/FightFixture.h"
#include "tests/Classes/scene/UserGuideManager/TestGuide.h"

namespace {

using fighttest::card;
using fighttest::prop;

// The tests share the fixture's hub, its current screen and the fight data behind fight(). The
// order is fixed: setFight picks result, kind and role, then rewards and extra data are added, and
// the sheet is opened last because it shows what it finds at that time. tapAnywhere then drives
// the closing path.
class RoundResultTest : public fighttest::FightTest {
protected:
    // Opened as the replay opens it: into the hub's dialog layer at z 3.
    CRoundResultView* openSheet()
    {
        // The hub holds the sheet once AddDialog returns, so release gives up the creating
        // reference. A tap closes the sheet, and tests that look at it afterwards retain it first.
        CRoundResultView* sheet = new CRoundResultView();
        sheet->init();
        hub->AddDialog(sheet, 3);
        sheet->release();
        return sheet;
    }
    static bool shows(gx::GXNode* sprite, const char* frame)
    {
        auto* s = dynamic_cast<gx::GXSprite*>(sprite);
        gx::GXSpriteFrame* f = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
        return s && f && s->isFrameDisplayed(f);
    }
    static bool visible(gx::GXNode* node) { return node && node->isVisible(); }
};

TEST_F(RoundResultTest, WhatTheSheetShowsByResultKindAndRole)
{
    CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_name = "Tekari";
    // The columns follow a few rules. The badge depends on the kind alone: 2 and 5 have one. The
    // feat icon belongs to kind 2, the country cut to a won kind 2. The drop text appears for a
    // won kind 0 and the reward layer in the other cases, so exactly one of the two is up. The
    // dots mark a win, and role 0 puts settlement_4 on the attack side, role 1 settlement_3.
    const struct {
        bool won;
        int kind;
        int role;
        const char* badge;  // null: the badge stays hidden
        bool countryCut, featIcon, dropText, rewardLayer, dots;
        const char* attackPicture;
    } cases[] = {
        {true, 0, 0, nullptr, false, false, true, false, true, "settlement_4"},
        {true, 2, 1, "national_war_01", true, true, false, true, true, "settlement_3"},
        {true, 5, 0, "national_war_02", false, false, false, true, true, "settlement_4"},
        {true, 6, 1, nullptr, false, false, false, true, true, "settlement_3"},
        {false, 0, 0, nullptr, false, false, false, true, false, "settlement_4"},
        {false, 2, 0, "national_war_01", false, true, false, true, false, "settlement_4"},
        {false, 5, 1, "national_war_02", false, false, false, true, false, "settlement_3"},
        {false, 6, 0, nullptr, false, false, false, true, false, "settlement_4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.won ? "won" : "lost") + " kind " + std::to_string(c.kind) + " role " +
                     std::to_string(c.role));
        setFight(c.won, c.kind, c.role);
        fight()->GetRewardData()->m_exp = 120;
        fight()->GetRewardData()->m_silver = 340;
        // Kills and feats are supplied for each kind, so the untouched "-" outside kind 2 shows
        // that the sheet leaves them out, not that they were absent.
        fight()->AddExtData("kills", 4);
        fight()->AddExtData("feat", 9);
        fight()->AddExtData("dropid", 3);
        CRoundResultView* sheet = openSheet();
        EXPECT_TRUE(shows(sheet->GetNode("sprite_resulttype"), c.won ? "The_victory_01" : "faild_01"));
        if (c.badge) {
            EXPECT_TRUE(visible(sheet->GetNode("sprite_wartype")));
            EXPECT_TRUE(shows(sheet->GetNode("sprite_wartype"), c.badge));
        } else {
            EXPECT_FALSE(visible(sheet->GetNode("sprite_wartype")));
        }
        EXPECT_EQ(visible(sheet->GetNode("sprite_countrycut")), c.countryCut);
        EXPECT_EQ(visible(sheet->GetNode("sprite_freaticon")), c.featIcon);
        EXPECT_EQ(visible(sheet->GetNode("label_dropdesc")), c.dropText);
        EXPECT_EQ(visible(sheet->GetNode("layer_getreward")), c.rewardLayer);
        for (const char* dot : {"sprite_dot1", "sprite_dot2", "sprite_dot3"})
            EXPECT_EQ(visible(sheet->GetNode(dot)), c.dots) << dot;
        EXPECT_TRUE(shows(sheet->GetNode("sprite_attack"), c.attackPicture));
        // The two pictures swap places with the role: whichever one the attack side has, the
        // defense side gets the other.
        EXPECT_TRUE(shows(sheet->GetNode("sprite_defense"),
                          std::string(c.attackPicture) == "settlement_3" ? "settlement_4" : "settlement_3"));
        EXPECT_EQ(text(sheet->GetNode("label_expval")), "120");
        EXPECT_EQ(text(sheet->GetNode("label_silverval")), "340");
        EXPECT_EQ(text(sheet->GetNode("label_myname")), "Tekari");
        EXPECT_EQ(text(sheet->GetNode("label_enemyname")), "Kaito");
        EXPECT_EQ(text(sheet->GetNode("label_myattack")), std::to_string(fight()->GetMyAttack()));
        EXPECT_EQ(text(sheet->GetNode("label_enemydefense")), std::to_string(fight()->GetEnemyDefense()));
        if (c.kind == 2) {
            EXPECT_EQ(text(sheet->GetNode("label_killdata")), "4");
            EXPECT_EQ(text(sheet->GetNode("label_feats")), "9");
        } else {
            EXPECT_EQ(text(sheet->GetNode("label_killdata")), "-") << "the file's text";
        }
        if (c.dropText) {
            EXPECT_EQ(text(sheet->GetNode("label_dropdesc")), "Drop 3: 150 silver and a chest.");
        }
        // A win adds one child to this layer and a loss none.
        gx::GXNode* light = sheet->GetNode("layer_light");
        EXPECT_EQ(light->getChildrenCount(), c.won ? 1u : 0u) << "the victory light";
        sheet->removeFromParentAndCleanup(true);
    }
}

TEST_F(RoundResultTest, TheSheetStopsTheMusicAndPlaysItsEffect)
{
    startSound();
    CSoundMgr* sound = CSoundMgr::s_instance;
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        // Effects left from the previous pass would add to the count, so they are stopped to let
        // the 1 below stand for this sheet's effect.
        sound->StopAllEffect();
        sound->PlayBackgroundSound(0, true);
        // Without music playing at this point, the later check that it has stopped would prove
        // nothing.
        ASSERT_TRUE(sound->IsBackgroundSoundPlaying());
        setFight(won, 0, 0);
        CRoundResultView* sheet = openSheet();
        EXPECT_FALSE(sound->IsBackgroundSoundPlaying());
        EXPECT_EQ(playingEffects(), 1);
        sheet->removeFromParentAndCleanup(true);
    }
}

TEST_F(RoundResultTest, AnUnknownDropGivesAnEmptyText)
{
    setFight(true, 0, 0);
    // A won fight of kind 0 shows the drop label whatever the id is; only its text depends on
    // finding the drop.
    fight()->AddExtData("dropid", 999);
    CRoundResultView* sheet = openSheet();
    EXPECT_TRUE(sheet->GetNode("label_dropdesc")->isVisible());
    EXPECT_EQ(text(sheet->GetNode("label_dropdesc")), "");
}

TEST_F(RoundResultTest, TheTapOpensThePopUpsOfTheFirstRewardKind)
{
    // Kinds have a fixed rank: cards first, then the fragment, then props. The second row holds
    // all three and still opens on the cards, and the third opens on the fragment although props
    // are present.
    const struct {
        const char* name;
        bool cards, chip, props;
        int kind;
    } cases[] = {
        {"cards and props", true, false, true, CDialogShowBox::kShowCard},
        {"cards, fragment and props", true, true, true, CDialogShowBox::kShowCard},
        {"fragment and props", false, true, true, CDialogShowBox::kShowMarkChip},
        {"props", false, false, true, CDialogShowBox::kShowProp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setFight(true, 0, 0);
        FightReward* reward = fight()->GetRewardData();
        if (c.cards)
            reward->pushCard(card(1, 1, 501));
        if (c.chip)
            reward->m_markchip = 3;
        if (c.props)
            reward->pushProp(prop(1, 2));
        // The flag and the screen start opposite to what a finished presentation leaves, so the
        // checks below can see that the tap kept the fight open and that the pop-up hid the
        // screen.
        hub->SetInFight(true);
        screen->setVisible(true);
        CRoundResultView* sheet = openSheet();
        sheet->retain();
        // The counter runs on through all the cases, so each one compares with its value just
        // before the tap.
        const int callBacks = screen->callBacks;
        tapAnywhere();
        EXPECT_EQ(sheet->getParent(), nullptr) << "the sheet closes";
        sheet->release();
        const std::vector<CDialogShowBox*> open = boxes();
        ASSERT_EQ(open.size(), 1u);
        // 6 puts the pop-up above the 3 at which the sheet was opened.
        EXPECT_EQ(open[0]->getZOrder(), 6);
        EXPECT_EQ(open[0]->GetShowType(), c.kind);
        EXPECT_EQ(open[0]->GetCurrShowType(), c.kind);
        EXPECT_EQ(open[0]->GetShowIndex(), 0);
        EXPECT_TRUE(hub->IsInFight()) << "the pop-ups end the presentation";
        EXPECT_FALSE(screen->isVisible()) << "the pop-up hides the screen below";
        EXPECT_EQ(screen->callBacks, callBacks + 1);
        // The box goes before the next case, which expects to find exactly one.
        open[0]->removeFromParentAndCleanup(true);
    }
}

TEST_F(RoundResultTest, GoldOrSilverOnlyEndsThePresentationInTheTap)
{
    // Gold and silver have no pop-up of their own, so a reward of 500 and 9000 must end just like
    // an empty one.
    for (bool money : {false, true}) {
        SCOPED_TRACE(money ? "gold and silver" : "empty reward");
        setFight(true, 0, 0);
        if (money) {
            fight()->GetRewardData()->m_gold = 500;
            fight()->GetRewardData()->m_silver = 9000;
        }
        // Here the start is the reverse of the pop-up test: the screen is hidden and the fight
        // flag set, and the tap itself must undo both, call the screen back and refresh its header
        // once.
        hub->SetInFight(true);
        screen->setVisible(false);
        const int callBacks = screen->callBacks;
        const int headers = screen->headers;
        openSheet();
        tapAnywhere();
        EXPECT_TRUE(boxes().empty());
        EXPECT_FALSE(hub->IsInFight());
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(screen->callBacks, callBacks + 1);
        EXPECT_EQ(screen->headers, headers + 1);
    }
}

TEST_F(RoundResultTest, TheActivityScreenKeepsItsHeader)
{
    setFight(false, 6, 0);
    // The callback still comes, but with this screen type the header count stays at 0, where the
    // gold and silver test sees it rise by one.
    hub->SetCurrentSubMenuType(E_ACTIVITYVIEW);
    openSheet();
    tapAnywhere();
    EXPECT_EQ(screen->callBacks, 1);
    EXPECT_EQ(screen->headers, 0);
}

TEST_F(RoundResultTest, TwoFingersLiftingInOneDispatchOpenOneChain)
{
    setFight(true, 0, 0);
    fight()->GetRewardData()->pushProp(prop(1, 2));
    openSheet();
    // Both fingers go down before either lifts, so the sheet has two touches open when the lifts
    // arrive.
    press(1, 10, 10);
    press(2, 50, 50);
    gx::GXEGLView* view = gx::GXEGLView::sharedOpenGLView();
    int ids[2] = {1, 2};
    // The view takes window pixels, hence the scale factors. Its y runs against the one given to
    // press within a height of 64: 64 - 10 = 54 and 64 - 50 = 14.
    float xs[2] = {10 * view->getScaleX(), 50 * view->getScaleX()};
    float ys[2] = {54 * view->getScaleY(), 14 * view->getScaleY()};
    // Both lifts arrive in one call. The second must find the sheet already finished, or a second
    // box would open and the screen would be called back twice.
    view->handleTouchesEnd(2, ids, xs, ys);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(screen->callBacks, 1);
}

TEST_F(RoundResultTest, WithoutAHubScreenTheTapOnlyCloses)
{
    setFight(true, 0, 0);
    // With no current screen there is nothing to call back or show again, but the tap still has to
    // close the sheet and clear the fight flag.
    hub->SetCurrentSubMenu(nullptr);
    CRoundResultView* sheet = openSheet();
    sheet->retain();
    tapAnywhere();
    EXPECT_EQ(sheet->getParent(), nullptr);
    EXPECT_FALSE(hub->IsInFight());
    sheet->release();
}

TEST_F(RoundResultTest, WithoutAHubTheTapOnlyCloses)
{
    setFight(true, 0, 0);
    // With a hub this prop would open a pop-up; the empty scene at the end shows that none was
    // opened without one.
    fight()->GetRewardData()->pushProp(prop(1, 2));
    scene->removeChild(hub, true);
    // The fixture's pointer is cleared with the removal so that nothing uses the hub afterwards.
    hub = nullptr;
    ASSERT_EQ(GetMainMenu(), nullptr);
    // The sheet is put together by hand because openSheet adds it through the hub.
    CRoundResultView* sheet = new CRoundResultView();
    sheet->init();
    scene->addChild(sheet);
    sheet->release();
    tapAnywhere();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// The tutorial waiting for the end of a fight: one step of level 1 on the
// hub's first screen type, from a configuration of the test's own.
class RoundResultGuideTest : public RoundResultTest {
protected:
    void SetUp() override
    {
        // The guide is installed on top of a finished fixture. On the way out it stays installed
        // until the base has torn down its objects, and only then is it removed.
        RoundResultTest::SetUp();
        m_guide.install();
    }
    void TearDown() override
    {
        RoundResultTest::TearDown();
        m_guide.remove();
    }
    // One step: 27 a tip, 28 a mask around `border` with `button` taking the touches.
    void step(int stepNo, const char* border, const char* button)
    {
        // The border and button names go into the mask's text only; for step 27 they are ignored,
        // which is why its test passes empty ones.
        const std::string action = stepNo == 27
                                       ? "<actionType>1</actionType><text>Well fought</text>"
                                       : std::string("<actionType>0</actionType><borderName>") + border +
                                             "</borderName><maskButton>" + button + "</maskButton>";
        // The step is tied to the screen type the hub has at the time of this call, so a test that
        // changes the type has to do it first.
        m_guide.step(stepNo, 1, hub->GetCurrentSubMenuType(), action);
    }
    // Looks through the hub's direct children only and returns the first of type T, or null if
    // there is none. The caller does not own the result.
    template <typename T>
    T* onHub() const
    {
        for (unsigned int i = 0; i < hub->getChildren()->count(); ++i) {
            if (auto* found = dynamic_cast<T*>(hub->getChildren()->objectAtIndex(i)))
                return found;
        }
        return nullptr;
    }
    guidetest::TestGuide m_guide;
};

TEST_F(RoundResultGuideTest, StepTwentySevenShowsItsTip)
{
    setFight(true, 0, 0);
    // The fight has no reward, so the tap ends the presentation at once and the waiting step can
    // start in the same tap.
    step(27, "", "");
    openSheet();
    tapAnywhere();
    CDialogShowGuideTips* tip = onHub<CDialogShowGuideTips>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getZOrder(), CUserGuideManager::kHubZ);
    EXPECT_TRUE(CUserGuideManager::s_instance->IsEnabled());
}

TEST_F(RoundResultGuideTest, StepTwentyEightMasksTheHubsNodeOrCancelsWithoutIt)
{
    // The button is registered in both passes and only the border's name differs, so the second
    // pass isolates a name the hub does not know: no mask appears and the guide is switched off.
    for (bool known : {true, false}) {
        SCOPED_TRACE(known ? "the hub has the node" : "no such node");
        setFight(true, 0, 0);
        gx::extension::GXControlButton* button = gx::extension::GXControlButton::create();
        hub->addChild(button);
        hub->GetSubMenuNodes()["btn_team"] = button;
        step(28, known ? "btn_team" : "btn_nowhere", "btn_team");
        openSheet();
        tapAnywhere();
        CMaskModalLayer* mask = onHub<CMaskModalLayer>();
        EXPECT_EQ(mask != nullptr, known);
        EXPECT_EQ(CUserGuideManager::s_instance->IsEnabled(), known);
        if (mask)
            mask->removeFromParentAndCleanup(true);
        // The map entry goes before the button does, so that the hub keeps no pointer to a removed
        // node.
        hub->GetSubMenuNodes().erase("btn_team");
        button->removeFromParentAndCleanup(true);
    }
}

TEST_F(RoundResultTest, WinAndLossPicturesDrawAtTheResultNode)
{
    // The win shows the gold ribbon, the loss the pale one: read at the banner's left end, past its
    // border and short of its figure, in its lower half.
    gxtest::RGBA seen[2] = {};
    useBundleDesign();
    for (bool won : {true, false}) {
        setFight(won, 6, 0);
        CRoundResultView* sheet = openSheet();
        gx::GXNode* result = sheet->GetNode("sprite_resulttype");
        const gx::GXSize size = result->getContentSize();
        // The point is given in the picture's own coordinates, 12 from the left and 35% of the
        // height up, then turned into world coordinates; a picture 100 high would be read at y =
        // 35.
        const gx::GXPoint ribbon = result->convertToWorldSpace(gx::GXPoint(12, size.height * 0.35f));
        const std::vector<gxtest::RGBA> image = draw();
        seen[won ? 0 : 1] = pixelAt(image, ribbon);
        sheet->removeFromParentAndCleanup(true);
    }
    const gxtest::RGBA& gold = seen[0];
    const gxtest::RGBA& pale = seen[1];
    // The two conditions exclude each other: gold needs blue below 100, pale needs it above 180.
    // If both results drew the same picture, one of the checks would fail.
    EXPECT_TRUE(gold.r > 200 && gold.g > 120 && gold.b < 100) << gold;
    EXPECT_TRUE(pale.r > 180 && pale.g > 180 && pale.b > 180) << pale;
}

}  // namespace
