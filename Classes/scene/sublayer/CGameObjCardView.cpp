/*
 * Fills one row of a card picker and handles the taps on it. The view type selects both the row
 * file and the fill method; the fill fetches the player's card at the row's index, writes its
 * labels, icon and stars, and records it as the shown card. A change of type only marks the file
 * as stale, and InitUI reads it again before filling, so a reused row must go through InitUI after
 * its setters. A tap either marks the row as selected or opens a detail dialog for the recorded
 * card. That dialog calls back here, and the row switches the hub to the upgrade, strength or
 * picker screen.
 */
#include "Classes/scene/sublayer/CGameObjCardView.h"

#include "Classes/equipment/CPlayerAccessories.h"
#include "Classes/equipment/CPlayerArmor.h"
#include "Classes/equipment/CPlayerWeapon.h"
#include "Classes/gameobj/AttributeIcons.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CPlayerNinjutsu.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/sublayer/CEquipDetailView.h"
#include "Classes/scene/sublayer/CGameObjListView.h"
#include "Classes/scene/sublayer/CNinjaDetailView.h"
#include "Classes/scene/sublayer/CStrengthView.h"
#include "Classes/scene/sublayer/CUpgradeView.h"
#include "Classes/scene/sublayer/CardDetailSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"

#include <cstdio>

namespace {

constexpr int kSmallSize = 0;
constexpr int kStars = 5;
constexpr float kMarkIconScale = 0.88f;

// Indexed by the view type, as is kFills below, so both tables must follow the order of E_TAB_TYPE
// and change together with it.
const char* const kRowFiles[E_TAB_COUNT] = {
    "gameobjlist/ListNinja.ccbi",   "gameobjlist/ListWeapon.ccbi",   "gameobjlist/ListArmor.ccbi",
    "gameobjlist/ListAcciess.ccbi", "gameobjlist/ListNinjutsu.ccbi", "gameobjlist/ListMark.ccbi",
};

// The init operations by view type; 4 and 5 are the reverse of their
// order among the virtual operations.
void (CGameObjCardView::*const kFills[E_TAB_COUNT])() = {
    &CGameObjCardView::initNinja,      &CGameObjCardView::initWeapon,   &CGameObjCardView::initAomors,
    &CGameObjCardView::initAccessoris, &CGameObjCardView::initNinjutsu, &CGameObjCardView::initMark,
};

// Guards the tables and m_shown, which are all indexed by the view type and have E_TAB_COUNT as
// their limit.
bool validType(int type) { return type >= 0 && type < E_TAB_COUNT; }

std::string Format(const char* format, int a, int b)
{
    char text[48];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

template <typename T>
IGameCardBase* CardAt(CPlayerDataMgr& player, int index, bool all)
{
    // The same index can mean a different card in the two lists, so the row's index must be
    // counted in the list that `all` selects.
    return all ? player.GetObjByIndex<T>(index) : player.GetNotUsedObjByIndex<T>(index);
}

void ShowIcon(gx::GXNode* holder, gx::GXSpriteFrame* icon, float scale)
{
    gx::GXSprite* sprite = gx::GXSprite::createWithSpriteFrame(icon);
    if (!sprite)
        return;
    // The icon is centred by the holder's size: 100 by 80 puts it at (50, 40). The holder must not
    // be null, and its old children stay, so callers clear it first.
    const gx::GXSize size = holder->getContentSize();
    sprite->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
    sprite->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
    sprite->setScale(scale);
    holder->addChild(sprite);
}

void Empty(gx::GXNode* node)
{
    if (node)
        node->removeAllChildrenWithCleanup(true);
}

}  // namespace

const char* CGameObjCardView::FileOf(int viewType)
{
    return validType(viewType) ? kRowFiles[viewType] : nullptr;
}

bool CGameObjCardView::init()
{
    if (!GXLayer::init())
        return false;
    ReadCCB();
    fill();
    return true;
}

void CGameObjCardView::InitUI()
{
    // A row that keeps its type skips the read and is only filled again, which is why the fill
    // methods must replace what an earlier card left behind.
    if (m_fileStale)
        ReadCCB();
    fill();
}

void CGameObjCardView::SetViewType(E_TAB_TYPE type)
{
    // Only the mark is set here; the old nodes stay until InitUI reads the new file. Going to
    // another type and back before that still causes a read.
    if (type != m_viewType)
        m_fileStale = true;
    m_viewType = type;
}

IGameObjBase* CGameObjCardView::GetShownCard() const
{
    return GetShownCard(m_viewType);
}

IGameObjBase* CGameObjCardView::GetShownCard(int viewType) const
{
    return validType(viewType) ? m_shown[viewType] : nullptr;
}

void CGameObjCardView::ReadCCB()
{
    // The names are dropped along with the nodes they refer to, so getNode cannot return one that
    // has been removed.
    m_nodes.clear();
    removeAllChildrenWithCleanup(true);
    // Cleared before the file is looked up, so a type outside the table leaves an empty row and is
    // not tried again by each InitUI.
    m_fileStale = false;
    const char* file = FileOf(m_viewType);
    if (!file)
        return;
    ReadUIFile(file, GetParentSize(), false);
}

void CGameObjCardView::fill()
{
    if (validType(m_viewType)) {
        const auto call = kFills[m_viewType];
        (this->*call)();
    }
}

IGameCardBase* CGameObjCardView::FetchCard()
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    if (!player)
        return nullptr;
    // Without an owning list the row falls back to the cards that are not in use.
    const bool all = m_owner && m_owner->IsViewAll();
    switch (m_viewType) {
    case E_TAB_NINJA: return CardAt<CPlayerNinja>(*player, m_index, all);
    case E_TAB_WEAPON: return CardAt<CPlayerWeapon>(*player, m_index, all);
    case E_TAB_ARMOR: return CardAt<CPlayerArmor>(*player, m_index, all);
    case E_TAB_ACCESSORY: return CardAt<CPlayerAccessories>(*player, m_index, all);
    case E_TAB_NINJUTSU: return CardAt<CPlayerNinjutsu>(*player, m_index, all);
    case E_TAB_MARK: return CardAt<CPlayerMark>(*player, m_index, all);
    default: return nullptr;
    }
}

// A row without a card forgets the card it showed: its tap must choose
// nothing and its picture open nothing.
void CGameObjCardView::setShown(IGameCardBase* card)
{
    // Only the current type's slot is written, so the slots of other types keep what they had;
    // GetShownCard without an argument reads the current one.
    if (validType(m_viewType))
        m_shown[m_viewType] = card;
}

void CGameObjCardView::fillStars(int quality)
{
    for (int i = 1; i <= kStars; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "sprite_star%d", i);
        gx::GXNode* holder = getNode(name);
        if (!holder)
            continue;
        // Each holder is emptied before the test, so a reused row loses surplus stars. With
        // quality 3, holders 1 to 3 get a star and 4 and 5 stay empty; a quality of 0 fills none,
        // and one above 5 fills all five.
        holder->removeAllChildrenWithCleanup(true);
        if (i > quality)
            continue;
        gx::GXSprite* star = gx::GXSprite::createWithSpriteFrame(carddetail::CachedFrame("com_normal_star"));
        if (!star)
            continue;
        star->setAnchorPoint(gx::GXPoint(0, 0));
        star->setPosition(gx::GXPoint(0, 0));
        holder->addChild(star);
    }
}

void CGameObjCardView::fillCommon(IGameCardBase& card, gx::GXNode* iconHolder, float iconScale, bool clearAlways)
{
    // The callers pass "sprite_ninjaicon" as the holder too, so the icon becomes a child of the
    // frame's sprite and is centred on it once the frame is set.
    carddetail::ShowFrame(getNode("sprite_ninjaicon"), card.GetCardFrame(kSmallSize));
    gx::GXSpriteFrame* icon = card.GetCardIcon(kSmallSize);
    // With clearAlways a card that has no icon still empties the holder; without it the holder is
    // touched only when there is a new icon to put in.
    if (iconHolder && (clearAlways || icon))
        iconHolder->removeAllChildrenWithCleanup(true);
    if (iconHolder && icon)
        ShowIcon(iconHolder, icon, iconScale);
    fillStars(card.GetQuality());
    setShown(&card);
}

void CGameObjCardView::initNinja()
{
    FillNinja(FetchCard());
}

void CGameObjCardView::FillNinja(IGameCardBase* card)
{
    auto* ninja = dynamic_cast<CPlayerNinja*>(card);
    gx::GXNode* inlay = getNode("node_inlay_frame");
    // Covers both an empty index and a card that is not a ninja. The inlay is hidden and the slot
    // cleared, while the labels are left as they are.
    if (!ninja) {
        carddetail::SetVisible(inlay, false);
        setShown(nullptr);
        return;
    }
    setLabelText(getNode("label_name"), ninja->GetName().c_str());
    setLabelText(getNode("label_level"), ninja->GetLevel());
    setLabelText(getNode("label_attack"), Format("%d-%d", ninja->GetAttackMin(), ninja->GetAttackMax()).c_str());
    setLabelText(getNode("label_defense"), Format("%d-%d", ninja->GetDefenseMin(), ninja->GetDefenseMax()).c_str());
    carddetail::ShowFrame(getNode("sprite_ninjaicon"), ninja->GetCardFrame(kSmallSize));
    // A camp without an attribute icon leaves the camp sprite unchanged.
    if (const char* attribute = AttributeIcon(attri_icon, ninja->GetCamp()))
        carddetail::ShowFrame(getNode("sprite_ninjacamp"), carddetail::CachedFrame(attribute));
    gx::GXNode* back = getNode("node_shadow_back");
    gx::GXNode* front = getNode("node_shadow_front");
    gx::GXNode* holder = getNode("node_icon");
    // All three are emptied before being filled, or a reused row would pile the new ninja's
    // picture on top of the previous one.
    Empty(back);
    Empty(front);
    Empty(holder);
    if (back)
        CGameObjElement::SetFrameShadowBack(back->getContentSize(), back, ninja->GetStrengthLevel(),
                                            ninja->GetLevel());
    if (front)
        CGameObjElement::SetFrameShadowFront(front->getContentSize(), front, ninja->GetStrengthLevel(),
                                             ninja->GetLevel());
    if (gx::GXSpriteFrame* icon = ninja->GetCardIcon(kSmallSize)) {
        if (holder) {
            ShowIcon(holder, icon, 1.0f);
            holder->setVisible(true);
        }
    }
    fillStars(ninja->GetQuality());
    // The card is recorded before the early return below, so a row file without an inlay node
    // still reacts to taps.
    setShown(ninja);
    if (!inlay)
        return;
    inlay->setVisible(true);
    const int reincarnation = ninja->GetReincarnationLevel();
    const struct {
        const char* name;
        gx::GXSpriteFrame* frame;
    } corners[] = {
        {"sprite_frame_corner1", CGameObjElement::GetTopInlayFrame(kSmallSize, reincarnation)},
        {"sprite_frame_corner2", CGameObjElement::GetDownInlayFrame(kSmallSize, reincarnation)},
    };
    // A reincarnation level that has no inlay frame hides its corner, and a later ninja with a
    // frame makes it visible again.
    for (const auto& corner : corners) {
        gx::GXNode* sprite = getNode(corner.name);
        carddetail::ShowFrame(sprite, corner.frame);
        carddetail::SetVisible(sprite, corner.frame != nullptr);
    }
}

void CGameObjCardView::initWeapon()
{
    IGameCardBase* card = FetchCard();
    if (!card)
        return setShown(nullptr);
    setLabelText(getNode("label_name"), card->GetName().c_str());
    setLabelText(getNode("label_level"), card->GetLevel());
    // A weapon row shows the upper attack value alone, as an armour row does with defence;
    // accessories and ninjutsu show a range.
    setLabelText(getNode("label_attack"), card->GetAttackMax());
    fillCommon(*card, getNode("sprite_ninjaicon"), 1.0f, false);
}

void CGameObjCardView::initAomors()
{
    IGameCardBase* card = FetchCard();
    if (!card)
        return setShown(nullptr);
    setLabelText(getNode("label_name"), card->GetName().c_str());
    setLabelText(getNode("label_level"), card->GetLevel());
    setLabelText(getNode("label_defense"), card->GetDefenseMax());
    fillCommon(*card, getNode("sprite_ninjaicon"), 1.0f, false);
}

void CGameObjCardView::initAccessoris()
{
    IGameCardBase* card = FetchCard();
    if (!card)
        return setShown(nullptr);
    setLabelText(getNode("label_name"), card->GetName().c_str());
    setLabelText(getNode("label_level"), card->GetLevel());
    setLabelText(getNode("label_charkra"), Format("%d-%d", card->GetChakraMin(), card->GetChakraMax()).c_str());
    fillCommon(*card, getNode("sprite_ninjaicon"), 1.0f, false);
}

void CGameObjCardView::initNinjutsu()
{
    IGameCardBase* card = FetchCard();
    if (!card)
        return setShown(nullptr);
    setLabelText(getNode("label_name"), card->GetName().c_str());
    setLabelText(getNode("label_level"), card->GetLevel());
    // The ninjutsu row separates its limits with two hyphens, so 12 and 30 read "12--30", where
    // the ninja row writes "12-30".
    setLabelText(getNode("label_attack"), Format("%d--%d", card->GetAttackMin(), card->GetAttackMax()).c_str());
    setLabelText(getNode("label_defense"), Format("%d--%d", card->GetDefenseMin(), card->GetDefenseMax()).c_str());
    fillCommon(*card, getNode("sprite_ninjaicon"), 1.0f, true);
}

void CGameObjCardView::initMark()
{
    IGameCardBase* card = FetchCard();
    if (!card)
        return setShown(nullptr);
    setLabelText(getNode("label_name"), card->GetName().c_str());
    setLabelText(getNode("label_level"), card->GetLevel());
    setLabelText(getNode("label_desctype"), card->GetDesc().c_str());
    // The mark's picture is drawn at 0.88 of its size, so one 100 wide covers 88; the other types
    // use full size.
    fillCommon(*card, getNode("sprite_ninjaicon"), kMarkIconScale, false);
}

bool CGameObjCardView::inside(const char* name, const gx::GXPoint& location)
{
    gx::GXNode* node = getNode(name);
    if (!node || !node->getParent())
        return false;
    // The bounding box is given in the parent's space, so the touch point is converted to the
    // parent and not to the node itself. Without a node or a parent the answer is false.
    return node->boundingBox().containsPoint(node->getParent()->convertToNodeSpace(location));
}

void CGameObjCardView::ClickBegin(const gx::GXPoint& location)
{
    if (!inside("sprite_btn_upgrade", location))
        return;
    CSoundMgr::Play(CSoundMgr::kClickSound);
    // This node cannot be null here, since inside() has just found it under the same name.
    gx::GXNode* button = getNode("sprite_btn_upgrade");
    // The tag marks the pressed picture, so repeated touches play the sound again but never stack
    // a second overlay.
    if (button->getChildByTag(kPressedTag))
        return;
    gx::extension::GXScale9Sprite* pressed =
        gx::extension::GXScale9Sprite::createWithSpriteFrameName("com_btn_red_02");
    if (!pressed)
        return;
    // The overlay takes the button's size and lies on its lower left corner at z 1, which makes it
    // cover the button exactly.
    pressed->setPreferredSize(button->getContentSize());
    pressed->setAnchorPoint(gx::GXPoint(0, 0));
    pressed->setPosition(gx::GXPoint(0, 0));
    button->addChild(pressed, 1, kPressedTag);
}

void CGameObjCardView::ClickCancel()
{
    gx::GXNode* button = getNode("sprite_btn_upgrade");
    // This is what takes the pressed picture off, as ClickEnd leaves it in place. Calling it when
    // nothing is pressed does no harm.
    if (button && button->getChildByTag(kPressedTag))
        button->removeChildByTag(kPressedTag, true);
}

void CGameObjCardView::ClickEnd(const gx::GXPoint& location)
{
    // The two tests are independent: the upgrade button only sets the flag, while the picture
    // opens the dialog.
    if (inside("sprite_btn_upgrade", location))
        m_selected = true;
    if (inside("sprite_ninjaicon", location))
        openDetail();
}

void CGameObjCardView::openDetail()
{
    IGameObjBase* shown = GetShownCard();
    // A row that was filled without a card has a null slot, so a tap on its picture ends here.
    if (!shown)
        return;
    CMainMenu* hub = GetMainMenu();
    if (m_viewType == E_TAB_NINJA) {
        auto* ninja = dynamic_cast<CPlayerNinja*>(shown);
        if (!ninja)
            return;
        auto* dialog = new CNinjaDetailView();
        dialog->init();
        dialog->SetNinja(ninja);
        dialog->IsGroupView(false);
        // The row is its own dialog's delegate, so the upgrade, strength and change buttons come
        // back to the methods below.
        dialog->SetDelegate(this, this);
        if (hub)
            hub->AddDialog(dialog, CMainMenu::kDialogLayerZ);
        // Drops the creating reference, after which the dialog lives by the reference the hub
        // took. Without a hub nothing shows it and it is given up here.
        dialog->release();
        return;
    }
    auto* card = dynamic_cast<IGameCardBase*>(shown);
    if (!card)
        return;
    auto* dialog = new CEquipDetailView();
    dialog->init();
    dialog->SetEquip(card);
    dialog->IsGroupView(false);
    dialog->SetDelegate(this, this);
    if (hub)
        hub->AddDialog(dialog, CMainMenu::kDialogLayerZ);
    dialog->release();
}

void CGameObjCardView::onMenuItem(gx::GXObject*) {}

// From the equipment dialog a row answers only the upgrade button; closing, changing and removing
// call for nothing here.
void CGameObjCardView::onEquipClose(CEquipDetailView*) {}

void CGameObjCardView::onEquipBtnChange(CEquipDetailView*) {}

void CGameObjCardView::onEquipBtnRemove(CEquipDetailView*) {}

void CGameObjCardView::onClose(CNinjaDetailView*) {}

namespace {

// The upgrade screen for the card, back to the battle team.
void OpenUpgrade(IGameCardBase* card)
{
    CMainMenu* hub = GetMainMenu();
    if (!card || !hub)
        return;
    auto* view = new CUpgradeView();
    view->SetUpgradeCard(card, card->GetObjType());
    view->SetBackMenu(E_GAMEGROUPVIEW);
    hub->ChangeToSub(view, E_UPGRADEVIEW);
}

}  // namespace

void CGameObjCardView::onEquipBtnUpgrade(CEquipDetailView* dialog)
{
    if (!dialog)
        return;
    // The card is read from the dialog before the dialog is removed, since removal may destroy it.
    // If the card or the hub is missing, the dialog simply closes.
    OpenUpgrade(dialog->GetEquip());
    dialog->removeFromParentAndCleanup(true);
}

void CGameObjCardView::onBtnUpgrade(CNinjaDetailView* dialog)
{
    if (!dialog)
        return;
    OpenUpgrade(dialog->GetNinja());
    dialog->removeFromParentAndCleanup(true);
}

void CGameObjCardView::onBtnStrength(CNinjaDetailView* dialog)
{
    if (!dialog)
        return;
    if (CMainMenu* hub = GetMainMenu()) {
        auto* view = new CStrengthView();
        view->SetSelectedCard(dialog->GetNinja());
        view->SetBackMenu(E_GAMEGROUPVIEW);
        hub->ChangeToSub(view, E_STRENGTHVIEW);
    }
    // The dialog closes with or without a hub. After the switch only the dialog is used, not the
    // row's own members.
    dialog->removeFromParentAndCleanup(true);
}

// Cells live only in pickers, so the hub drops this switch to the type it
// shows: the dialog closes and the picker stays.
void CGameObjCardView::onBtnChange(CNinjaDetailView* dialog)
{
    if (!dialog)
        return;
    if (CMainMenu* hub = GetMainMenu()) {
        auto* picker = new CGameObjListView();
        auto* bag = new CUIMessger();
        bag->AddData("viewtype", E_TAB_NINJA);
        bag->AddData("viewall", 0);
        bag->AddData("from", E_GAMEGROUPVIEW);
        picker->SetInitMessager(bag);
        // The bag has been handed to the picker, so the creating reference is no longer needed.
        bag->release();
        hub->ChangeToSub(picker, E_GAMEOBJLISTVIEW);
    }
    dialog->removeFromParentAndCleanup(true);
}

gx::extension::SEL_GXControlHandler CGameObjCardView::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    // No control in a row file gets a handler from here; touches reach the row through ClickBegin,
    // ClickCancel and ClickEnd.
    return nullptr;
}
