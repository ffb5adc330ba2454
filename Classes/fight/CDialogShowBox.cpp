/*
 * Shows a fight's rewards one box at a time, in the order mark chip, cards, consumables, gold,
 * silver. The kind and index of the current entry pick what init fills in; when the box ends,
 * ShowNext works out the following entry and openBox creates a new box for it with the same reward
 * and kind mask. Clicks are ignored until the opening timeline has finished. In the random-prize
 * mode the clicks step through a roll before the box ends. Reward, mask and starting kind must be
 * in place before init.
 */
#include "Classes/fight/CDialogShowBox.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "libs/gamedata/src/records/Struct_Consumeinfo.h"
#include "libs/gamedata/src/records/Struct_Ninjiasoulconfig.h"
#include "libs/gamedata/src/rules/RewardRows.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kBoxSound = 11;
constexpr int kJieYinSound = 18;
constexpr int kJieYinZ = 100;
constexpr int kNextBoxZ = 4;
constexpr int kGoldText = 235;
constexpr int kSilverText = 256;

// Compared with the m_type of a received card. These are not the kinds GetObjType returns: one
// equipment value here covers weapon, armour and accessory.
enum CardType { kCardNinja = 1, kCardEquipment = 2, kCardMark = 3, kCardNinjutsu = 4, kCardMarkChip = 5 };

const char* const kValueNodes[] = {"sprite_attackicon", "sprite_defenseicon", "sprite_charklaicon",
                                   "label_attackval",   "label_defenseval",   "label_charalaval"};

// Values 10 and 25 give "10--25". Two ints of at most 11 characters, the dashes and the end mark
// need 25 bytes, so 32 are enough.
std::string range(int low, int high)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d--%d", low, high);
    return text;
}

std::string nameAndCount(const std::string& name, int count)
{
    return name + "*" + fightview::Number(count);
}

// The hub's current screen, or null.
ISubMenu* currentScreen()
{
    CMainMenu* hub = GetMainMenu();
    return hub ? hub->GetCurrentSubMenu() : nullptr;
}

}  // namespace

// Indexed by GetObjType, so kind 3 gives text 43. fillCard rejects kinds outside 0 to 5 before it
// reads here.
const int CDialogShowBox::OBJ_CARD_TEXT[6] = {40, 42, 41, 43, 44, 46};

CDialogShowBox::CDialogShowBox()
{
    // Without the tables the slot list stays empty; the first click of a random-prize box then
    // finds no target and ends the box.
    if (DatabaseMgr* tables = DatabaseMgr::s_instance) {
        if (CTableCache<Struct_Ninjiasoulconfig>* prizes = tables->GetTable<Struct_Ninjiasoulconfig>())
            m_rollSlots = WheelPrizeIds(*prizes);
    }
    m_slotCount = static_cast<int32_t>(m_rollSlots.size());
}

CDialogShowBox::~CDialogShowBox()
{
    // Runs for each box of a chain, not just for the last one.
    if (CMainMenu* hub = GetMainMenu())
        hub->SetInFight(false);
}

void CDialogShowBox::SetRewardData(const FightReward& reward)
{
    m_reward = reward;
}

void CDialogShowBox::SetConfirmCallbackFunc(gx::GXObject* target, ConfirmCallback callback)
{
    m_confirmTarget = target;
    m_confirmCallback = callback;
}

void CDialogShowBox::CheckFirstShow()
{
    // The first kind with something to show wins: one consumable plus enough gold starts at the
    // consumable. If nothing qualifies, the kind stays as it was. The reward must be set before
    // this is called.
    if (m_reward.m_markchip != 0)
        m_currShowType = kShowMarkChip;
    else if (!m_reward.m_carddatas.empty())
        m_currShowType = kShowCard;
    else if (!m_reward.m_prolist.empty())
        m_currShowType = kShowProp;
    else if (m_reward.m_gold >= kMinGold)
        m_currShowType = kShowGold;
    else if (m_reward.m_silver >= kMinSilver)
        m_currShowType = kShowSilver;
}

bool CDialogShowBox::init()
{
    if (!CModalLayer::init())
        return false;
    const gx::GXSize window = uifile::WindowSize();
    // Fills m_nodes through onAssignGXBMemberVariable, so the GetNode calls below depend on it.
    uifile::Read read = fightview::ReadCentred(this, this, this, "animations/ShowBoxView.ccbi");
    if (read.root) {
        m_animManager = read.animationManager;
        // Brings the end of each sequence to completedAnimationSequenceNamed, which unlocks the
        // clicks; onExit undoes it.
        if (m_animManager)
            m_animManager->setDelegate(this);
    }
    m_backAnim = new CAnimLayer();
    CSoundMgr* sound = CSoundMgr::s_instance;
    if (sound) {
        sound->StopAllEffect();
        sound->StopBackgroundSound();
    }
    // In this variant the animation lies on top of the box and reports its end here, and that
    // report starts the box's own timeline. In the other one it plays behind the content and needs
    // no delegate.
    if (m_forJieYin) {
        gx::GXNode* area = GetNode("node_foranim");
        if (area)
            m_backAnim->SetParentSize(area->getContentSize());
        m_backAnim->SetCCBIFile("animations/jieyin.ccbi");
        m_backAnim->init(false);
        m_backAnim->SetAnimDelegate(this);
        m_backAnim->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
        m_backAnim->setPosition(gx::GXPoint(window.width / 2, window.height / 2));
        addChild(m_backAnim, kJieYinZ);
        if (sound)
            sound->PlayEffect(kJieYinSound);
    } else {
        gx::GXNode* holder = GetNode("node_backanim");
        if (holder)
            m_backAnim->SetParentSize(holder->getContentSize());
        m_backAnim->SetCCBIFile("animations/RunBoxBackView.ccbi");
        m_backAnim->init(false);
        (holder ? holder : this)->addChild(m_backAnim);
        if (sound)
            sound->PlayEffect(kBoxSound);
    }
    // Drops the reference from new. The parent node now owns the animation, and m_backAnim is a
    // plain pointer that ShowEnd clears when the children go.
    m_backAnim->release();
    InitUI();
    return true;
}

void CDialogShowBox::onEnterTransitionDidFinish()
{
    CModalClickOnceLayer::onEnterTransitionDidFinish();
    ISubMenu* screen = currentScreen();
    if (screen)
        screen->setVisible(false);
    // The other variant starts nothing here: its box timeline waits for the end of the animation
    // that covers it. m_backAnim is used unchecked, so init must have run.
    if (!m_forJieYin) {
        m_backAnim->RunAnim("showRunBack");
        if (m_animManager)
            m_animManager->runAnimationsForSequenceNamed("showbox");
    }
}

void CDialogShowBox::onExit()
{
    CModalLayer::onExit();
    // The timeline players retain their delegate: off stage the box lets go.
    if (m_animManager)
        m_animManager->setDelegate(nullptr);
    if (m_forJieYin && m_backAnim)
        m_backAnim->SetAnimDelegate(nullptr);
    // Makes the screen hidden in onEnterTransitionDidFinish visible again.
    ISubMenu* screen = currentScreen();
    if (screen)
        screen->setVisible(true);
}

void CDialogShowBox::completedAnimationSequenceNamed(const char* name)
{
    if (!name)
        return;
    // The covering animation has ended: the box plays its own sequence and the cover is hidden.
    // m_ready stays unset until that second sequence is done too.
    if (m_forJieYin && std::strcmp(name, "showanimcopy") == 0) {
        if (m_animManager)
            m_animManager->runAnimationsForSequenceNamed("showbox2");
        if (m_backAnim)
            m_backAnim->setVisible(false);
    }
    // Either opening sequence unlocks the box; OnClicked drops clicks that come earlier.
    if (std::strcmp(name, "showbox") == 0 || std::strcmp(name, "showbox2") == 0)
        m_ready = true;
}

gx::GXNode* CDialogShowBox::GetNode(const std::string& name) const
{
    return uifile::Find(m_nodes, name);
}

void CDialogShowBox::InitUI()
{
    // Stays false when the kind is unknown, the amount is below its minimum or the lookup fails;
    // the file's placeholder content is then hidden.
    bool filled = false;
    switch (m_currShowType) {
    case kShowMarkChip:
        filled = m_reward.m_markchip != 0 && fillMarkChip(m_reward.m_markchip);
        break;
    case kShowCard:
        filled = fillCard();
        break;
    case kShowProp:
        filled = fillProp();
        break;
    case kShowGold:
        filled = m_reward.m_gold >= kMinGold && fillMoney(kGoldText, m_reward.m_gold, "props_037");
        break;
    case kShowSilver:
        filled = m_reward.m_silver >= kMinSilver && fillMoney(kSilverText, m_reward.m_silver, "props_036");
        break;
    default:
        break;
    }
    if (!filled)
        hideEmptyRows();
}

// A box with nothing known to show keeps its frame but none of the file's
// stand-in texts, values or stars.
void CDialogShowBox::hideEmptyRows()
{
    hideValueNodes();
    hideStarsAbove(0, "sprite_star%d");
    for (const char* name : {"label_cardtype", "label_cardname", "label_carddesc"})
        SetLabelText(GetNode(name), "");
    fightview::SetShown(m_nodes, "sprite_ninjaicon", false);
}

void CDialogShowBox::hideValueNodes()
{
    for (const char* name : kValueNodes)
        fightview::SetShown(m_nodes, name, false);
}

// Hides stars quality + 1 to 5: quality 3 hides 4 and 5, and 0 hides all five. It never turns a
// star on. The pattern must hold exactly one %d, which takes the star number.
void CDialogShowBox::hideStarsAbove(int quality, const char* pattern)
{
    for (int star = 1; star <= 5; ++star) {
        if (star <= quality)
            continue;
        char name[32];
        std::snprintf(name, sizeof name, pattern, star);
        fightview::SetShown(m_nodes, name, false);
    }
}

// A fragment the player model does not hold fills nothing.
bool CDialogShowBox::fillMarkChip(int fragmentId)
{
    CPlayerMarkFragmentsMgr* fragments = CPlayerMarkFragmentsMgr::s_instance;
    CPlayerMarkFragment* fragment = fragments ? fragments->GetFragment(fragmentId) : nullptr;
    CPlayerMark* mark = fragment ? fragment->GetMark() : nullptr;
    if (!mark)
        return false;
    hideValueNodes();
    hideStarsAbove(0, "sprite_star%d");
    fillCardPart(kMarkChipText, mark, mark->GetCardIcon(2));
    return true;
}

// A card the player model does not hold, or of an unknown type or kind, fills nothing.
bool CDialogShowBox::fillCard()
{
    // The index comes from the box before, so it is checked against this reward's list before use.
    if (m_showIndex < 0 || m_showIndex >= m_reward.cardCount())
        return false;
    const CardNetData& data = m_reward.m_carddatas[static_cast<size_t>(m_showIndex)];
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    if (!player)
        return false;
    // A chip is looked up by its data id, whereas the other card types below go by the guid of an
    // owned object.
    if (data.m_type == kCardMarkChip)
        return fillMarkChip(data.m_dataid);
    IGameCardBase* card = nullptr;
    if (data.m_type == kCardNinja)
        card = player->GetObjByID<CPlayerNinja>(data.m_guid);
    else if (data.m_type == kCardEquipment || data.m_type == kCardMark || data.m_type == kCardNinjutsu)
        card = player->GetObjectByID(data.m_guid);
    if (!card)
        return false;
    // Guards the OBJ_CARD_TEXT lookup further down, which has six entries.
    const int objType = card->GetObjType();
    if (objType < 0 || objType > 5)
        return false;
    switch (data.m_type) {
    case kCardNinja:
        SetLabelText(GetNode("label_attackval"), range(card->GetAttackMin(), card->GetAttackMax()).c_str());
        SetLabelText(GetNode("label_defenseval"), range(card->GetDefenseMin(), card->GetDefenseMax()).c_str());
        SetLabelText(GetNode("label_charalaval"), range(card->GetChakraMin(), card->GetChakraMax()).c_str());
        break;
    // Equipment has one stat pair, so it is written to the first row whatever the kind; armour and
    // accessories swap that row's icon to match, and the other two rows are hidden.
    case kCardEquipment:
        if (objType == e_obj_weapon) {
            SetLabelText(GetNode("label_attackval"), range(card->GetAttackMin(), card->GetAttackMax()).c_str());
        } else if (objType == e_obj_armors) {
            SetLabelText(GetNode("label_attackval"), range(card->GetDefenseMin(), card->GetDefenseMax()).c_str());
            fightview::ShowFrame(GetNode("sprite_attackicon"), "com_defense_icon");
        } else if (objType == e_obj_accessori) {
            SetLabelText(GetNode("label_attackval"), range(card->GetChakraMin(), card->GetChakraMax()).c_str());
            fightview::ShowFrame(GetNode("sprite_attackicon"), "com_text_chakra");
        }
        if (objType >= e_obj_weapon && objType <= e_obj_accessori) {
            for (const char* name :
                 {"sprite_defenseicon", "sprite_charklaicon", "label_defenseval", "label_charalaval"})
                fightview::SetShown(m_nodes, name, false);
        }
        break;
    case kCardMark:
        hideValueNodes();
        break;
    // Shows single maximum values instead of ranges, in the first two rows, and hides the third.
    default:  // ninjutsu
        SetLabelText(GetNode("label_attackval"), card->GetAttackMax());
        SetLabelText(GetNode("label_defenseval"), card->GetDefenseMax());
        fightview::SetShown(m_nodes, "sprite_charklaicon", false);
        fightview::SetShown(m_nodes, "label_charalaval", false);
        break;
    }
    hideStarsAbove(card->GetQuality(), "sprite_star%d");
    fightview::ShowFrame(GetNode("sprite_ninjaicon"), card->GetCardFrame(2));
    fillCardPart(OBJ_CARD_TEXT[objType], card, card->GetCardIcon(2));
    return true;
}

// Shared by cards and mark chips. The card is used unchecked, so callers must have ruled out null.
void CDialogShowBox::fillCardPart(int textId, IUpgradeable* card, gx::GXSpriteFrame* icon)
{
    setLabelByID(GetNode("label_cardtype"), textId);
    SetLabelText(GetNode("label_cardname"), card->GetName().c_str());
    gx::GXNode* desc = GetNode("label_carddesc");
    fightview::WrapAt(desc, GetNode("node_content"));
    SetLabelText(desc, card->GetDesc().c_str());
    if (gx::GXNode* holder = GetNode("node_icon")) {
        // Empties the holder first, so that the new icon does not lie over a picture already
        // there.
        holder->removeAllChildrenWithCleanup(true);
        fightview::AddCentredSprite(holder, icon);
    }
}

// A consumable the table does not hold fills nothing.
bool CDialogShowBox::fillProp()
{
    if (m_showIndex < 0 || m_showIndex >= m_reward.propCount())
        return false;
    const DropProData& prop = m_reward.m_prolist[static_cast<size_t>(m_showIndex)];
    // Done before the table lookup, so the stars are hidden even when the row is missing.
    hideStarsAbove(0, "sprite_star%d");
    Struct_Consumeinfo row;
    if (!fightview::TableRow(prop.m_id, row))
        return false;
    fightview::AddCentredSprite(GetNode("node_icon"), CGameObjElement::GetConsumeIcon(2, row.m_icon));
    SetLabelText(GetNode("label_cardname"), nameAndCount(row.m_name, prop.m_count).c_str());
    gx::GXNode* desc = GetNode("label_carddesc");
    fightview::WrapAt(desc, GetNode("node_content"));
    SetLabelText(desc, row.m_desc.c_str());
    SetLabelText(GetNode("label_cardtype"), "");
    hideValueNodes();
    return true;
}

// Returns true so that InitUI can join it to the minimum check in one condition; it is not called
// for amounts below the minimum.
bool CDialogShowBox::fillMoney(int textId, int amount, const char* icon)
{
    hideStarsAbove(0, "sprite_star%d");
    SetLabelText(GetNode("label_cardname"), nameAndCount(uifile::MenuString(textId, 256), amount).c_str());
    SetLabelText(GetNode("label_carddesc"), "");
    SetLabelText(GetNode("label_cardtype"), "");
    fightview::AddCentredSprite(GetNode("node_icon"), CGameObjElement::GetConsumeIcon(2, icon));
    hideValueNodes();
    return true;
}

void CDialogShowBox::OnClicked()
{
    // m_ended also stops a late click on a box that is already closing.
    if (!m_ready || m_ended)
        return;
    if (!m_showRandomProp) {
        ShowEnd();
        return;
    }
    // Removing the node may free it, so the pointer is cleared before a later click can test it.
    if (m_bingoAnim) {
        m_bingoAnim->removeFromParentAndCleanup(true);
        m_bingoAnim = nullptr;
    }
    stopAllActions();
    // The first click looks for the wheel slot that matches the reward. A consumable must match
    // the first list entry in both id and count, while gold and silver match by amount; the first
    // matching slot is taken.
    if (m_rollState == 0) {
        m_rollTarget = -1;
        Struct_Ninjiasoulconfig row;
        const DropProData* first = m_reward.m_prolist.empty() ? nullptr : &m_reward.m_prolist.front();
        for (size_t i = 0; i < m_rollSlots.size(); ++i) {
            if (!fightview::TableRow(m_rollSlots[i], row))
                continue;
            const bool prop = row.m_consumeid != 0 && first &&
                              static_cast<int64_t>(row.m_consumeid) == first->m_id &&
                              static_cast<int64_t>(row.m_count) == first->m_count;
            const bool gold = row.m_type == 3 && static_cast<int64_t>(row.m_count) == m_reward.m_gold;
            const bool silver = row.m_type == 2 && static_cast<int64_t>(row.m_count) == m_reward.m_silver;
            if (prop || gold || silver) {
                // Slots count from 1, as m_rollPos does: a match at index 0 gives target 1, and -1
                // means none was found.
                m_rollTarget = static_cast<int32_t>(i) + 1;
                break;
            }
        }
        // With no slot to land on there is nothing to roll, so the box ends at once.
        if (m_rollTarget < 1) {
            ShowEnd();
            return;
        }
        InitRandomPropsUI();
        // Laps and start position must be set before DoRollAction begins the roll.
        m_rollLaps = 2;
        m_rollPos = 1;
        DoRollAction();
        m_rollState = 1;
    } else if (m_rollState == 1) {
        Struct_Ninjiasoulconfig row;
        // A second click goes on to one more stage when the landing row is of type 1; the click
        // after that ends the box. For other rows, or when no row is found, the box ends now.
        if (landingRow(row) && row.m_type == 1) {
            InitRandomPropsUI();
            m_rollState = 2;
        } else {
            ShowEnd();
        }
    } else {
        ShowEnd();
    }
}

void CDialogShowBox::ShowEnd()
{
    // Marked as ended before anything else runs, so a repeated call cannot open the next box or
    // fire the callback twice.
    if (m_ended)
        return;
    m_ended = true;
    // The callback runs after the box has left its parent.
    retain();
    showClosingTip();
    ISubMenu* screen = currentScreen();
    CSoundMgr* sound = CSoundMgr::s_instance;
    // init stopped the background sound, so if none is playing again the screen's menu callback is
    // invoked. A missing sound manager counts as not playing.
    if (screen && !(sound && sound->IsBackgroundSoundPlaying()))
        screen->onMenuCallBack(nullptr);
    // Tells ShowNext that the current entry has been shown, so it moves on instead of opening the
    // same one again.
    m_kindEntered = false;
    ShowNext();
    removeAllChildrenWithCleanup(true);
    // These pointed into the children just removed. onExit, which may follow from the click
    // handling below, tests them for null.
    m_backAnim = nullptr;
    m_animManager = nullptr;
    m_bingoAnim = nullptr;
    CModalClickOnceLayer::OnClicked();
    if (m_confirmTarget && m_confirmCallback)
        (m_confirmTarget->*m_confirmCallback)();
    // May destroy the box, so it has to stay the last statement.
    release();
}

void CDialogShowBox::moveToKind(int kind)
{
    m_currShowType = kind;
    m_showIndex = 0;
    // Marks index 0 of the new kind as not shown yet; without it ShowNext would skip the first
    // entry.
    m_kindEntered = true;
}

// Loops until a box opens or the walk ends. With two cards and one consumable, the box for card 0
// opens card 1; that box finds 1 + 1 < 2 false, moves to consumables and opens index 0. m_showType
// is a bit mask, and a missing bit ends the walk there, even if later kinds hold rewards.
void CDialogShowBox::ShowNext()
{
    for (;;) {
        switch (m_currShowType) {
        case kShowMarkChip:
            if (!(m_showType & kShowCard))
                return;
            moveToKind(kShowCard);
            break;
        case kShowCard:
        case kShowProp: {
            const int count = m_currShowType == kShowCard ? m_reward.cardCount() : m_reward.propCount();
            // Just entered: show the entry at m_showIndex itself. Otherwise it has been shown, and
            // the check below tries the one after it.
            if (m_kindEntered && count > 0) {
                openBox(m_showIndex);
                return;
            }
            if (m_showIndex + 1 < count) {
                openBox(m_showIndex + 1);
                return;
            }
            const int next = m_currShowType == kShowCard ? kShowProp : kShowGold;
            if (!(m_showType & next))
                return;
            moveToKind(next);
            break;
        }
        case kShowGold:
            // Gold has a single entry. If it was already shown, or is below the minimum, the walk
            // goes on to silver.
            if (m_reward.m_gold >= kMinGold && m_kindEntered) {
                openBox(0);
                return;
            }
            if (!(m_showType & kShowSilver))
                return;
            moveToKind(kShowSilver);
            break;
        case kShowSilver:
            if (m_reward.m_silver >= kMinSilver && m_kindEntered)
                openBox(0);
            return;
        default:
            return;
        }
    }
}

void CDialogShowBox::openBox(int index)
{
    CMainMenu* hub = GetMainMenu();
    if (hub) {
        CDialogShowBox* next = new CDialogShowBox();
        // These four must be copied before init, whose InitUI picks and fills the content from
        // them. The confirm callback is not passed on, so it stays with this box.
        next->m_showType = m_showType;
        next->m_reward = m_reward;
        next->m_currShowType = m_currShowType;
        next->m_showIndex = index;
        next->init();
        hub->addChild(next, kNextBoxZ);
        // The hub holds the new box as its child from here on, so the reference from new is given
        // up.
        next->release();
    }
    m_kindEntered = false;
}

gx::extension::SEL_GXControlHandler CDialogShowBox::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    // No control handlers are offered to the file; clicks reach the box through OnClicked.
    return nullptr;
}

bool CDialogShowBox::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}
