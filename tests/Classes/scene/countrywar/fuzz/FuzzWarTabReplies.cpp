// Feeds arbitrary bodies to the war tab's reply reading (CWarInfoView::
// ReadReply, what its reply handler calls), without its UI file: the first
// byte picks the request (war state, attack, reborn, package, last result,
// automatic attack), the rest is its reply, read twice as a first and a
// later reply. The requests the tab sends meanwhile are refused before
// they leave (a plain-http server of another machine) and delivered empty
// once the tab has gone, as to a closed screen. Whatever a reply claims,
// the war state is one of the three and the gold never rises.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CNetWork.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/sublayer/countrywar/CCountryWarFightDataMgr.h"
#include "Classes/scene/sublayer/countrywar/CWarInfoView.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/linux/GXRunLoop.h"
#include "tests/support/Singletons.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const int kCmds[] = {CWarInfoView::kLoadWar,  CWarInfoView::kAttack, CWarInfoView::kReborn,
                     CWarInfoView::kExchange, CWarInfoView::kResult, CWarInfoView::kBuyAutoAttack};

void fail(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        CNetWork::s_instance = new CNetWork();
        QXRequestFiller::s_instance = new QXRequestFiller();
        CNetUser::s_instance = new CNetUser();
        CNetUser::s_instance->SetDomain("http://war.invalid");
        CNetUser::s_instance->SetSessionID("s-1");
        CCountryWarFightDataMgr::s_instance = new CCountryWarFightDataMgr();
        return true;
    }();
    if (!ready || size < 1)
        return 0;
    const int cmd = kCmds[data[0] % (sizeof kCmds / sizeof kCmds[0])];
    const std::string reply(reinterpret_cast<const char*>(data) + 1, size - 1);
    CPlayerDataMgr::s_instance = new CPlayerDataMgr();
    CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_gold = 1000;
    auto* tab = new CWarInfoView();
    tab->ReadReply(cmd, reply);
    tab->ReadReply(cmd, reply);
    if (tab->GetWarState() < CWarInfoView::kNoWar || tab->GetWarState() > CWarInfoView::kRunning)
        fail("a reply gave a war state outside the three");
    if (CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_gold > 1000)
        fail("a purchase raised the gold");
    tab->cleanup();
    tab->release();
    while (gx::GXRunLoop::mainRunLoop()->runDueTasks() > 0) {
    }
    gx::GXPoolManager::sharedPoolManager()->pop();
    CCountryWarFightDataMgr::s_instance->Inactivate();
    gxtest::dropInstance(CPlayerDataMgr::s_instance);
    return 0;
}
