// The step screen's step cycle: Next, the replies, the roll-back, the
// chapter award and the per-frame states.
#include "Classes/scene/sublayer/CRunLevelView.h"

#include "Classes/fight/CDialogShowBox.h"
#include "Classes/fight/CRoundFightView.h"
#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/gameobj/CChapterMgr.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayingRoundMgr.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CCommonDialogView.h"
#include "Classes/scene/dlg/CPlayerLevelUp.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/CConfigMgr.h"
#include "Classes/utils/MenuFormat.h"
#include "Classes/utils/ReplyValues.h"
#include "gx/actions/GXScaleTo.h"
#include "gx/actions/GXSequence.h"
#include "gx/misc_nodes/GXProgressTimer.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/support/GXXmlReader.h"
#include "libs/gamedata/src/rules/AdventureRows.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// These numbers are both sent with the request and used to sort its reply in
// onHttpRequestCompleted.
constexpr int kStepNormal = 2605;
constexpr int kStepHard = 2606;
constexpr int kRollBackNormal = 2607;
constexpr int kRollBackHard = 2608;
constexpr int kProgress = 1400;
// The award shares its command with a step; this request type is the sole mark by which
// OnStepReply tells them apart.
constexpr int kAwardRequest = 0;
constexpr int kEnergyItem = 0;
constexpr int kRunSound = 16;
constexpr int kSilverSound = 9;
constexpr int kExpSound = 15;
// Seconds the run is shown at least, even if the reply comes sooner.
constexpr float kRunTime = 1.8f;
constexpr int kRollBackSetting = 32;
constexpr int kRollBackTipString = 72;
constexpr int kRollBackConfirmString = 77;
constexpr int kLevelUpZ = 6;
constexpr int kBoxZ = 6;
constexpr int kDialogZ = 3;
constexpr int kFightZ = 3;
// Compared as text with the reply's code attribute, so it must match character for character.
constexpr const char* kEnergyUsedUp = "40004";
constexpr size_t kTipLimit = 255;

CPlayerDataMgr* Player()
{
    return CPlayerDataMgr::s_instance;
}

int IntAttribute(pugi::xml_node element, const char* name)
{
    return AttributeInt(element, name, 0);
}

// A reply without a code gives an empty text, which stays distinct from the success code "0".
std::string CodeOf(pugi::xml_node root)
{
    const char* code = gx::GXXmlReader::Attribute(root, "code");
    return code ? code : "";
}

// A decimal code as the tip's string id; 0 for one that is no number.
int CodeNumber(const std::string& code)
{
    char* end = nullptr;
    const long value = std::strtol(code.c_str(), &end, 10);
    // The whole text must be a number: "40004" gives 40004, while "40004x" and "-5" give 0.
    if (code.empty() || !end || *end != '\0' || value < 0 || value > 0x7fffffff)
        return 0;
    return static_cast<int>(value);
}

}  // namespace

// Starts a step. m_busy blocks further taps until RoundReward finds too little energy, OnStepReply
// meets a refusal, or CalcRoundReward runs.
void CRunLevelView::onBtnNext(gx::GXObject*, unsigned int)
{
    if (m_busy)
        return;
    m_busy = true;
    SetNextEnabled(false);
    // Comes after m_busy is set, because with too little energy it clears the flag itself; the
    // other order would leave Next locked.
    RoundReward();
    CUserGuideManager* guide = CUserGuideManager::s_instance;
    const GuideStep* step = guide ? guide->CheckUserGuide() : nullptr;
    if (step && step->m_actionType == 0) {
        if (CMainMenu* hub = GetMainMenu())
            hub->ShowUnvisibleLoadingDlg();
    }
}

// Checks the energy, sends the step and starts the waiting state. A step without a boss shows the
// run meanwhile, and update finishes it; a boss step is finished by StartBossFight when its reply
// comes.
void CRunLevelView::RoundReward()
{
    if (!HasEnoghBodyVal()) {
        if (CTradeMgr* trade = CTradeMgr::s_instance)
            trade->ShowBuyDialog(kEnergyItem, this,
                                 static_cast<void (gx::GXObject::*)()>(&CRunLevelView::RefillEnergyCallback), nullptr,
                                 nullptr);
        SetNextEnabled(true);
        m_busy = false;
        return;
    }
    // The waiting state is set before the request is sent, so a reply cannot have its result
    // overwritten here.
    m_replyArrived = false;
    m_state = kWaitReply;
    StartRequest();
    if (!m_hasBoss) {
        // Counts from the start of this run; time left over from an earlier step would end it too
        // soon.
        m_waitTime = 0;
        if (m_runAnim) {
            m_runAnim->setVisible(true);
            m_runAnim->RunAnim("NinjaRun");
        }
        CSoundMgr::Play(kRunSound);
    }
}

// Compares the cost held by the playing round with the player's energy; an exact match is enough.
// It saves a useless request, but the server decides as well and can still answer with
// kEnergyUsedUp.
bool CRunLevelView::HasEnoghBodyVal()
{
    Struct_Roundinfo row;
    if (CPlayingRoundMgr* playing = CPlayingRoundMgr::s_instance)
        playing->GetCurrentRoundInfo(row);
    CPlayerDataMgr* player = Player();
    const int energy = player ? player->GetPlayerInfoData()->m_bodyvalue : 0;
    return row.m_energy <= static_cast<uint32_t>(energy);
}

// Sends the position as it stands now, so it must not be changed before this call. The reply comes
// to onHttpRequestCompleted, which closes the loading dialog opened at the end.
void CRunLevelView::SendAdventure(int cmd, int requestType)
{
    CQXRequest* request = new CQXRequest();
    request->AutoRelease();
    request->AddCMD(cmd);
    request->AddData("Type", m_type);
    request->FillNormalData();
    request->AddData("CurChapter", m_chapter);
    request->AddData("CurTime", m_round);
    request->AddData("CurSubTime", m_subRound);
    // The type is left unset for a step or roll-back, so their replies are not taken for an award.
    if (requestType >= 0)
        request->SetRequestType(requestType);
    request->SetDelegate(this, this);
    request->SetURL(GetAeraURL() + "/qx_w_adventure");
    request->Start();
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
}

void CRunLevelView::StartRequest()
{
    SendAdventure(m_type == 1 ? kStepNormal : kStepHard, -1);
}

// Called by the chapter-complete sheet. It repeats the step command with the award type, so the
// reply goes through OnStepReply without a fight.
void CRunLevelView::onGetAwardForChapterComplete()
{
    SendAdventure(m_type == 1 ? kStepNormal : kStepHard, kAwardRequest);
}

// Asks first: the request is sent only from the dialog's callback, onBtnGotoRollBack.
void CRunLevelView::onBtnRollBack(gx::GXObject*, unsigned int)
{
    auto* dialog = new CCommonDialogView();
    dialog->SetCellOwner(this);
    dialog->SetDescription(uifile::MenuString(kRollBackConfirmString, 256));
    dialog->SetCallbackFunc(this, static_cast<CCommonDialogView::Callback>(&CRunLevelView::onBtnGotoRollBack));
    dialog->init();
    if (CMainMenu* hub = GetMainMenu())
        hub->AddDialog(dialog, kDialogZ);
    dialog->release();
}

void CRunLevelView::onBtnGotoRollBack()
{
    SendAdventure(m_type == 1 ? kRollBackNormal : kRollBackHard, -1);
}

void CRunLevelView::RemoveReplyBlocker()
{
    if (CMainMenu* hub = GetMainMenu())
        hub->removeChildByTag(kReplyBlockerTag, true);
}

// The progress reply, a failed request, a timeout message and a missing session can each lead
// here; the first opens the screen and the flag makes the rest harmless.
void CRunLevelView::OpenOnce()
{
    if (m_doorOpened)
        return;
    RunOpenDoor();
    m_doorOpened = true;
}

void CRunLevelView::onHttpRequestCompleted(CQXRequest* request)
{
    // Closed before the outcome is known, so a failed request does not leave the loading dialog
    // up.
    if (CMainMenu* hub = GetMainMenu())
        hub->CloseLoadding();
    // A request that brought no reply has nothing to parse, but it must still open a screen that
    // is waiting for its first answer.
    if (!request || request->GetState() != CQXRequest::kStateReceived) {
        OpenOnce();
        return;
    }
    // root is only a handle into this document, so the document must live until the handlers below
    // have returned.
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, request->GetResponseData());
    switch (request->GetCMD()) {
    case kStepNormal:
    case kStepHard:
        OnStepReply(request, root);
        break;
    case kRollBackNormal:
    case kRollBackHard:
        OnRollBackReply(request, root);
        break;
    case kProgress:
        OnProgressReply(root);
        break;
    default:
        break;
    }
}

// Handles a step or award reply. Success stores the new position and the fight data, then splits
// three ways: an award is settled at once, a normal step waits for update, and a boss step starts
// its fight. Lack of energy offers a purchase, and other answers unlock Next.
void CRunLevelView::OnStepReply(CQXRequest* request, pugi::xml_node root)
{
    const int cmd = request->GetCMD();
    const std::string code = CodeOf(root);
    if (root && code == "0") {
        // From here the position is the server's, while m_hasBoss still describes the step just
        // played, since InitBossInfo has not run for the new position yet. The branches below rely
        // on that.
        if (pugi::xml_node position = root.child("adventure")) {
            m_chapter = IntAttribute(position, "curchapter");
            m_round = IntAttribute(position, "curtime");
            m_subRound = IntAttribute(position, "cursubtime");
            if (CPlayerDataMgr* player = Player()) {
                player->SetEnergyPassTime(IntAttribute(position, "LastActionUpdatePastTime"));
                player->SetBodyValue(IntAttribute(position, "curaction"));
            }
        }
        if (m_fightData) {
            // Empties the previous step's result before the new one is read in.
            m_fightData->Clear();
            if (cmd == kStepNormal)
                m_fightData->SetFightType(0);
            m_fightData->InitFromXML(root);
        }
        // The award of a completed chapter takes no fight, whatever step
        // the chapter starts with.
        const bool award = request->GetRequestType() == kAwardRequest;
        if (award) {
            m_replyArrived = true;
            // Makes CalcRoundReward treat the award like a step without a boss: it adds the
            // reply's reward and moves on to showing it.
            m_hasBoss = false;
            CalcRoundReward(true);
            if (cmd == kStepHard) {
                if (CMainMenu* hub = GetMainMenu())
                    hub->ChangeToSub(E_GAMELEVELLIST);
            }
        } else if (!m_hasBoss) {
            // Only marks the arrival. update applies the gains once the run has also lasted its
            // time, so a fast reply does not cut the animation short.
            m_replyArrived = true;
        } else {
            StartBossFight(cmd);
        }
        RemoveReplyBlocker();
        return;
    }
    if (root && code == kEnergyUsedUp) {
        if (CTradeMgr* trade = CTradeMgr::s_instance) {
            if (cmd == kStepNormal)
                trade->ShowBuyDialog(kEnergyItem, this,
                                     static_cast<void (gx::GXObject::*)()>(&CRunLevelView::RefillEnergyCallback),
                                     nullptr, nullptr);
            else
                trade->ShowBuyDialog(kEnergyItem, nullptr, nullptr, nullptr, nullptr);
        }
        // Applies nothing; it just unlocks Next so the step can be tried again after a purchase.
        CalcRoundReward(false);
        return;
    }
    // Any other code, and a reply that does not read: the step did not
    // happen and Next works again.
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowErrorTip(root && !code.empty() ? CodeNumber(code) : CShowTipView::kUnreadableReplyId, -1);
    // m_replyArrived is still false after a refusal, so update will not end the run; it has to be
    // hidden here.
    if (m_runAnim)
        m_runAnim->setVisible(false);
    SetNextEnabled(true);
    m_busy = false;
    RemoveReplyBlocker();
}

// Presents the fight and settles the step in the same call. The result is already in the reply, so
// the gains do not wait for the presentation to close.
void CRunLevelView::StartBossFight(int cmd)
{
    CMainMenu* hub = GetMainMenu();
    if (hub)
        hub->CloseLoadding();
    auto* fight = new CRoundFightView();
    fight->init();
    if (hub)
        hub->addChild(fight, kFightZ);
    fight->Start();
    fight->setTag(kFightTag);
    // Leaves the hub as the owner of the presentation.
    fight->release();
    if (m_fightData) {
        // Added here because CalcRoundReward skips the reply's reward for a boss step; adding it
        // in both places would count it twice.
        if (CPlayerDataMgr* player = Player())
            player->AddDataFromReward(*m_fightData->GetRewardData());
        // Must happen before CalcRoundReward, which replaces m_roundInfo with the row of the new
        // position.
        if (cmd == kStepNormal)
            m_fightData->AddExtData("dropid", static_cast<int>(m_roundInfo.m_dropid));
        m_won = m_fightData->IsWin();
    }
    m_replyArrived = true;
    m_state = kFightStarted;
    // A win adds the step's experience and silver and refreshes the screen through AnimInfo. A
    // loss only unlocks Next, so the refresh is done separately below.
    CalcRoundReward(m_won);
    if (!m_won) {
        InitUI(false);
        InitRoundData();
    }
}

// Moves the player back after the server has agreed. The new round is worked out here from the
// configured distance, not read from the reply; a refusal leaves the position unchanged.
void CRunLevelView::OnRollBackReply(CQXRequest* request, pugi::xml_node root)
{
    const std::string code = CodeOf(root);
    CMainMenu* hub = GetMainMenu();
    if (!root || code != "0") {
        if (hub && root && !code.empty())
            hub->ShowErrorTip(CodeNumber(code), -1);
        RemoveReplyBlocker();
        return;
    }
    const int old = m_round;
    const int distance = CConfigMgr::GetValue(kRollBackSetting);
    // With a distance of 5, round 12 goes to 7, while round 3 would go to -2 and is held at 1. The
    // wider type keeps the subtraction from overflowing.
    const long long back = static_cast<long long>(old) - distance;
    m_round = back >= 1 ? static_cast<int>(back) : 1;
    m_subRound = 1;
    RemoveReplyBlocker();
    const int cmd = request->GetCMD();
    CPlayerDataMgr* player = Player();
    if (cmd == kRollBackNormal) {
        // Shows the rounds really moved: from round 3 with a distance of 5 that is 2.
        if (hub)
            hub->ShowTextTip(MenuFormat::WithInt(uifile::MenuString(kRollBackTipString, kTipLimit + 1), old - m_round,
                                                 kTipLimit)
                                 .c_str(),
                             -1);
        if (player)
            player->SetNormalCompleteProcess(m_chapter, m_round, m_subRound);
    } else if (player) {
        player->SetHardCompleteprocess(m_chapter, m_round, m_subRound);
    }
    // Fetches the row of the new position and resets the boss flag, which the next step depends
    // on.
    InitRoundData();
}

// The order matters: the player's progress is loaded first, because InitRoundData may take the
// position from it, and InitUI then displays the row InitRoundData stored.
void CRunLevelView::OnProgressReply(pugi::xml_node root)
{
    if (root && CodeOf(root) == "0") {
        if (CPlayerDataMgr* player = Player())
            player->InitRoundInfoFromXML(root);
        InitRoundData();
        InitUI(false);
    }
    // Opens even after an error code, so the player is not left in front of a closed screen.
    OpenOnce();
}

// Ends a step. Next is unlocked in either case; with apply set, the gains are added to the player,
// the progress is saved and the screen is refreshed. The position must already be the one from the
// reply.
void CRunLevelView::CalcRoundReward(bool apply)
{
    SetNextEnabled(true);
    m_busy = false;
    if (!apply)
        return;
    // AnimInfo displays the stored row before it fetches one, so the row has to be renewed here.
    if (CChapterMgr* chapters = CChapterMgr::s_instance)
        m_roundInfo = chapters->GetRoundInfo(m_chapter, m_round, m_subRound);
    CPlayerDataMgr* player = Player();
    if (player) {
        player->AddExp(static_cast<int>(StepExp(m_roundInfo, m_type)));
        player->AddSilver(static_cast<int>(StepSilver(m_roundInfo, m_type)));
    }
    // The flag still belongs to the step just played. A boss step had its reward added in
    // StartBossFight and keeps the state set there.
    if (!m_hasBoss) {
        m_state = kShowReward;
        if (player && m_fightData)
            player->AddDataFromReward(*m_fightData->GetRewardData());
    }
    CPlayingRoundMgr* playing = CPlayingRoundMgr::s_instance;
    // The message is queued for whoever takes it from the event manager; this class does not act
    // on it in update.
    if (playing && playing->IsStoryEnd()) {
        if (CRoundEventMgr* events = CRoundEventMgr::s_instance)
            events->AddMsg(new CRoundMsg(E_ROUNDMSG_ROUNDEND));
    }
    if (player) {
        // The chapter, not m_type, decides which of the two progress records is written.
        if (player->IsNormalHardLevel(m_chapter))
            player->SetNormalCompleteProcess(m_chapter, m_round, m_subRound);
        else
            player->SetHardCompleteprocess(m_chapter, m_round, m_subRound);
    }
    // Last on purpose: it shows the totals raised above, and its InitRoundData overwrites the boss
    // flag tested earlier in this method.
    AnimInfo();
}

// Shows the extra reward of a step, one frame after CalcRoundReward. The amounts were already
// added to the player there, so this is display only. Each way out sets a new state; otherwise
// update would call it again every frame.
void CRunLevelView::ShowStepReward()
{
    if (CMainMenu* hub = GetMainMenu())
        hub->CloseLoadding();
    if (!m_fightData) {
        m_state = kRewardShown;
        return;
    }
    const FightReward& reward = *m_fightData->GetRewardData();
    // A drop is shown as card boxes instead of a picture with a number.
    if (reward.m_dropid != 0) {
        m_state = kCardBoxes;
        return;
    }
    m_extraExp = 0;
    const char* frame = nullptr;
    int value = 0;
    int effect = 0;
    switch (reward.m_rewardtype) {
    case 2:
        frame = "experience_16";
        value = reward.m_silver;
        effect = kSilverSound;
        break;
    case 3:
        frame = "experience_17";
        value = reward.m_exp;
        effect = kExpSound;
        // Stored before AnimInfo, whose delayed callback_exp adds it to the text as the second
        // number.
        m_extraExp = reward.m_exp;
        AnimInfo();
        break;
    case 4:
        frame = "experience_18";
        value = reward.m_bodyvalue;
        break;
    case 5:
        frame = "experience_19";
        value = reward.m_gold;
        Pulse("label_goldvalue", 0.3f, 0.5f);
        break;
    default:
        break;
    }
    // Types 4 and 5 set no effect and stay silent.
    if (effect != 0) {
        CSoundMgr::Play(effect);
    }
    gx::GXSpriteFrame* picture =
        frame ? gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame) : nullptr;
    // An unknown reward type or a frame the cache lacks skips the animation, and the cycle still
    // moves on below.
    if (picture && m_rewardAnim) {
        fightview::ShowFrame(m_rewardAnim->GetNode("sprite_rewardtype"), picture);
        setLabelTxt(m_rewardAnim->GetNode("label_rewardvalue"), value);
        m_rewardAnim->setVisible(true);
        m_rewardAnim->RunAnim("showreward");
    }
    m_state = kRewardShown;
}

void CRunLevelView::ShowCardBoxes()
{
    CMainMenu* hub = GetMainMenu();
    if (hub)
        hub->CloseLoadding();
    if (!m_fightData || m_fightData->GetRewardData()->m_carddatas.empty())
        return;
    auto* box = new CDialogShowBox();
    box->SetRewardData(*m_fightData->GetRewardData());
    box->SetShowType(1);
    box->SetCurrShowType(1);
    box->SetShowIndex(0);
    box->init();
    box->setPosition(gx::GXPoint(0, 0));
    box->setAnchorPoint(gx::GXPoint(0, 0));
    if (hub)
        hub->addChild(box, kBoxZ);
    box->autorelease();
    // Set once the box is up, so that update does not open another on the next frame.
    m_state = kRewardShown;
}

// Runs each frame: first it handles at most one queued round event, then it advances the step
// cycle by its state. Replies and buttons mostly set flags and states, and the work they lead to
// is done here.
void CRunLevelView::update(float delta)
{
    CRoundEventMgr* events = CRoundEventMgr::s_instance;
    CMainMenu* hub = GetMainMenu();
    CRoundMsg* message = events ? events->TopMsg() : nullptr;
    if (message && events->GetIsIndRound()) {
        if (message->GetType() == E_ROUNDMSG_LEVELUP) {
            auto* levelUp = dynamic_cast<CLevelUpMsg*>(message);
            // A level-up waits until the cycle is idle, so its sheet does not cover a reward being
            // shown. Until then the message stays at the head of the queue.
            if (m_state == kIdle && levelUp) {
                int from = 0;
                int to = 0;
                levelUp->GetData(from, to);
                auto* sheet = new CPlayerLevelUp();
                sheet->SetData(from, to);
                sheet->init();
                if (hub)
                    hub->addChild(sheet, kLevelUpZ);
                sheet->release();
                if (m_expBar)
                    m_expBar->setPercentage(100);
                // Popped after its data has been read and the sheet is up; the message is not used
                // again.
                events->Pop();
            }
        } else if (message->GetType() == E_ROUNDMSG_TIMEOUT) {
            // A request failed while the door was shut: open, the dialog retries.
            OpenOnce();
            if (hub)
                hub->ShowTimeOutDlg(dynamic_cast<CTimeOutMsg*>(message));
            // The dialog is given the message first, and only then does it leave the queue.
            events->Pop();
        }
    }

    switch (m_state) {
    case kWaitReply:
        m_waitTime += delta;
        // Both conditions are needed. A reply after 0.4 s is held until 1.8 s have passed, and one
        // after 3 s is taken on the next frame. CalcRoundReward then changes the state, so this
        // runs once for a step.
        if (m_waitTime > kRunTime && m_replyArrived) {
            if (hub)
                hub->CloseLoadding();
            // Clears the previous step's bonus before the new gains are queued, or callback_exp
            // could show it again.
            m_extraExp = 0;
            CalcRoundReward(true);
            if (m_runAnim)
                m_runAnim->setVisible(false);
        }
        break;
    // Lasts a single frame; idle then lets a waiting level-up appear.
    case kRewardShown:
        m_state = kIdle;
        break;
    case kFightStarted:
        m_state = kAfterFight;
        break;
    case kCardBoxes:
        ShowCardBoxes();
        break;
    case kShowReward:
        ShowStepReward();
        break;
    default:
        break;
    }
}
