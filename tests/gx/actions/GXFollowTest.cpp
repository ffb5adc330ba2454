/*
 * Checks the follow action by the position the moved node has after one step on a 100 × 100
 * screen. The fixture puts the followed node under the moved one, fixes the screen size and
 * restores the old size afterwards. The tests cover boundary rectangles, a screen size that
 * changes after the start, the end of the action when the followed node leaves, and what a copy
 * keeps.
 */
#include "tests/gx/actions/ActionTestSupport.h"

#include "gx/actions/GXFollow.h"

namespace {

using namespace gx;

// A 100 × 100 screen; the followed node is a child of the moved layer.
class FollowTest : public gxtest::ActionTest {
protected:
    void SetUp() override
    {
        gxtest::ActionTest::SetUp();
        m_savedWinSize = GXDirector::sharedDirector()->getWinSize();
        GXDirector::sharedDirector()->setWinSize(GXSize(100, 100));
        followed = new GXNode();
        node->addChild(followed);
        // The follow ends once its node stops running, so the node must be entered before the
        // first step.
        followed->onEnter();
    }
    void TearDown() override
    {
        // Gives back the reference from new; the parent holds its own from addChild.
        followed->release();
        GXDirector::sharedDirector()->setWinSize(m_savedWinSize);
        gxtest::ActionTest::TearDown();
    }

    GXNode* followed = nullptr;

private:
    GXSize m_savedWinSize;
};

TEST_F(FollowTest, BoundariesDecideWhereTheTargetGoes)
{
    // Without a boundary the target goes to half the screen minus the followed position: (50 - 30,
    // 50 - 40) = (20, 10). A world 200 wide allows x from 100 - 200 = -100 up to 0, so a node at
    // 190 gives 50 - 190 = -140, which is clamped to -100.
    struct Case {
        const char* name;
        GXRect rect;
        GXPoint followedAt;
        bool boundary;
        GXPoint expected;
    };
    const GXPoint start(7, 7);
    const Case cases[] = {
        {"no boundary centres the followed node", GXRectZero, GXPoint(30, 40), false, GXPoint(20, 10)},
        {"no boundary, far away", GXRectZero, GXPoint(250, -50), false, GXPoint(-200, 100)},
        {"zero size at (10, 10) is a boundary that pins everything", GXRect(10, 10, 0, 0), GXPoint(30, 40), true, start},
        {"a world narrower than the screen pins x to its middle", GXRect(0, 0, 60, 300), GXPoint(30, 140), true,
         GXPoint(20, -90)},
        {"y still stays within its limits", GXRect(0, 0, 60, 300), GXPoint(30, 10), true, GXPoint(20, 0)},
        {"a world the size of the screen never moves the target", GXRect(0, 0, 100, 100), GXPoint(30, 40), true, start},
        {"a larger world clamps at its lower-left", GXRect(0, 0, 200, 200), GXPoint(30, 40), true, GXPoint(0, 0)},
        {"a larger world clamps at its upper-right", GXRect(0, 0, 200, 200), GXPoint(190, 190), true,
         GXPoint(-100, -100)},
        {"inside a larger world it follows", GXRect(0, 0, 200, 200), GXPoint(100, 80), true, GXPoint(-50, -30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPosition(start);
        followed->setPosition(c.followedAt);
        GXFollow* follow = run(GXFollow::create(followed, c.rect));
        EXPECT_EQ(follow->isBoundarySet(), c.boundary);
        step(0.25f);
        EXPECT_FLOAT_EQ(node->getPosition().x, c.expected.x);
        EXPECT_FLOAT_EQ(node->getPosition().y, c.expected.y);
        EXPECT_EQ(running(), 1u);
        manager->removeAllActions();
    }
}

TEST_F(FollowTest, ScreenSizeIsTakenOnceAndTheFollowEndsWhenTheNodeLeaves)
{
    followed->setPosition(GXPoint(30, 40));
    run(GXFollow::create(followed));
    // Had the step read the new size, the target would go to (150 - 30, 150 - 40) = (120, 110).
    GXDirector::sharedDirector()->setWinSize(GXSize(300, 300));
    step(0.25f);
    EXPECT_TRUE(node->getPosition().equals(GXPoint(20, 10)));

    followed->onExit();
    step(0.25f);
    EXPECT_EQ(running(), 0u) << "done once the followed node stopped running";
}

TEST_F(FollowTest, RefusalsAndCopies)
{
    EXPECT_EQ(GXFollow::create(nullptr), nullptr);
    GXFollow* follow = GXFollow::create(followed, GXRect(0, 0, 200, 200));
    follow->setTag(3);
    // The tag survives the copy, but the boundary and the followed node do not.
    GXFollow* copy = static_cast<GXFollow*>(follow->copy());
    EXPECT_EQ(copy->getTag(), 3);
    EXPECT_FALSE(copy->isBoundarySet());
    // A copy that was never given a node to follow ends at once.
    node->setPosition(GXPoint(7, 7));
    run(copy);
    step(0.25f);
    EXPECT_TRUE(node->getPosition().equals(GXPoint(7, 7)));
    EXPECT_EQ(running(), 0u);
    copy->release();
}

}  // namespace
