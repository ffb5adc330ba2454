/*
 * Draws the part of an opponent row that different lists share and passes touches on to its one
 * button. ReadCard loads the nodes; DrawCommon fills them and may run again when the row is
 * reused. The Click methods work on the button named by the derived class, whose OnPress and
 * OnRelease run only when the point is inside its box.
 */
#include "Classes/scene/sublayer/CPvpCardView.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/scene/sublayer/PvpSupport.h"
#include "libs/gamedata/src/records/Struct_Ninjainfo.h"

#include <cstdio>

bool CPvpCardView::ReadCard(const char* path)
{
    if (!ISubView::init())
        return false;
    ReadUIFile(path, GetParentSize(), false);
    // The list's sheets outlive its rows.
    m_plists.clear();
    return true;
}

void CPvpCardView::DrawCommon(const Shown& shown, const char* attackFormat, bool hideInlayWithoutIcon)
{
    setLabelText(getNode("label_name"), shown.nick.c_str());
    setLabelText(getNode("label_level"), shown.level);
    char attack[48];
    // The format must take exactly two ints: "%d-%d" with 120 and 150 gives "120-150". Text too
    // long for the buffer is cut.
    std::snprintf(attack, sizeof attack, attackFormat, shown.attackLow, shown.attackHigh);
    setLabelText(getNode("label_attack"), attack);

    Struct_Ninjainfo ninja;
    fightview::TableRow(shown.firstNinja, ninja);
    gx::GXNode* inlay = getNode("node_inlay_frame");
    // Without an icon the ninja part is not drawn, and the inlay is hidden only if the caller asks
    // for it.
    if (ninja.m_icon.empty()) {
        if (hideInlayWithoutIcon)
            fightview::SetShown(inlay, false);
        return;
    }
    if (gx::GXNode* holder = getNode("node_icon")) {
        // A reused row still has the last opponent's icon; without this the new one would be added
        // to it.
        holder->removeAllChildrenWithCleanup(true);
        fightview::AddCentredSprite(holder, CGameObjElement::GetNinjaIcon(0, ninja.m_icon));
        holder->setVisible(true);
    }
    fightview::ShowFrame(getNode("sprite_ninjaicon"),
                         CGameObjElement::GetNinjaFrame(0, static_cast<int>(ninja.m_quality)));
    if (gx::GXNode* back = getNode("node_shadow_back")) {
        back->removeAllChildrenWithCleanup(true);
        CGameObjElement::SetFrameShadowBack(back->getContentSize(), back, shown.firstNinjaStar, 0);
    }
    if (gx::GXNode* front = getNode("node_shadow_front")) {
        front->removeAllChildrenWithCleanup(true);
        CGameObjElement::SetFrameShadowFront(front->getContentSize(), front, shown.firstNinjaStar, 0);
    }
    if (!inlay)
        return;
    // An earlier draw without an icon may have hidden it.
    inlay->setVisible(true);
    gx::GXSpriteFrame* top = CGameObjElement::GetTopInlayFrame(0, shown.newLife);
    gx::GXSpriteFrame* down = CGameObjElement::GetDownInlayFrame(0, shown.newLife);
    fightview::ShowFrame(getNode("sprite_frame_corner1"), top);
    // A corner without a frame is hidden, so none from an earlier draw stays visible.
    fightview::SetShown(getNode("sprite_frame_corner1"), top != nullptr);
    fightview::ShowFrame(getNode("sprite_frame_corner2"), down);
    fightview::SetShown(getNode("sprite_frame_corner2"), down != nullptr);
}

void CPvpCardView::ClickBegin(const gx::GXPoint& world)
{
    gx::GXNode* button = getNode(ButtonName());
    if (pvpview::HitsBox(button, world))
        OnPress(button);
}

void CPvpCardView::ClickCancel()
{
    pvpview::RemoveChild(getNode(ButtonName()), kPressedTag);
}

void CPvpCardView::ClickEnd(const gx::GXPoint& world)
{
    // A touch that slid off the button before its release starts nothing.
    if (pvpview::HitsBox(getNode(ButtonName()), world))
        OnRelease();
}
