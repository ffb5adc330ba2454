/*
 * Draws one cell of the battle team strip and answers taps on it. init() reads the layout, whose
 * named nodes are collected for getNode(), and InitUI() then shows the slot at m_index as locked,
 * empty or filled. A tap looks the slot up again: a locked one shows a text from the tables, an
 * empty one opens the card picker, and a filled one does nothing here. The index has to be set
 * before a fill, which otherwise draws slot 0.
 */
#include "Classes/home/CActiveCardView.h"

#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CTeamCard.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/sublayer/CGameObjListView.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Newcardinfo.h"

#include <cstring>

namespace {

// A slot counts as filled by the card at this position alone; the picker gets the same number as
// its eqiuptype.
constexpr int kNinjaPosition = 8;
// Travels in the picker's bag to the home screen, which sends it as the request's command and
// sorts the reply by a constant of its own with the same value. The two must change together.
constexpr int kTeamChangeCmd = 2300;
constexpr const char* kFrameSheet = "com_res/small_icon_frame.plist";

void SetVisible(gx::GXNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

void ShowFrame(gx::GXNode* node, gx::GXSpriteFrame* frame)
{
    // The cast gives null for a missing node as well as for one that is no sprite; in both cases,
    // and without a frame, the picture stays as it was.
    auto* sprite = dynamic_cast<gx::GXSprite*>(node);
    if (sprite && frame)
        sprite->setDisplayFrame(frame);
}

void ShowFrame(gx::GXNode* node, const char* name)
{
    ShowFrame(node, gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name));
}

gx::GXSize SizeOf(gx::GXNode* node)
{
    return node ? node->getContentSize() : gx::GXSize();
}

}  // namespace

bool CActiveCardView::init()
{
    if (!GXLayer::init())
        return false;
    // The file is read before InitUI() runs, because the fill finds its nodes by the names
    // collected here.
    uifile::Read read = uifile::ReadFile("sub_ui/MainCardView.ccbi", this, this, this, GetParentSize());
    AddPlist(read.sheets);
    if (read.root)
        addChild(read.root, 1);
    InitUI();
    return true;
}

void CActiveCardView::InitUI()
{
    // Lookups by name search only the cache, so the border sheet has to be in it first.
    gx::GXSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kFrameSheet);
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    CActiveTeamMgr* team = player ? player->GetActiveTeam() : nullptr;
    CTeamCard* slot = team ? team->GetTeamCardByIndex(m_index) : nullptr;

    gx::GXNode* shadowBack = getNode("node_shadow_back");
    gx::GXNode* shadowFront = getNode("node_shadow_front");
    gx::GXNode* icon = getNode("node_icon");
    // Emptied before the slot's state is looked at, so a refill that finds the slot locked or
    // empty leaves nothing of the previous ninja behind.
    if (shadowBack)
        shadowBack->removeAllChildren();
    if (shadowFront)
        shadowFront->removeAllChildren();
    if (icon)
        icon->removeAllChildrenWithCleanup(true);
    gx::GXNode* inlay = getNode("node_inlay_frame");
    IGameCardBase* ninja = slot ? slot->GetCard(kNinjaPosition) : nullptr;

    if (!slot) {
        ShowFrame(getNode("sprite_backview"), "small_icon_frame_nosprite");
        SetVisible(icon, false);
        SetVisible(getNode("node_levelinfo"), false);
        SetVisible(inlay, false);
    } else if (!ninja) {
        // A slot whose ninja the player does not hold shows as empty.
        ShowFrame(getNode("sprite_backview"), "small_icon_frame_clickadd");
        SetVisible(getNode("node_levelinfo"), false);
        SetVisible(inlay, false);
    } else {
        setLabelText(getNode("label_levelvalue"), ninja->GetLevel());
        SetVisible(getNode("node_levelinfo"), true);
        ShowFrame(getNode("sprite_backview"), ninja->GetCardFrame(0));
        if (shadowBack)
            CGameObjElement::SetFrameShadowBack(SizeOf(shadowBack), shadowBack, ninja->GetStrengthLevel(),
                                                ninja->GetLevel());
        if (shadowFront)
            CGameObjElement::SetFrameShadowFront(SizeOf(shadowFront), shadowFront, ninja->GetStrengthLevel(),
                                                 ninja->GetLevel());
        // Without a picture frame the cell still shows its border and level.
        if (gx::GXSpriteFrame* frame = ninja->GetCardIcon(0); frame && icon) {
            gx::GXSprite* sprite = gx::GXSprite::createWithSpriteFrame(frame);
            const gx::GXSize size = icon->getContentSize();
            // A centred anchor placed at half the holder's size centres the picture: in a node of
            // 100 by 80 it sits at (50, 40).
            sprite->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
            sprite->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
            icon->addChild(sprite);
            icon->setVisible(true);
        }
        if (inlay) {
            inlay->setVisible(true);
            const int reincarnation = ninja->GetReincarnationLevel();
            const struct {
                const char* node;
                gx::GXSpriteFrame* frame;
            } corners[] = {{"sprite_frame_corner1", CGameObjElement::GetTopInlayFrame(0, reincarnation)},
                           {"sprite_frame_corner2", CGameObjElement::GetDownInlayFrame(0, reincarnation)}};
            for (const auto& corner : corners) {
                gx::GXNode* node = getNode(corner.node);
                ShowFrame(node, corner.frame);
                // ShowFrame() ignores a null frame and would leave the last fill's corner on view,
                // so the node is hidden instead.
                SetVisible(node, corner.frame != nullptr);
            }
        }
    }
    m_teamCard = slot;
}

void CActiveCardView::onCellClick()
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    CActiveTeamMgr* team = player ? player->GetActiveTeam() : nullptr;
    // The slot as the team holds it now, never a slot freed since the last fill.
    CTeamCard* slot = team ? team->GetTeamCardByIndex(m_index) : nullptr;
    if (!slot) {
        DatabaseMgr* tables = DatabaseMgr::s_instance;
        CTableCache<Struct_Newcardinfo>* texts = tables ? tables->GetTable<Struct_Newcardinfo>() : nullptr;
        Struct_Newcardinfo row;
        // Cells count from 0 and rows from 1: the cell with index 3 shows the text of row 4.
        if (texts && texts->GetEntry(m_index + 1, &row))
            hub->ShowTextTip(row.m_text1.c_str(), -1);
        return;
    }
    if (!slot->GetCard(kNinjaPosition)) {
        OpenPicker();
        return;
    }
}

void CActiveCardView::OpenPicker()
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    CActiveTeamMgr* team = player ? player->GetActiveTeam() : nullptr;
    CTeamCard* slot = team ? team->GetTeamCardByIndex(m_index) : nullptr;
    IGameCardBase* ninja = slot ? slot->GetCard(kNinjaPosition) : nullptr;
    auto* bag = new CUIMessger();
    // The home screen's initMessager() reads Seq, cmd and oldid under exactly these spellings.
    bag->AddData("viewtype", 0);
    bag->AddData("viewall", 0);
    bag->AddData("maxselected", 1);
    bag->AddData("from", E_DEFAULTMENU);
    bag->AddData("eqiuptype", kNinjaPosition);
    bag->AddData("Seq", m_index);
    bag->AddData("cmd", kTeamChangeCmd);
    // After a tap this is 0, since onCellClick() comes here only for a slot without a ninja.
    // Generated ids start at 1, so 0 matches none of them.
    bag->AddData("oldid", ninja ? ninja->GetGUID() : 0);
    auto* picker = new CGameObjListView();
    picker->SetInitMessager(bag);
    bag->release();
    hub->ChangeToSub(picker, E_GAMEOBJLISTVIEW);
}

gx::ObjectSelector CActiveCardView::onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name)
{
    // The name is tested for null before strcmp, which must not be given one.
    if (target == this && name && std::strcmp(name, "onMenuItem") == 0)
        return static_cast<gx::ObjectSelector>(&CActiveCardView::onMenuItem);
    return nullptr;
}

gx::extension::SEL_GXControlHandler CActiveCardView::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    return nullptr;
}

bool CActiveCardView::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}

void CActiveCardView::onMenuItem(gx::GXObject*) {}
