#include "Classes/scene/sublayer/CStrengthView.h"

#include "Classes/gameobj/IUpgradeable.h"
#include "Classes/sound/CSoundMgr.h"

namespace {
constexpr int kChosenSound = 1;
}

void CStrengthView::SetSelectedCard(IUpgradeable* card)
{
    if (CSoundMgr* sound = CSoundMgr::s_instance)
        sound->PlayEffect(kChosenSound);
    m_card = card;
}

std::string CStrengthView::GetShownName() const
{
    if (!m_card)
        return CPlaceholderView::GetShownName();
    return "Strengthen " + m_card->GetName() + " (back to " + std::to_string(m_backMenu) + ")";
}
