// Feeds arbitrary bodies to the store, CTradeMgr, over a loaded catalogue
// and a player model on the model's test tables: as a purchase reply
// (UseGiftPackItem), or with FUZZ_CONSUMABLE_USE as a consumable's use
// reply (UseConsumeItem). Whatever a reply claims, the store's lists keep
// their size and the cards it adds are the ones it describes.
#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/purchase/CTradeMgr.h"
#include "tests/Classes/gameobj/fuzz/FuzzModelTables.h"
#include "tests/support/Singletons.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void fail(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
    std::abort();
}

int cardCount(CPlayerDataMgr& player)
{
    int count = 0;
    for (int type = 0; type < e_obj_count; ++type)
        count += player.GetObjCount(type);
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string catalogue = [] {
        gxfuzz::loadModelTables(VELMORA_MODEL_TABLES "/model.bin");
        CPlayerMarkFragmentsMgr::s_instance = new CPlayerMarkFragmentsMgr();
        CPlayerNinjaRecruitMgr::s_instance = new CPlayerNinjaRecruitMgr();
        return fileText(VELMORA_NETWORK_FIXTURES "/shoplist.xml");
    }();
    CRoundEventMgr::s_instance = new CRoundEventMgr();
    CPlayerDataMgr::s_instance = new CPlayerDataMgr();
    {
        CTradeMgr store;
        store.LoadShopInfo(1600, catalogue);
        const int consumables = store.GetConsumCount();
        const int packs = store.GetGiftPackCount();
        if (consumables == 0 || packs == 0)
            fail("the catalogue fixture did not load");
        const std::string reply(reinterpret_cast<const char*>(data), size);
        const int cardsBefore = cardCount(*CPlayerDataMgr::s_instance);
#ifndef FUZZ_CONSUMABLE_USE
        if (store.UseGiftPackItem(reply)) {
            Struct_RetObj bought;
            store.GetRetObj(bought);
            const int added = cardCount(*CPlayerDataMgr::s_instance) - cardsBefore;
            if (added < 0 || static_cast<size_t>(added) > bought.m_bagIds.size())
                fail("the purchase added cards its reply does not describe");
        }
#else
        store.UseConsumeItem(reply, 0);
        if (cardCount(*CPlayerDataMgr::s_instance) != cardsBefore)
            fail("a consumable's use changed the cards");
#endif
        if (store.GetConsumCount() != consumables || store.GetGiftPackCount() != packs)
            fail("a reply changed the catalogue's size");
    }
    gxtest::dropInstance(CPlayerDataMgr::s_instance);
    gxtest::dropInstance(CRoundEventMgr::s_instance);
    return 0;
}
