/*
 * Takes a finished request, parses its XML body and hands the root to the handler picked by
 * command. Each handler first sorts the root through Read into unreadable, refused or done, and
 * changes the tab's fields only when it is done. The contest and the pack both work through
 * m_fightResult, which is cleared and refilled from the reply before its reward goes to the player
 * data. Those two end with LoadOfficalData and RefreshHeader, while the office list and a
 * declaration go on to LoadWarInfo.
 */
#include "Classes/scene/sublayer/countrywar/CMyCountryInfo.h"

#include "Classes/fight/CRoundFightView.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/utils/ReplyValues.h"
#include "gx/support/GXXmlReader.h"

#include <cstring>

// The country tab's replies: the office list, a contest for an office, a
// declaration of war, the war's state and the office's pack.
namespace {

constexpr int kReplayZ = 4;
constexpr int kTakenTip = 138;
constexpr size_t kTipSize = 256;
constexpr const char* kRetryLater = "retry later!";

void ShowTip(const char* text)
{
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowTextTip(text, -1);
}

// Needs a code that is not null. The handlers call it only after Read has answered Refused, which
// it does only when the attribute exists.
void ShowCodeTip(const char* code)
{
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowErrorTip(ParseDecimal(code), -1);
}

void ShowUnreadableTip()
{
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowErrorTip(CShowTipView::kUnreadableReplyId, -1);
}

void RefreshHeader()
{
    CMainMenu* hub = GetMainMenu();
    if (ISubMenu* screen = hub ? hub->GetCurrentSubMenu() : nullptr)
        screen->InitNormalHeader();
}

// What a reply's root says: nothing readable, a refusal with its code, or done.
enum class Answer { Unreadable, Refused, Done };

Answer Read(pugi::xml_node root)
{
    // An empty root and a root without a code count alike as unreadable, so callers need no null
    // check of their own before calling Read.
    const char* code = root ? gx::GXXmlReader::Attribute(root, "code") : nullptr;
    if (!code)
        return Answer::Unreadable;
    // The code is compared as text, so only the exact string 0 is a success; 00 would be a
    // refusal.
    return std::strcmp(code, "0") == 0 ? Answer::Done : Answer::Refused;
}

}  // namespace

void CMyCountryInfo::onHttpRequestCompleted(CQXRequest* request)
{
    // The loading view is closed before the state is looked at, so a request that failed does not
    // leave it on the screen.
    if (CMainMenu* hub = GetMainMenu())
        hub->CloseLoadding();
    if (!request || request->GetState() != CQXRequest::kStateReceived)
        return;
    ReadReply(request->GetCMD(), request->GetRequestType(), request->GetResponseData());
}

void CMyCountryInfo::ReadReply(int cmd, int requestType, const std::string& body)
{
    // The document owns the nodes, so it has to stay in this scope until the handler returns; a
    // root kept longer would dangle.
    pugi::xml_document document;
    QXReply::ParseRoot(document, body);
    // With another root element, or a body that did not parse into one, this node is empty and the
    // handler takes its unreadable branch.
    pugi::xml_node root = document.child("VELMORA");
    switch (cmd) {
    case E_OFFICE_LIST:
        OnOfficeList(root);
        break;
    case E_COMPETE:
        OnCompete(root);
        break;
    case E_DECLARE:
        OnDeclare(root);
        break;
    case E_WAR_STATE:
        OnWarState(root);
        break;
    case E_TAKE_PACK:
        // Here the request type must match as well as the command; a reply with this command and
        // another type is dropped without a tip.
        if (requestType == E_TAKE_PACK)
            OnTakePack(root);
        break;
    default:
        break;
    }
}

void CMyCountryInfo::OnOfficeList(pugi::xml_node root)
{
    const Answer answer = Read(root);
    if (answer == Answer::Unreadable)
        ShowUnreadableTip();
    // A refusal ends here without a tip, unlike in the other handlers, and the old lists stay as
    // they were.
    if (answer != Answer::Done)
        return;
    pugi::xml_node pack = root.child("pack");
    // A value missing from the pack element keeps what an earlier reply stored.
    if (const char* rest = ChildText(pack, "resttime"))
        m_packRestTime = ParseDecimal(rest);
    if (const char* canGet = ChildText(pack, "canget"))
        m_canGet = ParseDecimal(canGet) == 1;
    // Each list is whole: an office lost since the last one stops its countdown.
    m_declarations.clear();
    // The index is reset before the offices are read, so -1 remains when the new list sets no
    // office as the player's own.
    m_myOfficeIndex = -1;
    AddOfficalDataFromXML(root.child("officallist"));
    CheckHasDeclare(root.child("decllist"));
    LoadWarInfo();
    UpdateUI();
    if (CUserGuideManager* guide = CUserGuideManager::s_instance) {
        guide->SetDelegate(this);
        onStepNext();
    }
}

void CMyCountryInfo::OnCompete(pugi::xml_node root)
{
    const Answer answer = Read(root);
    if (answer == Answer::Unreadable) {
        ShowUnreadableTip();
        return;
    }
    // A refused contest leaves m_fightResult untouched, so the data of the last fight is still
    // there.
    if (answer == Answer::Refused) {
        ShowCodeTip(gx::GXXmlReader::Attribute(root, "code"));
        return;
    }
    if (!m_fightResult)
        return;
    // The old result is cleared first so that nothing from an earlier fight or pack mixes with
    // this reply.
    m_fightResult->Clear();
    m_fightResult->InitFromXML(root);
    CMainMenu* hub = GetMainMenu();
    // Without the take's element the office is not known to have changed.
    if (pugi::xml_node take = root.child("officaltake")) {
        const char* direct = gx::GXXmlReader::Attribute(take, "direct");
        // A missing direct attribute counts as a direct take. Only the exact text 0 leads to the
        // replay, and in that case the office is not changed here.
        if (!direct || std::strcmp(direct, "0") != 0) {
            CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
            OfficeData& office = m_offices[m_competedIndex];
            if (player) {
                office.uid = player->GetPlayerInfoData()->m_uid;
                office.nick = player->GetPlayerInfoData()->m_name;
            }
            // Ids count from 1 and the array from 0, so the office at index 2 gets id 3.
            office.id = m_competedIndex + 1;
            UpdateUI();
            ShowTip(uifile::MenuString(kTakenTip, kTipSize).c_str());
        } else if (hub) {
            auto* fight = new CRoundFightView();
            fight->init();
            hub->addChild(fight, kReplayZ);
            fight->Start();
            // The hub holds the view once it is added; this gives up the reference that came from
            // new.
            fight->release();
        }
    }
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        player->AddDataFromReward(*m_fightResult->GetRewardData());
    // Asked for on every success, whether or not the take element was there, after the reward has
    // been added.
    LoadOfficalData();
    RefreshHeader();
}

void CMyCountryInfo::OnDeclare(pugi::xml_node root)
{
    const Answer answer = Read(root);
    if (answer == Answer::Unreadable) {
        ShowTip(kRetryLater);
    } else if (answer == Answer::Refused) {
        ShowCodeTip(gx::GXXmlReader::Attribute(root, "code"));
    } else {
        const char* message = gx::GXXmlReader::Attribute(root, "message");
        // An absent or empty message shows no tip, but the war's state is still loaded.
        if (message && *message)
            ShowTip(message);
        LoadWarInfo();
    }
}

void CMyCountryInfo::OnWarState(pugi::xml_node root)
{
    const Answer answer = Read(root);
    if (answer == Answer::Unreadable) {
        ShowTip(kRetryLater);
        return;
    }
    if (answer == Answer::Refused) {
        ShowCodeTip(gx::GXXmlReader::Attribute(root, "code"));
        return;
    }
    // Without a preview the rest time keeps its old value and the state becomes E_NO_WAR.
    pugi::xml_node preview = root.child("preview");
    if (preview)
        m_warRestTime = AttributeInt(preview, "resttime", 0);
    // An open war is told apart by its rest time: 90 seconds left gives E_WAR_DECLARED, 0 or a
    // missing time gives E_WAR_RUNNING.
    if (!preview || AttributeInt(preview, "open", 0) != 1)
        m_warState = E_NO_WAR;
    else
        m_warState = m_warRestTime >= 1 ? E_WAR_DECLARED : E_WAR_RUNNING;
    UpdateDeclareState();
}

void CMyCountryInfo::OnTakePack(pugi::xml_node root)
{
    const Answer answer = Read(root);
    if (answer == Answer::Unreadable) {
        ShowTip(kRetryLater);
        return;
    }
    if (answer == Answer::Refused) {
        ShowCodeTip(gx::GXXmlReader::Attribute(root, "code"));
        return;
    }
    if (!m_fightResult)
        return;
    // The box below shows the reward held in m_fightResult, so the result is refilled before
    // either use of it.
    m_fightResult->Clear();
    m_fightResult->InitFromXML(root);
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        player->AddDataFromReward(*m_fightResult->GetRewardData());
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowCommonBox(m_fightResult->GetRewardData());
    LoadOfficalData();
    RefreshHeader();
}
