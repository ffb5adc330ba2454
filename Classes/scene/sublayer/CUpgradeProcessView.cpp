/*
 * Runs one upgrade: init draws the cards, sends the request and starts the timeline, and from then
 * on two callbacks arrive in either order. The timeline's end sets m_animationDone; a good reply
 * fills m_expGained and, if it came first, sets m_replyReceived. Whichever comes second calls
 * UpgradeFinish, which alone changes the player model and then opens the result sheet. A refused
 * or unreadable reply closes the run with the model untouched. Target, material ids and kind have
 * to be set before init, which already uses them.
 */
#include "Classes/scene/sublayer/CUpgradeProcessView.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/sublayer/CMaterialCardInfoView.h"
#include "Classes/scene/sublayer/CUpgradeCompleteView.h"
#include "Classes/scene/sublayer/CardNodes.h"
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "gx/platform/GXCommon.h"
#include "gx/support/GXXmlReader.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kTimeline = "UpgradeAnim";
constexpr int kUpgradeCmd = 2500;
constexpr int kSheetZ = 6;
constexpr float kTargetIconScale = 0.6f;

}  // namespace

// Digits are read up to the first other character, so "12abc" gives 12, while null, "abc" and "-5"
// give 0.
int CUpgradeProcessView::ParseEatExp(const char* text)
{
    if (!text)
        return 0;
    while (*text == ' ' || *text == '\t')
        ++text;
    bool negative = false;
    if (*text == '-' || *text == '+') {
        negative = *text == '-';
        ++text;
    }
    if (!std::isdigit(static_cast<unsigned char>(*text)))
        return 0;
    // Held at INT_MAX + 1 after each digit, so the next step is at most about ten times that and
    // 64 bits cannot overflow however long the text is; ClampToInt then brings it down to INT_MAX.
    int64_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text)
        value = std::min<int64_t>(value * 10 + (*text - '0'), static_cast<int64_t>(INT_MAX) + 1);
    if (negative)
        return 0;
    return cardnodes::ClampToInt(value);
}

// A missing "code" counts as refused too, and exp keeps its old value on both failing paths.
CUpgradeProcessView::Reply CUpgradeProcessView::ReadReply(const std::string& body, int& exp)
{
    // Owns the tree that root and the attribute texts point into, so it has to outlive them.
    pugi::xml_document document;
    const pugi::xml_node root = QXReply::ParseRoot(document, body);
    if (!root)
        return Reply::Unreadable;
    const char* code = gx::GXXmlReader::Attribute(root, "code");
    if (!code || std::strcmp(code, "0") != 0)
        return Reply::Refused;
    exp = ParseEatExp(gx::GXXmlReader::Attribute(root, "eatexp"));
    return Reply::Done;
}

bool CUpgradeProcessView::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read = fightview::ReadCentred(this, this, this, "upgrade/UpgradeProcessView.ccbi");
    m_animationManager = read.animationManager;
    // InitUI sets the count of materials that AnimInit draws from, so it goes first.
    InitUI();
    AnimInit();
    StartRequest();
    if (m_animationManager && m_animationManager->getSequenceId(kTimeline) >= 0) {
        m_animationManager->runAnimationsForSequenceNamed(kTimeline);
    } else {
        // Nothing to wait for: the run goes on with the reply alone.
        gx::GXLog("the upgrade run has no %s timeline", kTimeline);
        completedAnimationSequenceNamed(kTimeline);
    }
    return true;
}

void CUpgradeProcessView::InitUI()
{
    if (m_target) {
        SetLabelText(GetNode("label_ninjaname"), m_target->GetName().c_str());
        cardnodes::ShowStars(m_nodes, "sprite_star0%d", m_target->GetQuality());
        cardnodes::PutCentred(GetNode("node_ninjaicon"), m_target->GetCardIcon(2), kTargetIconScale);
    }
    m_waitingToShow = static_cast<int>(m_materialIds.size());
}

// Fills node_1 to node_6 at most. With 8 materials, 6 are shown, m_waitingToShow falls to 2 and
// m_nextMaterial ends at 6; the other two are still sent and eaten.
void CUpgradeProcessView::AnimInit()
{
    const int shown = std::min(m_waitingToShow, kShownMaterials);
    m_waitingToShow -= shown;
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    char name[16];
    for (int i = 1; i <= shown; ++i) {
        std::snprintf(name, sizeof name, "node_%d", i);
        const int id = m_materialIds[static_cast<size_t>(m_nextMaterial)];
        ++m_nextMaterial;
        IGameCardBase* card = player ? player->GetObjectByID(id, m_kind) : nullptr;
        // A card the model no longer holds leaves its holder empty.
        if (gx::GXNode* holder = GetNode(name); holder && card)
            initMetialCard(holder, card);
    }
}

void CUpgradeProcessView::initMetialCard(gx::GXNode* holder, IUpgradeable* card)
{
    auto* view = new CMaterialCardInfoView();
    view->SetParentSize(holder->getContentSize());
    view->SetCard(card);
    view->init();
    holder->addChild(view);
    view->release();
}

// Joins the ids with bars: 12, 34 and 56 become "12|34|56" once the last bar is dropped. The
// command is kUpgradeCmd plus the target's object type, or plus m_kind when there is no target.
void CUpgradeProcessView::StartRequest()
{
    std::string eaten;
    char id[16];
    for (int material : m_materialIds) {
        std::snprintf(id, sizeof id, "%d|", material);
        eaten += id;
    }
    if (!eaten.empty())
        eaten.pop_back();
    auto* target = dynamic_cast<IGameCardBase*>(m_target);
    auto* request = new CQXRequest();
    request->AutoRelease();
    request->SetDelegate(this, this);
    request->SetURL(GetAeraURL() + "/qx_w_strengthen");
    request->AddData("EATCardsBagIDList", eaten.c_str());
    request->AddData("SRCBagID", target ? target->GetGUID() : 0);
    request->AddData("Seq", "0");
    request->FillNormalData();
    request->AddCMD(kUpgradeCmd + (m_target ? m_target->GetObjType() : m_kind));
    request->Start();
}

void CUpgradeProcessView::onEnter()
{
    CModalLayer::onEnter();
    if (m_animationManager)
        m_animationManager->setDelegate(this);
}

void CUpgradeProcessView::onExit()
{
    if (m_animationManager)
        m_animationManager->setDelegate(nullptr);
    CModalLayer::onExit();
}

// Other timelines and a repeated end are ignored. If the reply is still out, the loading dialog is
// put up, and onHttpRequestCompleted takes it down.
void CUpgradeProcessView::completedAnimationSequenceNamed(const char* name)
{
    if (!name || std::strcmp(name, kTimeline) != 0 || m_animationDone)
        return;
    m_animationDone = true;
    if (m_replyReceived) {
        UpgradeFinish();
        return;
    }
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
}

void CUpgradeProcessView::onHttpRequestCompleted(CQXRequest* request)
{
    // Done before the early returns, so that the loading dialog goes whatever the outcome is.
    CMainMenu* hub = GetMainMenu();
    if (hub)
        hub->CloseLoadding();
    if (!request || request->GetState() != CQXRequest::kStateReceived || m_finished)
        return;
    const Reply reply = ReadReply(request->GetResponseData(), m_expGained);
    if (reply != Reply::Done) {
        // Closed as a refusal is, the model unchanged; only an unreadable reply says so.
        if (reply == Reply::Unreadable && hub)
            hub->ShowErrorTip(CShowTipView::kUnreadableReplyId, -1);
        Close();
        return;
    }
    if (m_animationDone)
        UpgradeFinish();
    else
        m_replyReceived = true;
}

void CUpgradeProcessView::UpgradeFinish()
{
    if (m_finished)
        return;
    m_finished = true;
    std::vector<IGameCardBase*> eaten;
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance) {
        for (int id : m_materialIds) {
            // Looked up before the removal, after which the model can no longer find it by id.
            IGameCardBase* card = player->GetObjectByID(id, m_kind);
            player->RemoveObjByID(id, m_kind);
            // The sheet destroys these cards, so the target must not be among them and none may be
            // listed twice.
            if (card && card != m_target && std::find(eaten.begin(), eaten.end(), card) == eaten.end())
                eaten.push_back(card);
        }
    }
    // Read before AddExp, which may raise the level; the sheet compares the two.
    const int oldLevel = m_target ? m_target->GetLevel() : 0;
    if (m_target)
        m_target->AddExp(m_expGained);
    const int newLevel = m_target ? m_target->GetLevel() : 0;
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        player->AddSilver(-m_needSilver);
    auto* sheet = new CUpgradeCompleteView();
    sheet->SetTarget(m_target, oldLevel, newLevel);
    sheet->SetEatenCards(eaten);
    sheet->init();
    if (CMainMenu* hub = GetMainMenu())
        hub->addChild(sheet, kSheetZ);
    sheet->release();
    Close();
}

// The extra reference keeps the run alive through its own removal, and autorelease gives it up
// later, once the calling method has returned.
void CUpgradeProcessView::Close()
{
    retain();
    removeFromParentAndCleanup(true);
    autorelease();
}

gx::extension::SEL_GXControlHandler CUpgradeProcessView::onResolveGXBGXControlSelector(gx::GXObject*,
                                                                                       const char*)
{
    return nullptr;
}

