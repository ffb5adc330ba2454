#include "Classes/home/CDialogBuyItem.h"

#include "Classes/purchase/CTradeMgr.h"

void CDialogBuyItem::SetType(int kind)
{
    m_kind = kind;
    CTradeMgr::GetConsumableItemTypeAndIndex(kind, m_list, m_position);
}

void CDialogBuyItem::SetConfirmCallbackFunc(gx::GXObject* target, Callback handler)
{
    m_pConfirmTarget = target;
    m_confirmHandler = handler;
}

void CDialogBuyItem::SetCancelCallbackFunc(gx::GXObject* target, Callback handler)
{
    m_pCancelTarget = target;
    m_cancelHandler = handler;
}

void CDialogBuyItem::Call(gx::GXObject* target, Callback handler)
{
    if (target && handler)
        (target->*handler)();
}

void CDialogBuyItem::Confirm()
{
    retain();
    Call(m_pConfirmTarget, m_confirmHandler);
    if (getParent())
        removeFromParentAndCleanup(true);
    release();
}

void CDialogBuyItem::Cancel()
{
    retain();
    Call(m_pCancelTarget, m_cancelHandler);
    if (getParent())
        removeFromParentAndCleanup(true);
    release();
}
