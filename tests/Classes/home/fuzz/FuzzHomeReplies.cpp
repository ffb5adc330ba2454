// Hands arbitrary bytes, as a request's reply, to the home screen's and the
// settings dialog's receivers: the first byte picks the request (main page,
// wheel, war status, team change, invite code), the rest is its reply. The
// player model sits on the model's test tables with a team of the team
// fixtures' cards; the screens are neither shown nor in a hub, and without a
// network service the next request of the chain is not sent. Whatever a
// reply claims, the strip it rebuilds counts at most the team's slot limit
// and the locked cell.
#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/home/CDefaultMainMenu.h"
#include "Classes/home/CGameSettingView.h"
#include "Classes/home/CTableGroupViewInfo.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/scene/sublayer/countrywar/CCountryWarFightDataMgr.h"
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

// Picked by the first byte modulo 5, so the seeds lead with "A" to "E". The
// settings dialog's invite-code request is Cmd 1.
const int kCmds[] = {1301, 1400, 7200, 2300, 1};

// The team fixtures' cards, read once: every input builds its player model
// afresh from the same document.
const pugi::xml_node& bagCards()
{
    static pugi::xml_document document;
    static const pugi::xml_node root = [] {
        std::ifstream in(VELMORA_CARD_REPLIES "/bag.xml");
        std::stringstream text;
        text << in.rdbuf();
        return QXReply::ParseRoot(document, text.str());
    }();
    return root;
}

bool prepare()
{
    gxfuzz::loadModelTables(VELMORA_MODEL_TABLES "/model.bin");
    bagCards();
    // The screens' log lines would only slow the run down.
    return std::freopen("/dev/null", "w", stdout) != nullptr;
}

// The receiver is told as by a transfer; an auto-released request goes with its reply.
void deliver(CQXNetDelegate* receiver, gx::GXObject* owner, int cmd, const std::string& reply)
{
    auto* request = new CQXRequest();
    request->AutoRelease();
    request->AddCMD(cmd);
    request->SetDelegate(receiver, owner);
    request->Receive(reply);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = prepare();
    if (!ready)
        std::abort();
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
    CPlayerDataMgr::s_instance = new CPlayerDataMgr();
    CCountryWarFightDataMgr::s_instance = new CCountryWarFightDataMgr();
    {
        CPlayerDataMgr& player = *CPlayerDataMgr::s_instance;
        for (pugi::xml_node card = bagCards().child("card"); card; card = card.next_sibling("card"))
            player.AddObjFromXML(card);
        player.GetActiveTeam()->InitSize(4);
    }
    if (cmd == 1) {
        auto* settings = new CGameSettingView();
        deliver(settings, settings, cmd, reply);
        settings->release();
    } else {
        auto* home = new CDefaultMainMenu();
        deliver(home, home, cmd, reply);
        CTableGroupViewInfo* strip = home->GetStrip();
        if (strip && strip->numberOfCellsInTableView(nullptr) > CActiveTeamMgr::kMaxSlots + 1u) {
            std::fprintf(stderr, "the strip counts more cells than the team may have\n");
            std::abort();
        }
        home->release();
    }
    gx::GXPoolManager::sharedPoolManager()->pop();
    gxtest::dropInstance(CCountryWarFightDataMgr::s_instance);
    gxtest::dropInstance(CPlayerDataMgr::s_instance);
    gxtest::dropInstance(CFightResultData::s_instance);
    gxtest::dropInstance(CPlayerMarkFragmentsMgr::s_instance);
    return 0;
}
