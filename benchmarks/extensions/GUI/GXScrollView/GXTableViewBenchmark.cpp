// A vertical table of 10,000 rows of 44 points in a 320 x 480 view, scrolled
// from end to end and back by setting its offset, as a drag or a
// deceleration does: 15 points a frame, or one view height a step. Engine
// time only (nothing is drawn), with the frame's autorelease drain. Goals on
// the development machine: under 20 us per 15-point frame and under 100 us
// per view-height step. "cells made" counts the cell objects ever created:
// the rows in view and a few more.
#include "benchmarks/extensions/GUI/GXScrollView/CountedCells.h"
#include "extensions/GUI/GXScrollView/GXTableView.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXAutoreleasePool.h"

#include <benchmark/benchmark.h>

namespace {

using namespace gx;
using namespace gx::extension;

constexpr unsigned int kRows = 10000;
constexpr float kRowHeight = 44;
const GXSize kViewSize(320, 480);

class Rows : public GXTableViewDataSource {
public:
    GXSize cellSizeForTable(GXTableView*) override { return GXSize(kViewSize.width, kRowHeight); }
    GXTableViewCell* tableCellAtIndex(GXTableView* table, unsigned int) override
    {
        return gxbench::reusedOrNewCell(table, made);
    }
    unsigned int numberOfCellsInTableView(GXTableView*) override { return kRows; }

    unsigned long made = 0;
};

void scrollEndToEnd(benchmark::State& state, float step)
{
    GXDirector::sharedDirector();
    GXPoolManager* pools = GXPoolManager::sharedPoolManager();
    Rows rows;
    GXTableView* table = GXTableView::create(&rows, kViewSize);
    table->retain();
    table->setVerticalFillOrder(kGXTableViewFillTopDown);
    pools->pop();

    // From the top of the content (the minimum offset) to its end and back.
    const float top = table->minContainerOffset().y;
    float y = top;
    float direction = 1;
    for (auto _ : state) {
        y += direction * step;
        if (y >= 0 || y <= top) {
            y = y >= 0 ? 0 : top;
            direction = -direction;
        }
        table->setContentOffset(GXPoint(0, y));
        pools->pop();
    }
    state.counters["cells made"] = static_cast<double>(rows.made);
    table->release();
    pools->pop();
}

void BM_TableScroll15PointsAFrame(benchmark::State& state)
{
    scrollEndToEnd(state, 15);
}
BENCHMARK(BM_TableScroll15PointsAFrame)->Unit(benchmark::kMicrosecond);

void BM_TableScrollAViewHeightAStep(benchmark::State& state)
{
    scrollEndToEnd(state, kViewSize.height);
}
BENCHMARK(BM_TableScrollAViewHeightAStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
