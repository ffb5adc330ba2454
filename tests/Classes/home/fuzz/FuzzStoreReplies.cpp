// Feeds arbitrary bodies to the store's readers over a loaded catalogue,
// the recruit offers and a player model on the model's test tables: the
// first byte picks the request, the rest is its reply. Without
// FUZZ_BUY_DIALOG a store cell reads it (CItemView::ReadReply: gift pack,
// consumable bought, used, used for a card, recruit, recruit protection),
// with it the buy-or-use dialog (CDialogBuyItem::ReadReply: consumable
// bought, used, gift pack), neither with its UI file. Whatever a reply claims, the catalogue keeps
// its size and the player's gold and silver never go below 0.
#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/home/CDialogBuyItem.h"
#include "Classes/home/CItemView.h"
#include "Classes/purchase/CTradeMgr.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "tests/Classes/gameobj/fuzz/FuzzModelTables.h"
#include "tests/support/Singletons.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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

#ifndef FUZZ_BUY_DIALOG
const int kCmds[] = {1701, 1700, 1800, 1801, 1900, 2900};
#else
const int kCmds[] = {1700, 1800, 1701};
#endif

// The catalogue fixture, read from its file once.
const std::string& catalogue()
{
    static const std::string text = [] {
        gxfuzz::loadModelTables(VELMORA_MODEL_TABLES "/model.bin");
        return fileText(VELMORA_NETWORK_FIXTURES "/store/shoplist.xml");
    }();
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& shop = catalogue();
    if (size < 1)
        return 0;
    const int cmd = kCmds[data[0] % (sizeof kCmds / sizeof kCmds[0])];
    const std::string reply(reinterpret_cast<const char*>(data) + 1, size - 1);
    // What the input autoreleases goes at its end, as at the end of a frame,
    // and every manager a reply can change is new: nothing of one input
    // reaches the next.
    gx::GXPoolManager::sharedPoolManager()->push();
    CPlayerMarkFragmentsMgr::s_instance = new CPlayerMarkFragmentsMgr();
    CFightResultData::s_instance = new CFightResultData();
    CRoundEventMgr::s_instance = new CRoundEventMgr();
    CPlayerDataMgr::s_instance = new CPlayerDataMgr();
    CPlayerNinjaRecruitMgr::s_instance = new CPlayerNinjaRecruitMgr();
    CTradeMgr::s_instance = new CTradeMgr();
    CTradeMgr::s_instance->LoadShopInfo(1600, shop);
    const int consumables = CTradeMgr::s_instance->GetConsumCount();
    const int packs = CTradeMgr::s_instance->GetGiftPackCount();
    if (consumables == 0 || packs == 0)
        fail("the catalogue fixture did not load");
#ifndef FUZZ_BUY_DIALOG
    auto* cell = new CItemView();
    cell->SetTab(cmd == 1900 || cmd == 2900 ? 0 : cmd == 1701 ? 1 : 2);
    cell->SetRowID(1 + data[0] / 6 % 12);
    cell->ReadReply(cmd, reply);
    cell->release();
#else
    auto* dialog = new CDialogBuyItem();
    dialog->SetType(data[0] / 3 % 12 - 1);
    dialog->ReadReply(cmd, reply);
    dialog->release();
#endif
    gx::GXPoolManager::sharedPoolManager()->pop();
    if (CTradeMgr::s_instance->GetConsumCount() != consumables || CTradeMgr::s_instance->GetGiftPackCount() != packs)
        fail("a reply changed the catalogue's size");
    const CProfileData* profile = CPlayerDataMgr::s_instance->GetPlayerInfoData();
    if (profile->m_gold < 0 || profile->m_silver < 0)
        fail("a reply took the player's money below 0");
    gxtest::dropInstance(CTradeMgr::s_instance);
    gxtest::dropInstance(CPlayerNinjaRecruitMgr::s_instance);
    gxtest::dropInstance(CPlayerDataMgr::s_instance);
    gxtest::dropInstance(CRoundEventMgr::s_instance);
    gxtest::dropInstance(CFightResultData::s_instance);
    gxtest::dropInstance(CPlayerMarkFragmentsMgr::s_instance);
    return 0;
}
