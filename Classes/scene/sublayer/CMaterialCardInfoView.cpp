/*
 * Shows one material card's stars and picture from a layout file; the parent size and the card
 * have to be set before init, which fills the view as its last step.
 */
#include "Classes/scene/sublayer/CMaterialCardInfoView.h"

#include "Classes/gameobj/IUpgradeable.h"
#include "Classes/scene/sublayer/CardNodes.h"

namespace {

constexpr float kNinjaIconScale = 0.4f;
constexpr float kOtherIconScale = 0.3f;

}  // namespace

bool CMaterialCardInfoView::init()
{
    if (!ISubView::init())
        return false;
    ReadUIFile("upgrade/UpgradeMeteriaInfoCard.ccbi", GetParentSize(), false);
    InitUI();
    return true;
}

void CMaterialCardInfoView::InitUI()
{
    if (!m_card)
        return;
    cardnodes::ShowStars(m_nodes, "sprite_star0%d", m_card->GetQuality());
    // Ninja pictures are drawn at 0.4 of their size, pictures of other types at 0.3.
    const float scale = m_card->GetObjType() == e_obj_ninja ? kNinjaIconScale : kOtherIconScale;
    cardnodes::PutCentred(getNode("node_icon"), m_card->GetCardIcon(2), scale);
}
