// The reward pop-ups: which boxes a chain opens and in what order, what a
// box shows for each kind of item, the openings and the close callback.
#include "Classes/fight/CDialogShowBox.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "Classes/sound/CSoundMgr.h"
#include "gx/cocoa/GXArray.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/fight/FightFixture.h"

#include <functional>
#include <utility>

namespace {

using fighttest::card;
using fighttest::prop;
using Shown = std::pair<int, int>;  // kind, index

// Opens reward boxes for rewards built by hand, reads back what they show and taps through the
// chain. applyReward puts the reward's cards into the player's model, where a box's texts can be
// compared with them. openBox sets up the first box, untilReady waits out its opening, and a tap
// then closes it and may bring up the next. The kinds are bits of a mask: 1 for cards, 2 for
// consumables, 4 for gold, 8 for silver; the tests meet 16 as a box without content. The show
// index counts within one kind.
class ShowBoxTest : public fighttest::FightTest {
protected:
    // Taps every box of the chain once it is ready; the kinds and indexes shown.
    std::vector<Shown> runChain()
    {
        std::vector<Shown> shown;
        // The limit of ten keeps a chain that does not end from hanging the test; the list it
        // returns then fails the comparison.
        for (int guard = 0; guard < 10 && !boxes().empty(); ++guard) {
            CDialogShowBox* top = boxes().front();
            untilReady(top);
            // Noted before the tap, which takes the box off the stage and may free it.
            shown.emplace_back(top->GetCurrShowType(), top->GetShowIndex());
            tapAnywhere();
        }
        return shown;
    }
    // A box with nothing to show: none of the file's stand-in texts, no values, no stars.
    void expectEmptyRows(CDialogShowBox* box)
    {
        for (const char* label : {"label_cardtype", "label_cardname", "label_carddesc"})
            EXPECT_EQ(text(box->GetNode(label)), "") << label;
        // The first and the last star speak for the whole row.
        for (const char* value : {"label_attackval", "label_defenseval", "label_charalaval", "sprite_attackicon",
                                  "sprite_defenseicon", "sprite_charklaicon", "sprite_star1", "sprite_star5"})
            EXPECT_FALSE(box->GetNode(value)->isVisible()) << value;
    }
    static FightReward twoNinjas()
    {
        FightReward reward;
        // Two cards of one type with different ids, so the chain needs two card boxes, with
        // indexes 0 and 1.
        reward.pushCard(card(1, 1, 501));
        reward.pushCard(card(1, 2, 502));
        return reward;
    }
};

// Records when the close callback runs.
class Closer : public gx::GXObject {
public:
    void onClosed()
    {
        ++calls;
        // The stage is inspected at the moment of the call, because the order of removal,
        // successor and callback cannot be told from the state afterwards.
        boxesThen = test ? test() : 0;
        // Without a box the result is a non-null marker, so a test that forgot to set one fails
        // its null check instead of passing. The marker is compared, never followed.
        boxParentThen = box ? box->getParent() : reinterpret_cast<gx::GXNode*>(1);
        // Calls into the box, so it has to be alive while the callback runs.
        readyThen = box && box->IsReady();
    }
    std::function<size_t()> test;
    CDialogShowBox* box = nullptr;
    size_t boxesThen = 0;
    gx::GXNode* boxParentThen = nullptr;
    bool readyThen = false;
    int calls = 0;
};

TEST_F(ShowBoxTest, ChainsByMaskAndAmounts)
{
    FightReward all = twoNinjas();
    all.pushProp(prop(1, 2));
    all.m_gold = 60;
    all.m_silver = 5000;
    FightReward little;
    // 4999 is one short of the silver that gets a box of its own in the first case, and 49 gold
    // gets none where 60 does.
    little.m_gold = 49;
    little.m_silver = 4999;
    // The silver bit is in the mask and 8000 is more than enough for a box, yet the chain that
    // begins with cards ends with them.
    FightReward cardsAndSilver = twoNinjas();
    cardsAndSilver.m_silver = 8000;
    const struct {
        const char* name;
        FightReward reward;
        int mask;  // 0: CheckFirstShow
        std::vector<Shown> expected;
    } cases[] = {
        {"everything", all, 0, {{1, 0}, {1, 1}, {2, 0}, {4, 0}, {8, 0}}},
        {"cards alone after a fight", all, 1, {{1, 0}, {1, 1}}},
        {"49 gold and 4999 silver: one empty box", little, 0, {{16, 0}}},
        {"cards and silver under mask 1 | 8", cardsAndSilver, 1 | 8, {{1, 0}, {1, 1}}},
    };
    // Done once, because the cases with cards share the same two.
    applyReward(twoNinjas());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.mask == 0) {
            openBoxFirstShow(c.reward);
        } else {
            // Sets the mask, the kind and the index by hand instead of letting CheckFirstShow
            // choose, so kinds left out of the mask can be seen to stay away.
            openBox(c.reward, [&](CDialogShowBox* box) {
                box->SetShowType(c.mask);
                box->SetCurrShowType(1);
                box->SetShowIndex(0);
            });
        }
        EXPECT_EQ(runChain(), c.expected);
        EXPECT_TRUE(boxes().empty());
    }
}

TEST_F(ShowBoxTest, SuccessorsComeAtZFourAndTheFirstBoxEndsTheFight)
{
    FightReward reward = twoNinjas();
    applyReward(reward);
    hub->SetInFight(true);
    CDialogShowBox* first = openBoxOfKind(reward, CDialogShowBox::kShowCard);
    EXPECT_EQ(first->getZOrder(), 6);
    untilReady(first);
    tapAnywhere();
    const std::vector<CDialogShowBox*> open = boxes();
    ASSERT_EQ(open.size(), 1u);
    // The old pointer is compared and not followed, since the first box may be gone by now.
    EXPECT_NE(open[0], first);
    EXPECT_EQ(open[0]->getZOrder(), 4);
    EXPECT_EQ(open[0]->GetShowIndex(), 1);
    // The closed box can still be held by the autorelease pool. The fight flag is cleared when the
    // box is destroyed, so it is read after the pool is drained.
    drainPool();
    EXPECT_FALSE(hub->IsInFight()) << "cleared when the first box died";
}

TEST_F(ShowBoxTest, TapsDuringTheOpeningAreDropped)
{
    FightReward reward;
    reward.m_gold = 60;
    CDialogShowBox* box = openBoxFirstShow(reward);
    // Far fewer frames than the opening takes, so the tap falls inside it.
    frame(5);
    tapAnywhere();
    EXPECT_EQ(boxes().size(), 1u) << "still opening";
    untilReady(box);
    tapAnywhere();
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ShowBoxTest, TheCallbackRunsWithTheNextBoxOnStageAndThisOneGone)
{
    FightReward reward = twoNinjas();
    applyReward(reward);
    Closer closer;
    closer.test = [this] { return boxes().size(); };
    CDialogShowBox* first = openBox(reward, [&](CDialogShowBox* box) {
        box->CheckFirstShow();
        box->SetConfirmCallbackFunc(&closer, static_cast<CDialogShowBox::ConfirmCallback>(&Closer::onClosed));
    });
    // Set after openBox returns, as the box does not exist earlier; the callback is not due before
    // the tap.
    closer.box = first;
    untilReady(first);
    tapAnywhere();
    EXPECT_EQ(closer.calls, 1);
    EXPECT_EQ(closer.boxesThen, 1u) << "the successor is up";
    EXPECT_EQ(closer.boxParentThen, nullptr) << "the box has left its parent";
    EXPECT_TRUE(closer.readyThen) << "and is still alive";
    // Closes the remaining box, so a callback passed on to the successor would raise the count to
    // 2.
    runChain();
    EXPECT_EQ(closer.calls, 1) << "successors carry no callback";
}

TEST_F(ShowBoxTest, TwoFingersCloseOneBox)
{
    FightReward reward = twoNinjas();
    applyReward(reward);
    CDialogShowBox* first = openBoxOfKind(reward, CDialogShowBox::kShowCard);
    untilReady(first);
    // Both fingers are down before either is lifted. If each closed a box, the chain of two would
    // be finished and no box left.
    press(1, 10, 10);
    press(2, 50, 50);
    lift(1, 10, 10);
    lift(2, 50, 50);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->GetShowIndex(), 1) << "the second finger reaches the next box only after it is ready";
}

TEST_F(ShowBoxTest, ValueTextsByCardType)
{
    FightReward reward;
    // Pushed in the order of the cases below, because the case number is used as the show index.
    reward.pushCard(card(1, 1, 601));  // a ninja
    reward.pushCard(card(2, 1, 602));  // a weapon
    reward.pushCard(card(2, 2, 603));  // armour
    reward.pushCard(card(2, 3, 604));  // an accessory
    reward.pushCard(card(3, 1, 605));  // a mark
    reward.pushCard(card(4, 1, 606));  // a ninjutsu
    applyReward(reward);
    const struct {
        int guid;
        const char* kindName;
        const char* attackIcon;  // null: the file's picture
        bool defence, chakra, attack;
        // Weapon, armour and accessory have one value and show it in the attack row, whichever
        // value it is; a mark shows none.
        const char* attackText;  // "range" or "max" for the card's values
    } cases[] = {
        {601, "Ninja", nullptr, true, true, true, "range"},
        {602, "Weapon", nullptr, false, false, true, "attack"},
        {603, "Armour", "com_defense_icon", false, false, true, "defence"},
        {604, "Accessory", "com_text_chakra", false, false, true, "chakra"},
        {605, "Mark", nullptr, false, false, false, nullptr},
        {606, "Ninjutsu", nullptr, true, false, true, "max"},
    };
    gx::GXSpriteFrameCache* frames = gx::GXSpriteFrameCache::sharedSpriteFrameCache();
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.kindName);
        // The expected texts come from the owned card, so the test does not depend on the numbers
        // in the tables.
        IGameCardBase* owned = CPlayerDataMgr::s_instance->GetObjectByID(c.guid);
        ASSERT_NE(owned, nullptr);
        CDialogShowBox* box = openBox(reward, [&](CDialogShowBox* b) {
            b->SetShowType(1);
            b->SetCurrShowType(1);
            b->SetShowIndex(static_cast<int>(i));
        });
        EXPECT_EQ(text(box->GetNode("label_cardtype")), c.kindName);
        EXPECT_EQ(text(box->GetNode("label_cardname")), owned->GetName());
        EXPECT_EQ(text(box->GetNode("label_carddesc")), owned->GetDesc());
        EXPECT_EQ(box->GetNode("label_attackval")->isVisible(), c.attack);
        EXPECT_EQ(box->GetNode("sprite_attackicon")->isVisible(), c.attack);
        EXPECT_EQ(box->GetNode("label_defenseval")->isVisible(), c.defence);
        EXPECT_EQ(box->GetNode("sprite_defenseicon")->isVisible(), c.defence);
        EXPECT_EQ(box->GetNode("label_charalaval")->isVisible(), c.chakra);
        EXPECT_EQ(box->GetNode("sprite_charklaicon")->isVisible(), c.chakra);
        const std::string attack = text(box->GetNode("label_attackval"));
        // The text of a value with two ends: 10 and 15 give "10--15".
        const auto range = [](int low, int high) { return std::to_string(low) + "--" + std::to_string(high); };
        // A std::string must not be built from null, so the mark's missing text becomes an empty
        // one that matches no branch below.
        const std::string kind = c.attackText ? c.attackText : "";
        if (kind == "range" || kind == "attack") {
            EXPECT_EQ(attack, range(owned->GetAttackMin(), owned->GetAttackMax()));
        }
        if (kind == "range") {
            EXPECT_EQ(text(box->GetNode("label_defenseval")), range(owned->GetDefenseMin(), owned->GetDefenseMax()));
            EXPECT_EQ(text(box->GetNode("label_charalaval")), range(owned->GetChakraMin(), owned->GetChakraMax()));
        }
        // For armour the attack row carries the defence range, with the picture changed to match.
        if (kind == "defence") {
            EXPECT_EQ(attack, range(owned->GetDefenseMin(), owned->GetDefenseMax()));
        }
        if (kind == "chakra") {
            EXPECT_EQ(attack, range(owned->GetChakraMin(), owned->GetChakraMax()));
        }
        // A ninjutsu shows the upper value alone, without a range, and its chakra row stays
        // hidden.
        if (kind == "max") {
            EXPECT_EQ(attack, std::to_string(owned->GetAttackMax()));
            EXPECT_EQ(text(box->GetNode("label_defenseval")), std::to_string(owned->GetDefenseMax()));
        }
        auto* icon = dynamic_cast<gx::GXSprite*>(box->GetNode("sprite_attackicon"));
        // Null means the picture is left as the layout file has it. A hidden icon is checked as
        // well, so the mark's must also be unchanged.
        EXPECT_TRUE(icon->isFrameDisplayed(frames->spriteFrameByName(c.attackIcon ? c.attackIcon : "com_attack_icon")));
        const int quality = owned->GetQuality();
        // Quality is the number of stars, lit from the left: quality 2 shows stars 1 and 2.
        for (int star = 1; star <= 5; ++star)
            EXPECT_EQ(box->GetNode("sprite_star" + std::to_string(star))->isVisible(), star <= quality) << star;
        box->removeFromParentAndCleanup(true);
    }
}

TEST_F(ShowBoxTest, ConsumableGoldAndSilverBoxes)
{
    FightReward reward;
    reward.pushProp(prop(1, 2));
    reward.m_gold = 60;
    reward.m_silver = 5000;
    // The amount is appended to the name after an asterisk, and gold and silver have no
    // description. No value row or star may be left over from the card layout.
    const struct { int kind; const char* name; const char* desc; } cases[] = {
        {2, "Energy Pill*2", "Restores 20 energy."}, {4, "Gold*60", ""}, {8, "Silver*5000", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CDialogShowBox* box = openBoxOfKind(reward, c.kind);
        EXPECT_EQ(text(box->GetNode("label_cardname")), c.name);
        EXPECT_EQ(text(box->GetNode("label_carddesc")), c.desc);
        EXPECT_EQ(text(box->GetNode("label_cardtype")), "");
        EXPECT_FALSE(box->GetNode("label_attackval")->isVisible());
        EXPECT_FALSE(box->GetNode("sprite_star1")->isVisible());
        EXPECT_EQ(box->GetNode("node_icon")->getChildrenCount(), 1u);
        box->removeFromParentAndCleanup(true);
    }
}

TEST_F(ShowBoxTest, WhatTheModelDoesNotHoldHidesTheEmptyRowsAndTheChainGoesOn)
{
    // Nothing here is applied to the model, so the lookups find nothing; a box must still open,
    // come ready and pass the chain on.
    FightReward reward;
    reward.pushCard(card(1, 1, 999));  // no such card
    reward.pushCard(card(7, 1, 999));  // no such type
    reward.pushCard(card(5, 77, 0));   // a fragment of a mark the player has none of
    reward.pushProp(prop(999, 1));     // no such consumable
    reward.m_markchip = 88;            // no such fragment
    openBoxFirstShow(reward);
    std::vector<Shown> shown;
    for (int guard = 0; guard < 10 && !boxes().empty(); ++guard) {
        CDialogShowBox* top = boxes().front();
        expectEmptyRows(top);
        EXPECT_EQ(top->GetNode("node_icon")->getChildrenCount(), 0u);
        untilReady(top);
        shown.emplace_back(top->GetCurrShowType(), top->GetShowIndex());
        tapAnywhere();
    }
    // The kind 16 box comes first, then the three cards by index, then the consumable: five boxes,
    // none skipped for being empty.
    EXPECT_EQ(shown, (std::vector<Shown>{{16, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}));
}

TEST_F(ShowBoxTest, AnIndexOutsideItsListShowsNoRows)
{
    FightReward reward = twoNinjas();
    reward.pushProp(prop(1, 2));
    applyReward(reward);
    for (int kind : {CDialogShowBox::kShowCard, CDialogShowBox::kShowProp}) {
        // One below the list, just past the two cards and far out; for the single consumable, 2 is
        // outside too. The cards are in the model, so empty rows can come from the index alone.
        for (int index : {-1, 2, 1000}) {
            CDialogShowBox* box = openBox(reward, [&](CDialogShowBox* b) {
                b->SetShowType(kind);
                b->SetCurrShowType(kind);
                b->SetShowIndex(index);
            });
            SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(index));
            expectEmptyRows(box);
            box->removeFromParentAndCleanup(true);
        }
    }
}

TEST_F(ShowBoxTest, TheJieYinOpeningRunsItsTimelineThenTheBox)
{
    FightReward reward;
    reward.m_gold = 60;
    CDialogShowBox* box = openBox(reward, [](CDialogShowBox* b) {
        b->CheckFirstShow();
        b->SetForJieYin(true);
    });
    ASSERT_NE(box->GetBackAnim(), nullptr);
    EXPECT_EQ(box->GetBackAnim()->getParent(), box);
    EXPECT_EQ(box->GetBackAnim()->getZOrder(), 100);
    // -1 means not seen yet. The first frame of each event is kept, and the loop ends at readiness
    // or after two seconds.
    int hiddenAt = -1;
    int readyAt = -1;
    for (int f = 1; f <= 120 && readyAt < 0; ++f) {
        frame();
        if (hiddenAt < 0 && !box->GetBackAnim()->isVisible())
            hiddenAt = f;
        if (box->IsReady())
            readyAt = f;
    }
    ASSERT_GT(hiddenAt, 0) << "\"showanimcopy\" ended";
    EXPECT_NEAR(hiddenAt, 30, 2);
    // Readiness has to come strictly after the first timeline is hidden, which shows that the two
    // run one after the other. Each takes about half a second, 30 frames.
    ASSERT_GT(readyAt, hiddenAt) << "then \"showbox2\" ran to its end";
    EXPECT_NEAR(readyAt - hiddenAt, 30, 2);
}

TEST_F(ShowBoxTest, TheScreenBelowHidesWhileABoxIsUp)
{
    FightReward reward;
    reward.m_gold = 60;
    CDialogShowBox* box = openBoxFirstShow(reward);
    EXPECT_FALSE(screen->isVisible());
    untilReady(box);
    tapAnywhere();
    EXPECT_TRUE(screen->isVisible());
    // The screen below is called back once when the box closes in silence. With music playing it
    // is not, as the next test checks.
    EXPECT_EQ(screen->callBacks, 1) << "no music is playing";
}

TEST_F(ShowBoxTest, EachOpeningStopsTheSoundsAndPlaysItsOwn)
{
    startSound();
    CSoundMgr* sound = CSoundMgr::s_instance;
    FightReward reward;
    reward.m_gold = 60;
    for (bool jieYin : {false, true}) {
        SCOPED_TRACE(jieYin ? "jieyin" : "box");
        // Silences what the previous round left, so exactly two effects are playing before the box
        // opens.
        sound->StopAllEffect();
        sound->PlayBackgroundSound(0, true);
        sound->PlayEffect(1);
        sound->PlayEffect(2);
        ASSERT_EQ(playingEffects(), 2);
        CDialogShowBox* box = openBox(reward, [jieYin](CDialogShowBox* b) {
            b->CheckFirstShow();
            b->SetForJieYin(jieYin);
        });
        EXPECT_FALSE(sound->IsBackgroundSoundPlaying());
        // Both earlier effects are stopped and the one left is the opening's own. Had they gone
        // on, the count would be 3.
        EXPECT_EQ(playingEffects(), 1);
        untilReady(box);
        // With music playing again the screen below is not refreshed.
        sound->PlayBackgroundSound(0, true);
        // Taken right before the tap, so what the box did while opening does not count.
        const int callBacks = screen->callBacks;
        tapAnywhere();
        EXPECT_TRUE(boxes().empty());
        EXPECT_EQ(screen->callBacks, callBacks);
    }
}

TEST_F(ShowBoxTest, TheIconDrawsCentredInItsHolder)
{
    useBundleDesign();
    FightReward reward;
    reward.pushProp(prop(1, 2));
    CDialogShowBox* box = openBoxOfKind(reward, CDialogShowBox::kShowProp);
    gx::GXNode* holder = box->GetNode("node_icon");
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    auto* icon = static_cast<gx::GXNode*>(holder->getChildren()->objectAtIndex(0));
    const gx::GXSize size = holder->getContentSize();
    const gx::GXSize own = icon->getContentSize();
    // The centres are compared in world coordinates, so the icon's anchor and its place within the
    // holder do not matter. Half a point is allowed for rounding.
    const gx::GXPoint centre = holder->convertToWorldSpace(gx::GXPoint(size.width / 2, size.height / 2));
    const gx::GXPoint iconCentre = icon->convertToWorldSpace(gx::GXPoint(own.width / 2, own.height / 2));
    EXPECT_NEAR(iconCentre.x, centre.x, 0.5f);
    EXPECT_NEAR(iconCentre.y, centre.y, 0.5f);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.0f) << "drawn at its own size";
}

}  // namespace
