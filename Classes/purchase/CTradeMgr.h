#ifndef CLASSES_PURCHASE_CTRADEMGR_H
#define CLASSES_PURCHASE_CTRADEMGR_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/purchase/ConsumeInfo.h"
#include "gx/support/Singleton.h"
#include "libs/gamedata/src/records/Struct_Giftinfo.h"

#include <string>
#include <vector>

namespace gx {
class GXObject;
}

#include <pugixml.hpp>

// What a buy-or-use dialog offers: a catalogue list and a position in it.
enum E_CONSUMABLE_ITEM_TYPE {
    E_CONSUMABLE_ENERGY = 0,
    E_CONSUMABLE_PK = 1,
    E_CONSUMABLE_UPGRADE = 2,
    E_GIFTPACK_1 = 3,
    E_GIFTPACK_3 = 4,
    E_GIFTPACK_4 = 5,
    E_GIFTPACK_5 = 6,
    E_GIFTPACK_6 = 7,
    E_GIFTPACK_19 = 8,
    E_GIFTPACK_20 = 9,
};

// The store: the catalogue the game server sends (gift packs and
// consumables; the recruit offers go to the player model), the purchase,
// use and recruit requests, and their results applied to the player model.
// Positions are checked: outside the lists reads nothing and writes nothing.
// Main thread only.
class CTradeMgr : public Singleton<CTradeMgr>, public CQXNetDelegate {
public:
    enum { kStatusLoaded = 7, kStatusNotLoaded = 8 };
    enum { kCmdCount = 7 };
    // The lists of GetConsumableItemTypeAndIndex.
    enum { kListConsumables = 0, kListGiftPacks = 1 };

    CTradeMgr() = default;
    ~CTradeMgr() override = default;

    // "/qx_r_shoplist": the whole catalogue (1600) or the consumables (1601).
    void LoadShopList();
    void LoadShopListForConsume();
    // "/qx_w_shopbuy": index 2 a gift pack ("Packageid"), 4 a consumable ("Goodsid").
    void Purchase(int id, int index, CQXNetDelegate* delegate, int count);
    // "/qx_w_propuse", index 5 or 6, behind the busy overlay.
    void UseConsume(int goodsId, int index, CQXNetDelegate* delegate);
    // "/qx_w_recruit", behind the busy overlay.
    void BuyPray(int type, int free, CQXNetDelegate* delegate);

    void onHttpRequestCompleted(CQXRequest* request) override;
    // A catalogue reply of that Cmd (1600 whole, 1601 consumables), as its
    // request delivers it.
    void LoadShopInfo(int cmd, const std::string& body);

    // 1 after applying a successful purchase reply, else 0 (the message is kept).
    int UseGiftPackItem(const std::string& reply);
    // 1 after applying a successful use reply to the consumable at `index`, else 0.
    int UseConsumeItem(const std::string& reply, int index);
    int LoadTradeInfo(const std::string& reply);
    int LoadUseConsumeInfo(const std::string& reply);

    void GetRetObj(Struct_RetObj& result) const { result = m_retObj; }
    void GetUseConsume(Struct_Useconsume& result) const { result = m_useConsume; }
    std::string GetErrorMessage() const { return m_errorMessage; }

    int GetConsumCount() const { return static_cast<int>(m_consumes.size()); }
    int GetGiftPackCount() const { return static_cast<int>(m_giftPacks.size()); }
    // 0-based positions.
    void GetConsum(int index, ConsumeInfo& info) const;
    void SetConsum(int index, const ConsumeInfo& info);
    void GetGift(int index, Struct_Giftinfo& info) const;
    bool HasConsum(int index) const;
    // 1-based positions; below 1 or past the end reads 0 and ignores writes.
    int GetConsumItemCount(int position) const;
    void SetConsumItemCount(int position, int count);
    // The 1-based position of the consumable with that id; 0 when the
    // catalogue lacks it.
    int FindConsumPosition(int id) const;

    // -1 for an index outside the table.
    int GetCMD(int index) const;
    int GetStatus() const { return m_status; }
    void SetStatus(int status) { m_status = status; }
    std::string GetUID() const;

    // Opens the buy-or-use dialog of that kind in the hub; without a hub
    // nothing opens. Answers true.
    bool ShowBuyDialog(int kind, gx::GXObject* confirmTarget, void (gx::GXObject::*confirmHandler)(),
                       gx::GXObject* cancelTarget, void (gx::GXObject::*cancelHandler)());
    // Other kinds leave both outputs as they were.
    static void GetConsumableItemTypeAndIndex(int kind, int& list, int& position);

private:
    // Uid and Cmd first; false (nothing built) for an index outside the table.
    CQXRequest* NewRequest(int index);
    void Send(CQXRequest* request, const char* path, CQXNetDelegate* delegate);
    // Each answers success.
    bool ParseGiftPacks(pugi::xml_node root);
    bool ParseConsumes(pugi::xml_node root);
    bool ParseRecruits(pugi::xml_node root);
    void AddBoughtCards();

    int m_status = kStatusNotLoaded;
    int m_lastCmd = 0;
    std::string m_userId;
    std::string m_errorMessage;
    Struct_RetObj m_retObj;
    Struct_Useconsume m_useConsume;
    std::vector<ConsumeInfo> m_consumes;
    std::vector<Struct_Giftinfo> m_giftPacks;
};

#endif
