/*
 * Shows one step of the adventure: builds the bars and hidden animation layers from the layout,
 * fills the labels and plays the gains after a step. The position (chapter, round, step) and the
 * row fetched for it are the shared state. InitRoundData resolves the position, stores the row and
 * sets the boss flag; InitUI displays whatever row is stored, so that row must be current before
 * it runs. The first InitUI sets the bars at once, and later ones queue three timed callbacks for
 * progress, experience and energy. Parent nodes own the bars and layers, whose pointers onExit
 * clears.
 */
#include "Classes/scene/sublayer/CRunLevelView.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameobj/CChapterMgr.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayingRoundMgr.h"
#include "Classes/network/CNetUser.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "Classes/scene/dlg/CChapterCompleteView.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/MenuFormat.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/actions/GXCallFunc.h"
#include "gx/actions/GXDelayTime.h"
#include "gx/actions/GXProgressTo.h"
#include "gx/actions/GXScaleTo.h"
#include "gx/actions/GXSequence.h"
#include "gx/misc_nodes/GXProgressTimer.h"
#include "gx/platform/GXCommon.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Dropinfo.h"
#include "libs/gamedata/src/records/Struct_Ninjainfo.h"
#include "libs/gamedata/src/rules/AdventureRows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kFightMusic = 5;
constexpr int kChapterCompleteZ = 2;
// Seconds; both the pause before each gain and the length of a bar's move, so one bar arrives as
// the next gain starts.
constexpr float kGainStep = 0.5f;
// Text limits: the buffers the texts were made in, less their terminator.
constexpr size_t kSheetPathLimit = 47;
constexpr size_t kIconPathLimit = 31;
constexpr size_t kFrameNameLimit = 15;
constexpr size_t kRoundFormatLimit = 63;
constexpr size_t kTitleLimit = 127;
// Room for two gains of six digits: "+123456+123456" is 14 characters. Longer pairs are cut.
constexpr size_t kGainLimit = 15;
// Two ten-digit numbers with a slash take 21 characters, so a "%d/%d" text fits whole.
constexpr size_t kPercentLimit = 31;
constexpr int kRoundTitleString = 76;
constexpr int kEnergyString = 74;
constexpr int kExpString = 75;
// The tutorial step whose nodes are the hub's.
constexpr int kHubGuideLevel = 1;
constexpr int kHubGuideStep = 7;

// Formats one or two ints and cuts the result to the limit. The buffer holds 63 characters and the
// limits passed here are at most 31, so the limit decides the length, not the buffer. A format
// with a single %d ignores the second number.
std::string Printed(size_t limit, const char* format, int first, int second = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, format, first, second);
    return MenuFormat::CutUTF8(text, limit);
}

// May be null; the callers test it and leave the player's numbers as they are.
CPlayerDataMgr* Player()
{
    return CPlayerDataMgr::s_instance;
}

// The round bar's percentage of a step: 0 for the first, 100 for the sixth;
// a step the table lacks (its row reads 0) shows 0, never a negative share.
int StepPercent(const Struct_Roundinfo& row)
{
    // Step 3 gives 3 * 20 - 20 = 40, and step 7 would give 120 and is held at 100. Widening to
    // long long first lets a step of 0 become -20 and clamp to 0 instead of wrapping in unsigned
    // arithmetic.
    return static_cast<int>(std::clamp(static_cast<long long>(row.m_subround) * 20 - 20, 0LL, 100LL));
}

}  // namespace

CRunLevelView::CRunLevelView()
{
    // The opening is left to OpenOnce, which waits for the first progress reply or a failure, so
    // the base must not open the screen on entry.
    m_openAtEnter = false;
    m_fightData = CFightResultData::s_instance;
}

// Only stores the position; nothing on screen changes until InitRoundData runs. A type of 1
// selects the normal commands when a request is sent, and another value the hard ones.
void CRunLevelView::SetStoryID(int chapter, int round, int subRound, int type)
{
    m_chapter = chapter;
    m_round = round;
    m_subRound = subRound;
    m_type = type;
}

// The layout has to be read before anything else here, because the bars and animation layers are
// built from nodes looked up in it by name. A placeholder that is not a sprite leaves its bar
// null, which the later code allows for.
bool CRunLevelView::init()
{
    if (!ISubMenu::init())
        return false;
    ReadUIFile("sub_ui/LevelExpNew.ccbi", GetParentSize(), false);
    // Taken again after the constructor, so an instance set between construction and init is
    // picked up.
    m_fightData = CFightResultData::s_instance;

    if (auto* sprite = dynamic_cast<gx::GXSprite*>(getNode("sprite_curbodyval"))) {
        m_energyBar = gx::GXProgressTimer::create(sprite);
        m_energyBar->setType(gx::kGXProgressTimerTypeBar);
        // Midpoint at the bottom centre with change on the y axis only: the energy bar fills
        // upwards.
        m_energyBar->setMidpoint(gx::GXPoint(0.5f, 0));
        m_energyBar->setBarChangeRate(gx::GXPoint(0, 1));
        m_energyBar->setPosition(sprite->getPosition());
        m_energyBar->setAnchorPoint(sprite->getAnchorPoint());
        if (sprite->getParent())
            sprite->getParent()->addChild(m_energyBar);
        // The placeholder only lends its picture, position and anchor; left visible, it would show
        // a full bar beneath the moving one.
        sprite->setVisible(false);
        m_energyBar->setPercentage(100);
    }
    if (auto* sprite = dynamic_cast<gx::GXSprite*>(getNode("sprite_curexp"))) {
        m_expBar = gx::GXProgressTimer::create(sprite);
        // Experience is drawn as a dial around the centre, so it needs no change rate.
        m_expBar->setType(gx::kGXProgressTimerTypeRadial);
        m_expBar->setMidpoint(gx::GXPoint(0.5f, 0.5f));
        m_expBar->setPosition(sprite->getPosition());
        m_expBar->setAnchorPoint(sprite->getAnchorPoint());
        if (sprite->getParent())
            sprite->getParent()->addChild(m_expBar);
        sprite->setVisible(false);
        m_expBar->setPercentage(100);
    }
    InitProgress(m_stepBar, gx::kGXProgressTimerTypeBar, "sprite_progress");
    InitSubView();
    fightview::SetShown(m_nodes, "layer_boss", false);
    return true;
}

// Replaces a placeholder sprite with a bar that fills from left to right. A bar that already
// exists is kept, and without the placeholder the pointer stays null.
void CRunLevelView::InitProgress(gx::GXProgressTimer*& bar, int type, const char* placeholder)
{
    if (bar)
        return;
    auto* sprite = dynamic_cast<gx::GXSprite*>(getNode(placeholder));
    if (!sprite)
        return;
    bar = gx::GXProgressTimer::create(sprite);
    bar->setType(static_cast<gx::GXProgressTimerType>(type));
    bar->setAnchorPoint(gx::GXPoint(0, 0.5f));
    bar->setMidpoint(gx::GXPoint(0, 0.5f));
    bar->setBarChangeRate(gx::GXPoint(1, 0));
    bar->setPosition(sprite->getPosition());
    if (sprite->getParent())
        sprite->getParent()->addChild(bar);
    sprite->setVisible(false);
}

// Creates the four animation layers, hidden until a gain or a run plays them. All four get the
// size of "layer_anim", including the two that are attached to other holders.
void CRunLevelView::InitSubView()
{
    gx::GXNode* holder = getNode("layer_anim");
    const gx::GXSize size = holder ? holder->getContentSize() : gx::GXSize();
    struct Entry {
        CAnimLayer** layer;
        const char* file;
        const char* holder;
    };
    const Entry entries[] = {
        {&m_runAnim, "animations/NinjaRunAnim.ccbi", "layer_anim"},
        {&m_rewardAnim, "animations/ShowRewardAnim.ccbi", "layer_anim"},
        {&m_expAnim, "animations/ShowNormalAnim.ccbi", "layer_exp_anim"},
        {&m_energyAnim, "animations/ShowNormalAnim.ccbi", "layer_power_anim"},
    };
    for (const Entry& entry : entries) {
        auto* layer = new CAnimLayer();
        layer->SetCCBIFile(entry.file);
        layer->SetParentSize(size);
        layer->init(false);
        // A holder the layout lacks is replaced by the screen itself, so the layer has a parent in
        // either case before the release below.
        if (gx::GXNode* parent = getNode(entry.holder))
            parent->addChild(layer);
        else
            addChild(layer);
        layer->setVisible(false);
        // Drops the reference from new. The parent's reference keeps the layer alive, so the
        // stored pointer does not own it and must not be released again.
        layer->release();
        *entry.layer = layer;
    }
}

void CRunLevelView::onEnter()
{
    ISubMenu::onEnter();
}

// Asks for the adventure progress once the transition is over. With a session, the screen stays
// closed until a reply or failure reaches OpenOnce; without one, it is opened here with what the
// model holds.
void CRunLevelView::onEnterTransitionDidFinish()
{
    CNetUser* session = CNetUser::s_instance;
    const bool signedIn = session && session->IsLogin();
    if (signedIn)
        session->LoadRoundInfo(this, this);
    else
        gx::GXLog("no session to load the adventure progress with");
    ISubMenu::onEnterTransitionDidFinish();
    // update handles queued round events only while this flag is set; onExit clears it again.
    if (CRoundEventMgr* events = CRoundEventMgr::s_instance)
        events->SetIsInRound(true);
    // Starts the per-frame update that drives the step cycle; without it a normal step would stay
    // waiting after its reply.
    scheduleUpdate();
    // Nothing will answer: the screen shows what the model holds.
    if (!signedIn)
        OpenOnce();
}

void CRunLevelView::onExit()
{
    ISubMenu::onExit();
    // The children are gone with the base's exit.
    m_energyBar = m_expBar = m_stepBar = nullptr;
    // The users of these pointers test them for null, so a call after the exit skips the bars and
    // animations instead of touching freed nodes.
    m_runAnim = m_rewardAnim = m_expAnim = m_energyAnim = nullptr;
    if (CRoundEventMgr* events = CRoundEventMgr::s_instance)
        events->SetIsInRound(false);
    unscheduleUpdate();
}

void CRunLevelView::onMenuCallBack(CUIMessger*)
{
    // Effects and music are stopped first, so that nothing still sounding plays over the new
    // track.
    if (CSoundMgr* sound = CSoundMgr::s_instance) {
        sound->StopAllEffect();
        sound->StopBackgroundSound();
        sound->PlayBackgroundSound(kFightMusic, true);
    }
}

void CRunLevelView::InitNormalHeader()
{
    // The hub asks whenever the player's numbers change (a reload, a purchase):
    // the header's numbers follow at once; the step's gains keep their animation.
    CPlayerDataMgr* player = Player();
    if (!player)
        return;
    const CProfileData* profile = player->GetPlayerInfoData();
    setLabelTxt(getNode("label_playerlevel"), profile->m_level);
    setLabelTxt(getNode("label_goldvalue"), profile->m_gold);
    setLabelTxt(getNode("label_silverval"), profile->m_silver);
    setLabelText(getNode("label_playername"), profile->m_name.c_str());
}

void CRunLevelView::OnDlgBtnClick(int) {}

void CRunLevelView::OnClose() {}

// Maps the control names written in the layout to handlers. The match is exact, so a name changed
// on one side only leaves its button without a handler from here.
gx::extension::SEL_GXControlHandler CRunLevelView::onResolveGXBGXControlSelector(gx::GXObject*, const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    if (!name)
        return nullptr;
    if (std::strcmp(name, "BtnNextRound") == 0)
        return static_cast<SEL_GXControlHandler>(&CRunLevelView::onBtnNext);
    if (std::strcmp(name, "BtnRollBack") == 0)
        return static_cast<SEL_GXControlHandler>(&CRunLevelView::onBtnRollBack);
    if (std::strcmp(name, "BtnBack") == 0)
        return static_cast<SEL_GXControlHandler>(&CRunLevelView::onBtnBack);
    return nullptr;
}

bool CRunLevelView::onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node)
{
    return ISubMenu::onAssignGXBMemberVariable(target, name, node);
}

void CRunLevelView::onBtnBack(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    if (CMainMenu* hub = GetMainMenu())
        hub->ChangeToSub(E_GAMELEVELLIST);
}

void CRunLevelView::setLabelTxt(gx::GXNode* label, int value)
{
    setLabelText(label, value);
}

// Brings the screen to the current position: resolves it, fetches its row, refreshes the boss
// panel and the playing round, then shows either the chapter-complete sheet or the step's names
// and pictures. It must run after each change of position, since the boss flag it sets decides how
// the next step is played.
void CRunLevelView::InitRoundData()
{
    CPlayerDataMgr* player = Player();
    // One unset value is enough to have all three replaced by the player's normal progress, the
    // step included. Without a player the position stays as it was.
    if ((m_chapter == -1 || m_round == -1) && player)
        player->GetNormalCompleteProcess(&m_chapter, &m_round, &m_subRound);
    if (CChapterMgr* chapters = CChapterMgr::s_instance)
        m_roundInfo = chapters->GetRoundInfo(m_chapter, m_round, m_subRound);
    // Sets m_hasBoss for the new position. Code that still needs to know whether the step just
    // played had a boss must read the flag before this.
    InitBossInfo(m_roundInfo);
    // Must come before GetCurrentRoundName below; HasEnoghBodyVal later reads the energy cost from
    // the same manager.
    if (CPlayingRoundMgr* playing = CPlayingRoundMgr::s_instance)
        playing->InitWithData(m_roundInfo);

    // A round or step at kCompletedProgress or above marks a finished chapter rather than a
    // playable step. The names are hidden, the sheet is shown, and its callback sends the award
    // request.
    if (m_round >= kCompletedProgress || m_subRound >= kCompletedProgress) {
        fightview::SetShown(m_nodes, "label_roundname", false);
        fightview::SetShown(m_nodes, "label_rounddesc", false);
        auto* sheet = new CChapterCompleteView();
        sheet->SetRoundInfo(m_chapter, m_round, m_subRound, m_type);
        sheet->SetCallBackFunc(this, static_cast<CChapterCompleteView::Callback>(
                                         &CRunLevelView::onGetAwardForChapterComplete));
        sheet->init();
        if (CMainMenu* hub = GetMainMenu())
            hub->addChild(sheet, kChapterCompleteZ);
        // The hub's reference keeps the sheet. With no hub this release is the last one and frees
        // it.
        sheet->release();
        return;
    }
    fightview::SetShown(m_nodes, "label_roundname", true);
    fightview::SetShown(m_nodes, "label_rounddesc", true);
    std::string name;
    std::string description;
    if (CPlayingRoundMgr* playing = CPlayingRoundMgr::s_instance)
        playing->GetCurrentRoundName(name, description);

    gx::GXSpriteFrameCache* frames = gx::GXSpriteFrameCache::sharedSpriteFrameCache();
    // A step the tables lack has no picture: there is no sheet to ask for.
    if (!m_roundInfo.m_background.empty()) {
        // "level_bg/" and ".plist" take 15 of the 47 characters, so a background name of up to 32
        // fits; a longer one would lose part of the extension.
        const std::string sheet =
            MenuFormat::CutUTF8("level_bg/" + m_roundInfo.m_background + ".plist", kSheetPathLimit);
        // The sheet has to be in the cache before the frame is asked for by name in the next step.
        frames->addSpriteFramesWithFile(sheet.c_str());
        fightview::ShowFrame(getNode("sprite_background"), m_roundInfo.m_background.c_str());
    }
    // Chapter 3 gives "chapter_t_03". The prefix takes 10 of 15 characters, which leaves room for
    // five digits.
    const std::string title = Printed(kFrameNameLimit, "chapter_t_%02d", static_cast<int>(m_roundInfo.m_chapter));
    fightview::ShowFrame(getNode("sprite_levelname"), title.c_str());

    const std::string roundText =
        MenuFormat::WithInt(uifile::MenuString(kRoundTitleString, kRoundFormatLimit + 1), m_round, kRoundFormatLimit);
    // The round text is at most 63 characters, so when the two together pass 127 it is the end of
    // the name that is cut.
    setLabelText(getNode("label_roundname"), MenuFormat::CutUTF8(roundText + name, kTitleLimit).c_str());
    fightview::WrapAt(getNode("label_rounddesc"), getNode("node_desc"));
    setLabelText(getNode("label_rounddesc"), description.c_str());
}

// Fills the boss panel from the row and records whether the step has a boss. An enemy id of 0
// means none. An id that finds no ninja row still counts as a boss step; the icon and name are
// then left unchanged.
void CRunLevelView::InitBossInfo(Struct_Roundinfo& row)
{
    if (row.m_enemy1 == 0) {
        fightview::SetShown(m_nodes, "layer_boss", false);
        m_hasBoss = false;
        return;
    }
    fightview::SetShown(m_nodes, "layer_boss", true);
    m_hasBoss = true;
    Struct_Ninjainfo boss;
    if (fightview::TableRow(static_cast<int>(row.m_enemy1), boss)) {
        // "icon/icon_" and ".plist" take 16 of the 31 characters, so an icon name of up to 15
        // fits.
        const std::string sheet = MenuFormat::CutUTF8("icon/icon_" + boss.m_icon + ".plist", kIconPathLimit);
        gx::GXSpriteFrameCache* frames = gx::GXSpriteFrameCache::sharedSpriteFrameCache();
        frames->addSpriteFramesWithFile(sheet.c_str());
        if (gx::GXNode* holder = getNode("sprite_bossicon")) {
            // This runs for every new position, so the previous icon is removed first; otherwise
            // the pictures would pile up in the holder.
            holder->removeAllChildrenWithCleanup(true);
            fightview::AddCentredSprite(holder, frames->spriteFrameByName(("icon_" + boss.m_icon).c_str()));
        }
        setLabelText(getNode("label_bossname"), boss.m_name.c_str());
    }
    Struct_Dropinfo drop;
    fightview::TableRow(static_cast<int>(row.m_dropid), drop);
    setLabelText(getNode("label_dropdesc"), drop.m_desc.c_str());

    DatabaseMgr* tables = DatabaseMgr::s_instance;
    CTableCache<Struct_Ninjainfo>* ninjas = tables ? tables->GetTable<Struct_Ninjainfo>() : nullptr;
    if (ninjas)
        setLabelText(getNode("label_defense_sum"), BossDefence(*ninjas, row, m_type));
}

// Displays the stored row and the player's numbers without fetching the row itself. The first call
// sets bars and texts at once, while later calls leave them to the timed callbacks so that the
// gains are seen. The parameter has no effect.
void CRunLevelView::InitUI(bool)
{
    if (CPlayingRoundMgr* playing = CPlayingRoundMgr::s_instance)
        playing->InitWithData(m_roundInfo);
    setLabelTxt(getNode("label_needbodyvaldata"), static_cast<int>(m_roundInfo.m_energy));
    setLabelTxt(getNode("label_rewardexdata"), static_cast<int>(m_roundInfo.m_exp1));
    setLabelTxt(getNode("label_rewardsilverdata"), static_cast<int>(m_roundInfo.m_silver1));
    // The first step of a round shows the row's own description. AnimInfo runs InitRoundData after
    // this, which then writes the playing round's description for a position that is not
    // completed.
    if (m_subRound == 1) {
        fightview::WrapAt(getNode("label_rounddesc"), getNode("node_desc"));
        setLabelText(getNode("label_rounddesc"), m_roundInfo.m_rounddesc.c_str());
    }
    CPlayerDataMgr* player = Player();
    if (player) {
        const CProfileData* profile = player->GetPlayerInfoData();
        setLabelTxt(getNode("label_playerlevel"), profile->m_level);
        setLabelTxt(getNode("label_goldvalue"), profile->m_gold);
        setLabelTxt(getNode("label_silverval"), profile->m_silver);
        setLabelText(getNode("label_playername"), profile->m_name.c_str());
    }
    if (m_firstShow) {
        if (player) {
            if (m_expBar)
                m_expBar->setPercentage(player->GetLevelRatio() * 100);
            const int maximum = player->GetMaxBodyValue();
            // 30 of 120 gives 0.25 and a bar at 25. A maximum of 0 gives an empty bar instead of a
            // division by zero.
            const double ratio =
                maximum != 0 ? static_cast<double>(player->GetPlayerInfoData()->m_bodyvalue) / maximum : 0.0;
            if (m_energyBar)
                m_energyBar->setPercentage(static_cast<float>(ratio * 100));
        }
        const int percent = StepPercent(m_roundInfo);
        if (m_stepBar)
            m_stepBar->setPercentage(static_cast<float>(percent));
        setLabelText(getNode("label_levelstate"), Printed(kPercentLimit, "%d%%", percent).c_str());
        initPowerAndExp();
        // Cleared only after the bars have their starting values; from here on MoveBar animates.
        m_firstShow = false;
    } else if (m_round < kCompletedProgress && m_subRound < kCompletedProgress) {
        // Progress starts after 0.5 s, experience after 1 s and energy after 1.5 s. The callbacks
        // read the members when they run, so a bonus that ShowStepReward stores a frame later is
        // still included. A completed position has no gains to play.
        runAction(gx::GXSequence::create(
            gx::GXDelayTime::create(kGainStep),
            gx::GXCallFunc::create(this, static_cast<gx::CallFuncSelector>(&CRunLevelView::callback_progress)),
            gx::GXDelayTime::create(kGainStep),
            gx::GXCallFunc::create(this, static_cast<gx::CallFuncSelector>(&CRunLevelView::callback_exp)),
            gx::GXDelayTime::create(kGainStep),
            gx::GXCallFunc::create(this, static_cast<gx::CallFuncSelector>(&CRunLevelView::callback_power)),
            nullptr));
    }
    if (CUserGuideManager* guide = CUserGuideManager::s_instance)
        guide->SetDelegate(this);
    // Last, so that a due guide mask is put over a screen whose labels are already filled.
    onStepNext();
}

// Writes the "current/maximum" texts without animation. The energy maximum comes from the row of
// the player's level here, while onInitPowerByBuyItem takes it from GetMaxBodyValue.
void CRunLevelView::initPowerAndExp()
{
    CPlayerDataMgr* player = Player();
    if (!player)
        return;
    const CProfileData* profile = player->GetPlayerInfoData();
    const Struct_Playerlevel level = player->GetPlayerLevelInfo(profile->m_level);
    setLabelText(getNode("label_curpower"),
                 Printed(kPercentLimit, "%d/%d", profile->m_bodyvalue, static_cast<int>(level.m_maxenergy)).c_str());
    setLabelText(getNode("label_curexp"),
                 Printed(kPercentLimit, "%d/%d", profile->m_exp, static_cast<int>(level.m_needexp)).c_str());
}

void CRunLevelView::MoveBar(gx::GXProgressTimer* bar, float percentage)
{
    if (!bar)
        return;
    // Before the first InitUI there is no earlier value to move from, so the bar jumps.
    if (m_firstShow) {
        bar->setPercentage(percentage);
        return;
    }
    // A move still running would go on pulling the bar towards its old target alongside the new
    // one.
    bar->stopAllActions();
    bar->runAction(gx::GXProgressTo::create(kGainStep, percentage));
}

// First of the three timed gains. The bar takes 0.5 s to arrive, while the percentage text changes
// at once.
void CRunLevelView::callback_progress()
{
    const int percent = StepPercent(m_roundInfo);
    if (m_stepBar) {
        m_stepBar->stopAllActions();
        m_stepBar->runAction(gx::GXProgressTo::create(kGainStep, static_cast<float>(percent)));
    }
    setLabelText(getNode("label_levelstate"), Printed(kPercentLimit, "%d%%", percent).c_str());
}

// Second timed gain: plays the "+gain" text and moves the experience bar. The player's experience
// was already raised in CalcRoundReward, so this only shows the new total and adds nothing.
void CRunLevelView::callback_exp()
{
    Struct_Roundinfo row;
    if (CChapterMgr* chapters = CChapterMgr::s_instance)
        row = chapters->GetRoundInfo(m_chapter, m_round, m_subRound);
    const int gain = static_cast<int>(StepExp(row, m_type));
    if (m_expAnim) {
        m_expAnim->SetAnimDelegate(nullptr);
        setLabelText(m_expAnim->GetNode("label_animtype"), uifile::MenuString(kExpString, 256).c_str());
        // A step worth 120 with a bonus of 30 reads "+120+30"; without a bonus it reads "+120".
        const std::string value = m_extraExp >= 1 ? Printed(kGainLimit, "+%d+%d", gain, m_extraExp)
                                                  : Printed(kGainLimit, "+%d", gain);
        setLabelText(m_expAnim->GetNode("label_value"), value.c_str());
        m_expAnim->setVisible(true);
        m_expAnim->RunAnim("ShowNormalAnim");
    }
    CPlayerDataMgr* player = Player();
    if (!player)
        return;
    MoveBar(m_expBar, player->GetLevelRatio() * 100);
    const CProfileData* profile = player->GetPlayerInfoData();
    const Struct_Playerlevel level = player->GetPlayerLevelInfo(profile->m_level);
    setLabelText(getNode("label_curexp"),
                 Printed(kPercentLimit, "%d/%d", profile->m_exp, static_cast<int>(level.m_needexp)).c_str());
}

// Last timed gain. The "-cost" text is display only: the player's energy was set from the server's
// reply in OnStepReply, and the shared refresh at the end reads that value.
void CRunLevelView::callback_power()
{
    Struct_Roundinfo row;
    if (CChapterMgr* chapters = CChapterMgr::s_instance)
        row = chapters->GetRoundInfo(m_chapter, m_round, m_subRound);
    if (m_energyAnim) {
        setLabelText(m_energyAnim->GetNode("label_animtype"), uifile::MenuString(kEnergyString, 256).c_str());
        setLabelText(m_energyAnim->GetNode("label_value"),
                     Printed(kGainLimit, "-%d", static_cast<int>(row.m_energy)).c_str());
        m_energyAnim->setVisible(true);
        m_energyAnim->RunAnim("ShowNormalAnim");
    }
    onInitPowerByBuyItem();
}

// The caller has stored the row to display, so InitUI runs first; InitRoundData then resolves the
// position again and updates names, pictures and the boss flag. Callers that depend on the old
// boss flag must do so before calling this.
void CRunLevelView::AnimInfo()
{
    InitUI(false);
    InitRoundData();
    Pulse("label_silverval", 0.5f, 0.5f);
}

// Grows a node to 1.2 and back. It ends at the absolute scale 1.0, so it suits nodes laid out at
// that scale; times of 0.3 and 0.5 take 0.8 s in all.
void CRunLevelView::Pulse(const char* name, float upTime, float downTime)
{
    if (gx::GXNode* node = getNode(name))
        node->runAction(gx::GXSequence::create(gx::GXScaleTo::create(upTime, 1.2f),
                                               gx::GXScaleTo::create(downTime, 1.0f), nullptr));
}

// Refreshes energy, gold and silver from the player's data. It serves both a purchase and the end
// of the gains, and leaves experience alone.
void CRunLevelView::onInitPowerByBuyItem()
{
    CPlayerDataMgr* player = Player();
    if (!player)
        return;
    const CProfileData* profile = player->GetPlayerInfoData();
    const int maximum = player->GetMaxBodyValue();
    const double ratio = maximum != 0 ? static_cast<double>(profile->m_bodyvalue) / maximum : 0.0;
    MoveBar(m_energyBar, static_cast<float>(ratio * 100));
    setLabelText(getNode("label_curpower"), Printed(kPercentLimit, "%d/%d", profile->m_bodyvalue, maximum).c_str());
    setLabelTxt(getNode("label_goldvalue"), profile->m_gold);
    setLabelTxt(getNode("label_silverval"), profile->m_silver);
}

// Called back by the energy purchase dialog. When the server refuses a step for lack of energy,
// the run animation is still showing, so it is hidden here.
void CRunLevelView::RefillEnergyCallback()
{
    onInitPowerByBuyItem();
    if (m_runAnim)
        m_runAnim->setVisible(false);
}

// Puts the mask of a due guide step over the nodes that the step names. They are looked up in this
// screen, except for the one step whose nodes belong to the hub.
void CRunLevelView::onStepNext()
{
    const GuideStep* step = CUserGuideManager::DueMaskStep();
    if (!step)
        return;
    CUserGuideManager* guide = CUserGuideManager::s_instance;
    ISubView* owner = this;
    CMainMenu* hub = GetMainMenu();
    if (step->m_level == kHubGuideLevel && step->m_stepNo == kHubGuideStep && hub)
        owner = hub;
    gx::GXNode* border = owner->getNode(step->m_borderName.c_str());
    gx::GXNode* button = owner->getNode(step->m_maskButton.c_str());
    // The mask needs both nodes to know what to frame and what to let through, so the guide is
    // cancelled if either is not found.
    if (!border || !button) {
        guide->CancelUserGuide();
        return;
    }
    guide->ShowMask(step, border, dynamic_cast<gx::GXTouchDelegate*>(button));
}

// Changes only the button's look and touch. m_busy is what onBtnNext tests, so a layout without
// this button does not break the cycle.
void CRunLevelView::SetNextEnabled(bool enabled)
{
    if (auto* next = dynamic_cast<gx::extension::GXControlButton*>(getNode("Control_Next")))
        next->setEnabled(enabled);
}
