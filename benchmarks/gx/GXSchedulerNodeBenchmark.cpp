/*
 * Times one scheduler tick and whole-tree node visits, the latter with the nodes either left where
 * they are or moved before each visit. Every benchmark builds its objects before the timed loop
 * and releases them after it, so neither step counts towards the result. The objects are reference
 * counted: the reference from creation is dropped either as soon as a parent holds the node or
 * once the loop is done.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "gx/GXScheduler.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXArray.h"

using namespace gx;

namespace {

constexpr int kClients = 10000;

class Client : public GXObject {
public:
    void update(float dt) override { total += dt; }
    void tick(float dt) { total += dt; }
    float total = 0;
};

// One tick with 10,000 per-frame updates and 10,000 selector timers.
void BM_SchedulerTick(benchmark::State& state)
{
    GXScheduler* scheduler = new GXScheduler();
    std::vector<Client*> clients;
    for (int i = 0; i < kClients; ++i) {
        Client* updated = new Client();
        Client* timed = new Client();
        // The priorities cycle through -1, 0 and 1, so one tick covers negative, zero and positive
        // values.
        scheduler->scheduleUpdateForTarget(updated, i % 3 - 1, false);
        scheduler->scheduleSelector(static_cast<ScheduleSelector>(&Client::tick), timed, 0.0f, false);
        clients.push_back(updated);
        clients.push_back(timed);
    }
    for (auto _ : state) {
        scheduler->update(1.0f / 60);
    }
    // kClients counts pairs, so an iteration is 2 * 10,000 = 20,000 callbacks.
    state.SetItemsProcessed(state.iterations() * 2 * kClients);
    // The scheduler goes first, while the clients registered with it are still alive.
    scheduler->release();
    for (Client* client : clients) {
        client->release();
    }
}
BENCHMARK(BM_SchedulerTick);

// 1 root, 100 branches, 99 leaves each: 10,000 nodes.
GXNode* makeTree()
{
    GXNode* root = new GXNode();
    for (int i = 0; i < 100; ++i) {
        GXNode* branch = new GXNode();
        branch->setPosition(GXPoint(static_cast<float>(i), 1));
        branch->setRotation(static_cast<float>(i));
        root->addChild(branch, i % 3 - 1);
        // From here the root's reference keeps the branch alive, which the inner loop needs when
        // it adds leaves.
        branch->release();
        for (int j = 0; j < 99; ++j) {
            GXNode* leaf = new GXNode();
            leaf->setPosition(GXPoint(static_cast<float>(j), 2));
            leaf->setAnchorPoint(GXPoint(0.5f, 0.5f));
            leaf->setContentSize(GXSize(8, 8));
            // The z orders run -2, -1, 0, 1, 2 and start again, so children arrive out of order
            // and need sorting.
            branch->addChild(leaf, j % 5 - 2);
            leaf->release();
        }
    }
    return root;
}

constexpr int kTreeNodes = 1 + 100 + 100 * 99;

// visit and transform with cached node transforms; the items are nodes, so
// the time per item is the cost per node.
void BM_NodeVisit(benchmark::State& state)
{
    GXNode* root = makeTree();
    root->visit();  // first sort and transform caches
    for (auto _ : state) {
        root->visit();
    }
    state.SetItemsProcessed(state.iterations() * kTreeNodes);
    root->release();
}
BENCHMARK(BM_NodeVisit);

// The same with every transform recomputed (each node moved before the visit).
void BM_NodeVisitDirtyTransforms(benchmark::State& state)
{
    GXNode* root = makeTree();
    // Collected up front so that the timed loop doesn't pay for walking the tree.
    std::vector<GXNode*> nodes;
    for (unsigned int i = 0; i < root->getChildrenCount(); ++i) {
        GXNode* branch = static_cast<GXNode*>(root->getChildren()->data->items[i]);
        nodes.push_back(branch);
        for (unsigned int j = 0; j < branch->getChildrenCount(); ++j) {
            nodes.push_back(static_cast<GXNode*>(branch->getChildren()->data->items[j]));
        }
    }
    float x = 0;
    for (auto _ : state) {
        x += 1;
        for (GXNode* node : nodes) {
            node->setPositionX(x);
        }
        root->visit();
    }
    state.SetItemsProcessed(state.iterations() * kTreeNodes);
    root->release();
}
BENCHMARK(BM_NodeVisitDirtyTransforms);

}  // namespace

BENCHMARK_MAIN();
