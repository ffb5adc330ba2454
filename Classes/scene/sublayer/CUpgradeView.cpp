#include "Classes/scene/sublayer/CUpgradeView.h"

#include "Classes/gameobj/IUpgradeable.h"

void CUpgradeView::SetUpgradeCard(IUpgradeable* card, int kind)
{
    m_card = card;
    m_kind = kind;
}

std::string CUpgradeView::GetShownName() const
{
    if (!m_card)
        return CPlaceholderView::GetShownName();
    return "Upgrade " + m_card->GetName() + " (back to " + std::to_string(m_backMenu) + ")";
}
