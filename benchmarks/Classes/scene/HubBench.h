#ifndef BENCHMARKS_CLASSES_SCENE_HUBBENCH_H
#define BENCHMARKS_CLASSES_SCENE_HUBBENCH_H

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "extensions/GUI/GXScrollView/GXTableView.h"
#include "gx/cocoa/GXGeometry.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

class HubBench;

// What a screen benchmark needs besides the GL context, the director, the
// bundle's tables, the player's data and the hub.
struct HubBenchSetUp {
    // Searched before the bundle (a benchmark's own tables or maps).
    std::vector<std::string> searchPaths;
    // The bundle's root for the files read by bundle name.
    bool bundleRoot = false;
    // A 768 x 1024 headless view of its own with the director's 2D
    // projection, the run loop on virtual time and a running scene holding
    // the hub; otherwise the shared test context and the hub on no scene.
    bool runningScene = false;
    // The director on the window's view at the 768 x 1024 design size, so
    // that touches land in design points.
    bool designView = false;
    bool tables = true;
    // Every table of the bundle loaded, or the run is skipped; off where a
    // benchmark's own tables stand in for some.
    bool allTables = true;
    bool strings = false;
    bool fightResults = false;
    bool roundEvents = false;
    // Signed in to this server (requests that nobody answers or that are
    // refused before they leave); empty: no network.
    std::string domain;
    bool hub = true;
    // The player's cards and the benchmark's own singletons: after the
    // player's data, before the hub.
    std::function<void(HubBench&)> beforeHub;
};

// The sample bundle's set-up every screen benchmark shares. A set-up that
// fails marks the run skipped with the reason and leaves ready() false;
// everything made is let go, the hub first, the singletons last.
class HubBench {
public:
    static const gx::GXSize kContent;

    explicit HubBench(benchmark::State& state, HubBenchSetUp setUp = {});
    ~HubBench();
    HubBench(const HubBench&) = delete;
    HubBench& operator=(const HubBench&) = delete;

    bool ready() const { return m_ready; }
    CMainMenu* hub() const { return m_hub; }
    gx::GXScene* scene() const { return m_scene; }

    // Sets a singleton that is deleted after the hub has gone.
    template <class T>
    T* own(T*& instance, T* made)
    {
        instance = made;
        m_owned.push_back([&instance] {
            delete instance;
            instance = nullptr;
        });
        return made;
    }
    // A screen initialised at `size` on the hub; let go with the hub.
    template <class Screen>
    Screen* show(Screen* screen, const gx::GXSize& size = kContent)
    {
        screen->SetParentSize(size);
        screen->init();
        m_hub->addChild(screen);
        m_shown.push_back(screen);
        return screen;
    }

    // The requests' replies that are due, delivered.
    static void deliver();
    // The GL context and the director of the set-up alone, for a benchmark
    // without the bundle's model; false (and the run skipped) without one.
    static bool makeContext(benchmark::State& state, const HubBenchSetUp& setUp = {});

private:

    std::vector<std::function<void()>> m_owned;
    std::vector<gx::GXNode*> m_shown;
    gx::GXScene* m_scene = nullptr;
    CMainMenu* m_hub = nullptr;
    bool m_network = false;
    bool m_ready = false;
};

// A table scrolled from end to end and back `step` points a frame, one
// frame an iteration, with the frame's autorelease drain: the engine's
// time, nothing drawn. Counters "mean ms" and "worst ms".
void ScrollEndToEnd(benchmark::State& state, gx::extension::GXTableView* table, float step = 15);

#endif
