/*
 * Plays skill effect files in a FightEffectView and records what the view reports back. Hit
 * keyframes in an animation call the view's selectors, which pass them to the effect delegate,
 * while the end of a sequence goes to the animation delegate; one Hits object serves as both. The
 * other tests cover flipping, which selector names resolve, and a file that cannot be loaded.
 */
#include "Classes/scene/anim/FightEffectDelegate.h"
#include "Classes/scene/anim/FightEffectView.h"
#include "extensions/GXBReader/GXBAnimationManagerDelegate.h"
#include "gx/cocoa/GXArray.h"
#include "tests/Classes/fight/ReplayFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace replaytest {
namespace {

// Counts the hits and keeps the finished sequences' names in order, so a sequence that completes
// twice shows up as two entries.
struct Hits : public FightEffectDelegate, public gx::extension::GXBAnimationManagerDelegate {
    void skillEffectHitBegin() override { ++begins; }
    void skillEffectHitEnd() override { ++ends; }
    void completedAnimationSequenceNamed(const char* name) override { completed.push_back(name); }
    int begins = 0;
    int ends = 0;
    std::vector<std::string> completed;
};

class FightEffectViewTest : public ReplayTest {
protected:
    // File and size are set before InitUI, which reads the file, and both delegates before
    // RunAnim, so that no early keyframe is missed. The scene owns the view after the release. A
    // failed load is only an EXPECT, since a fatal assertion cannot be used in a function that
    // returns a value.
    FightEffectView* play(const char* file, bool flip)
    {
        auto* view = new FightEffectView();
        view->SetCCBIFile(file);
        view->SetParentSize(gx::GXSize(64, 64));
        view->setPosition(gx::GXPoint(32, 32));
        scene->addChild(view);
        view->release();
        EXPECT_TRUE(view->InitUI(flip));
        view->SetDelegate(&hits);
        view->SetAnimDelegate(&hits);
        view->RunAnim("SkillEffectComplete");
        return view;
    }
    Hits hits;
};

TEST_F(FightEffectViewTest, HitKeyframesReachTheDelegateInOrder)
{
    struct Case {
        const char* file;
        int begins, ends;
    };
    for (const Case& c : {Case{"animations/skill_fire.ccbi", 1, 1}, Case{"animations/skill_fire2.ccbi", 2, 1},
                          Case{"animations/skill_water.ccbi", 0, 0}}) {
        SCOPED_TRACE(c.file);
        // The same recorder serves all the cases, so it is emptied before each one; the view only
        // holds its address.
        hits = Hits();
        FightEffectView* view = play(c.file, false);
        // Enough frames for each of these sequences to run to its end, which the completed list
        // confirms.
        frame(40);
        EXPECT_EQ(hits.begins, c.begins);
        EXPECT_EQ(hits.ends, c.ends);
        EXPECT_EQ(hits.completed, std::vector<std::string>{"SkillEffectComplete"});
        view->removeFromParentAndCleanup(true);
    }
}

TEST_F(FightEffectViewTest, FlipTurnsTheEffectUpsideDownNotSideways)
{
    FightEffectView* view = play("animations/skill_water.ccbi", true);
    auto* root = static_cast<gx::GXNode*>(view->getChildren()->objectAtIndex(0));
    // The flip negates the vertical scale of the file's root node, the view's first child, and
    // leaves the horizontal scale at 1.
    EXPECT_FLOAT_EQ(root->getScaleY(), -1);
    EXPECT_FLOAT_EQ(root->getScaleX(), 1);
}

TEST_F(FightEffectViewTest, OnlyTheTwoNamesOfTheViewResolve)
{
    auto* view = new FightEffectView();
    EXPECT_TRUE(view->onResolveGXBGXCallFuncSelector(view, "SkillEffectHitBegin"));
    EXPECT_TRUE(view->onResolveGXBGXCallFuncSelector(view, "SkillEffectHitEnd"));
    EXPECT_FALSE(view->onResolveGXBGXCallFuncSelector(view, "SkillEffectHit"));
    // The name alone is not enough: the target must be the view itself, so the same name asked for
    // the scene is refused.
    EXPECT_FALSE(view->onResolveGXBGXCallFuncSelector(scene, "SkillEffectHitBegin"));
    EXPECT_FALSE(view->onResolveGXBGXCallFuncSelector(view, nullptr));
    EXPECT_FALSE(view->onResolveGXBGXMenuItemSelector(view, "SkillEffectHitBegin"));
    // Without a delegate a hit does nothing.
    view->skillEffectHitBegin(nullptr);
    view->skillEffectHitEnd(nullptr);
    EXPECT_FALSE(view->InitUI(false)) << "no file set";
    // This view was never added to a parent, so the test still holds the only reference and gives
    // it up here.
    view->release();
}

TEST_F(FightEffectViewTest, AFileThatDoesNotReadAddsNothing)
{
    auto* view = new FightEffectView();
    view->SetCCBIFile("animations/skill_thunder.ccbi");
    EXPECT_FALSE(view->InitUI(false));
    EXPECT_EQ(view->getChildrenCount(), 0u);
    EXPECT_FALSE(view->HasAnim("SkillEffectComplete"));
    // With nothing loaded, asking for the animation must simply do nothing.
    view->RunAnim("SkillEffectComplete");
    view->release();
}

}  // namespace
}  // namespace replaytest
