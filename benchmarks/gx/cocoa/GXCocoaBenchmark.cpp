/*
 * Times reference counting, autorelease pools, array append and removal, and dictionary lookup by
 * string key. All but the lookup work on 100,000 plain objects made before timing starts. A vector
 * holds their creation references until releaseAll, so the objects outlive every iteration and
 * their construction and destruction are not timed.
 */
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXObject.h"
#include "gx/cocoa/GXString.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace gx;

constexpr int kObjects = 100000;

std::vector<GXObject*> makeObjects()
{
    std::vector<GXObject*> objects;
    objects.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        objects.push_back(new GXObject());
    }
    return objects;
}

void releaseAll(const std::vector<GXObject*>& objects)
{
    for (GXObject* object : objects) {
        object->release();
    }
}

void BM_RetainRelease(benchmark::State& state)
{
    std::vector<GXObject*> objects = makeObjects();
    for (auto _ : state) {
        // Two separate passes: all objects are retained before the first is released, and each
        // count ends the iteration where it began.
        for (GXObject* object : objects) {
            object->retain();
        }
        for (GXObject* object : objects) {
            object->release();
        }
    }
    releaseAll(objects);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_RetainRelease);

void BM_AutoreleaseAndDrain(benchmark::State& state)
{
    std::vector<GXObject*> objects = makeObjects();
    GXPoolManager* manager = GXPoolManager::sharedPoolManager();
    manager->push();
    for (auto _ : state) {
        for (GXObject* object : objects) {
            // This retain pays for the release that autorelease leaves to the pool; without it,
            // draining would use up the vector's reference and the next iteration would touch a
            // destroyed object.
            object->retain();
            object->autorelease();
        }
        manager->pop();
    }
    releaseAll(objects);
    GXPoolManager::purgePoolManager();
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_AutoreleaseAndDrain);

// The objects appended to a new array, then removed one at a time by `removeOne`.
template <class RemoveOne>
void AppendThenEmpty(benchmark::State& state, RemoveOne removeOne)
{
    std::vector<GXObject*> objects = makeObjects();
    for (auto _ : state) {
        GXArray* array = new GXArray();
        for (GXObject* object : objects) {
            array->addObject(object);
        }
        // The loop ends only when the array is empty, so removeOne must take out at least one
        // object per call.
        while (array->count() > 0) {
            removeOne(array);
        }
        array->release();
    }
    releaseAll(objects);
    // One item is an append and a removal together.
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_ArrayAppendRemoveLast(benchmark::State& state)
{
    AppendThenEmpty(state, [](GXArray* array) { array->removeLastObject(); });
}
BENCHMARK(BM_ArrayAppendRemoveLast);

void BM_ArrayAppendFastRemoveFirst(benchmark::State& state)
{
    AppendThenEmpty(state, [](GXArray* array) { array->fastRemoveObjectAtIndex(0); });
}
BENCHMARK(BM_ArrayAppendFastRemoveFirst);

void BM_DictionaryLookupByStringKey(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    GXDictionary* dictionary = new GXDictionary();
    std::vector<std::string> keys;
    for (int i = 0; i < entries; ++i) {
        // The keys share a long prefix and differ only in the number, as in
        // "textures/frames/frame_7.png", so comparing two of them has to read well into the
        // string.
        keys.push_back("textures/frames/frame_" + std::to_string(i) + ".png");
        GXObject* value = new GXObject();
        dictionary->setObject(value, keys.back());
        // The dictionary's reference alone keeps the value alive from here on.
        value->release();
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dictionary->objectForKey(keys[next]));
        // Steps through the keys in insertion order and wraps without a division: with 16 entries,
        // 15 is followed by 0. There must be at least one key, which every registered argument
        // ensures.
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
    dictionary->release();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DictionaryLookupByStringKey)->Arg(16)->Arg(1024)->Arg(65536);

}  // namespace

BENCHMARK_MAIN();
