#ifndef CLASSES_PURCHASE_CPURCHASECONFIRMDIALOGVIEW_H
#define CLASSES_PURCHASE_CPURCHASECONFIRMDIALOGVIEW_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/purchase/CPurchaseConfirmDelegate.h"
#include "Classes/purchase/ConsumeInfo.h"
#include "Classes/scene/dlg/CUIFileDialog.h"
#include "gx/text_input_node/GXTextFieldTTF.h"
#include "libs/gamedata/src/records/Struct_Giftinfo.h"

#include <cstdint>
#include <map>
#include <string>

// The dialog a store cell opens before a purchase: the item's name, icon
// and price, for a consumable a count the player's gold or silver pays
// for. It hands the confirmed choice to its delegate and sends nothing.
// Set the delegate, the item and the buy type before init, which builds
// everything shown.
class CPurchaseConfirmDialogView : public CUIFileDialog,
                                   public CQXNetDelegate,
                                   public gx::GXTextFieldDelegate {
public:
    static constexpr float kRepeatInterval = 0.15f;

    // Not owned.
    void SetDelegate(CPurchaseConfirmDelegate* delegate) { m_pDelegate = delegate; }
    void SetConsume(const ConsumeInfo& consume) { m_consume = consume; }
    void SetGiftPack(const Struct_Giftinfo& giftPack) { m_giftPack = giftPack; }
    void SetBuyType(BUY_TYPE type) { m_buyType = type; }

    bool init() override;
    void InitUI();
    // Off the stage, however it was removed: the delegate hears that it closed.
    void onExit() override;

    void onBtnCancel(gx::GXObject* sender, unsigned int event);
    void onBtnClose(gx::GXObject* sender, unsigned int event);
    void onBtnDec(gx::GXObject* sender, unsigned int event);
    void onBtnInc(gx::GXObject* sender, unsigned int event);
    void onBtnPurchase(gx::GXObject* sender, unsigned int event);

    void onHttpRequestCompleted(CQXRequest*) override {}

    gx::GXTextFieldTTF* GetCountField() const { return m_pCountField; }
    int GetMaxCount() const { return m_maxCount; }
    // The number in the count field; 1 without a field.
    int GetCount() const;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

private:
    void InitConsumeUI();
    void InitGiftPackUI();
    // The unit price and its currency's icon; neither changes when both prices are 0.
    void SetPrice(uint32_t gold, uint32_t silver);
    // "props/<icon>.plist" into the frame cache, and the icon's frame centred in "sprite_icon".
    void ShowIcon(const std::string& icon);
    void ShowCount(int count);
    void Close();
    void NotifyClosed();

    int m_maxCount = 0;
    ConsumeInfo m_consume;
    Struct_Giftinfo m_giftPack;
    gx::GXTextFieldTTF* m_pCountField = nullptr;  // a child of "node_showcount"
    uint32_t m_unitPrice = 0;
    BUY_TYPE m_buyType = BUY_TYPE_NONE;
    CPurchaseConfirmDelegate* m_pDelegate = nullptr;
};

#endif
