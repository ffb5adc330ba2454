// Feeds arbitrary bytes as the replies of the war's progress dialogs, as
// their reply handlers read them once my side's list is in: the enemy's
// list of the war progress dialog, its chest's reward (applied to a player
// over the model's tables), and the enemy's list of the attack and the
// defence dialogs.
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/sublayer/countrywar/CCountryWarProgressDialog.h"
#include "Classes/scene/sublayer/countrywar/CWarAttackProgressDialog.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "tests/Classes/gameobj/fuzz/FuzzModelTables.h"
#include "tests/support/Singletons.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        gxfuzz::loadModelTables(VELMORA_MODEL_TABLES "/model.bin");
        return true;
    }();
    (void)ready;
    const std::string body(reinterpret_cast<const char*>(data), size);
    CPlayerDataMgr::s_instance = new CPlayerDataMgr();
    CFightResultData::s_instance = new CFightResultData();

    auto* war = new CCountryWarProgressDialog();
    war->HandleReply(CCountryWarProgressDialog::kRankList, body);
    war->HandleReply(CCountryWarProgressDialog::kChest, body);
    war->release();
    for (COUNTRY_WAR_ATTACK_TYPE type : {E_COUNTRY_WAR_ATTACK, E_COUNTRY_WAR_DEFENSE}) {
        auto* progress = new CWarAttackProgressDialog();
        progress->SetAttackType(type);
        progress->HandleReply(progress->GetListCmd(), body);
        progress->release();
    }
    gx::GXPoolManager::sharedPoolManager()->pop();

    gxtest::dropInstance(CFightResultData::s_instance);
    gxtest::dropInstance(CPlayerDataMgr::s_instance);
    return 0;
}
