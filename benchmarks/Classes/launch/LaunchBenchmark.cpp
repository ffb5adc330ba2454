// The launch road's costs: the boot scene's init on the sample bundle (the
// tables and strings loaded afresh each time, the singletons made once),
// a 1,000-server list reply beside its parse alone and a 500-package
// version reply.
#include "Classes/launch/CLoadScene.h"
#include "Classes/launch/CLoginScene.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/QXReply.h"
#include "extensions/network/GXHttpClient.h"
#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/GXScheduler.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TempDir.h"
#include "tests/support/XmlYardstick.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// Sets up GL, the file roots and the shared engine objects. On false the state is already marked
// as skipped, and the caller must return without entering its loop.
bool prepare(benchmark::State& state)
{
    std::string error;
    if (!gxtest::makeGLCurrent(&error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    // Static, so the directory outlasts this call and is shared by the benchmarks that prepare;
    // the writable root set below keeps pointing at it.
    static gxtest::TempDir writable;
    gx::gxGLInvalidateStateCache();
    gx::GXFileUtilsIOS::setWritableRoot(writable.path());
    gx::GXFileUtilsIOS::setBundleRoot(VELMORA_BUNDLE_DIR);
    // Purged after both roots are set, so paths found under earlier roots are not used again.
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    gx::GXDirector::sharedDirector();
    gx::GXConfiguration::sharedConfiguration()->gatherGPUInfo();
    gx::GXShaderCache::sharedShaderCache();
    // Nothing listens there: the boot's two requests fail at once.
    setenv(CServerListMgr::kBaseURLVariable, "http://127.0.0.1:1", 1);
    return true;
}

// Frames for the refused transfers to be delivered (at most 0.1 s).
void settle()
{
    // The client's paused target is taken as the sign that nothing is left to deliver. Updates
    // hand over finished transfers, and the sleep gives the unfinished ones real time to fail.
    gx::GXScheduler* scheduler = gx::GXDirector::sharedDirector()->getScheduler();
    gx::extension::GXHttpClient* client = gx::extension::GXHttpClient::getInstance();
    for (int i = 0; i < 100 && !scheduler->isTargetPaused(client); ++i) {
        scheduler->update(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Times init alone: making the scene, settling its requests and tearing it down all happen while
// the timer is paused.
void BM_BootSceneInit(benchmark::State& state)
{
    if (!prepare(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        // With no table manager left, init has to load the tables again. Deleting a null pointer
        // does nothing, so the first pass needs no check.
        delete Singleton<DatabaseMgr>::s_instance;
        Singleton<DatabaseMgr>::s_instance = nullptr;
        CLoadScene* boot = new CLoadScene();
        state.ResumeTiming();
        boot->init();
        state.PauseTiming();
        // The failed requests are delivered while the scene is still alive, before it exits and is
        // released.
        settle();
        boot->onExit();
        boot->release();
        gx::GXPoolManager::sharedPoolManager()->pop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BootSceneInit)->Unit(benchmark::kMillisecond)->Iterations(20);

// Makes a reply whose fields follow from the server's number: the fourth is "Server 4" on port 4,
// with busy 4 % 3 = 1.
std::string serverList(int count)
{
    std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VELMORA code=\"0\"><serverlist>";
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        body += "<server><id>" + n + "</id><name>Server " + n + "</name><domain>http://127.0.0.1:" + n +
                "</domain><busy>" + std::to_string(i % 3) + "</busy><para1>0</para1><para2>0</para2>"
                "<payzoneid>3</payzoneid></server>";
    }
    return body + "</serverlist></VELMORA>";
}

// A new manager for each pass keeps the servers of one reply from piling up on those of the last.
// The text is built once, before the loop, and is not timed.
void BM_ServerListReply1000(benchmark::State& state)
{
    const std::string body = serverList(1000);
    for (auto _ : state) {
        state.PauseTiming();
        delete Singleton<CServerListMgr>::s_instance;
        Singleton<CServerListMgr>::s_instance = new CServerListMgr();
        state.ResumeTiming();
        benchmark::DoNotOptimize(CLoadScene::ReadServerList(body));
    }
    delete Singleton<CServerListMgr>::s_instance;
    Singleton<CServerListMgr>::s_instance = nullptr;
}
BENCHMARK(BM_ServerListReply1000)->Unit(benchmark::kMillisecond);

// The yardstick of BM_ServerListReply1000: the same text parsed and walked alone.
void BM_ParseServerListOnly(benchmark::State& state)
{
    const std::string body = serverList(1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(gxtest::ParseAndWalkXml(body));
}
BENCHMARK(BM_ParseServerListOnly)->Unit(benchmark::kMillisecond);

// Lists the packages from the highest number down: a count of 500 runs from 1.0.500_p.zip to
// 1.0.1_p.zip, with the number also as size and val. The package version above them is fixed text,
// so it matches the first file just when the count is 500.
std::string versionReply(int count)
{
    std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VELMORA code=\"0\"><updateversion>"
                       "<version val=\"1.0.0\"/><cdn>http://127.0.0.1:1/app/</cdn><filelist>"
                       "<file size=\"4096\" force=\"0\"/></filelist></updateversion><updatechip>"
                       "<version val=\"1.0.500\"/><cdn>http://127.0.0.1:1/cdn/</cdn><filelist>";
    for (int i = count; i >= 1; --i) {
        const std::string n = std::to_string(i);
        body += "<file name=\"1.0." + n + "_p.zip\" size=\"" + n +
                "\" md5=\"0123456789abcdef0123456789abcdef\" ignor=\"0\" val=\"" + n + "\" force=\"0\"/>";
    }
    return body + "</filelist></updatechip></VELMORA>";
}

// Times the XML parse together with the reading of the version data. The document is destroyed at
// the end of the loop body, after the timer resumes, so freeing it counts as well.
void BM_VersionReply500(benchmark::State& state)
{
    if (!prepare(state))
        return;
    const std::string body = versionReply(500);
    for (auto _ : state) {
        state.PauseTiming();
        // Constructed afresh for each pass, so no file list from an earlier reply is carried over;
        // init is not called here, as the parser is used directly.
        CLoginScene* login = new CLoginScene();
        state.ResumeTiming();
        pugi::xml_document document;
        login->ParseForceUpdateVersion(QXReply::ParseRoot(document, body));
        benchmark::DoNotOptimize(login->GetVersionConfig().m_files.size());
        state.PauseTiming();
        login->release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VersionReply500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
