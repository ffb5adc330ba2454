// Reads arbitrary bytes as a treasury bank reply and as a snatch list, into
// one screen as its reply handling does, over a player of the Water
// country: the state stays one of the three and the list never holds the
// player's own country.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CProfileData.h"
#include "Classes/network/QXReply.h"
#include "Classes/scene/sublayer/countrywar/CCountryTreasure.h"
#include "tests/support/Singletons.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr int kOwnCountry = 2;
    CPlayerDataMgr::s_instance = new CPlayerDataMgr();
    CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_countrytype = kOwnCountry;
    {
        pugi::xml_document document;
        const pugi::xml_node root =
            QXReply::ParseRoot(document, std::string(reinterpret_cast<const char*>(data), size));
        auto* treasury = new CCountryTreasure();
        treasury->ReadBankInfo(root.child("trea"));
        treasury->ReadTreasureSnatchInfo(root);
        if (treasury->GetState() < CCountryTreasure::E_TREASURY_COOLDOWN ||
            treasury->GetState() > CCountryTreasure::E_TREASURY_NO_ATTACKS)
            __builtin_trap();
        for (const CCountrySnatchInfo& entry : treasury->GetSnatchList()) {
            if (entry.id == kOwnCountry)
                __builtin_trap();
        }
        treasury->release();
    }
    gxtest::dropInstance(CPlayerDataMgr::s_instance);
    return 0;
}
