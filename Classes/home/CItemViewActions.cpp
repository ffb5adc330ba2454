// The store cell's actions (recruits, purchases, uses) and the replies to
// the requests they send.
#include "Classes/home/CDialogShowBox_Store.h"
#include "Classes/home/CItemView.h"
#include "Classes/home/CStoreItemsView.h"

#include "Classes/fight/CDialogShowBox.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/purchase/CPurchaseConfirmDialogView.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CCommonDialogView.h"
#include "Classes/scene/sublayer/CStrengthView.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/script/ScriptEntryPoints.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/GameClock.h"
#include "Classes/utils/MenuFormat.h"
#include "Classes/utils/ReplyValues.h"
#include "gx/support/GXXmlReader.h"
#include "libs/gamedata/src/TruncateToInt.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Request indexes of the store.
constexpr int kBuyGiftPack = 2;
constexpr int kBuyConsume = 4;
constexpr int kUse = 5;
constexpr int kUseForCard = 6;

// The numbers a request carries as its Cmd. ReadReply picks the handler by them, while the indexes
// above are only passed to CTradeMgr when a purchase or use is sent.
constexpr int kCmdGiftPack = 1701;
constexpr int kCmdConsume = 1700;
constexpr int kCmdUse = 1800;
constexpr int kCmdUseForCard = 1801;
constexpr int kCmdRecruit = 1900;
constexpr int kCmdProtect = 2900;

constexpr int kPopupZ = 6;
constexpr size_t kTextLimit = 256;

constexpr int kBoughtText = 1;
constexpr int kNoGoldText = 8;
constexpr int kNoSilverText = 9;
constexpr int kPaidRecruitText = 73;
// An id for the hub's ShowErrorTip, not for MenuString, so it is separate from kNoGoldText
// although both are 8.
constexpr int kNoGoldTip = 8;

// Tips of a use, by consumable kind.
constexpr int kEnergyTip = 3;
constexpr int kPkTip = 4;
constexpr int kUseTip = 2;

// The values of ConsumeInfo::m_consumetype that onBtnUseIt switches on. kKindCard and kKindCardToo
// take the same path, and kKindNone falls to the default with unknown kinds.
enum ConsumeKind {
    kKindEnergy = 1,
    kKindPk = 2,
    kKindPlain = 3,
    kKindNone = 4,
    kKindRebirth = 5,
    kKindCard = 6,
    kKindStarStone = 7,
    kKindCountry = 8,
    kKindCardToo = 9,
};

constexpr int kSmallStone = 7;
constexpr int kBigStone = 8;
constexpr int kGuideLevel = 1;
constexpr int kGuideRecruitTip = 10;
constexpr int kGuideTip = 1;

// An amount of a reply as a negative change of the player's money.
int Spent(uint32_t amount)
{
    // Clamping before the cast keeps the value in int range and the negation defined: 50 gives
    // -50, and 3000000000 gives -2147483647 instead of wrapping to a positive change.
    return -static_cast<int>(std::min<uint32_t>(amount, INT_MAX));
}

// A purchase's kind (2 ninja, 3 equipment, 4 ninjutsu, 5 mark) as a card
// type; other kinds are no card (0).
int32_t CardTypeOfPurchase(uint32_t kind)
{
    // Indexed by the purchase kind. The last two entries are not in step with the kinds: 4 stays
    // 4, but 5 becomes 3. Kinds 0 and 1 give 0 from the table, and 6 or more give 0 through the
    // bound check.
    static const int32_t kCardType[] = {0, 0, 1, 2, 4, 3};
    return kind < sizeof kCardType / sizeof kCardType[0] ? kCardType[kind] : 0;
}

bool CodeIsZero(pugi::xml_node root)
{
    const char* code = gx::GXXmlReader::Attribute(root, "code");
    // Only the exact text "0" is success. A missing attribute counts as failure, and so would
    // "00".
    return code && std::strcmp(code, "0") == 0;
}

bool HasAll(pugi::xml_node node, std::initializer_list<const char*> names)
{
    // Only presence is tested, not the values. The callers use it to tell which kind of card a
    // reply describes.
    for (const char* name : names) {
        if (!gx::GXXmlReader::Attribute(node, name))
            return false;
    }
    return true;
}

// The screen that made the cell, when it is still the hub's.
CStoreItemsView* LiveStore(CStoreItemsView* store)
{
    // The cell holds the store unretained, so only addresses are compared here and store itself is
    // not dereferenced. A store that is still the pending screen counts as live too.
    CMainMenu* hub = GetMainMenu();
    if (!hub || !store)
        return nullptr;
    ISubMenu* shown = hub->GetCurrentSubMenu();
    return shown == store || hub->GetPendingSubMenu() == store ? store : nullptr;
}

}  // namespace

// Opened when a request goes out and closed again at the top of onHttpRequestCompleted. A path
// that sends nothing must not call this, or no reply will come to close it.
void CItemView::ShowLoading()
{
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
}

void CItemView::ShowTip(const std::string& text)
{
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowTextTip(text.c_str(), -1);
}

// A refusal's own message; a reply that said nothing (cut, unreadable) the hub's tip for that.
void CItemView::ShowRefusal(const std::string& message)
{
    if (!message.empty())
        ShowTip(message);
    else if (CMainMenu* hub = GetMainMenu())
        hub->ShowErrorTip(CShowTipView::kUnreadableReplyId, -1);
}

void CItemView::Refresh()
{
    // The fill for the current tab runs before InitClickFuncs. With a tab outside the table the
    // cell keeps its contents, but the store's header is still renewed below.
    if (m_tab >= 0 && m_tab < kTabs) {
        const auto call = m_fills[m_tab];
        (this->*call)();
        InitClickFuncs();
    }
    if (CStoreItemsView* store = LiveStore(m_store))
        store->InitNormalHeader();
}

void CItemView::ShowCard(const CardNetData& card)
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    // The hub's child list keeps the popup, so the release at the end gives back the reference
    // from new and leaves the hub as its owner. The cell keeps no pointer to it.
    auto* popup = new CDialogShowBox_Store();
    popup->SetData(card);
    popup->init();
    popup->setPosition(gx::GXPoint(0, 0));
    popup->setAnchorPoint(gx::GXPoint(0, 0));
    hub->addChild(popup, kPopupZ);
    popup->release();
}

// ------------------------------------------------------------ dialogs --

void CItemView::OpenConfirm(int textId, int value, bool withValue, Action callback, bool protect, int protectCount)
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    // With withValue the string is a format that receives value, such as the price of a recruit;
    // without it the string is shown as it is and value is ignored.
    const std::string format = uifile::MenuString(textId, kTextLimit);
    auto* dialog = new CCommonDialogView();
    dialog->SetCellOwner(this);
    dialog->SetDescription(withValue ? MenuFormat::WithInt(format, value, kTextLimit) : format);
    // The callback is a member of CItemView cast to the dialog's member pointer type, so it may
    // only be called on an object that really is a CItemView. It must therefore be passed together
    // with this.
    dialog->SetCallbackFunc(this, static_cast<CCommonDialogView::Callback>(callback));
    if (protect) {
        dialog->ShowRecruitProtectLayer(true);
        dialog->SetRecruitProtectLastCount(protectCount);
    }
    dialog->init();
    hub->AddDialog(dialog, 3);
    // The cell keeps it to stop its callback when the cell goes first.
    ForgetCommonDialog();
    // There is no release after AddDialog: the reference from new stays with the cell until
    // ForgetCommonDialog gives it back. The previous dialog has to be let go before this
    // assignment, or its pointer would be lost.
    m_pCommonDialog = dialog;
}

void CItemView::ForgetCommonDialog()
{
    if (!m_pCommonDialog)
        return;
    // The cell's own reference keeps the object valid even after the dialog has left the screen,
    // so its parent can still be asked for. The callback is only cleared while the dialog is
    // attached somewhere.
    if (m_pCommonDialog->getParent())
        m_pCommonDialog->SetCallbackFunc(nullptr, nullptr);
    m_pCommonDialog->release();
    m_pCommonDialog = nullptr;
}

void CItemView::ShowPurchaseConfirm(const ConsumeInfo& consume)
{
    // Open uses the hub without testing it, so both overloads must check it before they create a
    // dialog.
    if (!GetMainMenu())
        return;
    auto* dialog = new CPurchaseConfirmDialogView();
    dialog->SetDelegate(this);
    dialog->SetConsume(consume);
    dialog->SetBuyType(BUY_TYPE_CONSUME);
    Open(dialog);
}

void CItemView::ShowPurchaseConfirm(const Struct_Giftinfo& giftPack)
{
    if (!GetMainMenu())
        return;
    auto* dialog = new CPurchaseConfirmDialogView();
    dialog->SetDelegate(this);
    dialog->SetGiftPack(giftPack);
    // The type decides the branch in onBtnBuy(type, id, count): a gift pack is sent with a count
    // of 1 whatever count arrives, a consumable with the count given.
    dialog->SetBuyType(BUY_TYPE_GIFTPACK);
    Open(dialog);
}

// Takes the reference `new` gave.
void CItemView::Open(CPurchaseConfirmDialogView* dialog)
{
    // The earlier dialog goes first, so that at most one reports to this cell. Called after the
    // assignment below, this would release the new dialog instead.
    ForgetConfirm();
    dialog->init();
    GetMainMenu()->AddDialog(dialog, 3);
    m_pConfirmDialog = dialog;
}

void CItemView::onPurchaseConfirmClosed(CPurchaseConfirmDialogView* dialog)
{
    // Another dialog's closing is ignored, so it cannot drop the reference held on the current
    // one.
    if (dialog == m_pConfirmDialog)
        ForgetConfirm();
}

// A dialog still open after the cell is gone reports to no one.
void CItemView::ForgetConfirm()
{
    if (!m_pConfirmDialog)
        return;
    // The member is cleared before the dialog is touched. Should the calls below lead back here,
    // the nested call finds null and returns without a second release.
    CPurchaseConfirmDialogView* dialog = m_pConfirmDialog;
    m_pConfirmDialog = nullptr;
    dialog->SetDelegate(nullptr);
    dialog->release();
}

// ------------------------------------------------------------ actions --

void CItemView::onBtnBuy()
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    if (m_tab >= 0 && m_tab < kTabs) {
        // Starts the tab's flow only. For packs and consumables the purchase itself is sent by the
        // overload with type, id and count, once the count dialog has been answered.
        const auto call = m_buys[m_tab];
        (this->*call)();
    }
}

// Chooses between three ways: a recruit sent at once with flag 1 when the cool-down is over, a
// paid one that needs a confirmation, and for row 1 a query that comes before that confirmation.
void CItemView::buyPray()
{
    Struct_NinjaRecruit offer;
    CTradeMgr* store = CTradeMgr::s_instance;
    if (m_row < 1 || m_row > 3 || !store || !Offer(offer))
        return;
    // With a last recruit at 1000 and a recruit_time of 600, the result at 1500 is -100 and the
    // row is still cooling; from 1600 on it is 0 or more and the row is free.
    const bool cooled = GameClock::Now() - offer.last_recruit_time - offer.recruit_time >= 0;
    if (m_row == 3) {
        // Row 3 needs a count below the limit as well as a finished cool-down. Both are compared
        // as unsigned, so a limit of -1 reads as 4294967295 and no count from 0 up reaches it.
        if (cooled && static_cast<uint32_t>(offer.cur_recruit_count) < static_cast<uint32_t>(offer.recruit_limit)) {
            store->BuyPray(3, 1, this);
            ShowLoading();
        } else {
            OpenConfirm(kPaidRecruitText, offer.recruit_yuanbao, true, &CItemView::onBtnContinueRecruit, false, 0);
        }
        return;
    }
    // Rows 1 and 2 have no count limit. While cooling, row 1 first asks for its protection count,
    // and OnProtectChecked then opens the confirmation; row 2 opens it directly.
    if (cooled) {
        store->BuyPray(m_row, 1, this);
        ShowLoading();
    } else if (m_row == 1) {
        StartRequestForRecruitProtect();
    } else {
        OpenConfirm(kPaidRecruitText, offer.recruit_yuanbao, true, &CItemView::onBtnContinueRecruit, false, 0);
    }
}

void CItemView::onBtnContinueRecruit()
{
    // Runs when the player accepts the dialog. The offer and the balance are read again here
    // because either may have changed while it was open.
    Struct_NinjaRecruit offer;
    CTradeMgr* store = CTradeMgr::s_instance;
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    if (m_row < 1 || m_row > 3 || !store || !player || !Offer(offer))
        return;
    if (!BalanceCovers(player->GetPlayerInfoData()->m_gold, static_cast<uint32_t>(offer.recruit_yuanbao))) {
        if (CMainMenu* hub = GetMainMenu())
            hub->ShowErrorTip(kNoGoldTip, -1);
        return;
    }
    ShowLoading();
    // Flag 0 asks for the paid recruit, where buyPray sends 1. No gold is taken here: OnRecruited
    // subtracts the cost that the reply names.
    store->BuyPray(m_row, 0, this);
}

void CItemView::buyGiftPack()
{
    Struct_Giftinfo pack;
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    if (m_row < 1 || !player || !GiftPack(pack))
        return;
    const CProfileData* profile = player->GetPlayerInfoData();
    // Gold comes before silver: a pack with both prices is checked against gold alone. A pack with
    // neither price opens nothing.
    if (pack.m_price_gold != 0) {
        if (BalanceCovers(profile->m_gold, pack.m_price_gold))
            ShowPurchaseConfirm(pack);
        else
            OpenConfirm(kNoGoldText, 0, false, &CItemView::onBtnGotoTopup, false, 0);
    } else if (pack.m_price_silver != 0) {
        if (BalanceCovers(profile->m_silver, pack.m_price_silver))
            ShowPurchaseConfirm(pack);
        else if (CTradeMgr* store = CTradeMgr::s_instance)
            store->ShowBuyDialog(E_CONSUMABLE_UPGRADE, nullptr, nullptr, nullptr, nullptr);
    }
}

void CItemView::buyConsum()
{
    ConsumeInfo consume;
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    if (m_row < 1 || !player || !Consume(consume))
        return;
    const CProfileData* profile = player->GetPlayerInfoData();
    // The same precedence as for gift packs. The balance is compared with m_needgold before a
    // count is known; the count is picked in the dialog and arrives in onBtnBuy(type, id, count).
    if (consume.m_needgold != 0) {
        if (BalanceCovers(profile->m_gold, consume.m_needgold))
            ShowPurchaseConfirm(consume);
        else
            OpenConfirm(kNoGoldText, 0, false, &CItemView::onBtnGotoTopup, false, 0);
    } else if (consume.m_needsilver != 0) {
        if (BalanceCovers(profile->m_silver, consume.m_needsilver))
            ShowPurchaseConfirm(consume);
        else
            OpenConfirm(kNoSilverText, 0, false, &CItemView::onBtnGotoStore, false, 0);
    }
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
    // Reached only when a purchase was sent. An unknown type or a count below 1 has returned
    // above, so no loading dialog is left waiting for a reply.
    ShowLoading();
}

void CItemView::onBtnUseIt()
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    ConsumeInfo consume;
    CTradeMgr* store = CTradeMgr::s_instance;
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // Consume must succeed before m_bagnum is read, since it fills consume. An entry with none in
    // the bag ends here, before any request or screen change.
    if (m_row < 1 || !store || !player || !Consume(consume) || consume.m_bagnum == 0)
        return;
    const int id = static_cast<int>(consume.m_id);
    const int value = TruncateToInt(consume.m_para1);
    const CProfileData* profile = player->GetPlayerInfoData();
    CMainMenu* hub = GetMainMenu();
    switch (consume.m_consumetype) {
    case kKindEnergy:
        // At or above the maximum nothing is sent, so the consumable is not spent for no gain. The
        // kind below guards the attack count in the same way.
        if (profile->m_bodyvalue >= player->GetMaxBodyValue())
            return;
        ShowLoading();
        store->UseConsume(id, kUse, this);
        // Shown as the request goes out, not when it is answered. OnConsumeUsed refreshes quietly
        // on success and speaks only on a refusal.
        ShowTip(MenuFormat::WithInt(uifile::MenuString(kEnergyTip, kTextLimit), value, kTextLimit));
        break;
    case kKindPk:
        if (profile->m_fightcount >= player->GetMaxAttackCount())
            return;
        store->UseConsume(id, kUse, this);
        ShowTip(MenuFormat::WithInt(uifile::MenuString(kPkTip, kTextLimit), value, kTextLimit));
        break;
    case kKindPlain:
        store->UseConsume(id, kUse, this);
        ShowTip(MenuFormat::WithInt(uifile::MenuString(kUseTip, kTextLimit), value, kTextLimit));
        break;
    case kKindRebirth:
        if (hub)
            hub->ChangeToSub(E_REINCARNATIONVIEW);
        break;
    case kKindCard:
    case kKindCardToo:
        // No tip here: what was received is known only from the reply, and OnCardReceived shows it
        // as a card.
        store->UseConsume(id, kUseForCard, this);
        break;
    case kKindStarStone: {
        if (!hub)
            return;
        auto* screen = new CStrengthView();
        // An exact comparison: a m_para1 of 1.0 selects 7, and every other value, even 1.5,
        // selects 8.
        screen->SetSelectedStone(consume.m_para1 == 1.0f ? kSmallStone : kBigStone);
        screen->SetBackMenu(E_STOREITEMSVIEW);
        hub->ChangeToSub(screen, E_STRENGTHVIEW);
        break;
    }
    case kKindCountry:
        // The script may refresh the cell through initConsum.
        ScriptEntryPoints::ShowSwitchCountryDialog(id, this);
        break;
    default:  // kKindNone and unknown kinds
        break;
    }
}

void CItemView::StartRequestForRecruitProtect()
{
    auto* request = new CQXRequest();
    request->AddCMD(kCmdProtect);
    request->AddData("Type", 1);
    request->FillNormalData();
    request->SetURL(GetAeraURL() + "/qx_r_recruit");
    // The cell keeps no pointer to the request. It comes back as the argument of
    // onHttpRequestCompleted, where its Cmd of 2900 leads to OnProtectChecked.
    request->SetDelegate(this, nullptr);
    request->AutoRelease();
    request->Start();
    ShowLoading();
}

void CItemView::onBtnGotoTopup()
{
    ScriptEntryPoints::RunTopUpFile();
}

void CItemView::onBtnGotoStore() {}

// ------------------------------------------------------------ replies --

void CItemView::onHttpRequestCompleted(CQXRequest* request)
{
    // Closed before the state is looked at, so a failed request takes the loading dialog down too.
    // Such a request then ends without a message, since only a received one is read.
    if (CMainMenu* hub = GetMainMenu())
        hub->CloseLoadding();
    if (request && request->GetState() == CQXRequest::kStateReceived)
        ReadReply(request->GetCMD(), request->GetResponseData());
}

void CItemView::ReadReply(int cmd, const std::string& body)
{
    switch (cmd) {
    case kCmdGiftPack:
        OnGiftPackBought(body);
        break;
    case kCmdConsume:
        OnConsumeBought(body);
        break;
    case kCmdUse:
        OnConsumeUsed(body);
        break;
    case kCmdUseForCard:
        OnCardReceived(body);
        break;
    case kCmdRecruit:
        OnRecruited(body);
        break;
    case kCmdProtect:
        OnProtectChecked(body);
        break;
    default:
        break;
    }
}

void CItemView::OnGiftPackBought(const std::string& body)
{
    CTradeMgr* store = CTradeMgr::s_instance;
    if (!store)
        return;
    // A result of 1 is success. GetRetObj is read only after that, and GetErrorMessage only after
    // a failure.
    if (store->UseGiftPackItem(body) != 1) {
        ShowRefusal(store->GetErrorMessage());
        return;
    }
    Struct_RetObj result;
    store->GetRetObj(result);
    Struct_Giftinfo pack;
    // The order matters: GiftPack fills pack before m_para2 is read, and the test for an empty
    // list protects the front() below. If one condition fails, the plain bought text is shown
    // instead of a card.
    const bool card = GiftPack(pack) && TruncateToInt(pack.m_para2) == 1 && !result.m_bagIds.empty();
    if (card) {
        CardNetData shown;
        // The id is unsigned in the result and signed in the card, so 4000000000 becomes
        // 2147483647 rather than a negative id.
        shown.m_dataid = static_cast<int32_t>(std::min<uint32_t>(result.m_retID, INT_MAX));
        shown.m_guid = result.m_bagIds.front();
        shown.m_type = CardTypeOfPurchase(result.m_retType);
        shown.m_count = 1;
        shown.m_level = 0;
        shown.m_camp = -1;
        ShowCard(shown);
    } else {
        ShowTip(uifile::MenuString(kBoughtText, kTextLimit));
    }
    Refresh();
}

void CItemView::OnConsumeBought(const std::string& body)
{
    CTradeMgr* store = CTradeMgr::s_instance;
    if (!store)
        return;
    if (store->LoadTradeInfo(body) != 1) {
        ShowRefusal(store->GetErrorMessage());
        return;
    }
    Struct_RetObj result;
    store->GetRetObj(result);
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance) {
        // AddGold and AddSilver take a change, not a new balance: a cost of 50 is passed as -50.
        player->AddGold(Spent(result.m_costGold));
        player->AddSilver(Spent(result.m_costSilver));
    }
    // The reply names the bought consumable: its 1-based position.
    const int64_t index = static_cast<int64_t>(result.m_retID) - 1;
    // The id was widened to 64 bits before the subtraction, so an id of 0 gives -1 and fails here
    // instead of wrapping to 4294967295. An id of 1 is entry 0.
    if (index >= 0 && index < store->GetConsumCount()) {
        ConsumeInfo bought;
        store->GetConsum(static_cast<int>(index), bought);
        // The sum is made in 64 bits and capped: 4294967290 plus 10 stays at 4294967295, where 32
        // bits would wrap to 4.
        bought.m_bagnum = static_cast<uint32_t>(
            std::min<uint64_t>(static_cast<uint64_t>(bought.m_bagnum) + result.m_retCount, UINT32_MAX));
        store->SetConsum(static_cast<int>(index), bought);
    }
    // Must follow SetConsum, because bought is a local object and the catalogue has the new count
    // only once it is written back.
    Refresh();
    ShowTip(uifile::MenuString(kBoughtText, kTextLimit));
}

void CItemView::OnConsumeUsed(const std::string& body)
{
    CTradeMgr* store = CTradeMgr::s_instance;
    if (!store)
        return;
    // Rows count from 1 and the catalogue from 0, so row 3 passes 2.
    if (store->UseConsumeItem(body, m_row - 1) == 1)
        Refresh();
    else
        ShowRefusal(store->GetErrorMessage());
}

void CItemView::OnCardReceived(const std::string& body)
{
    // pugi nodes are handles into their document, so it has to stay in scope for as long as root
    // and its children are used.
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, body);
    if (!root)
        return;
    if (!CodeIsZero(root)) {
        if (CMainMenu* hub = GetMainMenu())
            hub->ShowErrorTip(ParseDecimal(gx::GXXmlReader::Attribute(root, "code")), -1);
        return;
    }
    pugi::xml_node use = root.child("propuse");
    ConsumeInfo consume;
    // The whole entry is loaded first so that only its count differs when it is written back.
    if (CTradeMgr* store = CTradeMgr::s_instance; store && Consume(consume)) {
        const int left = AttributeInt(use, "left", 0);
        // A missing left counts as 0. A negative one is raised to 0 as well, since -1 as unsigned
        // would show 4294967295 in the bag.
        consume.m_bagnum = static_cast<uint32_t>(std::max(left, 0));
        store->SetConsum(m_row - 1, consume);
    }
    CardNetData card;
    card.m_level = 1;
    // The first complete set wins, in the order skill, ninja, equipment. A partial set is passed
    // over: ninjaid and ninjabagid without ninjaattr do not make a ninja. The types 4, 1 and 2
    // match those of CardTypeOfPurchase.
    if (HasAll(use, {"skillid", "skillbagid"})) {
        card.m_type = 4;
        card.m_dataid = AttributeInt(use, "skillid", 0);
        card.m_guid = AttributeInt(use, "skillbagid", 0);
    } else if (HasAll(use, {"ninjaid", "ninjabagid", "ninjaattr"})) {
        card.m_type = 1;
        card.m_dataid = AttributeInt(use, "ninjaid", 0);
        card.m_guid = AttributeInt(use, "ninjabagid", 0);
        card.m_camp = AttributeInt(use, "ninjaattr", -1);
    } else if (HasAll(use, {"equipid", "equipbagid"})) {
        card.m_type = 2;
        card.m_dataid = AttributeInt(use, "equipid", 0);
        card.m_guid = AttributeInt(use, "equipbagid", 0);
    }
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        player->AddObjFromNetCardData(card);
    ShowCard(card);
    Refresh();
}

void CItemView::OnRecruited(const std::string& body)
{
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, body);
    if (!root)
        return;
    CMainMenu* hub = GetMainMenu();
    if (!CodeIsZero(root)) {
        const char* message = gx::GXXmlReader::Attribute(root, "message");
        // A std::string must not be built from null. The empty text also makes ShowRefusal fall
        // back to the hub's own tip.
        ShowRefusal(message ? message : "");
        return;
    }
    // Covers a reply handed straight to ReadReply, which does not pass the close in
    // onHttpRequestCompleted.
    if (hub)
        hub->CloseLoadding();
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    if (pugi::xml_node recruit = root.child("recruit")) {
        const int cost = AttributeInt(recruit, "cost", 0);
        CPlayerNinjaRecruitMgr* recruits = CPlayerNinjaRecruitMgr::s_instance;
        CPlayerNinjaRecruit* current = recruits ? recruits->GetNinjaRecruitByID(m_row) : nullptr;
        // A cost of 0 is a free recruit: it restarts the row's cool-down from now and raises its
        // count by one. A paid one leaves both alone and only takes the gold.
        if (cost == 0 && current) {
            Struct_NinjaRecruit offer;
            current->GetNinjaRecruit(offer);
            offer.last_recruit_time = static_cast<int>(std::min<int64_t>(GameClock::Now(), INT_MAX));
            // Stops at INT_MAX, because adding one there would overflow a signed int.
            offer.cur_recruit_count = offer.cur_recruit_count == INT_MAX ? INT_MAX : offer.cur_recruit_count + 1;
            auto* renewed = new CPlayerNinjaRecruit();
            renewed->SetNinjaRecruit(offer);
            // The row's record is replaced, not changed in place, so current should not be used
            // after this call.
            recruits->SetPlayerNinjaRecruitByID(m_row, renewed);
        } else if (cost > 0 && player) {
            // cost is above 0 here, so its negation cannot overflow; a negative cost in a reply
            // changes nothing.
            player->AddGold(-cost);
        }
    }
    FightReward* reward = nullptr;
    if (CFightResultData* fight = CFightResultData::s_instance) {
        // Without this, rewards left from an earlier result would be given to the player again
        // with this award.
        fight->Clear();
        fight->AddRewardData(root.child("award"));
        reward = fight->GetRewardData();
        if (player)
            player->AddDataFromReward(*reward);
    }
    if (CUserGuideManager* guide = CUserGuideManager::s_instance) {
        const GuideStep* step = guide->CheckUserGuide();
        CStoreItemsView* store = LiveStore(m_store);
        // Only the step with level 1, number 10 and action type 1 shows its tip here. The store
        // becomes the guide's delegate, which is why it must have passed LiveStore.
        if (step && store && step->m_level == kGuideLevel && step->m_stepNo == kGuideRecruitTip &&
            step->m_actionType == kGuideTip) {
            guide->SetDelegate(store);
            guide->ShowTips(step);
        }
    }
    // The box needs both a hub to hold it and a reward to show. As in ShowCard, the release leaves
    // the hub as owner.
    if (hub && reward) {
        auto* box = new CDialogShowBox();
        box->SetRewardData(*reward);
        box->SetShowType(1);
        box->SetCurrShowType(1);
        box->SetShowRandomProp(true);
        box->SetForJieYin(true);
        box->init();
        box->setPosition(gx::GXPoint(0, 0));
        box->setAnchorPoint(gx::GXPoint(0, 0));
        hub->addChild(box, kPopupZ);
        box->release();
    }
    // Comes last, so the fill reads the renewed offer and the header follows the changes to the
    // player's data.
    Refresh();
}

void CItemView::OnProtectChecked(const std::string& body)
{
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, body);
    pugi::xml_node recruit = root.child("recruit");
    Struct_NinjaRecruit offer;
    // Each of these failures ends quietly: no confirmation opens and nothing is bought.
    if (!CodeIsZero(root) || !recruit || !Offer(offer))
        return;
    // The same question and callback as in buyPray, now with the protection layer shown. A reply
    // without protect_comming shows a count of 0.
    OpenConfirm(kPaidRecruitText, offer.recruit_yuanbao, true, &CItemView::onBtnContinueRecruit, true,
                AttributeInt(recruit, "protect_comming", 0));
}
