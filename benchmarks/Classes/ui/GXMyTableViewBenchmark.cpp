// A grid of 3 columns by 3,000 rows of 100 x 120 cells in a 300 x 480 view,
// top-down, scrolled from end to end and back by setting its offset, as a
// drag or a deceleration does: 15 points a frame. Engine time only
// (nothing is drawn), with the frame's autorelease drain. Goal on the
// development machine: under 30 us a frame. "cells made" counts the cell
// objects ever created: the cells in view and a few rows more.
#include "Classes/ui/GXMyTableView.h"
#include "benchmarks/extensions/GUI/GXScrollView/CountedCells.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXAutoreleasePool.h"

#include <benchmark/benchmark.h>

namespace {

using gx::GXPoint;
using gx::GXSize;
using gx::extension::GXTableViewCell;

constexpr int kColumns = 3;
constexpr int kRows = 3000;
const GXSize kCellSize(100, 120);
const GXSize kViewSize(300, 480);

class Grid : public GXMyTableViewDataSource {
public:
    GXSize cellSizeForTable(GXMyTableView*) override { return kCellSize; }
    GXSize cellTouchedSize(GXMyTableView*) override { return GXSize(80, 100); }
    GXTableViewCell* tableCellAtIndex(GXMyTableView* table, unsigned int) override
    {
        return gxbench::reusedOrNewCell(table, made);
    }
    int numberOfRowsInTableView(GXMyTableView*) override { return kRows; }
    int numberOfColumsInTableView(GXMyTableView*) override { return kColumns; }

    unsigned long made = 0;
};

void BM_GridScroll15PointsAFrame(benchmark::State& state)
{
    gx::GXDirector::sharedDirector();
    gx::GXPoolManager* pools = gx::GXPoolManager::sharedPoolManager();
    Grid grid;
    GXMyTableView* table = GXMyTableView::create(&grid, kViewSize);
    table->retain();
    table->setVerticalFillOrder(gx::extension::kGXTableViewFillTopDown);
    pools->pop();

    const float top = table->minContainerOffset().y;
    float y = top;
    float direction = 1;
    for (auto _ : state) {
        y += direction * 15;
        if (y >= 0 || y <= top) {
            y = y >= 0 ? 0 : top;
            direction = -direction;
        }
        table->setContentOffset(GXPoint(0, y));
        pools->pop();
    }
    state.counters["cells made"] = static_cast<double>(grid.made);
    table->release();
    pools->pop();
}
BENCHMARK(BM_GridScroll15PointsAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
