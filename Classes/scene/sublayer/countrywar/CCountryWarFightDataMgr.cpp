/*
 * Turns a tick counter into recorded fights: TimerUpdate sends an attack, and its reply comes back
 * through onHttpRequestCompleted to RecordReply, which ends the automatic attack or replaces the
 * latest fight, counts it and pays its reward. The read pointer holds the fight last handed out,
 * which outlives newer replies until the next GetReadData call. Both pointers may hold one object,
 * so each delete compares them first.
 */
#include "Classes/scene/sublayer/countrywar/CCountryWarFightDataMgr.h"

#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/utils/ReplyValues.h"
#include "gx/support/GXXmlReader.h"

#include <cstring>

namespace {

constexpr int kCountryWarFight = 2;
constexpr int kFeat = 10;

}  // namespace

CCountryWarFightDataMgr::~CCountryWarFightDataMgr()
{
    if (m_readData != m_latestData)
        delete m_readData;
    delete m_latestData;
}

void CCountryWarFightDataMgr::TimerUpdate(float)
{
    ++m_ticks;
    // Ticks also count while inactive, so the wait after activation varies: activated at tick 8,
    // the first attack goes out at tick 12.
    if (m_ticks % kInterval == 0 && m_active)
        SendRequest();
}

void CCountryWarFightDataMgr::SendRequest()
{
    if (!m_active)
        return;
    auto* request = new CQXRequest();
    request->AutoRelease();
    request->AddCMD(kAttack);
    request->FillNormalData();
    request->SetRequestType(kAttack);
    request->SetDelegate(this, nullptr);
    request->SetURL(GetAeraURL() + "/qx_w_war");
    request->Start();
}

void CCountryWarFightDataMgr::onHttpRequestCompleted(CQXRequest* request)
{
    // Every reply to the manager is an attack's; a failed transfer has no body.
    if (request)
        RecordReply(request->GetResponseData());
}

void CCountryWarFightDataMgr::RecordReply(const std::string& body)
{
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, body);
    if (!root)
        return;
    const char* code = gx::GXXmlReader::Attribute(root, "code");
    if (!code || std::strcmp(code, "0") != 0) {
        // Other error codes leave the attack active, so the next interval tries again.
        if (code && ParseDecimal(code) == kEndedCode)
            m_active = false;
        return;
    }
    pugi::xml_node war = root.child("CountryWar");
    const int kills = AttributeInt(war, "batter", 0);
    // A missing resttime would read as 0 and end the attack, hence the presence test. The fight in
    // this last reply is still recorded below.
    if (gx::GXXmlReader::Attribute(war, "resttime") && AttributeInt(war, "resttime", 0) <= 0)
        m_active = false;

    m_writing = true;
    DropLatest();
    m_latestData = new CFightResultData();
    m_latestData->Clear();
    m_latestData->InitFromXML(root);
    m_latestData->SetFightType(kCountryWarFight);
    m_latestData->AddExtData("feat", kFeat);
    m_latestData->AddExtData("kills", kills);
    if (m_latestData->IsWin())
        ++m_winCount;
    else
        ++m_loseCount;
    m_playerName = m_latestData->GetEnemyName();
    m_writing = false;
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        player->AddDataFromReward(*m_latestData->GetRewardData());
}

void CCountryWarFightDataMgr::DropLatest()
{
    if (m_latestData != m_readData)
        delete m_latestData;
    m_latestData = nullptr;
}

CFightResultData* CCountryWarFightDataMgr::GetReadData()
{
    if (m_writing)
        return nullptr;
    // Without a newer reply the same record is returned again; otherwise the pointer handed out
    // earlier becomes invalid here.
    if (m_readData && m_readData != m_latestData)
        delete m_readData;
    m_readData = m_latestData;
    return m_readData;
}
