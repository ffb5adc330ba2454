#ifndef CLASSES_HOME_CDIALOGBUYITEM_H
#define CLASSES_HOME_CDIALOGBUYITEM_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/purchase/ConsumeInfo.h"
#include "Classes/scene/dlg/CUIFileDialog.h"
#include "libs/gamedata/src/records/Struct_Giftinfo.h"

#include <map>
#include <string>

// The buy-or-use dialog of one kind of item (E_CONSUMABLE_ITEM_TYPE): the
// item of the catalogue that kind offers (the big item instead when it is
// held, or for silver when the player can pay for it), the player's money,
// the held count and, for energy and PK points, their recovery timers. Its
// button uses a held consumable, or buys one (and then uses it) or a gift
// pack. Every end runs exactly one of its two callbacks and closes it; a
// failed transfer leaves it open. A kind without an offer (outside 0 to 9,
// or past the loaded catalogue) shows empty labels and its button closes.
class CDialogBuyItem : public CUIFileDialog,
                       public CQXNetDelegate {
public:
    using Callback = void (gx::GXObject::*)();

    CDialogBuyItem();
    ~CDialogBuyItem() override;

    // Before init: the kind and the item it offers.
    void SetType(int kind);
    int GetType() const { return m_kind; }
    // The list (CTradeMgr::kListConsumables or kListGiftPacks; -1 for none)
    // and the 1-based position of the offer.
    int GetList() const { return m_list; }
    int GetPosition() const { return m_position; }
    bool HasOffer() const { return m_hasOffer; }
    const ConsumeInfo& GetConsume() const { return m_consume; }
    const Struct_Giftinfo& GetGiftPack() const { return m_giftPack; }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void InitUI();
    void ExtraInitUI();
    void UpdateTimer(float delta);

    // The callbacks; the targets are not retained.
    void SetConfirmCallbackFunc(gx::GXObject* target, Callback handler);
    void SetCancelCallbackFunc(gx::GXObject* target, Callback handler);

    void onBuy(gx::GXObject* sender, unsigned int event);
    void onClose(gx::GXObject* sender, unsigned int event);
    void onHttpRequestCompleted(CQXRequest* request) override;
    // A received reply of the request of that Cmd, as the request delivers it.
    void ReadReply(int cmd, const std::string& body);

    // The two ends: the callback, then the dialog leaves its parent.
    void Confirm();
    void Cancel();

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

private:
    bool IsGiftPack() const;
    void End(gx::GXObject* target, Callback handler);
    void OnConsumeBought(const std::string& body);
    void OnConsumeUsed(const std::string& body);
    void OnGiftPackBought(const std::string& body);
    void ShowIcon();

    int m_kind = 0;
    int m_list = -1;
    int m_position = 0;
    bool m_hasOffer = false;
    bool m_ended = false;
    ConsumeInfo m_consume;
    Struct_Giftinfo m_giftPack;
    gx::GXObject* m_pConfirmTarget = nullptr;
    Callback m_confirmHandler = nullptr;
    gx::GXObject* m_pCancelTarget = nullptr;
    Callback m_cancelHandler = nullptr;
};

#endif
