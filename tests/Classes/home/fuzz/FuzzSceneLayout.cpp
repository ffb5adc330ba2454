// Feeds arbitrary files as the country scene's layout, "home/firescene.xml"
// (which a resource update may replace), to CDefaultSLGMenu's
// InitBtnFromXml, over the node names of the bundle's country files. Whatever
// it reads, each building has its icon and a finite place, and the bounds
// are whole degrees.
#include "Classes/home/CDefaultSLGMenu.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "tests/support/FuzzScratch.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        gxfuzz::Scratch::alias("home", gxfuzz::Scratch::file(""));
        gx::GXFileUtilsIOS::setBundleRoot(gxfuzz::Scratch::file(""));
        return true;
    }();
    (void)ready;
    if (!gxfuzz::Scratch::write("firescene.xml", data, size))
        return 0;
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    // The nodes made for an input go with it: nothing piles up from one to the next.
    gx::GXPoolManager::sharedPoolManager()->push();
    auto* scene = new CDefaultSLGMenu();
    // The names of the bundle's country files: each building's icon and place.
    std::map<std::string, gx::GXNode*>& nodes = scene->GetSubMenuNodes();
    for (const char* building : {"treasure", "ninja", "energy", "tree", "dojo"}) {
        for (const std::string& name : {std::string("sprite_") + building, std::string("node_") + building + "_border"}) {
            gx::GXNode* node = gx::GXNode::create();
            node->setContentSize(gx::GXSize(80, 80));
            scene->addChild(node);
            nodes[name] = node;
        }
    }
    scene->InitBtnFromXml();
    for (const auto& entry : scene->GetBuildings()) {
        const CMenuBuilding& building = *entry.second;
        if (!building.icon || building.name != entry.first)
            Fail("a building without its icon or under another name");
        if (!std::isfinite(building.angle) || !std::isfinite(building.radius))
            Fail("a building at no finite place");
    }
    if (scene->GetLeftBound() != std::floor(scene->GetLeftBound()) ||
        scene->GetRightBound() != std::floor(scene->GetRightBound()))
        Fail("a bound that is no whole number of degrees");
    scene->cleanup();
    scene->release();
    gx::GXPoolManager::sharedPoolManager()->pop();
    return 0;
}
