#ifndef CLASSES_HOME_CITEMVIEW_H
#define CLASSES_HOME_CITEMVIEW_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/purchase/CPurchaseConfirmDelegate.h"
#include "Classes/purchase/ConsumeInfo.h"
#include "gx/base_nodes/GXNode.h"
#include "libs/gamedata/src/records/Struct_Giftinfo.h"

class CPurchaseConfirmDialogView;

// A row of the store. Until the store screen is built it opens the
// purchase count dialog for an item, sends the purchase the player
// confirms there, and closes the busy overlay when the reply comes.
class CItemView : public gx::GXNode, public CQXNetDelegate, public CPurchaseConfirmDelegate {
public:
    ~CItemView() override;

    // The count dialog in the hub's dialog layer: a consumable is bought
    // by count, a gift pack once. Without a hub nothing opens.
    void ShowPurchaseConfirm(const ConsumeInfo& consume);
    void ShowPurchaseConfirm(const Struct_Giftinfo& giftPack);
    // The last dialog opened; the cell keeps a reference to it.
    CPurchaseConfirmDialogView* GetPurchaseConfirm() const { return m_pConfirmDialog; }

    // Fill the row's layout as a recruit kind, a gift pack or a
    // consumable; scripts refresh a cell through them. The layouts come
    // with the store screen: until then they leave the cell as it is.
    void initPray() {}
    void initGiftPack() {}
    void initConsum() {}

    // A gift pack is bought once; a consumable only in a count of at least 1.
    void onBtnBuy(BUY_TYPE type, int id, int count) override;
    void onHttpRequestCompleted(CQXRequest* request) override;

private:
    void Open(CPurchaseConfirmDialogView* dialog);
    void Forget();

    CPurchaseConfirmDialogView* m_pConfirmDialog = nullptr;  // retained
};

#endif
