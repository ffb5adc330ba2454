// velmora: until the frame loop exists, the executable shows what the engine's
// object model does: autoreleased objects live until the pool drains, and
// containers keep what they hold.
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/cocoa/GXDataVisitor.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXInteger.h"
#include "gx/cocoa/GXString.h"

#include <cstdio>

using namespace gx;

int main()
{
    GXPoolManager::sharedPoolManager()->push();

    GXDictionary* player = GXDictionary::create();
    player->setObject(GXString::create("Kaede"), "nick");
    player->setObject(GXInteger::create(12), "level");
    GXArray* cards = GXArray::create();
    for (int id = 1; id <= 3; ++id)
        cards->addObject(GXInteger::create(1000 + id));
    player->setObject(cards, "cards");
    player->retain();
    GXString::createWithFormat("scratch text nobody keeps (%d)", 1);

    std::printf("live objects before the drain: %ld\n", GXObject::liveObjectCount());
    GXPoolManager::sharedPoolManager()->pop();
    std::printf("live objects after the drain (the scratch text is gone, the retained dictionary stays): %ld\n", GXObject::liveObjectCount());

    GXPrettyPrinter printer;
    player->acceptVisitor(printer);
    std::printf("%s\n", printer.getResult().c_str());

    player->release();
    GXPoolManager::purgePoolManager();
    std::printf("live objects at the end: %ld\n", GXObject::liveObjectCount());
    return GXObject::liveObjectCount() == 0 ? 0 : 1;
}
