#include "Classes/home/CItemView.h"

#include "Classes/purchase/CPurchaseConfirmDialogView.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "gx/platform/GXCommon.h"

namespace {

// Request indexes of the store.
constexpr int kBuyGiftPack = 2;
constexpr int kBuyConsume = 4;

}  // namespace

CItemView::~CItemView()
{
    Forget();
}

void CItemView::ShowPurchaseConfirm(const ConsumeInfo& consume)
{
    if (!GetMainMenu()) {
        gx::GXLog("CItemView: no hub to open the purchase dialog in");
        return;
    }
    auto* dialog = new CPurchaseConfirmDialogView();
    dialog->SetDelegate(this);
    dialog->SetConsume(consume);
    dialog->SetBuyType(BUY_TYPE_CONSUME);
    Open(dialog);
}

void CItemView::ShowPurchaseConfirm(const Struct_Giftinfo& giftPack)
{
    if (!GetMainMenu()) {
        gx::GXLog("CItemView: no hub to open the purchase dialog in");
        return;
    }
    auto* dialog = new CPurchaseConfirmDialogView();
    dialog->SetDelegate(this);
    dialog->SetGiftPack(giftPack);
    dialog->SetBuyType(BUY_TYPE_GIFTPACK);
    Open(dialog);
}

// Takes the reference `new` gave.
void CItemView::Open(CPurchaseConfirmDialogView* dialog)
{
    Forget();
    dialog->init();
    GetMainMenu()->AddDialog(dialog, 3);
    m_pConfirmDialog = dialog;
}

// A dialog still open after the cell is gone reports to no one.
void CItemView::Forget()
{
    if (!m_pConfirmDialog)
        return;
    m_pConfirmDialog->SetDelegate(nullptr);
    m_pConfirmDialog->release();
    m_pConfirmDialog = nullptr;
}

void CItemView::onBtnBuy(BUY_TYPE type, int id, int count)
{
    CTradeMgr* store = CTradeMgr::s_instance;
    if (!store)
        return;
    if (type == BUY_TYPE_GIFTPACK)
        store->Purchase(id, kBuyGiftPack, this, 1);
    else if (type == BUY_TYPE_CONSUME && count >= 1)
        store->Purchase(id, kBuyConsume, this, count);
    else
        return;
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
}

void CItemView::onHttpRequestCompleted(CQXRequest*)
{
    if (CMainMenu* hub = GetMainMenu())
        hub->CloseLoadding();
}
