// The grid action base: grids installed, replaced and reused at start, the
// grid switches, the amplitude wrappers, reverses, copies and refused sizes.
#include "gx/actions/GXReverseTime.h"
#include "gx/effects/GXAccelDeccelAmplitude.h"
#include "gx/effects/GXFadeOutTRTiles.h"
#include "gx/effects/GXFlipX3D.h"
#include "gx/effects/GXLens3D.h"
#include "gx/effects/GXPageTurn3D.h"
#include "gx/effects/GXShaky3D.h"
#include "gx/effects/GXShakyTiles3D.h"
#include "gx/effects/GXShuffleTiles.h"
#include "gx/effects/GXSplitRows.h"
#include "gx/effects/GXStopGrid.h"
#include "gx/effects/GXTwirl.h"
#include "gx/effects/GXWaves3D.h"
#include "gx/effects/GXWavesTiles3D.h"
#include "tests/gx/effects/EffectTest.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

using namespace gx;

// GoogleTest builds a new fixture for each test, so a grid left on the node does not reach the
// next test.
class GridActionTest : public gxtest::EffectTest {};

TEST_F(GridActionTest, ASecondEffectReplacesTheFirstGridAndStartsFlat)
{
    GXWaves3D* first = GXWaves3D::create(1, GXSize(2, 2), 1, 10);
    runAt(first, 0.25f);
    GXGrid3D* firstGrid = mesh();
    ASSERT_NE(firstGrid, nullptr);
    EXPECT_TRUE(firstGrid->isActive());
    // Keeps the first grid alive past its replacement; isActive() is read from it after the node
    // has let it go.
    firstGrid->retain();
    // The first grid has to be visibly deformed, or the flat second grid would prove nothing.
    EXPECT_NE(firstGrid->vertex(GXPoint(1, 1)).z, 0.0f);

    GXWaves3D* second = GXWaves3D::create(1, GXSize(2, 2), 1, 10);
    second->startWithTarget(m_node);
    ASSERT_NE(mesh(), nullptr);
    EXPECT_NE(mesh(), firstGrid);
    // Replacing a grid also switches the old one off.
    EXPECT_FALSE(firstGrid->isActive());
    EXPECT_TRUE(mesh()->isActive());
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 2; ++j)
            EXPECT_EQ(mesh()->originalVertex(GXPoint(i, j)).z, 0.0f);
    firstGrid->release();
}

TEST_F(GridActionTest, AReusedGridContinuesTheDeformationAndUsesUpTheCount)
{
    GXWaves3D* first = GXWaves3D::create(1, GXSize(2, 2), 1, 10);
    runAt(first, 0.25f);
    GXGrid3D* grid = mesh();
    const gxVertex3F deformed = grid->vertex(GXPoint(1, 1));
    // The reuse action does not touch the vertices; it sets a count on the active grid that the
    // next effect's start looks at.
    GXReuseGrid::create(1)->startWithTarget(m_node);
    EXPECT_EQ(grid->getReuseGrid(), 1);

    GXWaves3D* second = GXWaves3D::create(1, GXSize(2, 2), 1, 10);
    second->startWithTarget(m_node);
    EXPECT_EQ(mesh(), grid) << "no new grid";
    // Taking over the grid costs one use, so the count goes from 1 to 0.
    EXPECT_EQ(grid->getReuseGrid(), 0);
    // On reuse the current vertices become the originals, so the second effect deforms the shape
    // the first one left.
    EXPECT_TRUE(sameVertex(grid->originalVertex(GXPoint(1, 1)), deformed));
}

TEST_F(GridActionTest, AReuseCountOnAGridOfAnotherSizeOrKindInstallsNothingAndDeformsNothing)
{
    GXWaves3D::create(1, GXSize(2, 2), 1, 10)->startWithTarget(m_node);
    GXGrid3D* grid = mesh();
    GXReuseGrid::create(2)->startWithTarget(m_node);
    // Read before any update, so this is the undeformed corner, the one a wrongly applied effect
    // would move.
    const gxVertex3F before = grid->vertex(GXPoint(2, 2));

    // Larger than the grid there: nothing is written past it.
    runAt(GXWaves3D::create(1, GXSize(4, 4), 1, 10), 0.5f);
    EXPECT_EQ(mesh(), grid);
    // A start that cannot use the grid does not use up the count either: it stays at 2 and is
    // still there for the tile effect below.
    EXPECT_EQ(grid->getReuseGrid(), 2);
    EXPECT_TRUE(sameVertex(grid->vertex(GXPoint(2, 2)), before));

    // A tile effect on a continuous mesh leaves it alone.
    GXShakyTiles3D* shaky = GXShakyTiles3D::create(1, GXSize(2, 2), 5, true);
    runAt(shaky, 0.5f);
    EXPECT_EQ(mesh(), grid);
    EXPECT_TRUE(sameVertex(grid->vertex(GXPoint(2, 2)), before));
    EXPECT_TRUE(collapsed(shaky->tile(GXPoint(0, 0)))) << "the tile accessors read zeros from a mesh";
}

TEST_F(GridActionTest, AnEffectOnASmallerGridOfItsKindLeavesIt)
{
    // A smaller mesh reused by a larger effect: the effect writes nothing.
    GXFadeOutTRTiles::create(1, GXSize(2, 2))->startWithTarget(m_node);
    GXTiledGrid3D* grid = tiles();
    const gxQuad3 whole = grid->originalTile(GXPoint(1, 1));
    GXReuseGrid::create(1)->startWithTarget(m_node);
    // The kind matches but 3 × 3 is not 2 × 2, so even tile (1, 1), which both sizes have, must
    // stay as it was.
    runAt(GXShakyTiles3D::create(1, GXSize(3, 3), 4, false), 0.5f);
    EXPECT_TRUE(sameQuad(grid->tile(GXPoint(1, 1)), whole));
}

TEST_F(GridActionTest, ABareGridActionInstallsNoGrid)
{
    // The base class can be created and run, but it has no grid of its own to offer.
    GXGridAction* bare = GXGridAction::create(1, GXSize(2, 2));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getGrid(), nullptr);
    runAt(bare, 0.5f);
    EXPECT_EQ(m_node->getGrid(), nullptr);

    // Over an active grid it leaves that grid on and in place.
    GXWaves3D::create(1, GXSize(2, 2), 1, 10)->startWithTarget(m_node);
    GXGridBase* grid = m_node->getGrid();
    // Having no grid to install, it must not switch off the one in place, as a real effect's start
    // does.
    runAt(GXGridAction::create(1, GXSize(2, 2)), 0.5f);
    EXPECT_EQ(m_node->getGrid(), grid);
    EXPECT_TRUE(grid->isActive());
}

TEST_F(GridActionTest, TheGridSwitchesActOnlyOnAnActiveGrid)
{
    // Without a grid on the node both switches do nothing, and neither creates one.
    GXStopGrid::create()->startWithTarget(m_node);
    GXReuseGrid::create(3)->startWithTarget(m_node);
    EXPECT_EQ(m_node->getGrid(), nullptr);

    GXWaves3D::create(1, GXSize(2, 2), 1, 10)->startWithTarget(m_node);
    GXGridBase* grid = m_node->getGrid();
    GXStopGrid::create()->startWithTarget(m_node);
    EXPECT_EQ(m_node->getGrid(), grid) << "the grid stays on the node";
    EXPECT_FALSE(grid->isActive());
    // The grid is still on the node here, so it is its being inactive that makes the mark fail.
    GXReuseGrid::create(3)->startWithTarget(m_node);
    EXPECT_EQ(grid->getReuseGrid(), 0) << "an inactive grid is not marked";
    // Stopping a second time changes nothing.
    GXStopGrid::create()->startWithTarget(m_node);
    EXPECT_FALSE(grid->isActive());
}

TEST_F(GridActionTest, GridSizesBelowOneCellAreRefused)
{
    // Creators with different parameters are wrapped to take just the size, so one loop can try
    // the same sizes on each.
    const std::function<GXAction*(const GXSize&)> makers[] = {
        [](const GXSize& s) { return GXGridAction::create(1, s); },
        [](const GXSize& s) { return GXWaves3D::create(1, s, 1, 1); },
        [](const GXSize& s) { return GXShaky3D::create(1, s, 1, false); },
        [](const GXSize& s) { return GXTwirl::create(1, s, GXPoint(0, 0), 1, 1); },
        [](const GXSize& s) { return GXPageTurn3D::create(1, s); },
        [](const GXSize& s) { return GXShuffleTiles::create(1, s, 1); },
        [](const GXSize& s) { return GXTurnOffTiles::create(1, s); },
        [](const GXSize& s) { return GXFadeOutTRTiles::create(1, s); },
        [](const GXSize& s) { return GXWavesTiles3D::create(1, s, 1, 1); },
    };
    for (const auto& make : makers) {
        EXPECT_EQ(make(GXSize(0, 3)), nullptr);
        // Each side must be at least 1 by itself: 0.5 is positive but still less than a cell.
        EXPECT_EQ(make(GXSize(3, 0.5f)), nullptr);
        EXPECT_EQ(make(GXSize(-1, -1)), nullptr);
        // One cell is the smallest size accepted, which fixes the limit from the other side.
        EXPECT_NE(make(GXSize(1, 1)), nullptr);
    }
    // The split effects take a count of rows or columns instead of a size, and zero is refused in
    // the same way.
    EXPECT_EQ(GXSplitRows::create(1, 0), nullptr);
    EXPECT_EQ(GXSplitCols::create(1, 0), nullptr);
    EXPECT_EQ(GXFlipX3D::create(1)->getGridSize().width, 1);
}

// Each wrapper is driven through its own timeline while the rate it sets is read back from the
// wrapped effect.
TEST_F(GridActionTest, TheAmplitudeWrappersSetTheRateAndStepTheEffect)
{
    struct Case {
        const char* name;
        std::function<GXAmplitudeAction*(GXAction*)> make;
        float rates[3];  // at t = 0, 0.5 and 1 with rate 1
        float quarter;   // at t = 0.25 with rate 2
    };
    // At t = 0.25 with rate 2, accel gives 0.25² = 0.0625 and deccel 0.75² = 0.5625. Accel-deccel
    // rises to 1 at the middle and falls again, so it has already reached 0.5 there and gives 0.5²
    // = 0.25.
    const Case cases[] = {
        {"accel", [](GXAction* a) { return GXAccelAmplitude::create(a, 2); }, {0, 0.5f, 1}, 0.0625f},
        {"deccel", [](GXAction* a) { return GXDeccelAmplitude::create(a, 2); }, {1, 0.5f, 0}, 0.5625f},
        {"accel-deccel", [](GXAction* a) { return GXAccelDeccelAmplitude::create(a, 2); }, {0, 1, 0}, 0.25f},
    };
    const float times[] = {0, 0.5f, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GXWaves3D* waves = GXWaves3D::create(1, GXSize(2, 2), 1, 10);
        GXAmplitudeAction* wrapper = c.make(waves);
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(wrapper->getDuration(), 2) << "its own duration, not the effect's";
        EXPECT_EQ(wrapper->getRate(), 1);
        // Starting the wrapper starts the effect inside it, which is where the grid comes from.
        wrapper->startWithTarget(m_node);
        ASSERT_NE(mesh(), nullptr) << "the effect installed its grid";
        for (int k = 0; k < 3; ++k) {
            wrapper->update(times[k]);
            EXPECT_FLOAT_EQ(waves->getAmplitudeRate(), c.rates[k]);
        }
        // The effect moved at the last step: t = 1 at its amplitude then.
        const gxVertex3F v = mesh()->originalVertex(GXPoint(1, 1));
        // The vertex (1, 1) is at (32, 32), so for accel z = sin(2π + 0.64) · 10 ≈ 5.97. The other
        // two end at rate 0, and the mesh is flat again.
        const float z = std::sin(kGXEffectPi * 2 + (v.x + v.y) * 0.01f) * 10 * c.rates[2];
        EXPECT_FLOAT_EQ(mesh()->vertex(GXPoint(1, 1)).z, z);
        wrapper->setRate(2);
        wrapper->update(0.25f);
        EXPECT_FLOAT_EQ(waves->getAmplitudeRate(), c.quarter);
        // Clears the node so that the next case cannot pass its grid check on the mesh left by
        // this one.
        m_node->setGrid(nullptr);
    }
    EXPECT_EQ(GXAccelAmplitude::create(nullptr, 1), nullptr);
    // A plain action is refused like a null one: the wrapper needs an action with a duration.
    EXPECT_EQ(GXDeccelAmplitude::create(GXAction::create(), 1), nullptr) << "an untimed action has no amplitude";
}

TEST_F(GridActionTest, AWrappersReverseWrapsTheEffectsReverseWithRateOne)
{
    GXAccelAmplitude* accel = GXAccelAmplitude::create(GXWaves3D::create(1, GXSize(2, 2), 1, 10), 3);
    // A rate other than the default shows that the reverse does not take it over, whereas the
    // duration of 3 does carry across.
    accel->setRate(2);
    GXAccelAmplitude* reverse = dynamic_cast<GXAccelAmplitude*>(accel->reverse());
    ASSERT_NE(reverse, nullptr);
    EXPECT_EQ(reverse->getRate(), 1);
    EXPECT_EQ(reverse->getDuration(), 3);
    EXPECT_NE(dynamic_cast<GXDeccelAmplitude*>(GXDeccelAmplitude::create(GXLiquid::create(1, GXSize(2, 2), 1, 1), 1)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<GXAccelDeccelAmplitude*>(GXAccelDeccelAmplitude::create(GXLiquid::create(1, GXSize(2, 2), 1, 1), 1)->reverse()), nullptr);
}

TEST_F(GridActionTest, AGridActionReversesAsAReverseTimeOfItself)
{
    GXWaves3D* waves = GXWaves3D::create(1, GXSize(2, 2), 1, 10);
    GXReverseTime* reverse = dynamic_cast<GXReverseTime*>(waves->reverse());
    ASSERT_NE(reverse, nullptr);
    // Time 0 of the reverse is time 1 of the waves, and starting the reverse also installs the
    // waves' grid.
    runAt(reverse, 0);
    // At the reverse's start the effect stands at its end.
    const gxVertex3F v = mesh()->originalVertex(GXPoint(1, 1));
    EXPECT_FLOAT_EQ(mesh()->vertex(GXPoint(1, 1)).z, std::sin(kGXEffectPi * 2 + (v.x + v.y) * 0.01f) * 10);
}

TEST_F(GridActionTest, CopiesKeepTheirClassTheirEffectAndTheirParameters)
{
    GXWaves3D* waves = GXWaves3D::create(2, GXSize(3, 4), 5, 7);
    // Set after creation on purpose: the copy of the waves below has to come back with the rate 1.
    waves->setAmplitudeRate(0.5f);
    GXAccelDeccelAmplitude* wrapper = GXAccelDeccelAmplitude::create(waves, 4);
    wrapper->setRate(3);
    // copy() hands over an object the caller owns, hence the release() for each copy in this test.
    GXAccelDeccelAmplitude* copy = dynamic_cast<GXAccelDeccelAmplitude*>(wrapper->copy());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getDuration(), 4);
    EXPECT_EQ(copy->getRate(), 3);
    copy->startWithTarget(m_node);
    ASSERT_NE(mesh(), nullptr) << "the copy holds a copy of the effect";
    // The 3 × 4 size can only come from the wrapped effect, so it shows that the effect was copied
    // along with the wrapper.
    EXPECT_TRUE(mesh()->getGridSize().equals(GXSize(3, 4)));
    copy->release();

    GXWaves3D* wavesCopy = static_cast<GXWaves3D*>(waves->copy());
    EXPECT_EQ(wavesCopy->getDuration(), 2);
    EXPECT_TRUE(wavesCopy->getGridSize().equals(GXSize(3, 4)));
    EXPECT_EQ(wavesCopy->getAmplitude(), 7);
    // The amplitude is copied, but the rate starts afresh at 1 instead of the 0.5 set above.
    EXPECT_EQ(wavesCopy->getAmplitudeRate(), 1);
    wavesCopy->release();

    GXObject* stop = GXStopGrid::create()->copy();
    EXPECT_NE(dynamic_cast<GXStopGrid*>(stop), nullptr);
    stop->release();
    GXReuseGrid* reuse = dynamic_cast<GXReuseGrid*>(GXReuseGrid::create(4)->copy());
    ASSERT_NE(reuse, nullptr);
    EXPECT_EQ(reuse->getTimes(), 4);
    reuse->release();

    GXLens3D* lens = GXLens3D::create(1, GXSize(2, 2), GXPoint(10, 20), 30);
    lens->setLensEffect(0.2f);
    GXLens3D* lensCopy = static_cast<GXLens3D*>(lens->copy());
    EXPECT_TRUE(lensCopy->getPosition().equals(GXPoint(10, 20)));
    // The lens effect behaves likewise: the copy has the initial 0.7, not 0.2, while the position
    // is kept.
    EXPECT_FLOAT_EQ(lensCopy->getLensEffect(), 0.7f);
    lensCopy->release();

    GXFlipY3D* flip = GXFlipY3D::create(3);
    GXFlipY3D* flipCopy = dynamic_cast<GXFlipY3D*>(flip->copy());
    ASSERT_NE(flipCopy, nullptr);
    EXPECT_TRUE(flipCopy->getGridSize().equals(GXSize(1, 1)));
    // A flip works on a single cell, so initialising it with any width other than 1 fails, on a
    // copy too.
    EXPECT_FALSE(flipCopy->initWithSize(GXSize(2, 1), 1));
    flipCopy->release();
}

}  // namespace
