/*
 * Draws one backpack row and acts on touches in it. The kind picks the layout, the fill method and
 * the detail method from parallel tables, and the row index picks the card from the player data;
 * an index without a card turns the row into the tips row. The work must run in the order read,
 * fill, set click areas, because the fill decides which layer is visible and the areas are built
 * from that visibility. Handlers then open dialogs, screens or a script through the main menu.
 */
#include "Classes/scene/sublayer/CMyBackpackCardView.h"

#include "Classes/equipment/CPlayerAccessories.h"
#include "Classes/equipment/CPlayerArmor.h"
#include "Classes/equipment/CPlayerWeapon.h"
#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/AttributeIcons.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CPlayerNinjutsu.h"
#include "Classes/home/CStoreItemsView.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/sublayer/CEquipDetailView.h"
#include "Classes/scene/sublayer/CardDetailSupport.h"
#include "Classes/scene/sublayer/CMyBackpackView.h"
#include "Classes/scene/sublayer/CNinjaDetailView.h"
#include "Classes/scene/sublayer/CStrengthView.h"
#include "Classes/scene/sublayer/CUpgradeView.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/CConfigMgr.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "libs/gamedata/src/records/Struct_Functionconfig.h"
#include "libs/gamedata/src/records/Struct_Packtips.h"
#include "libs/lua/gx_support/GXLuaEngine.h"

#include <cstdio>

namespace {

constexpr int kSplitSetting = 81;
constexpr int kMarksRule = 2;
constexpr float kSmallIconScale = 0.9f;
constexpr const char* kSplitScript = "script/SplitCard.lua";
constexpr const char* kSplitFunction = "ShowSplitDlg";

// Indexed by kind, so the order must match m_fills, m_details and the tab buttons of
// CMyBackpackView: ninja, weapon, armor, accessory, ninjutsu, mark.
const char* const kLayouts[CMyBackpackCardView::kKinds] = {
    "backpack/BackpackNinja.ccbi",    "backpack/BackpackWeapon.ccbi",   "backpack/BackpackArmor.ccbi",
    "backpack/BackpackAcciess.ccbi",  "backpack/BackpackNinjutsu.ccbi", "backpack/BackpackMark.ccbi"};
constexpr const char* kTipsLayout = "backpack/BackpackTips.ccbi";

// The go-to-page titles by page.
const char* const textsprite[] = {"mypack_cha_gotoexperience", "mypack_cha_gotoexperience", "mypack_cha_tofight",
                                  "mypack_cha_gotoplunder"};

// The table's rows start at 1 and the kinds at 0, so kind 0 reads row 1 and kind 5 reads row 6.
// When the lookup fails the caller gets a default record.
Struct_Packtips TipsOf(int kind)
{
    Struct_Packtips row;
    if (!fightview::TableRow(kind + 1, row))
        row = Struct_Packtips();
    return row;
}

// The cached frame of that name; a missing one leaves the sprite as it was.
void ShowNamed(gx::GXNode* node, const char* name)
{
    carddetail::ShowFrame(node, carddetail::CachedFrame(name));
}

// The format must take exactly two ints. The longest result is two numbers of 11 characters with
// "--" between them, 25 bytes with the terminator, which fits the buffer.
std::string Range(const char* format, int low, int high)
{
    char text[48];
    std::snprintf(text, sizeof text, format, low, high);
    return text;
}

// The row's own menu comes first and the global one is the fallback. Both may be null, so callers
// test the result before using it.
CMainMenu* Hub(const ISubView* view)
{
    return view->GetOwnMainMenu() ? view->GetOwnMainMenu() : GetMainMenu();
}

}  // namespace

// Both tables are indexed by kind and must keep the order of kLayouts. A new kind needs an entry
// in each of them, and kKinds raised with it.
CMyBackpackCardView::CMyBackpackCardView()
    : m_fills{&CMyBackpackCardView::initNinja,      &CMyBackpackCardView::initWeapon,
              &CMyBackpackCardView::initAomors,     &CMyBackpackCardView::initAccessoris,
              &CMyBackpackCardView::initNinjutsu,   &CMyBackpackCardView::initMark},
      m_details{&CMyBackpackCardView::clickNinja,    &CMyBackpackCardView::clickWeapon,
                &CMyBackpackCardView::clickAomors,   &CMyBackpackCardView::clickAccessoris,
                &CMyBackpackCardView::clickNinjutsu, &CMyBackpackCardView::clickMark}
{
}

// Parent size, row index and kind have to be set before this, since all three steps below read
// them.
bool CMyBackpackCardView::init()
{
    if (!gx::GXLayer::init())
        return false;
    ReadCCB(false);
    Fill();
    initCustomClicks();
    return true;
}

void CMyBackpackCardView::ReadCCB(bool tips)
{
    // The pressed node and the areas point into the old layout without retaining it, so they are
    // reset before the children are removed. Otherwise a later touch could reach a freed node.
    m_pressed = nullptr;
    for (ClickArea& area : m_areas)
        area = ClickArea();
    m_nodes.clear();
    removeAllChildrenWithCleanup(true);
    // A kind outside the tables reads no file.
    if (!tips && !validKind())
        return;
    uifile::Read read = uifile::ReadFile(tips ? kTipsLayout : kLayouts[m_kind], this, this, this, GetParentSize());
    AddPlist(read.sheets);
    if (read.root)
        addChild(read.root);
}

gx::GXNode* CMyBackpackCardView::node(const char* name) const
{
    return uifile::Find(m_nodes, name);
}

IGameCardBase* CMyBackpackCardView::GetShownCard() const
{
    return validKind() ? m_shown[m_kind] : nullptr;
}

// Each fill ends in one of two states, card layer shown or tips layer shown, and initCustomClicks
// has to follow to match the areas to it.
void CMyBackpackCardView::Fill()
{
    if (validKind()) {
        const auto call = m_fills[m_kind];
        (this->*call)();
    }
}

// Each quality has its own setting: quality 3 reads setting 84, and only the value 1 allows the
// split.
bool CMyBackpackCardView::MaySplit(int quality)
{
    return CConfigMgr::GetValue(quality + kSplitSetting) == 1;
}

void CMyBackpackCardView::fillCommon(IGameCardBase* card)
{
    setLabelText(node("label_name"), card->GetName().c_str());
    setLabelText(node("label_level"), card->GetLevel());
}

// The card's frame becomes the node's own image, and the picture is laid over it as a centred
// child.
void CMyBackpackCardView::fillIcon(IGameCardBase* card, float scale)
{
    carddetail::ShowFrame(node("sprite_ninjaicon"), card->GetCardFrame(0));
    gx::GXNode* holder = node("sprite_ninjaicon");
    gx::GXSpriteFrame* icon = card->GetCardIcon(0);
    // This check comes before the clearing, so a card without a picture leaves the holder's
    // children as they were.
    if (!holder || !icon)
        return;
    holder->removeAllChildrenWithCleanup(true);
    gx::GXSprite* sprite = gx::GXSprite::createWithSpriteFrame(icon);
    const gx::GXSize size = holder->getContentSize();
    // With the anchor in the middle, half the holder's size centres the picture: a holder of 100
    // by 80 places it at 50, 40.
    sprite->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
    sprite->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
    if (scale != 1.0f)
        sprite->setScale(scale);
    holder->addChild(sprite);
}

// Quality 3 puts a sprite on star nodes 1 to 3 and leaves 4 and 5 empty. A quality above 5 still
// shows five, and zero or less shows none.
void CMyBackpackCardView::fillStars(int quality)
{
    for (int i = 1; i <= 5; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "sprite_star%d", i);
        gx::GXNode* star = node(name);
        if (!star)
            continue;
        // A refilled row draws each star once.
        star->removeAllChildrenWithCleanup(true);
        // The test comes after the clearing, so a row reused for a card of lower quality loses its
        // surplus stars.
        if (i > quality)
            continue;
        if (gx::GXSprite* sprite = gx::GXSprite::createWithSpriteFrameName("com_normal_star")) {
            sprite->setAnchorPoint(gx::GXPoint(0, 0));
            sprite->setPosition(gx::GXPoint(0, 0));
            star->addChild(sprite);
        }
    }
}

// The last step shared by the card fills. It indexes m_shown by kind without a check, which holds
// because Fill calls the fills only for a valid kind.
void CMyBackpackCardView::finishCard(IGameCardBase* card)
{
    fillStars(card->GetQuality());
    m_shown[m_kind] = card;
    carddetail::SetVisible(node("label_equiped"), card->IsInUse());
    // Both layers are set each time, because a reused row may have been the tips row before.
    carddetail::SetVisible(node("layer_info"), true);
    carddetail::SetVisible(node("layer_tips"), false);
}

void CMyBackpackCardView::initNinja()
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    CPlayerNinja* ninja = player ? player->GetObjByIndex<CPlayerNinja>(m_rowIndex) : nullptr;
    // The list asks for one row more than there are cards, so the last index finds no card here
    // and becomes the tips row. The other fills do the same.
    if (!ninja) {
        fillTips();
        return;
    }
    // The button is shown under the same two conditions that initCustomClicks uses for its click
    // area; change them together, or a visible button would not react.
    carddetail::SetVisible(node("sprite_btn_split"), MaySplit(ninja->GetQuality()) && !ninja->IsInUse());
    fillCommon(ninja);
    carddetail::ShowFrame(node("sprite_ninjaicon"), ninja->GetCardFrame(0));
    // Ninjas have a separate node for the picture, so fillIcon is not used: the frame goes to
    // sprite_ninjaicon and the picture to node_ninjaicon.
    if (gx::GXNode* holder = node("node_ninjaicon")) {
        if (gx::GXSpriteFrame* icon = ninja->GetCardIcon(0)) {
            holder->removeAllChildrenWithCleanup(true);
            gx::GXSprite* sprite = gx::GXSprite::createWithSpriteFrame(icon);
            const gx::GXSize size = holder->getContentSize();
            sprite->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
            sprite->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
            holder->addChild(sprite);
        }
    }
    const int strength = ninja->GetStrengthLevel();
    // Both glow holders are emptied before they are filled, so refilling the row does not stack
    // one glow on another.
    if (gx::GXNode* back = node("node_shadow_back")) {
        back->removeAllChildrenWithCleanup(true);
        CGameObjElement::SetFrameShadowBack(back->getContentSize(), back, strength, ninja->GetLevel());
    }
    if (gx::GXNode* front = node("node_shadow_front")) {
        front->removeAllChildrenWithCleanup(true);
        CGameObjElement::SetFrameShadowFront(front->getContentSize(), front, strength, ninja->GetLevel());
    }
    ShowNamed(node("sprite_ninjacamp"), AttributeIcon(attri_icon, ninja->GetCamp()));
    // The strength bonus is worked out from the unraised range and added to both ends, so the
    // width of the range stays the same: 10 to 20 with a gain of 5 reads "15-25".
    auto ranged = [&](int low, int high) {
        const int gain = CNinjaDetailView::StrengthBonus(strength, low, high);
        return Range("%d-%d", low + gain, high + gain);
    };
    setLabelText(node("label_attack"), ranged(ninja->GetAttackMin(), ninja->GetAttackMax()).c_str());
    setLabelText(node("label_defense"), ranged(ninja->GetDefenseMin(), ninja->GetDefenseMax()).c_str());
    setLabelText(node("label_charkra"), ranged(ninja->GetChakraMin(), ninja->GetChakraMax()).c_str());
    finishCard(ninja);
    // Shown again here because fillTips hides it for this kind. A corner without a frame for the
    // reincarnation level is hidden, so a reused row does not keep the last ninja's corner.
    if (gx::GXNode* inlay = node("node_inlay_frame")) {
        inlay->setVisible(true);
        const int reincarnation = ninja->GetReincarnationLevel();
        gx::GXSpriteFrame* top = CGameObjElement::GetTopInlayFrame(0, reincarnation);
        carddetail::ShowFrame(node("sprite_frame_corner1"), top);
        carddetail::SetVisible(node("sprite_frame_corner1"), top != nullptr);
        gx::GXSpriteFrame* down = CGameObjElement::GetDownInlayFrame(0, reincarnation);
        carddetail::ShowFrame(node("sprite_frame_corner2"), down);
        carddetail::SetVisible(node("sprite_frame_corner2"), down != nullptr);
    }
}

void CMyBackpackCardView::initWeapon()
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    CPlayerWeapon* card = player ? player->GetObjByIndex<CPlayerWeapon>(m_rowIndex) : nullptr;
    if (!card) {
        fillTips();
        return;
    }
    fillCommon(card);
    setLabelText(node("label_attack"), Range("%d--%d", card->GetAttackMin(), card->GetAttackMax()).c_str());
    fillIcon(card, 1.0f);
    finishCard(card);
}

void CMyBackpackCardView::initAomors()
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    CPlayerArmor* card = player ? player->GetObjByIndex<CPlayerArmor>(m_rowIndex) : nullptr;
    if (!card) {
        fillTips();
        return;
    }
    fillCommon(card);
    setLabelText(node("label_defense"), Range("%d--%d", card->GetDefenseMin(), card->GetDefenseMax()).c_str());
    fillIcon(card, 1.0f);
    finishCard(card);
}

void CMyBackpackCardView::initAccessoris()
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    CPlayerAccessories* card = player ? player->GetObjByIndex<CPlayerAccessories>(m_rowIndex) : nullptr;
    if (!card) {
        fillTips();
        return;
    }
    fillCommon(card);
    setLabelText(node("label_charkra"), Range("%d-%d", card->GetChakraMin(), card->GetChakraMax()).c_str());
    fillIcon(card, 1.0f);
    finishCard(card);
}

void CMyBackpackCardView::initNinjutsu()
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    CPlayerNinjutsu* card = player ? player->GetObjByIndex<CPlayerNinjutsu>(m_rowIndex) : nullptr;
    if (!card) {
        fillTips();
        return;
    }
    fillCommon(card);
    setLabelText(node("label_attack"), Range("%d--%d", card->GetAttackMin(), card->GetAttackMax()).c_str());
    setLabelText(node("label_defense"), Range("%d--%d", card->GetDefenseMin(), card->GetDefenseMax()).c_str());
    // Ninjutsu and mark pictures are drawn at 0.9, while weapons, armor and accessories keep their
    // full size.
    fillIcon(card, kSmallIconScale);
    finishCard(card);
}

void CMyBackpackCardView::initMark()
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    CPlayerMark* card = player ? player->GetObjByIndex<CPlayerMark>(m_rowIndex) : nullptr;
    if (!card) {
        fillTips();
        return;
    }
    fillCommon(card);
    setLabelText(node("label_desctype"), card->GetEffectDesc().c_str());
    fillIcon(card, kSmallIconScale);
    finishCard(card);
}

// Works on the kind's own layout, which holds both layers, so no other file is read when a row
// changes between card and tips.
void CMyBackpackCardView::fillTips()
{
    carddetail::SetVisible(node("layer_info"), false);
    carddetail::SetVisible(node("layer_tips"), true);
    const Struct_Packtips tips = TipsOf(m_kind);
    setLabelText(node("label_tiptext"), tips.m_tiptext.c_str());
    // The title table has four entries, so a page above 3 leaves the title sprite as it is.
    if (tips.m_gotopage <= 3)
        ShowNamed(node("sprite_gotopagetitle"), textsprite[tips.m_gotopage]);
    if (m_kind == 0)
        carddetail::SetVisible(node("node_inlay_frame"), false);
    // The mark tips have no store link. Hiding the button also removes its click area, since
    // initCustomClicks takes only a visible one.
    if (m_kind == 5) {
        carddetail::SetVisible(node("sprite_gotostore"), false);
        carddetail::SetVisible(node("sprite_gotostoretitle"), false);
    }
}

// Rebuilds the areas for what the row shows now. On a card row they are 0 detail, 1 upgrade, 2
// split; on a tips row 0 store, 1 page. ClickBegin picks the pressed look by these numbers.
void CMyBackpackCardView::initCustomClicks()
{
    // Cleared first, because only the nodes found below are set again. A tips row would otherwise
    // keep the split area of the card it replaced.
    for (ClickArea& area : m_areas)
        area = ClickArea();
    gx::GXNode* info = node("layer_info");
    auto set = [&](int i, gx::GXNode* box, Handler handler, gx::GXNode* pressed) {
        // The box is in the coordinates of the node's parent, while touches are tested in the
        // row's, so the two spaces have to coincide for a hit to be right.
        m_areas[i].area = box->boundingBox();
        m_areas[i].handler = handler;
        m_areas[i].node = pressed;
    };
    if (info && info->isVisible()) {
        // The touch box is the picture frame, but the node remembered as pressed is
        // sprite_btn_markd. With an invalid kind the handler is null and the area matches nothing.
        if (gx::GXNode* icon = node("sprite_ninjaicon"))
            set(0, icon, validKind() ? m_details[m_kind] : nullptr, node("sprite_btn_markd"));
        if (gx::GXNode* upgrade = node("sprite_btn_upgrade"))
            set(1, upgrade, &CMyBackpackCardView::upgradeClick, upgrade);
        gx::GXNode* split = node("sprite_btn_split");
        // The cast yields null for cards that are not ninjas, so other kinds get no split area
        // even if their layout has the node.
        auto* ninja = dynamic_cast<CPlayerNinja*>(GetShownCard());
        if (split && ninja && !ninja->IsInUse() && MaySplit(ninja->GetQuality()))
            set(2, split, &CMyBackpackCardView::splitClick, split);
        return;
    }
    gx::GXNode* store = node("sprite_gotostore");
    if (store && store->isVisible())
        set(0, store, &CMyBackpackCardView::GotoStore, store);
    gx::GXNode* page = node("sprite_gotopage");
    if (page && page->isVisible())
        set(1, page, &CMyBackpackCardView::GotoPage, page);
}

void CMyBackpackCardView::ClickBegin(const gx::GXPoint& worldPoint)
{
    const gx::GXPoint point = convertToNodeSpace(worldPoint);
    int hit = -1;
    // The lowest area wins where two overlap, the same order in which
    // CMyBackpackView::tableCellTouched looks for the handler, so the pressed look and the action
    // agree.
    for (int i = 0; i < kClickAreas && hit < 0; ++i) {
        if (m_areas[i].Contains(point))
            hit = i;
    }
    if (hit < 0)
        return;
    m_pressed = m_areas[hit].node;
    gx::GXNode* info = node("layer_info");
    const bool cardRow = info && info->isVisible();
    const char* look = nullptr;
    // Only some areas have a look: the store link on a tips row turns red, and area 1 turns green
    // on both kinds of row. The detail and split areas show nothing.
    if (hit == 0 && !cardRow)
        look = "com_btn_red_02";
    else if (hit == 1)
        look = "com_btn_green_02";
    // A node that already carries the tagged look gets no second one, since ClearPressed removes a
    // single child.
    if (!look || !m_pressed || m_pressed->getChildByTag(kPressedTag))
        return;
    gx::extension::GXScale9Sprite* pressed = gx::extension::GXScale9Sprite::createWithSpriteFrameName(look);
    if (!pressed)
        return;
    // Stretched to the node's size and anchored at its lower left corner, the look covers the
    // whole button.
    pressed->setPreferredSize(m_pressed->getContentSize());
    pressed->setAnchorPoint(gx::GXPoint(0, 0));
    pressed->setPosition(gx::GXPoint(0, 0));
    pressed->setTag(kPressedTag);
    m_pressed->addChild(pressed);
}

// An area without a look also sets m_pressed, so the tag is tested before anything is removed.
void CMyBackpackCardView::ClearPressed()
{
    if (m_pressed && m_pressed->getChildByTag(kPressedTag))
        m_pressed->removeChildByTag(kPressedTag, true);
    m_pressed = nullptr;
}

void CMyBackpackCardView::RunClickArea(int i)
{
    if (i >= 0 && i < kClickAreas && m_areas[i].handler) {
        const auto call = m_areas[i].handler;
        (this->*call)();
    }
}

void CMyBackpackCardView::clickNinja()
{
    auto* ninja = dynamic_cast<CPlayerNinja*>(m_shown[0]);
    CMainMenu* hub = Hub(this);
    if (!ninja || !hub)
        return;
    auto* dialog = new CNinjaDetailView();
    dialog->init();
    dialog->SetNinja(ninja);
    dialog->IsGroupView(false);
    // The row is the dialog's delegate, so the dialog's buttons come back to the onClose and onBtn
    // methods below.
    dialog->SetDelegate(this, this);
    hub->AddDialog(dialog, CMainMenu::kDialogLayerZ);
    // Gives up the reference from new. The dialog has already been handed to the hub, so it must
    // not be used here afterwards.
    dialog->release();
}

// The numbers are the kinds, so each method reads the slot that finishCard filled for it.
void CMyBackpackCardView::clickWeapon() { showEquipDetail(m_shown[1]); }
void CMyBackpackCardView::clickAomors() { showEquipDetail(m_shown[2]); }
void CMyBackpackCardView::clickAccessoris() { showEquipDetail(m_shown[3]); }
void CMyBackpackCardView::clickNinjutsu() { showEquipDetail(m_shown[4]); }
void CMyBackpackCardView::clickMark() { showEquipDetail(m_shown[5]); }

void CMyBackpackCardView::showEquipDetail(IGameCardBase* card)
{
    CMainMenu* hub = Hub(this);
    if (!card || !hub)
        return;
    auto* dialog = new CEquipDetailView();
    dialog->init();
    dialog->SetEquip(card);
    dialog->IsGroupView(false);
    dialog->SetDelegate(this, this);
    hub->AddDialog(dialog, CMainMenu::kDialogLayerZ);
    dialog->release();
}

void CMyBackpackCardView::upgradeClick()
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    CMainMenu* hub = Hub(this);
    if (!hub)
        return;
    auto* upgrade = new CUpgradeView();
    upgrade->SetUpgradeCard(GetShownCard(), m_kind);
    // The scroll offset travels in the bag under the keys that CMyBackpackView::InitWithNode reads
    // to restore it. The bag holds ints, so -120.7 is kept as -120; without a list the offset is
    // zero.
    gx::extension::GXTableView* list = m_owner ? m_owner->GetTable() : nullptr;
    const gx::GXPoint offset = list ? list->getContentOffset() : gx::GXPoint();
    auto* bag = new CUIMessger();
    bag->AddData("offsetx", static_cast<int>(offset.x));
    bag->AddData("offsety", static_cast<int>(offset.y));
    bag->AddData("from", E_BACKPACKVIEW);
    // The card and the bag are set before the screen change, so the upgrade screen has both when
    // it is opened.
    upgrade->SetInitMessager(bag);
    bag->release();
    hub->ChangeToSub(upgrade, E_UPGRADEVIEW);
}

void CMyBackpackCardView::splitClick()
{
    auto* ninja = dynamic_cast<CPlayerNinja*>(GetShownCard());
    if (!ninja)
        return;
    gx::GXLuaEngine* engine = gx::GXLuaEngine::defaultEngine();
    // The script file is run on each click before its function is called, and a non-zero result
    // ends the click there. The function receives the ninja's GUID, not the object.
    if (engine->executeScriptFile(kSplitScript) != 0)
        return;  // the engine has logged the missing file
    engine->startCallFunction(kSplitFunction);
    engine->getLuaStack()->pushInt(ninja->GetGUID());
    engine->endCallFunction(1);
}

// Page 3 is the marks list, 2 the fight list, and other values lead to E_GAMEROUND, which is why
// titles 0 and 1 in textsprite are the same.
void CMyBackpackCardView::GotoPage()
{
    CMainMenu* hub = Hub(this);
    if (!hub)
        return;
    const Struct_Packtips tips = TipsOf(m_kind);
    if (tips.m_gotopage == 3) {
        Struct_Functionconfig rule;
        CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
        const auto level = static_cast<uint32_t>(player ? player->GetPlayerInfoData()->m_level : 0);
        // With a needed level of 20, level 19 gets the tip text and level 20 gets in. If the rule
        // row is missing there is no level check; without player data the level counts as 0.
        if (fightview::TableRow(kMarksRule, rule) && level < rule.m_needlevel) {
            hub->ShowTextTip(rule.m_tip.c_str(), -1.0f);
            return;
        }
        hub->ChangeToSub(E_MARKLSTVIEW);
        return;
    }
    hub->ChangeToSub(tips.m_gotopage == 2 ? E_FIGHTLISTEVIEW : E_GAMEROUND);
}

void CMyBackpackCardView::GotoStore()
{
    CMainMenu* hub = Hub(this);
    if (!hub)
        return;
    const Struct_Packtips tips = TipsOf(m_kind);
    auto* store = new CStoreItemsView();
    // The record counts tabs from 1 and the store from 0, so 1 becomes 0 and 2 becomes 1. With
    // other values no tab is chosen here.
    if (tips.m_storetab == 2)
        store->SetTabView(1);
    else if (tips.m_storetab == 1)
        store->SetTabView(0);
    store->FocusItemID(static_cast<int>(tips.m_itemid));
    hub->ChangeToSub(store, E_STOREITEMSVIEW);
}

// Used by the upgrade buttons of both dialogs. Unlike upgradeClick it passes no scroll offset.
void CMyBackpackCardView::openUpgrade()
{
    CMainMenu* hub = Hub(this);
    if (!hub)
        return;
    auto* upgrade = new CUpgradeView();
    upgrade->SetUpgradeCard(GetShownCard(), m_kind);
    hub->ChangeToSub(upgrade, E_UPGRADEVIEW);
}

void CMyBackpackCardView::onClose(CNinjaDetailView* dialog)
{
    dialog->removeFromParentAndCleanup(true);
}

// The change button only closes the dialog when it was opened from a backpack row.
void CMyBackpackCardView::onBtnChange(CNinjaDetailView* dialog)
{
    dialog->removeFromParentAndCleanup(true);
}

void CMyBackpackCardView::onBtnUpgrade(CNinjaDetailView* dialog)
{
    // After the screen change only the dialog argument is used and no member of the row; keep that
    // order when adding steps.
    openUpgrade();
    dialog->removeFromParentAndCleanup(true);
}

void CMyBackpackCardView::onBtnStrength(CNinjaDetailView* dialog)
{
    // Without a hub the strength screen is skipped, but the dialog still closes.
    if (CMainMenu* hub = Hub(this)) {
        auto* strength = new CStrengthView();
        strength->SetSelectedCard(GetShownCard());
        strength->SetBackMenu(E_DEFAULTMENU);
        hub->ChangeToSub(strength, E_STRENGTHVIEW);
    }
    dialog->removeFromParentAndCleanup(true);
}

void CMyBackpackCardView::onEquipClose(CEquipDetailView* dialog)
{
    dialog->removeFromParentAndCleanup(true);
}

void CMyBackpackCardView::onEquipBtnChange(CEquipDetailView* dialog)
{
    dialog->removeFromParentAndCleanup(true);
}

void CMyBackpackCardView::onEquipBtnUpgrade(CEquipDetailView* dialog)
{
    openUpgrade();
    dialog->removeFromParentAndCleanup(true);
}

void CMyBackpackCardView::onEquipBtnRemove(CEquipDetailView* dialog)
{
    dialog->removeFromParentAndCleanup(true);
}

// No control in a row's layout is bound by name, because touches reach the row through its click
// areas.
gx::extension::SEL_GXControlHandler CMyBackpackCardView::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    return nullptr;
}
