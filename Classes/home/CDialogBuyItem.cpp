/*
 * Offers one catalogue item in a dialog that uses it when the player holds one and otherwise buys
 * it. SetType has to run before init, because it picks the offer that InitUI then draws. The buy
 * button sends a request through CTradeMgr with the dialog as delegate; the reply arrives in
 * onHttpRequestCompleted, and ReadReply hands it to a handler by command number. Buying a
 * consumable leads to a second request that uses it, so the dialog lives through two replies.
 * m_position counts from 1 while the store is read from 0, and both outcomes close through End.
 */
#include "Classes/home/CDialogBuyItem.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CardPictures.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/MenuFormat.h"
#include "Classes/utils/ReplyValues.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/support/GXXmlReader.h"
#include "libs/gamedata/src/records/Struct_Consumeinfo.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// The first three go out as arguments of Purchase and UseConsume; the kCmd values are compared
// with the command of the answered request in ReadReply.
constexpr int kBuyConsume = 4;
constexpr int kBuyGiftPack = 2;
constexpr int kUse = 5;
constexpr int kCmdConsume = 1700;
constexpr int kCmdUse = 1800;
constexpr int kCmdGiftPack = 1701;

constexpr int kBoughtText = 1;
constexpr int kNoPurchaseText = 120;
constexpr int kDescText = 121;
constexpr int kNoGoldText = 10006;
constexpr int kNoSilverText = 10008;
constexpr size_t kDescLimit = 128;
constexpr size_t kTextLimit = 256;

// The kind's name: energy item, PK-point item, silver item or gift pack.
std::string GetItemRealName(int kind)
{
    // Whatever is not one of the three consumable kinds is named as a gift pack, an unknown kind
    // included.
    switch (kind) {
    case E_CONSUMABLE_ENERGY:
        return uifile::MenuString(122, kTextLimit);
    case E_CONSUMABLE_PK:
        return uifile::MenuString(123, kTextLimit);
    case E_CONSUMABLE_UPGRADE:
        return uifile::MenuString(124, kTextLimit);
    default:
        return uifile::MenuString(271, kTextLimit);
    }
}

CProfileData* Profile()
{
    // Null while there is no player manager; Gold and Silver then report 0.
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    return player ? player->GetPlayerInfoData() : nullptr;
}

int Gold()
{
    const CProfileData* profile = Profile();
    return profile ? profile->m_gold : 0;
}

int Silver()
{
    const CProfileData* profile = Profile();
    return profile ? profile->m_silver : 0;
}

int ToInt(uint32_t value)
{
    // Clamped before the cast, as a price above INT_MAX could otherwise turn negative: 3000000000
    // is shown as 2147483647.
    return static_cast<int>(std::min<uint32_t>(value, INT_MAX));
}

// An amount of "shopbuy": its attribute, or a child element of that name.
int Amount(pugi::xml_node shopBuy, const char* name)
{
    // The attribute wins when both forms are there; the child is read only without it.
    if (gx::GXXmlReader::Attribute(shopBuy, name))
        return AttributeInt(shopBuy, name, 0);
    return ChildInt(shopBuy, name, 0);
}

void ShowTip(const std::string& text)
{
    // Without a main menu the tip is dropped; the helpers below follow the same rule.
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowTextTip(text.c_str(), -1);
}

void ShowErrorTip(int code)
{
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowErrorTip(code, -1);
}

void CloseLoading()
{
    if (CMainMenu* hub = GetMainMenu())
        hub->CloseLoadding();
}

void ShowLoading()
{
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
}

}  // namespace

CDialogBuyItem::CDialogBuyItem() = default;

CDialogBuyItem::~CDialogBuyItem()
{
    m_nodes.clear();
}

// The timer runs while the dialog is on the running scene.
void CDialogBuyItem::onEnter()
{
    CModalLayer::onEnter();
    // Ticks once a second. ExtraInitUI has already called UpdateTimer(0), so the recovery labels
    // need not wait for the first tick.
    schedule(static_cast<gx::ScheduleSelector>(&CDialogBuyItem::UpdateTimer), 1.0f);
}

void CDialogBuyItem::onExit()
{
    unschedule(static_cast<gx::ScheduleSelector>(&CDialogBuyItem::UpdateTimer));
    CModalLayer::onExit();
}

void CDialogBuyItem::SetType(int kind)
{
    // Everything an earlier call may have chosen is reset first, so a kind without an offer cannot
    // show the item of the kind before it.
    m_kind = kind;
    m_list = -1;
    m_position = 0;
    m_hasOffer = false;
    m_consume = ConsumeInfo();
    m_giftPack = Struct_Giftinfo();
    CTradeMgr::GetConsumableItemTypeAndIndex(kind, m_list, m_position);
    CTradeMgr* store = CTradeMgr::s_instance;
    // An unloaded store leaves m_hasOffer false, yet m_list is already set, so IsGiftPack still
    // answers for the kind.
    if (!store || store->GetStatus() != CTradeMgr::kStatusLoaded)
        return;
    if (m_list == CTradeMgr::kListGiftPacks) {
        // Positions run from 1 to the count; position 1 reads entry 0.
        if (m_position >= 1 && m_position <= store->GetGiftPackCount()) {
            store->GetGift(m_position - 1, m_giftPack);
            m_hasOffer = true;
        }
        return;
    }
    if (m_list != CTradeMgr::kListConsumables || m_position < 1 || m_position > store->GetConsumCount())
        return;
    store->GetConsum(m_position - 1, m_consume);
    m_hasOffer = true;
    // A held item is offered as it is, and the last entry has no neighbour to move on to: with 4
    // consumables, position 4 stops here.
    if (m_consume.m_bagnum != 0 || m_position + 1 > store->GetConsumCount())
        return;
    ConsumeInfo next;
    // m_position is not yet raised, so taken as an index from 0 it names the entry after the one
    // just read.
    store->GetConsum(m_position, next);
    // A currency the item has no price in does not make it affordable.
    const bool free = next.m_needgold == 0 && next.m_needsilver == 0;
    const bool affordable = free || (next.m_needgold != 0 && BalanceCovers(Gold(), next.m_needgold)) ||
                            (next.m_needsilver != 0 && BalanceCovers(Silver(), next.m_needsilver));
    // With m_position 3, entry 2 is the first choice and entry 3 its neighbour. If none of the
    // first is held but two of the neighbour are, m_position becomes 4 and m_consume the
    // neighbour, so the button will use it. Only E_CONSUMABLE_UPGRADE also moves on when the
    // neighbour is merely affordable.
    if (next.m_bagnum != 0 || (kind == E_CONSUMABLE_UPGRADE && affordable)) {
        ++m_position;
        m_consume = next;
    }
}

bool CDialogBuyItem::IsGiftPack() const
{
    return m_list == CTradeMgr::kListGiftPacks;
}

bool CDialogBuyItem::init()
{
    if (!CModalLayer::init())
        return false;
    fightview::ReadCentred(this, this, this, "dlg_ui/BuyItemDlg.ccbi");
    // Has to follow the reading of the layout, since InitUI finds its labels and buttons by their
    // names in it.
    InitUI();
    return true;
}

void CDialogBuyItem::InitUI()
{
    for (const char* button : {"btnDialogClose", "btnBuy", "btnClose"})
        addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode(button)));
    const bool pack = IsGiftPack();
    // Gold takes precedence when an item has both prices, and icon, balance and price all follow
    // this one flag. An item of 0 gold and 500 silver shows the silver icon, the silver balance
    // and 500.
    const bool gold = pack ? m_giftPack.m_price_gold != 0 : m_consume.m_needgold != 0;
    const char* icon = gold ? "com_gold_icon" : "com_silver_icon";
    fightview::ShowFrame(GetNode("sprite_store_goldicon"), icon);
    fightview::ShowFrame(GetNode("sprite_my_goldicon"), icon);
    SetLabelText(GetNode("label_my_gold"), gold ? Gold() : Silver());
    const uint32_t price = pack ? (gold ? m_giftPack.m_price_gold : m_giftPack.m_price_silver)
                                : (gold ? m_consume.m_needgold : m_consume.m_needsilver);
    const std::string& name = pack ? m_giftPack.m_giftname : m_consume.m_namestr;
    if (m_hasOffer) {
        SetLabelText(GetNode("label_item_price"), ToInt(price));
        SetLabelText(GetNode("label_item_count"), pack ? 0 : ToInt(m_consume.m_bagnum));
        SetLabelText(GetNode("label_desc"),
                     MenuFormat::WithTexts(uifile::MenuString(kDescText, kTextLimit), GetItemRealName(m_kind), name,
                                           kDescLimit)
                         .c_str());
    } else {
        for (const char* label : {"label_item_price", "label_item_count", "label_desc"})
            SetLabelText(GetNode(label), "");
    }
    // Without an offer there is no count nor price to show beside their captions.
    for (const char* row : {"label_held_caption", "label_item_count", "label_price_caption", "sprite_store_goldicon",
                            "label_item_price"})
        fightview::SetShown(GetNode(row), m_hasOffer);
    SetLabelText(GetNode("label_title"), name.c_str());
    SetLabelText(GetNode("label_item_name"), name.c_str());
    SetLabelText(GetNode("label_item_desc"), (pack ? m_giftPack.m_giftdesc : m_consume.m_consumedesc).c_str());
    // The same test of m_bagnum decides in onBuy between using and buying, so the caption and the
    // action have to change together.
    const bool use = m_hasOffer && !pack && m_consume.m_bagnum != 0;
    fightview::SetShown(GetNode("label_use"), use);
    fightview::SetShown(GetNode("label_buy"), !use);
    if (m_hasOffer)
        ShowIcon();
    ExtraInitUI();
}

void CDialogBuyItem::ShowIcon()
{
    // The picture's name comes from the game tables by the item's id, not from the store's record;
    // without a table row it stays empty.
    std::string icon;
    if (IsGiftPack()) {
        Struct_Giftinfo row;
        if (fightview::TableRow(static_cast<int>(m_giftPack.m_id), row))
            icon = row.m_icon;
    } else {
        Struct_Consumeinfo row;
        if (fightview::TableRow(static_cast<int>(m_consume.m_id), row))
            icon = row.m_icon;
    }
    gx::GXNode* holder = GetNode("sprite_item_icon");
    gx::GXSpriteFrame* frame = cardpictures::LoadIcon("props/", "", icon, false);
    // A missing holder and a missing frame both end as a null sprite, so the one check below
    // covers the two.
    gx::GXSprite* sprite = holder && frame ? gx::GXSprite::createWithSpriteFrame(frame) : nullptr;
    if (!sprite)
        return;
    const gx::GXSize size = holder->getContentSize();
    sprite->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
    // The centre of the holder: one of 100 by 80 puts the icon at 50, 40.
    sprite->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
    holder->addChild(sprite);
}

void CDialogBuyItem::ExtraInitUI()
{
    // All three are hidden before one is shown, so they never overlap. The text InitUI gave
    // label_desc therefore stays unseen for energy and PK points, which have their own containers.
    for (const char* name : {"node_energy_desc_container", "node_pk_desc_container", "label_desc"})
        fightview::SetShown(GetNode(name), false);
    if (m_kind == E_CONSUMABLE_PK)
        fightview::SetShown(GetNode("node_pk_desc_container"), true);
    else if (m_kind == E_CONSUMABLE_ENERGY)
        fightview::SetShown(GetNode("node_energy_desc_container"), true);
    else
        fightview::SetShown(GetNode("label_desc"), true);
    UpdateTimer(0);
}

void CDialogBuyItem::UpdateTimer(float)
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // Only energy and PK points recover with time; for the other kinds the scheduled tick ends
    // here.
    if (!player || (m_kind != E_CONSUMABLE_ENERGY && m_kind != E_CONSUMABLE_PK))
        return;
    const CProfileData* profile = player->GetPlayerInfoData();
    // Large enough for the widest case: two ints of 11 characters, the slash and the terminator
    // take 24 bytes.
    char text[32];
    if (m_kind == E_CONSUMABLE_ENERGY) {
        std::snprintf(text, sizeof text, "%d/%d", profile->m_bodyvalue, player->GetMaxBodyValue());
        SetLabelText(GetNode("label_current_energy"), text);
        SetLabelText(GetNode("label_next_energy_recover"), player->GetEnergyRestTimeText().c_str());
        SetLabelText(GetNode("label_all_energy_recover"),
                     CPlayerDataMgr::GetTimeText(player->GetTotalEnergyRestTime()).c_str());
    } else {
        std::snprintf(text, sizeof text, "%d/%d", profile->m_fightcount, player->GetMaxAttackCount());
        SetLabelText(GetNode("label_current_pk"), text);
        SetLabelText(GetNode("label_next_pk_recover"), player->GetPkRestTimeText().c_str());
        SetLabelText(GetNode("label_all_pk_recover"), CPlayerDataMgr::GetTimeText(player->GetTotalPkRestTime()).c_str());
    }
}

void CDialogBuyItem::SetConfirmCallbackFunc(gx::GXObject* target, Callback handler)
{
    // Only a raw pointer is kept, so the target has to live until the dialog ends. End skips the
    // call unless both target and handler are set.
    m_pConfirmTarget = target;
    m_confirmHandler = handler;
}

void CDialogBuyItem::SetCancelCallbackFunc(gx::GXObject* target, Callback handler)
{
    m_pCancelTarget = target;
    m_cancelHandler = handler;
}

// Once: the callback, then off the parent; alive through both.
void CDialogBuyItem::End(gx::GXObject* target, Callback handler)
{
    if (m_ended)
        return;
    // Set before the callback runs, so a handler that calls Confirm or Cancel again returns at
    // once instead of starting a second end.
    m_ended = true;
    // The callback or the removal may drop the last other reference, while the members are still
    // read in between.
    retain();
    if (target && handler)
        (target->*handler)();
    // Checked after the callback, which may itself have taken the dialog off its parent.
    if (getParent())
        removeFromParentAndCleanup(true);
    release();
}

void CDialogBuyItem::Confirm()
{
    End(m_pConfirmTarget, m_confirmHandler);
}

void CDialogBuyItem::Cancel()
{
    End(m_pCancelTarget, m_cancelHandler);
}

void CDialogBuyItem::onClose(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    Cancel();
}

void CDialogBuyItem::onBuy(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    CTradeMgr* store = CTradeMgr::s_instance;
    // Without an offer the button only closes. After the end Cancel does nothing, so a late press
    // sends no request.
    if (!m_hasOffer || !store || m_ended) {
        Cancel();
        return;
    }
    // A held consumable is used without looking at its price.
    if (!IsGiftPack() && m_consume.m_bagnum != 0) {
        store->UseConsume(static_cast<int>(m_consume.m_id), kUse, this);
        ShowLoading();
        return;
    }
    uint32_t goldPrice = m_consume.m_needgold;
    uint32_t silverPrice = m_consume.m_needsilver;
    bool affordable = BalanceCovers(Gold(), goldPrice) || BalanceCovers(Silver(), silverPrice);
    if (IsGiftPack()) {
        goldPrice = m_giftPack.m_price_gold;
        silverPrice = m_giftPack.m_price_silver;
        // For a pack a price of 0 means that currency is not accepted, not that the pack is free.
        // At 0 gold and 300 silver only the silver balance counts; with both at 0 the pack is not
        // bought and the dialog cancels without a tip.
        affordable = (goldPrice != 0 && BalanceCovers(Gold(), goldPrice)) ||
                     (silverPrice != 0 && BalanceCovers(Silver(), silverPrice));
    }
    if (affordable) {
        if (IsGiftPack())
            store->Purchase(static_cast<int>(m_giftPack.m_id), kBuyGiftPack, this, 1);
        else
            store->Purchase(static_cast<int>(m_consume.m_id), kBuyConsume, this, 1);
        // The dialog stays open behind the loading display, which onHttpRequestCompleted takes
        // down whatever the result.
        ShowLoading();
        return;
    }
    // One tip at most: an item with both prices reports the lack of gold.
    if (goldPrice != 0)
        ShowTip(uifile::MenuString(kNoGoldText, kTextLimit));
    else if (silverPrice != 0)
        ShowTip(uifile::MenuString(kNoSilverText, kTextLimit));
    Cancel();
}

void CDialogBuyItem::onHttpRequestCompleted(CQXRequest* request)
{
    // Comes before the state check, so that a failed transfer also removes the loading display and
    // the player can press again.
    CloseLoading();
    if (request && request->GetState() == CQXRequest::kStateReceived)
        ReadReply(request->GetCMD(), request->GetResponseData());
}

void CDialogBuyItem::ReadReply(int cmd, const std::string& body)
{
    // A reply that arrives after the end is dropped; the callback has already run and nothing may
    // be booked for this dialog any more.
    if (m_ended)
        return;
    switch (cmd) {
    case kCmdConsume:
        OnConsumeBought(body);
        break;
    case kCmdUse:
        OnConsumeUsed(body);
        break;
    case kCmdGiftPack:
        OnGiftPackBought(body);
        break;
    default:
        break;
    }
}

void CDialogBuyItem::OnConsumeBought(const std::string& body)
{
    // The nodes below refer into this document, so it has to stay in scope for as long as they are
    // read.
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, body);
    if (!root) {
        Cancel();
        return;
    }
    const char* code = gx::GXXmlReader::Attribute(root, "code");
    if (!code) {
        ShowErrorTip(CShowTipView::kUnreadableReplyId);
        Cancel();
        return;
    }
    // Only the exact text "0" is success. A code of "1017" shows error tip 1017 and cancels before
    // any money is taken.
    if (std::strcmp(code, "0") != 0) {
        ShowErrorTip(ParseDecimal(code));
        Cancel();
        return;
    }
    pugi::xml_node shopBuy = root.child("shopbuy");
    // A success code without this element means nothing was bought, so neither balance nor count
    // changes.
    if (!shopBuy) {
        ShowTip(uifile::MenuString(kNoPurchaseText, kTextLimit));
        Cancel();
        return;
    }
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance) {
        // Costs below 0 count as 0, so a reply cannot add money here: 50 becomes AddGold(-50),
        // while -5 changes nothing.
        player->AddGold(-std::max(Amount(shopBuy, "costyb"), 0));
        player->AddSilver(-std::max(Amount(shopBuy, "costyz"), 0));
    }
    CTradeMgr* store = CTradeMgr::s_instance;
    // Stops at the largest value, because wrapping round to 0 would make a held item look absent.
    if (m_consume.m_bagnum < UINT32_MAX)
        ++m_consume.m_bagnum;
    if (store)
        store->SetConsum(m_position - 1, m_consume);
    // The bought item is used at once; that reply ends the dialog.
    if (store) {
        store->UseConsume(static_cast<int>(m_consume.m_id), kUse, this);
        ShowLoading();
    } else {
        Cancel();
    }
}

void CDialogBuyItem::OnConsumeUsed(const std::string& body)
{
    CTradeMgr* store = CTradeMgr::s_instance;
    // The store evaluates the reply for the entry at this index; only a result of 1 counts as
    // success.
    if (store && store->UseConsumeItem(body, m_position - 1) == 1) {
        // Read back before Confirm, so that a handler asking GetConsume sees the entry as it is
        // after the use.
        store->GetConsum(m_position - 1, m_consume);
        CMainMenu* hub = GetMainMenu();
        if (ISubMenu* screen = hub ? hub->GetCurrentSubMenu() : nullptr)
            screen->InitNormalHeader();
        Confirm();
        return;
    }
    // The reply is parsed again only to find a code for the tip. A body that cannot be parsed
    // cancels without one.
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, body);
    if (root) {
        const char* code = gx::GXXmlReader::Attribute(root, "code");
        ShowErrorTip(code ? ParseDecimal(code) : CShowTipView::kUnreadableReplyId);
    }
    Cancel();
}

void CDialogBuyItem::OnGiftPackBought(const std::string& body)
{
    CTradeMgr* store = CTradeMgr::s_instance;
    if (store && store->UseGiftPackItem(body) == 1) {
        ShowTip(uifile::MenuString(kBoughtText, kTextLimit));
        Confirm();
        return;
    }
    // The store's own message is preferred; when it is empty, or there is no store, the tip for an
    // unreadable reply stands in.
    const std::string message = store ? store->GetErrorMessage() : std::string();
    if (message.empty())
        ShowErrorTip(CShowTipView::kUnreadableReplyId);
    else
        ShowTip(message);
    Cancel();
}

gx::extension::SEL_GXControlHandler CDialogBuyItem::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                  const char* name)
{
    // These names are the ones the layout asks for, so renaming one on either side leaves its
    // button without a handler. Both closing controls share onClose and thus the cancel callback.
    if (target != this || !name)
        return nullptr;
    if (std::strcmp(name, "clickDialogClose") == 0 || std::strcmp(name, "clickClose") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CDialogBuyItem::onClose);
    if (std::strcmp(name, "clickBuy") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CDialogBuyItem::onBuy);
    return nullptr;
}

