#ifndef CLASSES_HOME_CITEMVIEW_H
#define CLASSES_HOME_CITEMVIEW_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/purchase/CPurchaseConfirmDelegate.h"
#include "Classes/purchase/ConsumeInfo.h"
#include "Classes/scene/sublayer/ISubView.h"
#include "gx/cocoa/GXGeometry.h"
#include "libs/gamedata/src/records/Struct_Giftinfo.h"

#include <cstdint>
#include <string>

class CCommonDialogView;
class CPurchaseConfirmDialogView;
class CStoreItemsView;
struct CardNetData;
struct Struct_NinjaRecruit;

// One row of the store: a recruit kind, a gift pack or a consumable, each
// on its own layout. It fills itself for its row and tab, counts a recruit
// cool-down down, and its use, buy and get buttons (hit-tested by the
// screen's touches) run the recruits, purchases and uses; it handles their
// replies. Scripts refresh a cell through its three fill operations.
class CItemView : public ISubView, public CQXNetDelegate, public CPurchaseConfirmDelegate {
public:
    // The tag of a store cell in its table cell, and of a pressed button's highlight.
    static constexpr int kTag = 100;
    static constexpr int kPressTag = 123;
    enum { kTabRecruit = 0, kTabGiftPack = 1, kTabConsume = 2, kTabs = 3 };
    enum { kRegionUse = 0, kRegionBuy = 1, kRegionGet = 2, kRegions = 3 };

    typedef void (CItemView::*Action)();

    CItemView();
    ~CItemView() override;

    bool init() override;
    // Reads the tab's layout again when the tab changed, then fills it.
    void InitUI();
    void initPray();
    void initGiftPack();
    void initConsum();
    void UpdateTimeLabel(float delta);
    void InitClickFuncs();

    // Touches in the world's space, from the store screen.
    void ClickBegin(const gx::GXPoint& location);
    void ClickEnd(const gx::GXPoint& location);
    gx::GXNode* GetPressedNode() const { return m_pressedNode; }
    // The pressed button's highlight goes.
    void Unhighlight();

    // The buy and get buttons: the tab's buy flow.
    void onBtnBuy();
    void buyPray();
    void buyGiftPack();
    void buyConsum();
    void clickPray() {}
    void clickGiftPack() {}
    void clickConsum() {}
    void onBtnUseIt();
    void StartRequestForRecruitProtect();
    void onBtnContinueRecruit();
    void onBtnGotoTopup();
    void onBtnGotoStore();

    // The count dialog in the hub's dialog layer: a consumable is bought
    // by count, a gift pack once. Without a hub nothing opens.
    void ShowPurchaseConfirm(const ConsumeInfo& consume);
    void ShowPurchaseConfirm(const Struct_Giftinfo& giftPack);
    // The count dialog still open, or null.
    CPurchaseConfirmDialogView* GetPurchaseConfirm() const { return m_pConfirmDialog; }

    // A gift pack is bought once; a consumable only in a count of at least 1.
    void onBtnBuy(BUY_TYPE type, int id, int count) override;
    // The count dialog closed: the cell lets go of it.
    void onPurchaseConfirmClosed(CPurchaseConfirmDialogView* dialog) override;
    void onHttpRequestCompleted(CQXRequest* request) override;
    // A received reply of the request of that Cmd, as the request delivers it.
    void ReadReply(int cmd, const std::string& body);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

    // The 1-based row of the list and the tab; a tab other than the one
    // shown marks the layout for a rebuild.
    void SetRowID(int row) { m_row = row; }
    int GetRowID() const { return m_row; }
    void SetTab(int tab);
    int GetTab() const { return m_tab; }
    bool NeedsRebuild() const { return m_rebuild; }
    // Not retained: the screen outlives its cells.
    void SetStoreView(CStoreItemsView* store) { m_store = store; }
    // 1 free, 0 counting down.
    int GetFreeState() const { return m_freeState; }
    bool IsCountingDown() const { return m_counting; }
    const gx::GXRect& GetRegionRect(int region) const { return m_regions[region].rect; }
    gx::GXNode* GetRegionNode(int region) const { return m_regions[region].node; }

    // The recruit-time text of a rest in seconds: string 16 (minutes,
    // seconds) below an hour, else string 15 (days, hours, minutes).
    static std::string RestTimeText(int rest);

private:
    struct Region {
        gx::GXRect rect;
        Action action = nullptr;
        gx::GXNode* node = nullptr;  // not retained; a node of the layout
    };
    typedef void (CItemView::*Fill)();

    void ReadLayout();
    // Every fill starts here: the countdown stops and the offer is forgotten.
    void StopCountdown();
    // The offer of the row's kind; false without one.
    bool Offer(Struct_NinjaRecruit& offer) const;
    void ShowFreeText(const Struct_NinjaRecruit& offer);
    // The catalogue's entries at row - 1; false outside it.
    bool Consume(ConsumeInfo& consume) const;
    bool GiftPack(Struct_Giftinfo& pack) const;
    void ShowIcon(gx::GXNode* holder, const std::string& icon);
    // The region under a world point, or -1.
    int RegionAt(const gx::GXPoint& location);
    void OpenConfirm(int textId, int value, bool withValue, Action callback, bool protect, int protectCount);
    void Open(CPurchaseConfirmDialogView* dialog);
    void ForgetConfirm();
    void ForgetCommonDialog();
    void ShowLoading();
    void ShowTip(const std::string& text);
    void ShowRefusal(const std::string& message);
    void Refresh();
    void ShowCard(const CardNetData& card);

    void OnGiftPackBought(const std::string& body);
    void OnConsumeBought(const std::string& body);
    void OnConsumeUsed(const std::string& body);
    void OnCardReceived(const std::string& body);
    void OnRecruited(const std::string& body);
    void OnProtectChecked(const std::string& body);

    Fill m_fills[kTabs];
    Action m_clicks[kTabs];
    Action m_buys[kTabs];
    Region m_regions[kRegions];
    gx::GXNode* m_pressedNode = nullptr;  // not retained
    CStoreItemsView* m_store = nullptr;   // not retained
    int m_row = 0;
    int m_tab = kTabRecruit;
    int m_shownTab = -1;  // the tab of the layout read, -1 before init
    bool m_rebuild = false;
    int m_freeState = 1;
    bool m_counting = false;  // the countdown runs for the row's kind
    bool m_scheduled = false;
    CPurchaseConfirmDialogView* m_pConfirmDialog = nullptr;  // retained while open
    CCommonDialogView* m_pCommonDialog = nullptr;            // retained while open
};

#endif
