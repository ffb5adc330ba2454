/*
 * Runs the treasury screen: guarding the own country's treasure, handing in what the player
 * carries and snatching from other countries. Clicks send a request through Send or open a dialog
 * whose callback does. onHttpRequestCompleted matches a reply by command and type and passes it
 * on; the handlers update the fields, redraw through InitContent and open dialogs or replays.
 * m_state follows from the attacks and seconds left and decides what a snatch click does. During a
 * cool-down TimerUpdate counts the seconds down. Opened dialogs are tracked so that the destructor
 * can cut their callbacks.
 */
#include "Classes/scene/sublayer/countrywar/CCountryTreasure.h"

#include "Classes/fight/CDialogFightResultView.h"
#include "Classes/fight/CRoundFightView.h"
#include "Classes/gameobj/CardTables.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CProfileData.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "Classes/scene/dlg/CCommonDialogView.h"
#include "Classes/scene/sublayer/arena/ArenaReply.h"
#include "Classes/scene/sublayer/countrywar/CTreaureSnatchDialogView.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/CConfigMgr.h"
#include "Classes/utils/MenuFormat.h"
#include "Classes/utils/ReplyValues.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/support/GXXmlReader.h"

#include <cstdio>
#include <cstring>

namespace {

// Each command is sent with its request and compared again in onHttpRequestCompleted, together
// with the request type.
constexpr int kBank = 10000;
constexpr int kGuard = 11000;
constexpr int kTreasure = 12000;  // the hand-in (type 1) and the snatch list (type 2)
constexpr int kSnatch = 13000;
constexpr int kCancel = 13001;

constexpr int kCancelPriceSetting = 25;
constexpr int kHandinValueSetting = 27;

constexpr int kGuardConfirmText = 107;
constexpr int kGuardTakenTip = 108;
constexpr int kNothingToHandinTip = 109;
constexpr int kNoAttacksTip = 110;
constexpr int kCancelConfirmText = 111;
constexpr int kHandinText = 113;
constexpr int kDirectSnatchText = 114;
constexpr int kWonSnatchText = 115;
constexpr int kLostSnatchText = 116;
constexpr int kLostText = 117;
constexpr int kGuardingTip = 135;

// The texts are formatted into buffers of this size.
constexpr size_t kTextBuffer = 128;
// One byte is left for the ending zero, so a text has at most 127 bytes.
constexpr size_t kTextLimit = kTextBuffer - 1;

const char* const kRewardFrame = "experience_16";
const char* const kHandinButtonFrame = "Handin_ch6";

std::string Text(int id)
{
    return uifile::MenuString(id, kTextBuffer);
}

gx::GXSpriteFrame* FrameNamed(const std::string& name)
{
    return gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name.c_str());
}

// A frame the cache does not hold leaves the sprite as it is.
void ShowFrame(gx::GXNode* node, const std::string& frameName)
{
    auto* sprite = dynamic_cast<gx::GXSprite*>(node);
    gx::GXSpriteFrame* frame = sprite ? FrameNamed(frameName) : nullptr;
    if (frame)
        sprite->setDisplayFrame(frame);
}

void Show(gx::GXNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

// Numbered("label_snatch_count", 2) gives "label_snatch_count2"; a result longer than 63
// characters is cut.
std::string Numbered(const char* name, size_t n)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s%zu", name, n);
    return text;
}

void Tip(int id)
{
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowErrorTip(id, -1);
}

// Without a hub the dialog stays without a parent, and the next Track call after its own releases
// it.
void OpenDialog(gx::GXNode* dialog)
{
    if (CMainMenu* hub = GetMainMenu())
        hub->AddDialog(dialog, CMainMenu::kDialogLayerZ);
}

}  // namespace

CCountryTreasure::CCountryTreasure() = default;

CCountryTreasure::~CCountryTreasure()
{
    DetachDialogs();
    removeAllChildrenWithCleanup(true);
}

bool CCountryTreasure::init()
{
    if (!ISubMenu::init())
        return false;
    ReadUIFile("countrywar/CountryTreasury.ccbi", GetParentSize(), false);
    // The arena's fights use this same object, so the reply handlers clear it before reading. When
    // it is null, replies that need a fight result are passed over.
    m_fightData = CFightResultData::s_instance;
    LoadMyBankInfo();
    if (gx::GXNode* holder = getNode("layer_anim")) {
        m_rewardAnim = new CAnimLayer();
        m_rewardAnim->SetParentSize(holder->getContentSize());
        m_rewardAnim->SetCCBIFile("animations/ShowRewardAnim.ccbi");
        m_rewardAnim->init(false);
        holder->addChild(m_rewardAnim);
        m_rewardAnim->setVisible(false);
        // The holder keeps the animation from here on, so m_rewardAnim is a plain pointer that
        // onExit has to null.
        m_rewardAnim->release();
    }
    // Both settings are read before InitContent, which prints the hand-in value.
    m_cancelPrice = CConfigMgr::GetValue(kCancelPriceSetting);
    m_handinValue = CConfigMgr::GetValue(kHandinValueSetting);
    // The screen is readable before its first reply; nothing can be snatched yet.
    InitContent();
    return true;
}

void CCountryTreasure::onExit()
{
    unschedule(static_cast<gx::ScheduleSelector>(&CCountryTreasure::TimerUpdate));
    ISubMenu::onExit();
    // Gone with the base's exit.
    m_rewardAnim = nullptr;
    m_guardButton = nullptr;
}

void CCountryTreasure::onMenuCallBack(CUIMessger*)
{
    if (CSoundMgr* sound = CSoundMgr::s_instance) {
        sound->StopAllEffect();
        sound->StopBackgroundSound();
        sound->PlayBackgroundSound(kTrack, true);
    }
}

// Every request of the screen goes through here; the loading dialog it opens is closed when the
// request completes. The type tells the hand-in from the snatch list, which share the command
// kTreasure. With withTarget set, m_targetCountry must already hold the chosen country. The path
// is appended to the server address as it is, so it starts with a slash.
void CCountryTreasure::Send(int cmd, int type, const char* path, bool withTarget)
{
    auto* request = new CQXRequest();
    request->AutoRelease();
    request->AddCMD(cmd);
    if (withTarget)
        request->AddData("ToCountry", m_targetCountry);
    request->FillNormalData();
    request->SetRequestType(type);
    request->SetDelegate(this, this);
    request->SetURL(GetAeraURL() + path);
    request->Start();
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
}

void CCountryTreasure::LoadMyBankInfo()
{
    Send(kBank, E_REQUEST_BANK, "/qx_r_tear", false);
}

void CCountryTreasure::FightGuard()
{
    Send(kGuard, E_REQUEST_GUARD, "/qx_w_tearguard", false);
}

// Also the callback of the result dialogs, hence its own test of m_carried. After a won snatch the
// new amount arrives with the bank reply that OnSnatchReply asks for; while m_carried is still 0,
// the call sends nothing.
void CCountryTreasure::HandinTreasure()
{
    if (m_carried > 0)
        Send(kTreasure, E_REQUEST_HANDIN, "/qx_w_tear", false);
}

void CCountryTreasure::LoadTreasureSnatchInfo()
{
    Send(kTreasure, E_REQUEST_SNATCH_LIST, "/qx_r_tearcountry", false);
}

// The state is tested when the request is sent, not when the list was opened, as it may have
// changed in between.
void CCountryTreasure::FightCountry()
{
    if (m_state == E_TREASURY_READY)
        Send(kSnatch, E_REQUEST_SNATCH, "/qx_w_tearcountry", true);
}

// The countdown may end while the confirmation is open; the state is then no longer the cool-down
// and no paid request goes out. The path is that of the snatch, told apart by the command and sent
// without a target.
void CCountryTreasure::CancelFightCd()
{
    if (m_state == E_TREASURY_COOLDOWN)
        Send(kCancel, E_REQUEST_SNATCH, "/qx_w_tearcountry", false);
}

// Having no attacks outweighs the cool-down: 0 attacks with 30 seconds left is NO_ATTACKS, 2
// attacks with 30 seconds is COOLDOWN, and 2 attacks with 0 seconds is READY.
void CCountryTreasure::RecomputeState()
{
    if (m_restAttacks < 1)
        m_state = E_TREASURY_NO_ATTACKS;
    else if (m_restTime < 1)
        m_state = E_TREASURY_READY;
    else
        m_state = E_TREASURY_COOLDOWN;
}

void CCountryTreasure::ReadBankInfo(pugi::xml_node trea)
{
    // "canattack" and "awardhis" come too; nothing here depends on them.
    pugi::xml_node attack = trea.child("attack");
    // Without "attack" the reply changes nothing and the earlier values stay.
    if (!attack)
        return;
    m_restTime = ChildInt(attack, "resttime");
    m_restAttacks = ChildInt(attack, "restattacknum");
    pugi::xml_node victory = trea.child("victory");
    if (!victory)
        return;
    m_victories.clear();
    for (pugi::xml_node country = victory.child("country"); country; country = country.next_sibling("country"))
        m_victories.push_back(CCountryDefeatInfo::FromXML(country));
    // A missing "award" keeps the amount carried so far, while one without "num" sets it to 0.
    if (pugi::xml_node award = trea.child("award"))
        m_carried = AttributeInt(award, "num", 0);
    if (pugi::xml_node country = trea.child("country")) {
        m_countryTreasure = ChildInt(country, "count");
        m_guarding = ChildInt(country, "isguard") != 0;
    }
    RecomputeState();
}

void CCountryTreasure::ReadTreasureSnatchInfo(pugi::xml_node root)
{
    pugi::xml_node list = root.child("countrylist");
    if (!list)
        return;
    m_snatchList.clear();
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // Without player data -1 stands in, so that no country with an ordinary id is left out of the
    // list.
    const int own = player ? player->GetCountryType() : -1;
    for (pugi::xml_node country = list.child("country"); country; country = country.next_sibling("country")) {
        CCountrySnatchInfo info = CCountrySnatchInfo::FromXML(country);
        if (info.id != own)
            m_snatchList.push_back(info);
    }
}

// Redraws everything from the fields and starts or stops the countdown to suit m_state, so it can
// be called after any change to them. The fields must agree with m_state first, because
// CancelTimer works the state out again from m_restAttacks and m_restTime.
void CCountryTreasure::InitContent()
{
    // The screen before this one gives its sheets back as it goes, the home
    // sheet of the emblems among them: what this file loaded is read again.
    gx::GXSpriteFrameCache* frames = gx::GXSpriteFrameCache::sharedSpriteFrameCache();
    for (const std::string& sheet : m_plists)
        frames->addSpriteFramesWithFile(sheet.c_str());
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    CProfileData* profile = player ? player->GetPlayerInfoData() : nullptr;
    setLabelText(getNode("label_country_treasure"), m_countryTreasure);
    setLabelText(getNode("label_handin_silver"), m_handinValue);
    setLabelText(getNode("label_my_treasure"), m_carried);
    setLabelText(getNode("label_resttime"), m_restAttacks);
    setLabelText(getNode("label_gold"), profile ? profile->m_gold : 0);
    setLabelText(getNode("label_silver"), profile ? profile->m_silver : 0);
    const int own = player ? player->GetCountryType() : 0;
    ShowFrame(getNode("sprite_country_label"), CProfileData::GetCountryLabel(own));
    ShowFrame(getNode("sprite_country_icon"), CProfileData::GetCountryIcon(own));
    // The nodes are numbered from 1 and the vector from 0: n = 1 shows m_victories[0]. Nodes with
    // a number beyond the list keep what they show.
    for (size_t n = 1; n <= m_victories.size(); ++n) {
        const CCountryDefeatInfo& row = m_victories[n - 1];
        const std::string emblem = CProfileData::GetCountryIcon(row.id);
        ShowFrame(getNode(Numbered("sprite_defeat_country", n).c_str()), emblem);
        ShowFrame(getNode(Numbered("sprite_snatch_country", n).c_str()), emblem);
        // The "defeat" nodes count the won defences and the "snatch" nodes the won attacks.
        setLabelText(getNode(Numbered("label_defeat_count", n).c_str()), row.defense);
        setLabelText(getNode(Numbered("label_snatch_count", n).c_str()), row.attack);
    }
    RebuildGuardButton();
    if (m_state != E_TREASURY_COOLDOWN) {
        CancelTimer();
        return;
    }
    ShowTimer(true);
    setLabelText(getNode("label_cdtimer"), arenareply::Clock(m_restTime).c_str());
    // Stopped before it is started, so a redraw in the middle of a cool-down begins a fresh
    // one-second interval and leaves no earlier schedule running.
    unschedule(static_cast<gx::ScheduleSelector>(&CCountryTreasure::TimerUpdate));
    schedule(static_cast<gx::ScheduleSelector>(&CCountryTreasure::TimerUpdate), 1.0f);
}

// Builds the button anew with each redraw, since its picture depends on m_guarding.
void CCountryTreasure::RebuildGuardButton()
{
    // Nulled before the children go, so the pointer never refers to a removed button, even if an
    // early return follows.
    m_guardButton = nullptr;
    gx::GXNode* container = getNode("node_guard_container");
    if (!container)
        return;
    container->removeAllChildrenWithCleanup(true);
    const gx::GXSize size = container->getContentSize();
    const gx::GXPoint centre(size.width / 2, size.height / 2);
    gx::extension::GXScale9Sprite* look =
        gx::extension::GXScale9Sprite::createWithSpriteFrameName(m_guarding ? "treasury_guard" : "treasury_11");
    if (!look)
        return;
    look->setPreferredSize(size);
    gx::extension::GXControlButton* button = gx::extension::GXControlButton::create(look);
    if (!button)
        return;
    if (!m_guarding)
        button->setContentSize(size);
    button->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
    button->setPosition(centre);
    button->setPreferredSize(size);
    // The guard answers as the finger comes down.
    button->addTargetWithActionForControlEvents(
        this, static_cast<gx::extension::SEL_GXControlHandler>(&CCountryTreasure::onClickGuard),
        gx::extension::GXControlEventTouchDown);
    container->addChild(button);
    m_guardButton = button;
    if (m_guarding)
        return;
    // Added after the button, so the badge lies on top of it; it appears only while the player is
    // not guarding.
    if (gx::GXSprite* badge = gx::GXSprite::createWithSpriteFrameName("treasury_02")) {
        badge->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
        badge->setPosition(centre);
        container->addChild(badge);
    }
}

void CCountryTreasure::ShowTimer(bool shown)
{
    Show(getNode("label_cdtimer"), shown);
    Show(getNode("label_cd"), shown);
}

// Called once a second. From 2 the label shows the clock for 1; on the next call m_restTime
// reaches 0, and CancelTimer hides the labels and stops the calls. The test of the earlier value
// keeps a negative time off the label.
void CCountryTreasure::TimerUpdate(float)
{
    const int before = m_restTime;
    --m_restTime;
    if (before >= 1)
        setLabelText(getNode("label_cdtimer"), arenareply::Clock(m_restTime).c_str());
    if (m_restTime < 1)
        CancelTimer();
}

void CCountryTreasure::CancelTimer()
{
    ShowTimer(false);
    unschedule(static_cast<gx::ScheduleSelector>(&CCountryTreasure::TimerUpdate));
    // The end of the countdown changes the state here without asking the server: with attacks left
    // and no seconds it becomes READY.
    RecomputeState();
}

// Only the confirmation's callback sends the guard request; a player already on guard just gets a
// tip.
void CCountryTreasure::onClickGuard(gx::GXObject*, unsigned int)
{
    arenareply::PlayClick();
    if (m_guarding) {
        Tip(kGuardingTip);
        return;
    }
    auto* dialog = new CCommonDialogView();
    dialog->SetCellOwner(this);
    dialog->SetDescription(Text(kGuardConfirmText));
    dialog->SetCallbackFunc(this, static_cast<CCommonDialogView::Callback>(&CCountryTreasure::FightGuard));
    dialog->init();
    OpenDialog(dialog);
    // No release here: Track takes over the creation reference, which keeps the pointer valid for
    // DetachDialogs.
    Track(dialog);
}

void CCountryTreasure::onClickHandin(gx::GXObject*, unsigned int)
{
    arenareply::PlayClick();
    if (m_carried > 0)
        HandinTreasure();
    else
        Tip(kNothingToHandinTip);
}

// READY fetches the countries to choose from, NO_ATTACKS gives a tip, and COOLDOWN offers to end
// the wait for gold.
void CCountryTreasure::onClickSnatch(gx::GXObject*, unsigned int)
{
    arenareply::PlayClick();
    if (m_state == E_TREASURY_READY) {
        LoadTreasureSnatchInfo();
        return;
    }
    if (m_state != E_TREASURY_COOLDOWN) {
        Tip(kNoAttacksTip);
        return;
    }
    auto* dialog = new CCommonDialogView();
    dialog->SetCellOwner(this);
    // The price shown is the same m_cancelPrice that OnCancelReply later takes off, so the two
    // agree.
    dialog->SetDescription(MenuFormat::WithInt(Text(kCancelConfirmText), m_cancelPrice, kTextLimit));
    dialog->SetCallbackFunc(this, static_cast<CCommonDialogView::Callback>(&CCountryTreasure::CancelFightCd));
    dialog->init();
    OpenDialog(dialog);
    Track(dialog);
}

void CCountryTreasure::onClickBack(gx::GXObject*, unsigned int)
{
    arenareply::PlayClick();
    if (CMainMenu* hub = GetMainMenu())
        hub->ChangeToSub(E_DEFAULTMENU);
}

void CCountryTreasure::onHttpRequestCompleted(CQXRequest* request)
{
    // Closed before any check, so that a failed or unknown reply does not leave the loading dialog
    // open.
    if (CMainMenu* hub = GetMainMenu())
        hub->CloseLoadding();
    if (!request || request->GetState() != CQXRequest::kStateReceived)
        return;
    const int cmd = request->GetCMD();
    const int type = request->GetRequestType();
    // Command and type must fit together: kTreasure goes with the hand-in or the list type, while
    // kSnatch and kCancel share one type and differ by command. Any other pair is dropped before
    // the body is parsed.
    const bool known = (cmd == kBank && type == E_REQUEST_BANK) || (cmd == kGuard && type == E_REQUEST_GUARD) ||
                       (cmd == kTreasure && (type == E_REQUEST_HANDIN || type == E_REQUEST_SNATCH_LIST)) ||
                       ((cmd == kSnatch || cmd == kCancel) && type == E_REQUEST_SNATCH);
    if (!known)
        return;
    // The handlers get nodes that point into this document, so it has to live until they return.
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, request->GetResponseData());
    if (!arenareply::Accepted(root))
        return;
    // A reply may open dialogs and replays that outlive this handling.
    retain();
    if (cmd == kBank) {
        ReadBankInfo(root.child("trea"));
        InitContent();
    } else if (cmd == kGuard) {
        OnGuardReply(root);
    } else if (cmd == kTreasure && type == E_REQUEST_SNATCH_LIST) {
        OnSnatchListReply(root);
    } else if (cmd == kTreasure) {
        OnHandinReply(root);
    } else if (cmd == kSnatch) {
        OnSnatchReply(root);
    } else {
        OnCancelReply();
    }
    // Balances the retain above and may free the screen, so no member may be used after it.
    release();
}

// Both callers fill m_fightData from the reply first. Without a hub no replay is shown, but the
// callers still book the reward.
void CCountryTreasure::StartReplay()
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    auto* replay = new CRoundFightView();
    replay->init();
    hub->addChild(replay, kReplayZ);
    replay->Start();
    replay->release();
}

void CCountryTreasure::OnGuardReply(pugi::xml_node root)
{
    // A "direct" of 1 means the post was taken without a fight; any other value comes with a fight
    // result to read, and a reply without the attribute is ignored.
    const char* direct = gx::GXXmlReader::Attribute(root.child("guard"), "direct");
    if (!direct)
        return;
    if (ParseDecimal(direct) == 1) {
        m_guarding = true;
        Tip(kGuardTakenTip);
    } else if (m_fightData) {
        m_fightData->Clear();
        m_fightData->InitFromXML(root);
        if (m_fightData->IsWin())
            m_guarding = true;
        StartReplay();
        if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
            player->AddDataFromReward(*m_fightData->GetRewardData());
    }
    // After a lost fight the button and labels stay as they are; only a player on guard needs the
    // new picture.
    if (m_guarding)
        InitContent();
}

void CCountryTreasure::OnSnatchListReply(pugi::xml_node root)
{
    // Cleared here as well, because ReadTreasureSnatchInfo returns before its own clear when the
    // reply has no "countrylist"; the dialog would then offer the previous countries.
    m_snatchList.clear();
    ReadTreasureSnatchInfo(root);
    auto* dialog = new CTreaureSnatchDialogView();
    dialog->SetDialogOnwer(this);
    // The dialog gets the address of the member, which DetachDialogs takes back before this object
    // is gone.
    dialog->SetData(&m_snatchList);
    dialog->init();
    OpenDialog(dialog);
    Track(dialog);
}

// Handles three cases: a "direct" of 1 is a win without a fight, another value is a fight that is
// read and replayed, and a missing one shows nothing. All three end with a new bank read.
void CCountryTreasure::OnSnatchReply(pugi::xml_node root)
{
    pugi::xml_node tear = root.child("tear");
    const char* direct = gx::GXXmlReader::Attribute(tear, "direct");
    // The name comes from m_targetCountry, not from the reply, so the field must still hold the
    // country the request was sent for.
    const std::string country = CProfileData::GetRealCountryName(m_targetCountry);
    if (direct && ParseDecimal(direct) == 1) {
        auto* result = new CDialogFightResultView();
        result->ShowRewardData(false);
        result->ShowTeamCompare(false);
        result->IsFightResultWin(true);
        result->SetDescription(MenuFormat::WithText(Text(kDirectSnatchText), country, kTextLimit));
        result->SetContent(MenuFormat::WithInt(Text(kHandinText), m_handinValue, kTextLimit));
        result->SetRightBtnSpriteByName(kHandinButtonFrame);
        result->SetCallBackFunc_FightAgain(
            this, static_cast<CDialogFightResultView::Callback>(&CCountryTreasure::HandinTreasure));
        result->init();
        OpenDialog(result);
        Track(result);
    } else if (direct && m_fightData) {
        m_fightData->Clear();
        m_fightData->InitFromXML(root);
        const char* nickText = gx::GXXmlReader::Attribute(root.child("oppe"), "nick");
        // Building a std::string from a null pointer is undefined, so a missing nick becomes an
        // empty text.
        const std::string nick = nickText ? nickText : "";
        const bool won = m_fightData->IsWin();
        auto* result = new CDialogFightResultView();
        result->ShowRewardData(false);
        // Only a win gets the hand-in button and its callback.
        if (won) {
            result->SetRightBtnSpriteByName(kHandinButtonFrame);
            result->SetCallBackFunc_FightAgain(
                this, static_cast<CDialogFightResultView::Callback>(&CCountryTreasure::HandinTreasure));
        }
        result->IsFightResultWin(won);
        result->SetDescription(
            MenuFormat::WithTexts(Text(won ? kWonSnatchText : kLostSnatchText), country, nick, kTextLimit));
        result->SetContent(won ? MenuFormat::WithInt(Text(kHandinText), m_handinValue, kTextLimit)
                               : MenuFormat::CutUTF8(Text(kLostText), kTextLimit));
        result->init();
        OpenDialog(result);
        Track(result);
        StartReplay();
        if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
            player->AddDataFromReward(*m_fightData->GetRewardData());
    }
    // Attacks left, cool-down and carried treasure come with the bank reply, so the screen is
    // brought up to date from there and not worked out here.
    LoadMyBankInfo();
}

void CCountryTreasure::OnCancelReply()
{
    m_state = m_restAttacks > 0 ? E_TREASURY_READY : E_TREASURY_NO_ATTACKS;
    // Has to be 0 before InitContent: CancelTimer recomputes the state from it, and with 30
    // seconds still there the screen would fall back to COOLDOWN.
    m_restTime = 0;
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        player->AddGold(-m_cancelPrice);
    InitContent();
}

void CCountryTreasure::OnHandinReply(pugi::xml_node root)
{
    // A reply without the award or its "coin" reads 0; the hand-in still counts and the animation
    // shows 0.
    const int silver = AttributeInt(root.child("award"), "coin", 0);
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        player->AddSilver(silver);
    // The treasure went to the country: its total shows it before the next
    // bank read does.
    m_countryTreasure = cardtables::SaturatedAdd(m_countryTreasure, m_carried);
    // Cleared only after the sum: a total of 500 with 20 carried becomes 520 and 0. A further
    // click then gives the tip instead of a second request.
    m_carried = 0;
    InitContent();
    // The pointer is null once the screen has left, and without the reward picture the animation
    // is not played.
    if (!m_rewardAnim || !FrameNamed(kRewardFrame))
        return;
    ShowFrame(m_rewardAnim->GetNode("sprite_rewardtype"), kRewardFrame);
    if (gx::GXNode* value = m_rewardAnim->GetNode("label_rewardvalue"))
        uifile::SetText(value, std::to_string(silver).c_str(), false);
    m_rewardAnim->setVisible(true);
    m_rewardAnim->RunAnim("showreward");
}

// Takes over the caller's reference, so the caller must not release the dialog. Because each entry
// is held, asking a closed dialog for its parent is valid.
void CCountryTreasure::Track(gx::GXNode* dialog)
{
    // Closed ones are let go; the new one keeps the creation reference.
    for (auto it = m_dialogs.begin(); it != m_dialogs.end();) {
        if (!(*it)->getParent()) {
            (*it)->release();
            // erase already returns the entry after the removed one, so the loop steps forward
            // only in the other branch.
            it = m_dialogs.erase(it);
        } else {
            ++it;
        }
    }
    m_dialogs.push_back(dialog);
}

// Clears the way back to this screen according to the dialog's type and then gives up the
// reference. A new kind of dialog passed to Track needs its own branch here, or it would keep a
// pointer to a destroyed screen.
void CCountryTreasure::DetachDialogs()
{
    // A dialog that outlives the screen calls nothing on it.
    for (gx::GXNode* dialog : m_dialogs) {
        if (auto* confirm = dynamic_cast<CCommonDialogView*>(dialog)) {
            confirm->SetCallbackFunc(nullptr, nullptr);
        } else if (auto* result = dynamic_cast<CDialogFightResultView*>(dialog)) {
            result->SetCallBackFunc_FightAgain(nullptr, nullptr);
        } else if (auto* snatch = dynamic_cast<CTreaureSnatchDialogView*>(dialog)) {
            snatch->SetDialogOnwer(nullptr);
            snatch->SetData(nullptr);
        }
        dialog->release();
    }
    m_dialogs.clear();
}

// Binds the names used in the layout to the handlers; they must match letter by letter. Another
// target or an unknown name gives null. onClickGuard is also bound directly by RebuildGuardButton,
// whose button does not come from the layout.
gx::extension::SEL_GXControlHandler CCountryTreasure::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                    const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    if (target != this || !name)
        return nullptr;
    if (std::strcmp(name, "clickToBeGuard") == 0)
        return static_cast<SEL_GXControlHandler>(&CCountryTreasure::onClickGuard);
    if (std::strcmp(name, "clickHandIn") == 0)
        return static_cast<SEL_GXControlHandler>(&CCountryTreasure::onClickHandin);
    if (std::strcmp(name, "clickSnatch") == 0)
        return static_cast<SEL_GXControlHandler>(&CCountryTreasure::onClickSnatch);
    if (std::strcmp(name, "clickBack") == 0)
        return static_cast<SEL_GXControlHandler>(&CCountryTreasure::onClickBack);
    return nullptr;
}
