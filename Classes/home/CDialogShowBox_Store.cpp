/*
 * Narrows the reward box to one card: SetData wraps it in a fresh reward, left empty for a card it
 * rejects, and must precede init.
 */
#include "Classes/home/CDialogShowBox_Store.h"

namespace {

constexpr int kFirstCardType = 1;
constexpr int kLastCardType = 5;

}  // namespace

CDialogShowBox_Store::CDialogShowBox_Store()
{
    SetShowType(kShowCard);
    SetCurrShowType(kShowCard);
    SetShowIndex(0);
}

void CDialogShowBox_Store::SetData(const CardNetData& card)
{
    m_card = card;
    FightReward reward;
    if (card.m_dataid != 0 && card.m_type >= kFirstCardType && card.m_type <= kLastCardType)
        reward.pushCard(card);
    SetRewardData(reward);
}
