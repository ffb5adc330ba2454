/*
 * Draws one team row and turns taps on it into dialogs, card pickers or a server request. Each
 * drawing fetches the team card afresh, chooses one of three layouts and records the slot
 * rectangles against which later taps are tested. A tap stores the selected slot and its command;
 * the picker's bag, the removal request and the check on its reply all read those two values. Rows
 * are reused by the list, so much of the drawing resets nodes an earlier drawing changed. A card
 * chosen in the picker is sent by CMyGroupView, while a removal is sent and answered here.
 */
#include "Classes/scene/sublayer/CMyGroupCardView.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/AttributeIcons.h"
#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CTeamCard.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/CTeamReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/sublayer/CEquipDetailView.h"
#include "Classes/scene/sublayer/CardDetailSupport.h"
#include "Classes/scene/sublayer/CGameObjListView.h"
#include "Classes/scene/sublayer/CMyGroupView.h"
#include "Classes/scene/sublayer/CNinjaDetailView.h"
#include "Classes/scene/sublayer/CStrengthView.h"
#include "Classes/scene/sublayer/CUpgradeView.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/platform/GXCommon.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "libs/gamedata/src/records/Struct_Newcardinfo.h"
#include "libs/gamedata/src/records/Struct_Ninjamatch.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kFile = "sub_ui/TeamNinjaView.ccbi";
constexpr float kPictureScale = 0.5f;
constexpr float kGearIconScale = 0.9f;

// What belongs to each gear and ninjutsu slot, in slot order.
struct SlotInfo {
    // Node name in the row file; its bounding box becomes the slot's hit area.
    const char* tapArea;
    CMyGroupCardView::Handler handler;
    // Command of the team change for this slot, kept in m_slotCmd until the request is made and
    // its reply compared.
    int cmd;
    // Passed to the picker as "viewtype"; the four ninjutsu slots share kind 4, so only the
    // command and slot number tell them apart.
    int pickerKind;
};

// The index here is also the index for CTeamCard::GetCard and for m_hitAreas, so reordering the
// entries breaks all three. Slot 1, for instance, is the armour, with command 2302 and picker kind
// 2. The ninja's slot, 8, lies past the end and must not be used as an index here.
const SlotInfo kSlots[CMyGroupCardView::kGearSlots] = {
    {"sprite_weaponicon", &CMyGroupCardView::weaponClick, 2301, 1},
    {"sprite_armoricon", &CMyGroupCardView::armorClick, 2302, 2},
    {"sprite_accesicon", &CMyGroupCardView::aeccClick, 2303, 3},
    {"sprite_markicon", &CMyGroupCardView::markClick, 2304, 5},
    {"sprite_skill1", &CMyGroupCardView::skillClick1, 2305, 4},
    {"sprite_skill2", &CMyGroupCardView::skillClick2, 2306, 4},
    {"sprite_skill3", &CMyGroupCardView::skillClick3, 2307, 4},
    {"sprite_skill4", &CMyGroupCardView::skillClick4, 2308, 4},
};

// A frame, or the sprite hidden when there is none.
void ShowOrHide(gx::GXNode* node, gx::GXSpriteFrame* frame)
{
    auto* sprite = dynamic_cast<gx::GXSprite*>(node);
    if (!sprite)
        return;
    if (frame)
        sprite->setDisplayFrame(frame);
    // Hiding matters on reuse: without it a row would keep the frame of the ninja it showed
    // before.
    sprite->setVisible(frame != nullptr);
}

// The cached frame of that name; a missing one leaves the sprite as it was.
void ShowNamed(gx::GXNode* node, const char* name)
{
    carddetail::ShowFrame(node, carddetail::CachedFrame(name));
}

// The centre in the node's own coordinates, which is what a child's position needs: a node of 80
// by 60 gives (40, 30) wherever it stands.
gx::GXPoint CentreOf(gx::GXNode* node)
{
    const gx::GXSize size = node->getContentSize();
    return gx::GXPoint(size.width / 2, size.height / 2);
}

gx::GXSprite* CentredSprite(gx::GXNode* holder, gx::GXSpriteFrame* frame)
{
    gx::GXSprite* sprite = gx::GXSprite::createWithSpriteFrame(frame);
    if (!sprite)
        return nullptr;
    sprite->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
    sprite->setPosition(CentreOf(holder));
    holder->addChild(sprite);
    return sprite;
}

// The buffer suits short patterns of two numbers: "%d-%d" takes at most 11 + 1 + 11 characters
// plus the terminator, and snprintf cuts off anything longer than the buffer.
std::string Format(const char* format, int a, int b)
{
    char text[48];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

// The parent size and team index have to be set before this call, because the file is read at that
// size and InitUI draws for that index at once.
bool CMyGroupCardView::init()
{
    if (!gx::GXLayer::init())
        return false;
    uifile::Read read = uifile::ReadFile(kFile, this, this, this, GetParentSize());
    AddPlist(read.sheets);
    if (read.root)
        addChild(read.root, 1);
    InitUI();
    return true;
}

gx::GXNode* CMyGroupCardView::node(const char* name) const
{
    return uifile::Find(m_nodes, name);
}

// Chooses the layout by ninja first and by the number of open positions second. With three open
// positions, index 2 without a ninja is drawn as an empty seat and index 3 as the next position.
// The gear and combination steps run after any layout and return at once when there is no team
// card.
void CMyGroupCardView::InitUI()
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    CActiveTeamMgr* team = player ? player->GetActiveTeam() : nullptr;
    m_teamCard = team ? team->GetTeamCardByIndex(m_teamIndex) : nullptr;
    CPlayerNinja* ninja = nullptr;
    if (m_teamCard && m_teamCard->HasNinja())
        ninja = dynamic_cast<CPlayerNinja*>(m_teamCard->GetCard(kNinjaSlot));
    if (ninja)
        drawNinja(ninja);
    else if (player && m_teamIndex < player->GetMaxTeamMembers())
        drawEmptySeat();
    else
        drawNextPosition();
    initEquip();
    initReadyCombin();
}

// Needs m_teamCard set, as InitUI ensures by taking the ninja from it. Also shows again the nodes
// that drawEmptySeat hides, since the same row may have been an empty seat before.
void CMyGroupCardView::drawNinja(CPlayerNinja* ninja)
{
    carddetail::SetVisible(node("layer_ninja"), true);
    carddetail::SetVisible(node("layer_tip"), false);
    setLabelText(node("label_level"), ninja->GetLevel());
    setLabelText(node("label_ninjaattack"),
                 Format("%d-%d", m_teamCard->GetAttackMin(), m_teamCard->GetAttackMax()).c_str());
    setLabelText(node("label_ninjadefense"),
                 Format("%d-%d", m_teamCard->GetDefenseMin(), m_teamCard->GetDefenseMax()).c_str());
    setLabelText(node("label_ninjacharkra"),
                 Format("%d-%d", m_teamCard->GetChakraMin(), m_teamCard->GetChakraMax()).c_str());
    setLabelText(node("label_ninjagroup"), Format("%d/%d", m_teamCard->GetCombinCount(), ninja->GetQuality()).c_str());
    setLabelText(node("label_ninjaname"), ninja->GetName().c_str());
    ShowNamed(node("sprite_ninjacamp"), AttributeIcon(attri_icon, ninja->GetCamp()));

    const int quality = ninja->GetQuality();
    // Quality 3 shows stars 01 to 03 and hides 04 and 05; all five are set each time so that none
    // stays lit from an earlier ninja.
    for (int i = 1; i <= 5; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "sprite_star0%d", i);
        carddetail::SetVisible(node(name), i <= quality);
    }

    const int strength = ninja->GetStrengthLevel();
    carddetail::SetVisible(node("sprite_strength_level_frame"), strength > 0);
    carddetail::SetVisible(node("sprite_strength_level_icon"), strength > 0);
    // Level 0 has no badge, so no frame is looked up for it; level 4 asks for
    // "cards_level_small_4".
    if (strength > 0) {
        char frame[40];
        std::snprintf(frame, sizeof frame, "cards_level_small_%d", strength);
        ShowNamed(node("sprite_strength_level_icon"), frame);
    }

    if (auto* icon = dynamic_cast<gx::GXSprite*>(node("sprite_ninjaicon"))) {
        if (gx::GXSpriteFrame* frame = ninja->GetCardFrame(1))
            icon->setDisplayFrame(frame);
        icon->setVisible(true);
    }
    carddetail::SetVisible(node("sprite_noninja"), false);

    if (gx::GXNode* pictures = node("layer_icon")) {
        // The picture is added as a new child on each drawing, so the old one must go first or
        // pictures would pile up. The two shadow nodes below are emptied for the same reason.
        pictures->removeAllChildrenWithCleanup(true);
        if (gx::GXSpriteFrame* frame = ninja->GetCardIcon(2)) {
            gx::GXSprite* picture = gx::GXSprite::createWithSpriteFrame(frame);
            picture->setAnchorPoint(gx::GXPoint(0, 0));
            picture->setPosition(gx::GXPoint(0, 0));
            picture->setScale(kPictureScale);
            pictures->addChild(picture);
        }
    }
    if (gx::GXNode* back = node("node_shadow_back")) {
        back->removeAllChildrenWithCleanup(true);
        CGameObjElement::SetFrameShadowBack(back->getContentSize(), back, strength, ninja->GetLevel());
    }
    if (gx::GXNode* front = node("node_shadow_front")) {
        front->removeAllChildrenWithCleanup(true);
        CGameObjElement::SetFrameShadowFront(front->getContentSize(), front, strength, ninja->GetLevel());
    }

    if (gx::GXNode* bar = node("sprite_ninjaexp")) {
        // At the top level the bar is full and carries a "Max" label, found by its tag so that a
        // redraw does not add a second. Below it the label is removed and the bar is scaled: a
        // ratio of 0.4 draws it at 40 percent of its width, and would squeeze any child label as
        // well.
        if (ninja->GetLevel() == ninja->GetMaxLevel()) {
            bar->setScaleX(1.0f);
            if (!bar->getChildByTag(kMaxLabelTag)) {
                gx::GXLabelTTF* max = gx::GXLabelTTF::create("Max", "Arial-BoldMT", 30);
                max->setColor(gx::gxColor3B{255, 255, 255});
                max->setTag(kMaxLabelTag);
                max->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
                max->setPosition(CentreOf(bar));
                bar->addChild(max);
            }
        } else {
            bar->removeChildByTag(kMaxLabelTag, true);
            bar->setScaleX(ninja->GetNextLevelRatio());
        }
    }

    const int reincarnation = ninja->GetReincarnationLevel();
    if (gx::GXNode* inlay = node("node_inlay_frame")) {
        // drawEmptySeat hides this parent, so it is shown again before its two corners are set one
        // by one.
        inlay->setVisible(true);
        ShowOrHide(node("sprite_frame_corner1"), CGameObjElement::GetTopInlayFrame(1, reincarnation));
        ShowOrHide(node("sprite_frame_corner2"), CGameObjElement::GetDownInlayFrame(1, reincarnation));
    }
    if (gx::GXNode* dragon = node("sprite_dragon_icon"))
        ShowOrHide(dragon, CGameObjElement::GetFrameDragon(1, reincarnation));

    // The rectangles are copies taken at this moment; moving a slot sprite later needs another
    // drawing before taps follow it. A slot whose node is not found gets a null handler, which
    // ClickEnd skips.
    for (int s = 0; s < kGearSlots; ++s) {
        gx::GXNode* area = node(kSlots[s].tapArea);
        m_hitAreas[s].area = area ? area->boundingBox() : gx::GXRect();
        m_hitAreas[s].handler = area ? kSlots[s].handler : nullptr;
    }
}

// Null handlers switch off the gear taps, so a reused row without a ninja does not react to the
// rectangles of its former one.
void CMyGroupCardView::clearHitAreas()
{
    for (HitArea& hit : m_hitAreas)
        hit = HitArea();
}

// Uses the ninja layer with its details blanked. The ninja icon is hidden but keeps its bounding
// box, which ClickEnd still tests, so a tap on the seat opens the picker.
void CMyGroupCardView::drawEmptySeat()
{
    clearHitAreas();
    carddetail::SetVisible(node("layer_tip"), false);
    carddetail::SetVisible(node("layer_ninja"), true);
    carddetail::SetVisible(node("sprite_ninjaicon"), false);
    carddetail::SetVisible(node("sprite_noninja"), true);
    for (const char* label : {"label_ninjaattack", "label_ninjadefense", "label_ninjacharkra", "label_ninjagroup"})
        setLabelText(node(label), "");
    setLabelText(node("label_ninjaname"), "?");
    for (int i = 1; i <= 5; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "sprite_star0%d", i);
        carddetail::SetVisible(node(name), false);
    }
    carddetail::SetVisible(node("node_inlay_frame"), false);
    carddetail::SetVisible(node("sprite_dragon_icon"), false);
}

void CMyGroupCardView::drawNextPosition()
{
    clearHitAreas();
    carddetail::SetVisible(node("layer_tip"), true);
    carddetail::SetVisible(node("layer_ninja"), false);
    Struct_Newcardinfo row;
    // Table ids start at 1 and team indexes at 0, so index 3 reads row 4. When there is no such
    // row, both layers end up hidden and the row stays blank.
    if (!fightview::TableRow(m_teamIndex + 1, row)) {
        carddetail::SetVisible(node("layer_tip"), false);
        return;
    }
    const std::string text = row.m_text1 + "\n" + row.m_text2 + "\n" + row.m_text3 + "\n" + row.m_text4 + "\n" +
                             row.m_text5;
    setLabelText(node("label_param1"), text.c_str());
}

// Slot s uses nodes numbered s + 1: slot 0 fills "label_equip1", "sprite_equipbar1" and
// "node_icon1".
void CMyGroupCardView::initEquip()
{
    if (!m_teamCard)
        return;
    for (int s = 0; s < kGearSlots; ++s) {
        char label[24];
        char bar[24];
        char holder[24];
        std::snprintf(label, sizeof label, "label_equip%d", s + 1);
        std::snprintf(bar, sizeof bar, "sprite_equipbar%d", s + 1);
        std::snprintf(holder, sizeof holder, "node_icon%d", s + 1);
        IGameCardBase* card = m_teamCard->GetCard(s);
        carddetail::SetVisible(node(label), card != nullptr);
        carddetail::SetVisible(node(bar), card != nullptr);
        gx::GXNode* icons = node(holder);
        // Emptied before the card is checked, so that a slot whose card was just removed loses its
        // picture too.
        if (icons)
            icons->removeAllChildrenWithCleanup(true);
        if (!card)
            continue;
        char level[24];
        std::snprintf(level, sizeof level, "LV:%d", card->GetLevel());
        setLabelText(node(label), level);
        if (!icons)
            continue;
        // The frame is added before the picture; both have the same z order, so the order of
        // adding puts the picture on top.
        if (gx::GXSpriteFrame* frame = card->GetCardFrame(0))
            CentredSprite(icons, frame);
        if (gx::GXSpriteFrame* picture = card->GetCardIcon(0)) {
            if (gx::GXSprite* sprite = CentredSprite(icons, picture))
                sprite->setScale(kGearIconScale);
        }
    }
}

void CMyGroupCardView::initReadyCombin()
{
    if (!m_teamCard)
        return;
    // Several combinations may be ready, but only the first is described; with none, the hint
    // layer is hidden.
    const std::vector<int32_t> ready = m_teamCard->GetReadyCombin();
    if (ready.empty()) {
        carddetail::SetVisible(node("layer_morecom"), false);
        return;
    }
    Struct_Ninjamatch row;
    if (!fightview::TableRow(ready.front(), row))
        return;
    carddetail::SetVisible(node("layer_morecom"), true);
    setLabelText(node("label_morecom"), row.m_desc.c_str());
}

// The ninja picture is tested before the slots, and with a team card a tap on it ends here even
// when it opens nothing. Otherwise the first slot whose rectangle holds the point wins.
void CMyGroupCardView::ClickEnd(const gx::GXPoint& location)
{
    const gx::GXPoint point = convertToNodeSpace(location);
    gx::GXNode* picture = node("sprite_ninjaicon");
    if (picture && picture->boundingBox().containsPoint(point) && m_teamCard) {
        CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
        if (m_teamCard->HasNinja()) {
            showNinjaDetial();
        } else if (player && m_teamIndex < player->GetMaxTeamMembers()) {
            m_selectedSlot = kNinjaSlot;
            m_slotCmd = kNinjaCmd;
            ShowObjListView(0);
        }
        return;
    }
    for (int s = 0; s < kGearSlots; ++s) {
        if (m_hitAreas[s].handler && m_hitAreas[s].area.containsPoint(point)) {
            // Set before the handler runs, because slotClick reads the card from m_selectedSlot
            // and not from its own argument.
            m_selectedSlot = s;
            const auto call = m_hitAreas[s].handler;
            (this->*call)();
            return;
        }
    }
}

void CMyGroupCardView::weaponClick() { slotClick(0); }
void CMyGroupCardView::armorClick() { slotClick(1); }
void CMyGroupCardView::aeccClick() { slotClick(2); }
void CMyGroupCardView::markClick() { slotClick(3); }
void CMyGroupCardView::skillClick1() { slotClick(4); }
void CMyGroupCardView::skillClick2() { slotClick(5); }
void CMyGroupCardView::skillClick3() { slotClick(6); }
void CMyGroupCardView::skillClick4() { slotClick(7); }

// The command is stored first, since both the picker's bag and a later removal from the dialog
// take it from m_slotCmd.
void CMyGroupCardView::slotClick(int slot)
{
    m_slotCmd = kSlots[slot].cmd;
    if (!m_teamCard)
        return;
    IGameCardBase* card = m_teamCard->GetCard(m_selectedSlot);
    if (!card) {
        ShowObjListView(kSlots[slot].pickerKind);
        return;
    }
    auto* dialog = new CEquipDetailView();
    dialog->init();
    dialog->SetEquip(card);
    dialog->IsGroupView(true);
    dialog->SetDelegate(this, this);
    if (CMainMenu* hub = GetMainMenu())
        hub->AddDialog(dialog, CMainMenu::kDialogLayerZ);
    // Gives up the reference from new; after this the dialog lives only as long as others hold it,
    // and without a hub it ends here.
    dialog->release();
}

int CMyGroupCardView::ownerOffsetX() const
{
    return m_owner ? m_owner->GetOffsetX() : 0;
}

int CMyGroupCardView::ownerOffsetY() const
{
    return m_owner ? m_owner->GetOffsetY() : 0;
}

// Callers set m_selectedSlot and m_slotCmd first, as both go into the bag. CMyGroupView reads
// "cmd", "Seq", "oldid" and the offsets from its own bag when it is opened from the picker, so the
// key names must match on both sides. "Seq" counts from 0 here and CMyGroupView adds 1 before
// sending. An empty slot gives an "oldid" of 0.
void CMyGroupCardView::ShowObjListView(int kind)
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    IGameCardBase* current = m_teamCard ? m_teamCard->GetCard(m_selectedSlot) : nullptr;
    auto* bag = new CUIMessger();
    bag->AddData("viewtype", kind);
    bag->AddData("viewall", 0);
    bag->AddData("maxselected", 1);
    bag->AddData("from", E_GAMEGROUPVIEW);
    bag->AddData("eqiuptype", m_selectedSlot);
    bag->AddData("Seq", m_teamIndex);
    bag->AddData("cmd", m_slotCmd);
    bag->AddData("offsetx", ownerOffsetX());
    bag->AddData("offsety", ownerOffsetY());
    bag->AddData("oldid", current ? current->GetGUID() : 0);
    auto* picker = new CGameObjListView();
    picker->SetInitMessager(bag);
    bag->release();
    hub->ChangeToSub(picker, E_GAMEOBJLISTVIEW);
}

void CMyGroupCardView::showNinjaDetial()
{
    if (!m_teamCard)
        return;
    auto* dialog = new CNinjaDetailView();
    dialog->init();
    const std::vector<int32_t> combin = m_teamCard->GetCombin();
    dialog->SetCombin(std::vector<int>(combin.begin(), combin.end()));
    dialog->SetNinja(dynamic_cast<CPlayerNinja*>(m_teamCard->GetCard(kNinjaSlot)));
    dialog->IsGroupView(true);
    dialog->SetDelegate(this, this);
    if (CMainMenu* hub = GetMainMenu())
        hub->AddDialog(dialog, CMainMenu::kDialogLayerZ);
    dialog->release();
}

void CMyGroupCardView::onClose(CNinjaDetailView* dialog)
{
    dialog->removeFromParentAndCleanup(true);
}

void CMyGroupCardView::onBtnChange(CNinjaDetailView* dialog)
{
    // A tap on the picture of a seated ninja does not set these two, so they may still hold a gear
    // slot. After a weapon tap they would be 0 and 2301, and the picker would be opened for the
    // weapon instead of the ninja.
    m_selectedSlot = kNinjaSlot;
    m_slotCmd = kNinjaCmd;
    ShowObjListView(0);
    dialog->removeFromParentAndCleanup(true);
}

// The scroll offsets travel in the bag so that CMyGroupView can put the list back when a bag
// marked E_UPGRADEVIEW returns. The ninja is read from the dialog before the dialog is removed.
void CMyGroupCardView::onBtnUpgrade(CNinjaDetailView* dialog)
{
    CPlayerNinja* ninja = dialog->GetNinja();
    auto* upgrade = new CUpgradeView();
    upgrade->SetUpgradeCard(ninja, ninja ? ninja->GetObjType() : 0);
    upgrade->SetBackMenu(E_GAMEGROUPVIEW);
    auto* bag = new CUIMessger();
    bag->AddData("offsetx", ownerOffsetX());
    bag->AddData("offsety", ownerOffsetY());
    bag->AddData("from", E_GAMEGROUPVIEW);
    upgrade->SetInitMessager(bag);
    bag->release();
    if (CMainMenu* hub = GetMainMenu())
        hub->ChangeToSub(upgrade, E_UPGRADEVIEW);
    else
        upgrade->release();
    dialog->removeFromParentAndCleanup(true);
}

void CMyGroupCardView::onBtnStrength(CNinjaDetailView* dialog)
{
    auto* strength = new CStrengthView();
    strength->SetSelectedCard(dialog->GetNinja());
    strength->SetBackMenu(E_GAMEGROUPVIEW);
    auto* bag = new CUIMessger();
    bag->AddData("offsetx", ownerOffsetX());
    bag->AddData("offsety", ownerOffsetY());
    bag->AddData("from", E_GAMEGROUPVIEW);
    strength->SetInitMessager(bag);
    bag->release();
    if (CMainMenu* hub = GetMainMenu())
        hub->ChangeToSub(strength, E_STRENGTHVIEW);
    else
        strength->release();
    dialog->removeFromParentAndCleanup(true);
}

void CMyGroupCardView::onEquipClose(CEquipDetailView* dialog)
{
    dialog->removeFromParentAndCleanup(true);
}

// The slot and command still stand from the tap that opened the dialog; only the kind is taken
// from the card itself.
void CMyGroupCardView::onEquipBtnChange(CEquipDetailView* dialog)
{
    if (IGameCardBase* card = dialog->GetEquip())
        ShowObjListView(card->GetObjType());
    dialog->removeFromParentAndCleanup(true);
}

void CMyGroupCardView::onEquipBtnUpgrade(CEquipDetailView* dialog)
{
    IGameCardBase* card = dialog->GetEquip();
    auto* upgrade = new CUpgradeView();
    upgrade->SetUpgradeCard(card, card ? card->GetObjType() : 0);
    upgrade->SetBackMenu(E_GAMEGROUPVIEW);
    if (CMainMenu* hub = GetMainMenu())
        hub->ChangeToSub(upgrade, E_UPGRADEVIEW);
    else
        upgrade->release();
    dialog->removeFromParentAndCleanup(true);
}

// A removal is a team change with a "NewID" of 0. Taking the armour from the first row sends
// command 2302, "Seq" 1 and the armour's GUID as "OldID". The row is the delegate, so the reply
// comes to its own onHttpRequestCompleted.
void CMyGroupCardView::onEquipBtnRemove(CEquipDetailView* dialog)
{
    IGameCardBase* current = m_teamCard ? m_teamCard->GetCard(m_selectedSlot) : nullptr;
    CQXRequest* request = new CQXRequest();
    request->AutoRelease();
    request->FillNormalData();
    request->AddCMD(m_slotCmd);
    request->AddData("Seq", m_teamIndex + 1);
    request->AddData("OldID", current ? current->GetGUID() : 0);
    request->AddData("NewID", 0);
    request->SetDelegate(this, this);
    request->SetURL(GetAeraURL() + "/qx_w_ninjalist");
    request->Start();
    dialog->removeFromParentAndCleanup(true);
}

// Ends quietly when nothing was received, and shows a tip when the reply cannot be read. A refused
// reply, or one whose command differs from the current m_slotCmd, changes nothing.
void CMyGroupCardView::onHttpRequestCompleted(CQXRequest* request)
{
    if (!request || request->GetState() != CQXRequest::kStateReceived)
        return;
    const CTeamReply reply(request->GetResponseData());
    if (!reply.IsReadable()) {
        gx::GXLog("a gear removal reply that does not read");
        if (CMainMenu* hub = GetMainMenu())
            hub->ShowErrorTip(CShowTipView::kUnreadableReplyId, -1);
        return;
    }
    if (!reply.IsTaken() || request->GetCMD() != m_slotCmd)
        return;
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    if (player && player->GetActiveTeam())
        reply.ApplyTo(*player->GetActiveTeam());
    // The team has to be updated before this, because InitUI reads the card again and redraws this
    // row alone.
    InitUI();
}

void CMyGroupCardView::onMenuItem(gx::GXObject*) {}

gx::ObjectSelector CMyGroupCardView::onResolveGXBGXMenuItemSelector(gx::GXObject*, const char* name)
{
    if (name && std::strcmp(name, "onMenuItem") == 0)
        return static_cast<gx::ObjectSelector>(&CMyGroupCardView::onMenuItem);
    return nullptr;
}

gx::extension::SEL_GXControlHandler CMyGroupCardView::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    return nullptr;
}
