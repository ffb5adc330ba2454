/*
 * Fills one cell of the upgrade grid from a card. Init reads the layout, fills it and then clears
 * the choice, so the card and the parent size must be set before it.
 */
#include "Classes/scene/sublayer/CMaterialCardView.h"

#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/scene/sublayer/CardNodes.h"

#include <cstdio>

namespace {

constexpr float kNinjaIconScale = 0.8f;
constexpr float kMarkIconScale = 0.9f;

}  // namespace

bool CMaterialCardView::init()
{
    if (!ISubView::init())
        return false;
    uifile::Read read = uifile::ReadFile("upgrade/MaterialNinjaView.ccbi", this, this, this, GetParentSize());
    if (read.root)
        addChild(read.root, 1);
    // The grid's screen keeps the sheets: a cell gives none back.
    InitUI();
    SetChosen(false);
    return true;
}

void CMaterialCardView::SetChosen(bool chosen)
{
    m_chosen = chosen;
    if (gx::GXNode* tick = getNode("sprite_selectflag"))
        tick->setVisible(chosen);
}

void CMaterialCardView::InitUI()
{
    // The tick is set before the card check, so a cell without a card still shows its own choice.
    if (gx::GXNode* tick = getNode("sprite_selectflag"))
        tick->setVisible(m_chosen);
    if (!m_card)
        return;
    char level[24];
    std::snprintf(level, sizeof level, "LV:%d", m_card->GetLevel());
    setLabelText(getNode("label_level"), level);
    gx::GXNode* icon = getNode("sprite_icon");
    cardnodes::PutCentred(icon, m_card->GetCardFrame(0));
    // A card without a picture keeps just its frame. Otherwise the picture is put on the same node
    // after the frame, at 0.8 for ninjas, 0.9 for marks and full size for other types.
    if (gx::GXSpriteFrame* picture = m_card->GetCardIcon(0)) {
        const int type = m_card->GetObjType();
        const float scale = type == e_obj_ninja ? kNinjaIconScale : type == e_obj_marks ? kMarkIconScale : 1.0f;
        cardnodes::PutCentred(icon, picture, scale);
    }
    cardnodes::ShowStars(m_nodes, "sprite_star%d", m_card->GetQuality());
    setLabelText(getNode("label_name"), m_card->GetName().c_str());
}
