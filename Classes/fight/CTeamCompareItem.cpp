/*
 * Fills one table row with two ninjas, the player's and the opponent's, taken from the same index
 * of two lists. The owner hands over size, index and lists first; init then reads the layout and
 * ends in InitUI, which runs fillSide once per side. A reused row skips init and gets only new
 * data and InitUI, so fillSide sets visibility both ways and empties the picture holders it
 * refills.
 */
#include "Classes/fight/CTeamCompareItem.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/AttributeIcons.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "libs/gamedata/src/records/Struct_Ninjainfo.h"

#include <cstdio>

void CTeamCompareItem::SetNinjas(std::vector<FightNinjaData> mine, std::vector<FightNinjaData> enemies)
{
    m_myNinjas = std::move(mine);
    m_enemyNinjas = std::move(enemies);
}

bool CTeamCompareItem::init()
{
    if (!gx::GXLayer::init())
        return false;
    // A repeated init would otherwise stack a second layout on the first.
    removeAllChildrenWithCleanup(true);
    // The row's sheets stay with the list's dialog.
    uifile::Read read = uifile::ReadFile("dlg_ui/TeamCompareItemView.ccbi", this, this, this, m_itemSize);
    if (read.root)
        addChild(read.root);
    // Needs the layout in place, since fillSide looks its nodes up by name.
    InitUI();
    return true;
}

void CTeamCompareItem::InitUI()
{
    fillSide(m_myNinjas, true);
    fillSide(m_enemyNinjas, false);
}

void CTeamCompareItem::fillSide(const std::vector<FightNinjaData>& ninjas, bool mine)
{
    using fightview::SetShown;
    // Both halves of the layout use the same node names apart from this word, as in "label_myname"
    // and "label_enemyname".
    const std::string side = mine ? "my" : "enemy";
    gx::GXNode* inlay = getNode(("node_inlay_frame_" + side).c_str());
    // With 5 ninjas against 3, index 3 fills the player's half and hides the opponent's; the
    // initial index of -1 hides both.
    if (m_index < 0 || m_index >= static_cast<int>(ninjas.size())) {
        SetShown(getNode(mine ? "node_myteam" : "node_enemy"), false);
        SetShown(inlay, false);
        return;
    }
    SetShown(getNode(mine ? "node_myteam" : "node_enemy"), true);
    const FightNinjaData& ninja = ninjas[static_cast<size_t>(m_index)];
    Struct_Ninjainfo row;
    if (fightview::TableRow(ninja.m_id, row)) {
        setLabelText(getNode(("label_" + side + "name").c_str()), row.m_name.c_str());
        char frame[32];
        // A quality of 3 gives "small_icon_frame_03"; the 17-character prefix plus ten digits
        // still fits the buffer.
        std::snprintf(frame, sizeof frame, "small_icon_frame_%02u", row.m_quality);
        fightview::ShowFrame(getNode(("sprite_" + side).c_str()), frame);
        gx::GXNode* icon = getNode(("node_" + side + "icon").c_str());
        if (gx::GXSpriteFrame* picture = CGameObjElement::GetNinjaIcon(0, row.m_icon)) {
            if (icon) {
                icon->removeAllChildrenWithCleanup(true);
                fightview::AddCentredSprite(icon, picture);
            }
        }
        gx::GXNode* back = getNode(("node_" + side + "_shadow_back").c_str());
        gx::GXNode* front = getNode(("node_" + side + "_shadow_front").c_str());
        if (back) {
            back->removeAllChildrenWithCleanup(true);
            CGameObjElement::SetFrameShadowBack(back->getContentSize(), back, ninja.m_starlevel, 0);
        }
        if (front) {
            front->removeAllChildrenWithCleanup(true);
            CGameObjElement::SetFrameShadowFront(front->getContentSize(), front, ninja.m_starlevel, 0);
        }
        if (inlay) {
            SetShown(inlay, true);
            gx::GXNode* top = getNode(("sprite_frame_corner1_" + side).c_str());
            gx::GXNode* bottom = getNode(("sprite_frame_corner2_" + side).c_str());
            // A corner is hidden when its frame cannot be set, so a reused row shows no corner of
            // its previous ninja.
            SetShown(top, fightview::ShowFrame(top, CGameObjElement::GetTopInlayFrame(0, ninja.m_newlife)));
            SetShown(bottom, fightview::ShowFrame(bottom, CGameObjElement::GetDownInlayFrame(0, ninja.m_newlife)));
        }
    }
    setLabelText(getNode(("label_" + side + "level").c_str()), ninja.m_level);
    // m_end is one value per ninja: it counts as attack on the player's side and as defence on the
    // opponent's, with 0 in the other label.
    setLabelText(getNode(("label_" + side + "attack").c_str()), mine ? ninja.m_end : 0);
    setLabelText(getNode(("label_" + side + "defense").c_str()), mine ? 0 : ninja.m_end);
    setLabelText(getNode(("label_" + side + "chakra").c_str()), 0);
    if (const char* camp = AttributeIcon(attri_small_icon, ninja.m_attri))
        fightview::ShowFrame(getNode(("sprite_" + side + "camp").c_str()), camp);
}
