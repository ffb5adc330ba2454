/*
 * Loads two ranking lists one after the other, then fills the dialog from both at once. The
 * country ids and the attack type have to be set before init, which picks the layout by the type
 * and sends the first request. A single flag tells which side the awaited reply belongs to, since
 * both requests use the same command; the first usable reply flips it and asks for the enemy's
 * list, the second one draws.
 */
#include "Classes/scene/sublayer/countrywar/CWarAttackProgressDialog.h"

#include "Classes/network/CQXRequest.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/scene/sublayer/countrywar/WarProgressRows.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/ReplyValues.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"

#include <cstring>

bool CWarAttackProgressDialog::init()
{
    if (!CModalLayer::init())
        return false;
    const char* file = m_type != E_COUNTRY_WAR_ATTACK ? "countrywar/WarDefenseProgressDialog.ccbi"
                                                      : "countrywar/WarAttackProgressDialog.ccbi";
    uifile::Read read = uifile::ReadFile(file, this, this, this, uifile::ScreenSize());
    if (uifile::AddCentred(read, this)) {
        read.root->ignoreAnchorPointForPosition(false);
        AddPlist(read.sheets);
    }
    // Set before the request goes out, because HandleReply relies on this flag alone to know whose
    // list has arrived.
    m_loadingMySide = true;
    LoadRank(true);
    addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode("btn_close")));
    return true;
}

void CWarAttackProgressDialog::LoadRank(bool mySide)
{
    warprogress::SendRankRequest(GetListCmd(), mySide ? m_myCountry : m_enemyCountry, this, this);
}

void CWarAttackProgressDialog::UpdateUI()
{
    SetLabelText(GetNode("label_kill_count"), m_killCount);
    SetLabelText(GetNode("label_rank"), m_rank);
    SetLabelText(GetNode("label_merit"), m_merit);
    warprogress::FillSide(*this, m_nodes, "my", m_myList, m_myCountry);
    warprogress::FillSide(*this, m_nodes, "enemy", m_enemyList, m_enemyCountry);
}

void CWarAttackProgressDialog::onBtnClose(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    if (getParent())
        removeFromParentAndCleanup(true);
}

void CWarAttackProgressDialog::onHttpRequestCompleted(CQXRequest* request)
{
    if (CMainMenu* hub = GetMainMenu())
        hub->CloseLoadding();
    // A dialog closed while its request ran is kept alive by it only: its
    // reply would ask for the other side again.
    if (!request || request->GetState() != CQXRequest::kStateReceived || !getParent())
        return;
    HandleReply(request->GetCMD(), request->GetResponseData());
}

void CWarAttackProgressDialog::HandleReply(int cmd, const std::string& body)
{
    if (cmd != kAttackList && cmd != kDefenseList)
        return;
    pugi::xml_document document;
    pugi::xml_node root = warprogress::ReadRoot(document, body, "VELMORA");
    if (!root || !warprogress::Accepted(root))
        return;
    pugi::xml_node rank = root.child("userrank");
    // The player's own figures are taken from the first reply only; the reply for the enemy's list
    // leaves them as they are.
    if (m_loadingMySide && rank) {
        m_killCount = AttributeInt(rank, "myscorecount", 0);
        m_rank = AttributeInt(rank, "myrank", 0);
        m_merit = AttributeInt(rank, "myscore", 0);
    }
    // Without a list the method returns before the flag changes, so neither the second request nor
    // the drawing follows.
    pugi::xml_node list = rank.child("userlist");
    if (!list)
        return;
    (m_loadingMySide ? m_myList : m_enemyList) = UserRankData::ListFromXML(list, "realval");
    if (m_loadingMySide) {
        // Cleared before the next request, so that its reply is stored as the enemy's list and
        // ends the chain instead of asking again.
        m_loadingMySide = false;
        LoadRank(false);
    } else {
        UpdateUI();
    }
}

gx::extension::SEL_GXControlHandler CWarAttackProgressDialog::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                            const char* name)
{
    if (target == this && name && std::strcmp(name, "dialogClose") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CWarAttackProgressDialog::onBtnClose);
    return nullptr;
}

