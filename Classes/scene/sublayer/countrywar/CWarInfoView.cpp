/*
 * Runs the war tab: it loads the state of the war, draws it, polls while the war runs and sends
 * the player's actions. Send builds each request; the reply comes back through
 * onHttpRequestCompleted to ReadReply, which hands it to one handler per command. Handlers change
 * the fields, and UpdateUI redraws everything from them, ending in ShowClock, which arms the next
 * poll during a running war. Fights, reviews and exchanges share one result object that this view
 * does not own, so each of them overwrites what the previous one left there.
 */
#include "Classes/scene/sublayer/countrywar/CWarInfoView.h"

#include "Classes/fight/CRoundFightView.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CProfileData.h"
#include "Classes/launch/CVideoPlayingScene.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/UserGuideManager/GuideStep.h"
#include "Classes/scene/dlg/CCommonDialogView.h"
#include "Classes/scene/sublayer/arena/ArenaReply.h"
#include "Classes/scene/sublayer/countrywar/CCountryWarFightDataMgr.h"
#include "Classes/scene/sublayer/countrywar/CExchangeCell.h"
#include "Classes/scene/sublayer/countrywar/COfficialPackDialogView.h"
#include "Classes/scene/sublayer/countrywar/CScollWarMsg.h"
#include "Classes/utils/CConfigMgr.h"
#include "Classes/utils/GameClock.h"
#include "Classes/utils/MenuFormat.h"
#include "Classes/utils/ReplyValues.h"
#include "Commom_ios/platform/native/QXPlatForm.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/touch_dispatcher/GXTouchDelegate.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Dropinfo.h"
#include "libs/gamedata/src/records/Struct_Warconfig.h"

#include <cstring>

namespace {

// Menu texts and the buffers they are read into.
constexpr int kNotRunningTip = 98;
constexpr int kRebornText = 106;
constexpr int kPackageTitle = 169;
constexpr int kResultClosedTip = 176;
constexpr int kNoAutoFightTip = 282;
constexpr int kNoLivesText = 283;
constexpr int kAutoAttackText = 284;
constexpr size_t kTipBuffer = 128;
constexpr size_t kConfirmBuffer = 128;
constexpr size_t kTitleBuffer = 64;
constexpr size_t kResultTipBuffer = 64;
constexpr size_t kNoAutoFightBuffer = 32;
constexpr size_t kNoLivesBuffer = 64;
// The menu strings are read whole, then cut to the buffer's room.
constexpr size_t kStringRead = 1024;

constexpr int kCountryWarFight = 2;
constexpr int kFeat = 10;
constexpr int kGuideLevel = 1;
constexpr int kGuideMaskStep = 33;

std::string Text(int id, size_t bufferSize)
{
    // The last byte of the buffer is kept for a terminator: a size of 32 gives a limit of 31.
    return MenuFormat::CutUTF8(uifile::MenuString(id, kStringRead), bufferSize - 1);
}

void Show(gx::GXNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

void Enable(gx::GXNode* node, bool enabled)
{
    // A null node, or one that is not a control, fails the cast and is skipped, so callers can
    // pass the result of getNode unchecked.
    if (auto* control = dynamic_cast<gx::extension::GXControl*>(node))
        control->setEnabled(enabled);
}

// Shown and enabled, or hidden and disabled.
void Offer(gx::GXNode* button, gx::GXNode* label, bool offered)
{
    Show(button, offered);
    Enable(button, offered);
    Show(label, offered);
}

}  // namespace

CWarInfoView::CWarInfoView()
{
    SetRunDoor(false);
}

CWarInfoView::~CWarInfoView()
{
    unscheduleAllSelectors();
    removeAllChildrenWithCleanup(true);
    if (m_ticker) {
        // A poll answered after the tab left the screen schedules the next
        // one and scrolls on the detached ticker; those would keep it alive.
        m_ticker->cleanup();
        // The ticker is made with new in InitUI and this is the reference from there, so it is
        // given up only here, after the children are gone.
        m_ticker->release();
    }
}

bool CWarInfoView::init()
{
    if (!ISubMenu::init())
        return false;
    // The tab's sheets stay in the frame cache when it goes: not recorded.
    const uifile::Read read = uifile::ReadFile("countrywar/WarInfoView.ccbi", this, this, this, GetParentSize());
    if (read.root)
        addChild(read.root);
    m_fight = CFightResultData::s_instance;
    InitUI();
    // The request goes last, when the nodes, the table and the prices are in place for its reply
    // to use.
    LoadWarInfo();
    return true;
}

void CWarInfoView::onExit()
{
    ISubMenu::onExit();
    // Gone with the base's exit.
    m_table = nullptr;
}

void CWarInfoView::InitUI()
{
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        m_myCountry = player->GetCountryType();
    schedule(static_cast<gx::ScheduleSelector>(&CWarInfoView::UpdateRestTime), 1.0f);
    // Both emblems start hidden because ShowEmblem only ever makes them visible; one without a
    // frame then stays hidden.
    Show(getNode("sprite_my_country_icon"), false);
    Show(getNode("sprite_enemy_country_icon"), false);
    Show(getNode("label_resttime"), false);
    UpdateUI();
    m_ticker = new CScollWarMsg();
    m_ticker->InitWithNode(getNode("node_content"), getNode("node_cellsize"));
    m_ticker->StartLoadMessage();
    m_fight = CFightResultData::s_instance;
    // Two sizes are kept on purpose: the touch size is the room a cell takes in the table, the
    // cell size is what the package view inside it is laid out with. Both are read before the
    // table exists, since the table asks for them when it loads.
    if (gx::GXNode* cell = getNode("node_rewardcellsize"))
        m_cellSize = cell->getContentSize();
    if (gx::GXNode* touch = getNode("node_rewardtouchsize"))
        m_touchSize = touch->getContentSize();
    if (gx::GXNode* content = getNode("node_rewardcontent")) {
        m_table = gx::extension::GXTableView::create(this, content->getContentSize());
        m_table->setDelegate(this);
        m_table->setDirection(gx::extension::kGXScrollViewDirectionHorizontal);
        m_table->setVerticalFillOrder(gx::extension::kGXTableViewFillTopDown);
        content->addChild(m_table);
        m_table->reloadData();
    }
    // Each price is read once and used both in the question to the player and in the gold taken
    // off after the purchase, so the two amounts agree.
    m_rebornPrice = CConfigMgr::GetValue(kRebornPriceSetting);
    m_warEndClock = CConfigMgr::GetValue(kWarEndSetting);
    m_autoAttackPrice = CConfigMgr::GetValue(kAutoAttackPriceSetting);
}

void CWarInfoView::ShowEmblem(const char* sprite, int country)
{
    const std::string name = CProfileData::GetCountryIcon(country);
    gx::GXSpriteFrame* frame = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name.c_str());
    auto* emblem = dynamic_cast<gx::GXSprite*>(getNode(sprite));
    // Without the frame or the sprite node the emblem is left as it was, not hidden.
    if (!frame || !emblem)
        return;
    emblem->setVisible(true);
    emblem->setDisplayFrame(frame);
}

// Draws from the fields alone and can be called at any time after a change. InitUI, the reply
// handlers and the auto-attack buttons all rely on that.
void CWarInfoView::UpdateUI()
{
    ShowEmblem("sprite_my_country_icon", m_myCountry);
    ShowEmblem("sprite_enemy_country_icon", m_enemyCountry);

    const bool running = m_warState == kRunning;
    const struct {
        const char* label;
        int value;
    } values[] = {
        {"label_mycountrykills", m_myKills},
        {"label_enemykills", m_enemyKills},
        {"label_total_score", m_user.score},
        {"label_total_rank", m_user.scoreRank},
        {"label_liftcount", m_user.restAlive},
        {"label_attack_score", m_user.kills},
        {"label_attack_rank", m_user.killRank},
        {"label_war_merit", m_user.curPower},
        {"label_defense_score", m_user.beAttack},
        {"label_defense_rank", m_user.beAttackRank},
        {"label_ninja_merit", m_user.beAttackMerit},
    };
    for (const auto& value : values) {
        // Outside a running war every figure reads 0 except the merit, which is kept. With a score
        // of 50 and a curPower of 30 and no war, the labels show 0 and 30.
        const bool merit = std::strcmp(value.label, "label_war_merit") == 0;
        setLabelText(getNode(value.label), running || merit ? value.value : 0);
    }
    // The three conditions exclude each other, so exactly one button is offered: the result when
    // no war runs, the attack when it runs without auto attack, the review when it runs with it.
    Offer(getNode("btn_result"), getNode("label_result_name"), !running);
    Offer(getNode("btn_attack"), getNode("label_attack_name"), running && !m_autoOn);
    Offer(getNode("btn_review"), getNode("label_review_name"), running && m_autoOn);
    if (!running)
        Show(getNode("label_resttime"), false);

    // Auto attack counts as shown only while the war runs. The buy and cancel buttons are enabled
    // in opposition, so just one of them can be pressed.
    const bool autoShown = m_autoOn && running;
    Show(getNode("node_auto_container"), autoShown);
    Show(getNode("node_cancel_container"), !autoShown);
    Enable(getNode("btn_auto_attack"), !autoShown);
    Enable(getNode("btn_cancel_attack"), autoShown);
    if (autoShown) {
        CCountryWarFightDataMgr* war = CCountryWarFightDataMgr::s_instance;
        setLabelText(getNode("label_auto_win"), war ? war->GetAutoWinCount() : 0);
        setLabelText(getNode("label_auto_lose"), war ? war->GetAutoLoseCount() : 0);
        setLabelText(getNode("label_attacker_name"), war ? war->GetPlayerName().c_str() : "");
    }
    // Has to come last: for a declared war it shows the clock label that was hidden above, and
    // without a war it hides the enemy emblem that ShowEmblem may just have shown.
    ShowClock();
}

void CWarInfoView::ShowClock()
{
    gx::GXNode* clock = getNode("label_resttime");
    if (m_warState == kRunning) {
        // UpdateUI can run several times between two polls, for instance when auto attack is
        // switched. The flag makes sure that only the first of these arms the timer, so the delay
        // is not started over.
        if (!m_reloadArmed) {
            m_reloadArmed = true;
            schedule(static_cast<gx::ScheduleSelector>(&CWarInfoView::TimerLoadWarData), kReloadDelay);
        }
        if (m_ticker)
            m_ticker->StartLoadMessage();
        Show(getNode("label_country_state"), false);
        // During the war the rest time is worked out here from the end clock, in seconds since
        // midnight, replacing the one from the reply. With an end clock of 72000 and 71400 seconds
        // gone, 600 remain. Below 1 the label is not written.
        m_restTime = m_warEndClock - GameClock::SecondsSinceMidnight();
        if (m_restTime >= 1) {
            setLabelText(clock, arenareply::Clock(m_restTime).c_str());
            Show(clock, true);
        }
        Show(getNode("sprite_declare_cd"), false);
        Show(getNode("sprite_war_cd"), true);
    } else if (m_warState == kDeclared) {
        // Before the war starts, the rest time is the one the server sent, as counted down since
        // by UpdateRestTime.
        setLabelText(clock, arenareply::Clock(m_restTime).c_str());
        Show(clock, true);
        Show(getNode("sprite_declare_cd"), true);
        Show(getNode("sprite_war_cd"), false);
    } else {
        m_restTime = 0;
        Show(clock, false);
        Show(getNode("sprite_declare_cd"), false);
        Show(getNode("sprite_war_cd"), false);
        Show(getNode("sprite_enemy_country_icon"), false);
    }
}

void CWarInfoView::UpdateRestTime(float)
{
    gx::GXNode* clock = getNode("label_resttime");
    // A war past its end clock leaves a rest time below 0: the countdown
    // ends there as at 0 rather than counting below it.
    if (m_restTime <= 0) {
        // Shows the value first and lowers it afterwards: from 3, the ticks show 3, 2 and 1, and
        // the next one hides the label and stops the timer.
        Show(clock, false);
        unschedule(static_cast<gx::ScheduleSelector>(&CWarInfoView::UpdateRestTime));
        return;
    }
    Show(clock, true);
    setLabelText(clock, arenareply::Clock(m_restTime).c_str());
    --m_restTime;
}

void CWarInfoView::TimerLoadWarData(float)
{
    // Makes the repeating timer fire once. The flag is cleared before the request so that the
    // reply, through UpdateUI and ShowClock, can arm the next round.
    unschedule(static_cast<gx::ScheduleSelector>(&CWarInfoView::TimerLoadWarData));
    m_reloadArmed = false;
    LoadWarInfo();
}

// Copies the parts of a war reply that are present into the fields; a missing section leaves its
// fields at their former values. It draws nothing, so OnWarState calls UpdateUI afterwards.
void CWarInfoView::InitWarDataFromXML(pugi::xml_node root)
{
    if (pugi::xml_node preview = root.child("preview")) {
        m_restTime = AttributeInt(preview, "resttime", 0);
        const int open = AttributeInt(preview, "open", 0);
        // Only an open value of 1 means there is a war, and the rest time then tells its two
        // phases apart: open 1 with 120 seconds is declared, open 1 with 0 is running, and open 0
        // is no war whatever the time says.
        m_warState = open != 1 ? kNoWar : (m_restTime >= 1 ? kDeclared : kRunning);
        m_myCountry = AttributeInt(preview, "myCountryID", 0);
        m_enemyCountry = AttributeInt(preview, "oppeCountryID", 0);
        // The last result is fetched unasked the first time the war is seen not running. The flag
        // is set before sending, so later replies do not fetch it again.
        if (!m_resultAsked && m_warState != kRunning) {
            m_resultAsked = true;
            LoadWarResult();
        }
    }
    if (pugi::xml_node user = root.child("user")) {
        m_user.maxAlive = ChildInt(user, "maxalive");
        m_user.restAlive = ChildInt(user, "restalive");
        m_user.totalPower = ChildInt(user, "totlepower");
        m_user.curPower = ChildInt(user, "curpower");
        m_user.thisTimePower = ChildInt(user, "thistimepowe");
        m_user.score = ChildInt(user, "score");
        m_user.scoreRank = ChildInt(user, "scorerank");
        m_user.kills = ChildInt(user, "killnum");
        m_user.killRank = ChildInt(user, "rank");
        m_user.beAttack = ChildInt(user, "beattack");
        m_user.beAttackRank = ChildInt(user, "beattackrank");
        m_user.beAttackMerit = ChildInt(user, "beattackmerit");
        if (ChildInt(user, "autowar") != 0) {
            m_autoBought = true;
            // A bought auto attack switches itself on only with the first reply. Later polls leave
            // the switch alone, so a player who cancelled it is not overruled; a reply without it
            // clears both flags.
            if (m_firstLoad)
                m_autoOn = true;
        } else {
            m_autoBought = false;
            m_autoOn = false;
        }
    }
    if (pugi::xml_node country = root.child("country")) {
        if (pugi::xml_node my = country.child("my"))
            m_myKills = AttributeInt(my, "killnum", 0);
        if (pugi::xml_node he = country.child("he"))
            m_enemyKills = AttributeInt(he, "killnum", 0);
    }
}

void CWarInfoView::Send(int cmd, const char* path)
{
    auto* request = new CQXRequest();
    request->AutoRelease();
    request->AddCMD(cmd);
    // The exchange is the one command with a parameter. ShowPackageInfoDialog must have stored the
    // package id before the player confirms.
    if (cmd == kExchange)
        request->AddData("PackID", m_packageId);
    request->FillNormalData();
    // The command is set as the request type too, because onHttpRequestCompleted drops a reply in
    // which the two differ.
    request->SetRequestType(cmd);
    request->SetDelegate(this, this);
    request->SetURL(GetAeraURL() + path);
    request->Start();
}

void CWarInfoView::LoadWarInfo()
{
    // Goes out without a loading overlay, unlike the other requests, since it is repeated in the
    // background during the war.
    Send(kLoadWar, "/qx_r_war");
}

void CWarInfoView::DoAttack()
{
    Send(kAttack, "/qx_w_war");
    // This overlay is a separate one, which ReadReply closes when the reply to the attack comes
    // in.
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowSpecialLoading();
}

void CWarInfoView::BuyReborn()
{
    Send(kReborn, "/qx_w_war");
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
}

void CWarInfoView::ExchangePackage()
{
    Send(kExchange, "/qx_w_war");
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
}

void CWarInfoView::LoadWarResult()
{
    Send(kResult, "/qx_r_warresult");
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
}

void CWarInfoView::DoBuyAutoAttack()
{
    Send(kBuyAutoAttack, "/qx_w_war");
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
}

void CWarInfoView::ShowTip(int text, size_t bufferSize)
{
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowTextTip(Text(text, bufferSize).c_str(), -1);
}

// Asks before a purchase: the price is put into the menu text, and the given method of this view
// is the callback that sends the request. Without a hub there is nowhere to ask, so nothing is
// bought.
void CWarInfoView::Confirm(int text, int price, void (CWarInfoView::*confirm)())
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    auto* dialog = new CCommonDialogView();
    dialog->SetCellOwner(this);
    dialog->SetDescription(MenuFormat::WithInt(uifile::MenuString(text, kStringRead), price, kConfirmBuffer - 1));
    dialog->SetCallbackFunc(this, static_cast<CCommonDialogView::Callback>(confirm));
    dialog->init();
    hub->AddDialog(dialog, CMainMenu::kDialogLayerZ);
    // Drops the reference from new now that the hub has been given the dialog. The other dialogs
    // opened here end in the same way.
    dialog->release();
}

void CWarInfoView::onClickAttack(gx::GXObject*, unsigned int)
{
    arenareply::PlayClick();
    if (m_warState == kRunning)
        DoAttack();
    else
        ShowTip(kNotRunningTip, kTipBuffer);
}

void CWarInfoView::onClickReadResult(gx::GXObject*, unsigned int)
{
    arenareply::PlayClick();
    LoadWarResult();
}

void CWarInfoView::onClickReview(gx::GXObject*, unsigned int)
{
    arenareply::PlayClick();
    // The state is not checked here: DoReview only needs a stored fight and shows its own tip when
    // there is none.
    DoReview();
}

void CWarInfoView::onClickVs(gx::GXObject*, unsigned int)
{
    arenareply::PlayClick();
    if (m_warState == kRunning)
        ShowProgressDialog(m_myCountry, m_enemyCountry, E_COUNTRY_WAR_IN_PROGRESS);
    else
        ShowTip(kNotRunningTip, kTipBuffer);
}

void CWarInfoView::onClickBuyReborn(gx::GXObject*, unsigned int)
{
    arenareply::PlayClick();
    if (m_warState == kRunning)
        Confirm(kRebornText, m_rebornPrice, &CWarInfoView::BuyReborn);
    else
        ShowTip(kNotRunningTip, kTipBuffer);
}

void CWarInfoView::onClickBuyAutoAttack(gx::GXObject*, unsigned int)
{
    arenareply::PlayClick();
    if (m_warState != kRunning) {
        ShowTip(kNotRunningTip, kTipBuffer);
        return;
    }
    // Gold is spent only when auto attack has not been bought yet; otherwise the click merely
    // switches it on again, with no request.
    if (!m_autoBought) {
        Confirm(kAutoAttackText, m_autoAttackPrice, &CWarInfoView::DoBuyAutoAttack);
        return;
    }
    m_autoOn = true;
    if (CCountryWarFightDataMgr* war = CCountryWarFightDataMgr::s_instance)
        war->Activate();
    UpdateUI();
}

void CWarInfoView::onClickCancelAutoAttack(gx::GXObject*, unsigned int)
{
    arenareply::PlayClick();
    if (!m_autoBought)
        return;
    // Only the switch goes off. The purchase stays noted in m_autoBought, which lets the player
    // turn it on again without paying.
    m_autoOn = false;
    if (CCountryWarFightDataMgr* war = CCountryWarFightDataMgr::s_instance)
        war->Inactivate();
    UpdateUI();
}

void CWarInfoView::onClickAttackDetail(gx::GXObject*, unsigned int)
{
    arenareply::PlayClick();
    ShowAttackProgressDialog();
}

void CWarInfoView::onClickDefenseDetail(gx::GXObject*, unsigned int)
{
    arenareply::PlayClick();
    ShowDefenseProgressDialog();
}

void CWarInfoView::ShowProgressDialog(int myCountry, int enemyCountry, COUNTRY_WAR_RESULT_STATE state)
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    auto* dialog = new CCountryWarProgressDialog();
    dialog->SetMyCountryId(myCountry);
    dialog->SetEnemyCountryId(enemyCountry);
    dialog->SetCountryWarResultState(state);
    dialog->init();
    hub->AddDialog(dialog, CMainMenu::kDialogLayerZ);
    dialog->release();
}

void CWarInfoView::ShowAttackDialog(COUNTRY_WAR_ATTACK_TYPE type)
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    auto* dialog = new CWarAttackProgressDialog();
    // The countries and the type come before init, because the dialog chooses its layout and sends
    // its first request there.
    dialog->SetMyCountryId(m_myCountry);
    dialog->SetEnemyCountryId(m_enemyCountry);
    dialog->SetAttackType(type);
    dialog->init();
    hub->AddDialog(dialog, CMainMenu::kDialogLayerZ);
    dialog->release();
}

void CWarInfoView::ShowAttackProgressDialog()
{
    ShowAttackDialog(E_COUNTRY_WAR_ATTACK);
}

void CWarInfoView::ShowDefenseProgressDialog()
{
    ShowAttackDialog(E_COUNTRY_WAR_DEFENSE);
}

// Plays whatever the shared fight result holds, so both callers fill it first: OnAttack from the
// reply, DoReview from the last automatic fight.
void CWarInfoView::StartFight()
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    auto* view = new CRoundFightView();
    view->init();
    hub->addChild(view, kFightZ);
    view->Start();
    view->release();
}

void CWarInfoView::DoReview()
{
    CCountryWarFightDataMgr* war = CCountryWarFightDataMgr::s_instance;
    CFightResultData* latest = war ? war->GetReadData() : nullptr;
    // Covers three cases with one tip: no fight manager, no fight stored in it, or no shared
    // result to copy into. The copy below works on the object itself, so the pointer that the rest
    // of the view uses stays valid.
    if (!latest || !m_fight) {
        ShowTip(kNoAutoFightTip, kNoAutoFightBuffer);
        return;
    }
    *m_fight = *latest;
    StartFight();
}

void CWarInfoView::ShowPackageInfoDialog(int packageId)
{
    CMainMenu* hub = GetMainMenu();
    DatabaseMgr* tables = DatabaseMgr::s_instance;
    if (!hub || !tables)
        return;
    Struct_Warconfig package;
    // The description takes two lookups: the package row gives a drop id, and the drop row under
    // that id holds the text.
    tables->GetTable<Struct_Warconfig>()->GetEntry(packageId, &package);
    Struct_Dropinfo content;
    tables->GetTable<Struct_Dropinfo>()->GetEntry(static_cast<int>(package.m_dropid), &content);
    auto* dialog = new COfficialPackDialogView();
    dialog->SetCanGet(true);
    dialog->SetTitle(Text(kPackageTitle, kTitleBuffer));
    dialog->HideDescContent();
    dialog->SetContent(content.m_desc);
    // Kept in a field because the confirm callback takes no argument; Send picks it up when
    // ExchangePackage runs.
    m_packageId = packageId;
    dialog->SetConfirmCallbackFunc(this, static_cast<COfficialPackDialogView::Callback>(&CWarInfoView::ExchangePackage));
    dialog->init();
    hub->AddDialog(dialog, CMainMenu::kDialogLayerZ);
    dialog->release();
}

void CWarInfoView::onHttpRequestCompleted(CQXRequest* request)
{
    // The overlay is closed before any check, so a reply that is dropped below does not leave it
    // on the screen.
    if (CMainMenu* hub = GetMainMenu())
        hub->CloseLoadding();
    // A failed transfer never arrives here: it waits in the hub's time-out
    // dialog (the special overlay with it), whose retry brings its reply.
    if (!request || request->GetState() != CQXRequest::kStateReceived ||
        request->GetRequestType() != request->GetCMD())
        return;
    ReadReply(request->GetCMD(), request->GetResponseData());
}

void CWarInfoView::ReadReply(int cmd, const std::string& body)
{
    // Turns away foreign commands first, which is why the default branch of the switch can stand
    // for the auto-attack purchase alone.
    if (cmd != kLoadWar && cmd != kAttack && cmd != kReborn && cmd != kExchange && cmd != kResult &&
        cmd != kBuyAutoAttack)
        return;
    // Done before the reply is parsed, so the attack overlay also goes when the server refuses the
    // attack.
    if (cmd == kAttack) {
        if (CMainMenu* hub = GetMainMenu())
            hub->CloseSpecialLoading();
    }
    pugi::xml_document document;
    const pugi::xml_node root = QXReply::ParseRoot(document, body);
    if (!arenareply::Accepted(root))
        return;
    switch (cmd) {
    case kLoadWar:
        OnWarState(root);
        break;
    case kAttack:
        OnAttack(root);
        break;
    case kReborn:
        OnReborn();
        break;
    case kExchange:
        OnExchange(root);
        break;
    case kResult:
        OnResult(root);
        break;
    default:
        OnAutoAttackBought();
        break;
    }
}

void CWarInfoView::OnWarState(pugi::xml_node root)
{
    InitWarDataFromXML(root);
    UpdateUI();
    // What follows belongs to the first accepted reply: joining the user guide and the warning
    // about lives. Polls end here after redrawing.
    if (!m_firstLoad)
        return;
    if (CUserGuideManager* guide = CUserGuideManager::s_instance)
        guide->SetDelegate(this);
    onStepNext();
    // Cleared only now, because InitWarDataFromXML above still needs it to decide whether a bought
    // auto attack starts switched on.
    m_firstLoad = false;
    CMainMenu* hub = GetMainMenu();
    // The warning appears only if the war runs, auto attack is bought and no lives are left. It
    // has no callback, so closing it triggers nothing here.
    if (!hub || m_warState != kRunning || !m_autoBought || m_user.restAlive != 0)
        return;
    auto* dialog = new CCommonDialogView();
    dialog->SetCellOwner(this);
    dialog->SetDescription(Text(kNoLivesText, kNoLivesBuffer));
    dialog->init();
    hub->AddDialog(dialog, CMainMenu::kDialogLayerZ);
    dialog->release();
}

void CWarInfoView::OnAttack(pugi::xml_node root)
{
    m_lastKills = AttributeInt(root.child("CountryWar"), "batter", 0);
    if (!m_fight)
        return;
    // The shared result may still hold an earlier fight or exchange, so it is emptied before the
    // reply is read into it. The type and the extra values are added before StartFight, which
    // opens the view on it.
    m_fight->Clear();
    m_fight->InitFromXML(root);
    m_fight->SetFightType(kCountryWarFight);
    m_fight->AddExtData("feat", kFeat);
    m_fight->AddExtData("kills", m_lastKills);
    StartFight();
    // The reward is read from the shared result, so it has to be booked before anything clears
    // that object again.
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        player->AddDataFromReward(*m_fight->GetRewardData());
}

void CWarInfoView::OnReborn()
{
    // The reply's content is not used: the gold is lowered locally by the price the player
    // confirmed. The redraw below still shows the old lives, and the new count comes with the
    // answer to LoadWarInfo.
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        player->AddGold(-m_rebornPrice);
    LoadWarInfo();
    UpdateUI();
    arenareply::RefreshHeader();
}

void CWarInfoView::OnExchange(pugi::xml_node root)
{
    // The fight result serves here only as a reader for the reward, which is booked and shown in a
    // box. Without it the exchange still ends in a reload of the war data.
    if (m_fight) {
        m_fight->Clear();
        m_fight->InitFromXML(root);
        if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
            player->AddDataFromReward(*m_fight->GetRewardData());
        if (CMainMenu* hub = GetMainMenu())
            hub->ShowCommonBox(m_fight->GetRewardData());
    }
    LoadWarInfo();
}

void CWarInfoView::OnResult(pugi::xml_node root)
{
    pugi::xml_node last = root.child("lastres");
    if (!last)
        return;
    // This handler also serves the result that was fetched unasked, so the tip or the dialog can
    // appear without a click.
    m_lastResultOpen = ChildInt(last, "open") != 0;
    m_lastResultEnemy = ChildInt(last, "oppecountryid");
    if (!m_lastResultOpen) {
        ShowTip(kResultClosedTip, kResultTipBuffer);
        return;
    }
    // Only a higher enemy count is a defeat: 11 against 10 is lost, while 10 against 10 is shown
    // as won.
    const bool lost = ChildInt(last, "oppecountrykill") > ChildInt(last, "mycountrykill");
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    ShowProgressDialog(player ? player->GetCountryType() : m_myCountry, m_lastResultEnemy,
                       lost ? E_COUNTRY_WAR_LOST : E_COUNTRY_WAR_WON);
}

void CWarInfoView::OnAutoAttackBought()
{
    // Both flags are set at once, so the purchase takes effect without waiting for the next poll.
    m_autoBought = true;
    m_autoOn = true;
    if (CCountryWarFightDataMgr* war = CCountryWarFightDataMgr::s_instance)
        war->Activate();
    UpdateUI();
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        player->AddGold(-m_autoAttackPrice);
    arenareply::RefreshHeader();
}

void CWarInfoView::onStepNext()
{
    CUserGuideManager* guide = CUserGuideManager::s_instance;
    const GuideStep* step = guide ? guide->CheckUserGuide() : nullptr;
    // A step can only come from an existing guide, so this check also covers the uses of guide
    // further down.
    if (!step)
        return;
    if (step->m_actionType == 1) {
        guide->ShowTips(step);
        QXPlatForm::PlayeVideo("TOKARA6", "mp4", true);
        if (CMainMenu* hub = GetMainMenu()) {
            auto* video = new CVideoPlayingScene();
            video->init();
            video->setNeedReplace(false);
            hub->addChild(video);
            // The hub holds the scene as its child by now; the reference from new is left to the
            // autorelease pool.
            video->autorelease();
        }
        return;
    }
    // Of the masking steps only the one with this level and number belongs to this tab; others are
    // left untouched for whoever handles them.
    if (step->m_actionType != 0 || step->m_level != kGuideLevel || step->m_stepNo != kGuideMaskStep)
        return;
    CMainMenu* hub = GetMainMenu();
    // The border and the button are looked up in the hub's current sub menu, not among this tab's
    // own nodes.
    ISubMenu* frame = hub ? hub->GetCurrentSubMenu() : nullptr;
    gx::GXNode* border = frame ? uifile::Find(frame->GetSubMenuNodes(), step->m_borderName) : nullptr;
    auto* button =
        frame ? dynamic_cast<gx::GXTouchDelegate*>(uifile::Find(frame->GetSubMenuNodes(), step->m_maskButton)) : nullptr;
    // The mask needs both nodes. If either is missing, or the button takes no touches, the guide
    // is cancelled instead of pointing at nothing.
    if (border && button)
        guide->ShowMask(step, border, button);
    else
        guide->CancelUserGuide();
}

gx::GXSize CWarInfoView::cellSizeForTable(gx::extension::GXTableView*)
{
    return m_touchSize;
}

unsigned int CWarInfoView::numberOfCellsInTableView(gx::extension::GXTableView*)
{
    return CExchangeCell::kPackages;
}

gx::extension::GXTableViewCell* CWarInfoView::tableCellAtIndex(gx::extension::GXTableView* table, unsigned int idx)
{
    // The table counts from 0 and the packages from 1, so index 0 shows package 1.
    const int number = static_cast<int>(idx) + 1;
    gx::extension::GXTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell) {
        // A recycled cell keeps its package view and only gets the new number; InitUI then has to
        // redraw it, or it would show the package it held before.
        if (auto* view = dynamic_cast<CExchangeCell*>(cell->getChildByTag(kCellTag))) {
            view->SetPackageNumber(number);
            view->InitUI();
            return cell;
        }
        // A recycled cell without the expected view is emptied and then filled like a new one.
        cell->removeAllChildrenWithCleanup(true);
    } else {
        cell = new gx::extension::GXTableViewCell();
        cell->autorelease();
    }
    auto* view = new CExchangeCell();
    view->SetPackageNumber(number);
    // The size must be set before init, as with the tab screens.
    view->SetParentSize(m_cellSize);
    view->init();
    view->setTag(kCellTag);
    cell->addChild(view);
    view->release();
    return cell;
}

void CWarInfoView::tableCellTouched(gx::extension::GXTableView*, gx::extension::GXTableViewCell* cell,
                                    const gx::GXPoint&)
{
    auto* view = cell ? dynamic_cast<CExchangeCell*>(cell->getChildByTag(kCellTag)) : nullptr;
    if (!view)
        return;
    Struct_Warconfig package;
    // The number on the cell is a position, not the id the server gets, so it is resolved to its
    // row first. Without a row the touch is ignored.
    if (CExchangeCell::PackageRow(view->GetPackageNumber(), package))
        ShowPackageInfoDialog(static_cast<int>(package.m_id));
}

gx::extension::SEL_GXControlHandler CWarInfoView::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    if (target != this || !name)
        return nullptr;
    static const struct {
        const char* name;
        SEL_GXControlHandler handler;
    } handlers[] = {
        {"clickAttack", static_cast<SEL_GXControlHandler>(&CWarInfoView::onClickAttack)},
        {"clickReadResult", static_cast<SEL_GXControlHandler>(&CWarInfoView::onClickReadResult)},
        {"clickReview", static_cast<SEL_GXControlHandler>(&CWarInfoView::onClickReview)},
        {"clickVs", static_cast<SEL_GXControlHandler>(&CWarInfoView::onClickVs)},
        {"clickBuyReborn", static_cast<SEL_GXControlHandler>(&CWarInfoView::onClickBuyReborn)},
        {"clickAutoAttack", static_cast<SEL_GXControlHandler>(&CWarInfoView::onClickBuyAutoAttack)},
        {"clickCancelAttack", static_cast<SEL_GXControlHandler>(&CWarInfoView::onClickCancelAutoAttack)},
        {"clickAttackDetail", static_cast<SEL_GXControlHandler>(&CWarInfoView::onClickAttackDetail)},
        {"clickDefenseDetail", static_cast<SEL_GXControlHandler>(&CWarInfoView::onClickDefenseDetail)},
    };
    // The names must match those in the layout file exactly. An unknown name yields null, so a new
    // button needs an entry in the table above.
    for (const auto& entry : handlers) {
        if (std::strcmp(entry.name, name) == 0)
            return entry.handler;
    }
    return nullptr;
}
