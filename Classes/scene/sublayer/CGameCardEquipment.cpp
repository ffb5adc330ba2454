/*
 * Lays out a read-only card dialog from the values of a stored definition row. The file is read
 * first, then the controls that are not wanted are hidden, and the view type decides which of the
 * two stored rows fills the labels. Both branches end in ShowCommon for the parts they share. The
 * view type and its row must be set before init, because nothing here lays the dialog out again
 * later.
 */
#include "Classes/scene/sublayer/CGameCardEquipment.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/scene/sublayer/CardNodes.h"
#include "gx/touch_dispatcher/GXTouchDelegate.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kBigSize = 2;

// The equipment dialog's nodes that have no use in the book; "node_level"
// also takes the level's and the bar's captions and the bar's track along.
constexpr const char* kHidden[] = {"ctrl_upgrade",   "ctrl_change",    "ctrl_remove",  "label_change",
                                   "label_upgrade",  "label_upgrade1", "label_remove", "label_barlevel",
                                   "sprite_expval",  "sprite_exp1",    "sprite_exp2",  "node_level"};

std::string Range(uint32_t low, uint32_t high)
{
    // Two ints take at most 11 characters each, so with the dash and the terminator 24 of the 32
    // bytes are used. The values pass ClampToInt because %d expects an int; 12 and 30 give
    // "12-30".
    char text[32];
    std::snprintf(text, sizeof text, "%d-%d", cardnodes::ClampToInt(low), cardnodes::ClampToInt(high));
    return text;
}

}  // namespace

bool CGameCardEquipment::init()
{
    if (!CModalLayer::init())
        return false;
    fightview::ReadCentred(this, this, this, "dlg_ui/EquipDetailView.ccbi");
    InitUI();
    return true;
}

void CGameCardEquipment::InitUI()
{
    // Of the buttons, these two stay in use: "ctrl_upgrade1" is not in kHidden, and both names
    // resolve to onBtnClose.
    addDelegate(dynamic_cast<gx::GXTouchDelegate*>(GetNode("ctrl_close")));
    addDelegate(dynamic_cast<gx::GXTouchDelegate*>(GetNode("ctrl_upgrade1")));
    for (const char* name : kHidden)
        fightview::SetShown(GetNode(name), false);
    if (m_viewType == kEquipment) {
        SetLabelText(GetNode("label_name"), m_equipment.m_name.c_str());
        SetLabelText(GetNode("label_attackval"), Range(m_equipment.m_attackmin, m_equipment.m_attackmax).c_str());
        SetLabelText(GetNode("label_defenseval"), Range(m_equipment.m_defencemin, m_equipment.m_defencemax).c_str());
        SetLabelText(GetNode("label_charkraval"), Range(m_equipment.m_chakramin, m_equipment.m_chakramax).c_str());
        ShowCommon(cardnodes::ClampToInt(m_equipment.m_quality), m_equipment.m_desc,
                   CGameObjElement::GetEquipIcon(kBigSize, m_equipment.m_icon));
    } else if (m_viewType == kNinjutsu) {
        SetLabelText(GetNode("label_name"), m_ninjutsu.m_name.c_str());
        SetLabelText(GetNode("label_attackval"), cardnodes::ClampToInt(m_ninjutsu.m_attack));
        // A ninjutsu has one attack value and no defence or chakra range here, so those labels go
        // together with their icons. Nothing has to show them again, as each dialog reads its own
        // file.
        for (const char* name : {"label_defenseval", "label_charkraval", "sprite_defenseicon", "sprite_charklaicon"})
            fightview::SetShown(GetNode(name), false);
        ShowCommon(cardnodes::ClampToInt(m_ninjutsu.m_quality), m_ninjutsu.m_desc,
                   CGameObjElement::GetNinjutsuIcon(kBigSize, m_ninjutsu.m_icon));
    }
}

void CGameCardEquipment::ShowCommon(int quality, const std::string& desc, gx::GXSpriteFrame* icon)
{
    cardnodes::ShowStars(m_nodes, "sprite_star%d", quality);
    gx::GXNode* label = GetNode("label_desc");
    fightview::WrapAt(label, GetNode("layer_textdesc"));
    SetLabelText(label, desc.c_str());
    cardnodes::PutCentred(GetNode("layer_icon"), icon);
    // Equipment and ninjutsu both take their frame from GetNinjaFrame, chosen by the same quality
    // that sets the stars.
    fightview::ShowFrame(GetNode("sprite_frameicon"), CGameObjElement::GetNinjaFrame(kBigSize, quality));
}

void CGameCardEquipment::onBtnClose(gx::GXObject*, unsigned int)
{
    // Leaving the parent can drop the last reference and destroy the dialog, so no member may be
    // touched after this call.
    removeFromParentAndCleanup(true);
}

gx::extension::SEL_GXControlHandler CGameCardEquipment::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                      const char* name)
{
    if (target != this || !name)
        return nullptr;
    // The second name belongs to a button that would upgrade elsewhere; in this dialog it closes
    // as well.
    if (std::strcmp(name, "BtnClose") == 0 || std::strcmp(name, "BtnUpgrade1") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CGameCardEquipment::onBtnClose);
    return nullptr;
}

