/*
 * Fetches the store catalogue, sends purchase, use and recruit requests, and applies purchase and
 * use replies to the held lists and the player model. Each request starts in NewRequest, which
 * stamps the user and command, and leaves through Send. Catalogue replies come back to this
 * object, where LoadShopInfo picks the parsers by command. Purchase, use and recruit replies go to
 * the caller's delegate; the text of the first two is applied through UseGiftPackItem and
 * UseConsumeItem. Those change consumable counts by list position, so the catalogue has to be
 * loaded first.
 */
#include "Classes/purchase/CTradeMgr.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/gameobj/CardNetData.h"
#include "Classes/home/CDialogBuyItem.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/utils/ReplyFields.h"
#include "Classes/utils/ReplyValues.h"
#include "gx/platform/GXCommon.h"
#include "gx/support/GXXmlReader.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

using gx::GXLog;

namespace {

// The table index that callers pass to Purchase and UseConsume selects the command here, so the
// order is fixed: index 2 sends 1701, index 4 sends 1700. A new entry also needs kCmdCount raised,
// since GetCMD checks against it.
constexpr int kCmdTable[CTradeMgr::kCmdCount] = {1600, 1601, 1701, 1900, 1700, 1800, 1801};
constexpr int kIndexShopList = 0;
constexpr int kIndexConsumeList = 1;
constexpr int kIndexGiftPack = 2;
constexpr int kIndexRecruit = 3;
constexpr int kIndexConsume = 4;

// Replies carry decimal texts; a negative or missing value reads 0 and a
// value past the 32-bit limit stops at it.
uint32_t unsignedValue(const char* text)
{
    if (text == nullptr)
        return 0;
    // Nearly every value is a few plain digits, which cannot overflow; the
    // library's sign, blank and limit handling is left to the rest.
    uint32_t plain = 0;
    int digits = 0;
    // Nine digits reach 999999999 at most, which fits. With a tenth digit the test below fails, so
    // 4294967296 goes on to strtoll and comes back as 4294967295.
    for (const char* c = text; *c >= '0' && *c <= '9' && digits < 9; ++c, ++digits)
        plain = plain * 10 + static_cast<uint32_t>(*c - '0');
    // Needs a digit read and none left over: "12abc" gives 12 here, while "-5" goes on and is
    // clamped to 0.
    if (digits > 0 && (text[digits] < '0' || text[digits] > '9'))
        return plain;
    const long long value = std::strtoll(text, nullptr, 10);
    return static_cast<uint32_t>(std::min<long long>(std::max<long long>(value, 0), UINT32_MAX));
}

uint32_t childUnsigned(pugi::xml_node parent, const char* name)
{
    return unsignedValue(ChildText(parent, name));
}

float floatValue(const char* text)
{
    if (text == nullptr)
        return 0.0f;
    // from_chars reads a plain decimal several times faster than strtof and
    // rounds alike; a sign, a blank, trailing text or a value out of range
    // take strtof's own reading.
    const char* end = text + std::strlen(text);
    float value = 0.0f;
    const std::from_chars_result read = std::from_chars(text, end, value);
    // The pointer check matters: from_chars reads "0x10" as 0 and stops at the x, where strtof
    // reads 16.
    if (read.ec == std::errc() && read.ptr == end)
        return value;
    return std::strtof(text, nullptr);
}

// The sums of the model take ints.
int toInt(uint32_t value)
{
    // The cap also keeps the negation in UseGiftPackItem in range: a cost of 3000000000 is taken
    // off as 2147483647.
    return static_cast<int>(std::min<uint32_t>(value, INT_MAX));
}

// A store reply: its root element, and whether its "code" is "0".
struct Reply {
    explicit Reply(const std::string& text)
    {
        // A cut or malformed reply is no reply, whatever parsed before the fault.
        root = QXReply::ParseRoot(document, text);
        if (root) {
            const char* code = gx::GXXmlReader::Attribute(root, "code");
            ok = code != nullptr && std::string(code) == "0";
        }
    }
    // root is only a handle into this document, so nodes taken from a Reply are valid only while
    // it exists.
    pugi::xml_document document;
    pugi::xml_node root;
    bool ok = false;
};

// True for a reply with code 0; a refused one leaves the server's message.
bool Accepted(const Reply& reply, std::string* message)
{
    // There is no message to read here, so *message keeps what it held.
    if (!reply.root)
        return false;
    if (!reply.ok) {
        const char* text = gx::GXXmlReader::Attribute(reply.root, "message");
        *message = text != nullptr ? text : "";
        return false;
    }
    return true;
}

// "4|9" gives 4 and 9, "4||9" 4, 0 and 9; an empty text or a trailing bar adds nothing.
void splitBars(const char* text, std::vector<int32_t>& values)
{
    std::string rest = text != nullptr ? text : "";
    rest += '|';
    // The added bar closes the last field, and a lone bar ends the loop: "4|" becomes "4||",
    // yields 4 and stops at "|". Values are appended, so the caller clears the vector first.
    while (rest.size() > 1) {
        const size_t bar = rest.find('|');
        values.push_back(ParseDecimal(rest.substr(0, bar).c_str()));
        rest.erase(0, bar + 1);
    }
}

}  // namespace

// Builds the common start of a request; the caller adds its own fields and hands it to Send. An
// index outside the table gives null before anything is allocated.
CQXRequest* CTradeMgr::NewRequest(int index)
{
    const int cmd = GetCMD(index);
    if (cmd < 0) {
        GXLog("CTradeMgr: no request for table index %d", index);
        return nullptr;
    }
    m_userId = GetUID();
    auto* request = new CQXRequest();
    request->AddData("Uid", m_userId.c_str());
    request->AddCMD(cmd);
    m_lastCmd = cmd;
    return request;
}

// Takes over the request. It may be gone once Start returns, so callers add their data beforehand
// and don't touch it afterwards.
void CTradeMgr::Send(CQXRequest* request, const char* path, CQXNetDelegate* delegate)
{
    request->SetDelegate(delegate, nullptr);
    request->SetURL(GetAeraURL() + path);
    request->FillNormalData();
    // Its own from the start: one no network service can send goes at once.
    request->AutoRelease();
    request->Start();
}

void CTradeMgr::LoadShopList()
{
    if (CQXRequest* request = NewRequest(kIndexShopList))
        Send(request, "/qx_r_shoplist", this);
}

void CTradeMgr::LoadShopListForConsume()
{
    if (CQXRequest* request = NewRequest(kIndexConsumeList))
        Send(request, "/qx_r_shoplist", this);
}

void CTradeMgr::Purchase(int id, int index, CQXNetDelegate* delegate, int count)
{
    CQXRequest* request = NewRequest(index);
    if (request == nullptr)
        return;
    if (index == kIndexGiftPack)
        request->AddData("Packageid", id);
    else if (index == kIndexConsume)
        request->AddData("Goodsid", id);
    request->AddData("Count", count);
    Send(request, "/qx_w_shopbuy", delegate);
}

void CTradeMgr::UseConsume(int goodsId, int index, CQXNetDelegate* delegate)
{
    // Checked before the overlay appears, since a request that is never sent brings no reply to
    // take it down. It also means NewRequest can't return null below.
    if (GetCMD(index) < 0) {
        GXLog("CTradeMgr: no request for table index %d", index);
        return;
    }
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
    CQXRequest* request = NewRequest(index);
    request->AddData("Goodsid", goodsId);
    Send(request, "/qx_w_propuse", delegate);
}

void CTradeMgr::BuyPray(int type, int free, CQXNetDelegate* delegate)
{
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
    CQXRequest* request = NewRequest(kIndexRecruit);
    request->AddData("Type", type);
    request->AddData("Free", free);
    Send(request, "/qx_w_recruit", delegate);
}

void CTradeMgr::onHttpRequestCompleted(CQXRequest* request)
{
    // A request that ended in any other state changes neither the lists nor m_status.
    if (request == nullptr || request->GetState() != CQXRequest::kStateReceived)
        return;
    LoadShopInfo(request->GetCMD(), request->GetResponseData());
}

void CTradeMgr::LoadShopInfo(int cmd, const std::string& body)
{
    Reply reply(body);
    if (cmd == kCmdTable[kIndexShopList]) {
        // A refused reply is passed on as an empty node, which the parsers report as failure, and
        // the && chain stops at the first one. A refused 1600 reply therefore ends at
        // ParseGiftPacks: both lists keep their content, ParseRecruits isn't reached, and m_status
        // becomes kStatusNotLoaded.
        const bool loaded = ParseGiftPacks(reply.ok ? reply.root : pugi::xml_node()) &&
                            ParseConsumes(reply.ok ? reply.root : pugi::xml_node()) && ParseRecruits(reply.root);
        m_status = loaded ? kStatusLoaded : kStatusNotLoaded;
    } else if (cmd == kCmdTable[kIndexConsumeList]) {
        // Leaves m_status alone. ParseConsumes clears its list before testing the node, so a
        // refused 1601 reply leaves no consumables.
        ParseConsumes(reply.ok ? reply.root : pugi::xml_node());
    }
}

bool CTradeMgr::ParseGiftPacks(pugi::xml_node root)
{
    if (!root)
        return false;
    // Collected aside and swapped in at the end, so the old list is replaced as a whole. A reply
    // without "shoplist" gives an empty list and still succeeds, because pugixml lets a null node
    // be searched.
    std::vector<Struct_Giftinfo> packs;
    static const char* const kFields[] = {
        "package_id",   "package_name",    "package_icon",           "package_yuanbao",
        "package_yinzi", "package_show",   "package_function",       "package_function_value1",
        "package_function_value2", "package_function_value3", "package_function_value4"};
    // Fields are read by their position in kFields, so a name inserted in the middle shifts the
    // numbers after it, and the template argument has to match the count.
    ReplyFields<11> fields(kFields);
    pugi::xml_node list = root.child("shoplist");
    for (pugi::xml_node item = list.child("packages"); item;
         item = item.next_sibling("packages")) {
        fields.Read(item);
        Struct_Giftinfo pack;
        pack.m_id = unsignedValue(fields.Text(0));
        pack.m_giftname = fields.TextOrEmpty(1);
        pack.m_icon = fields.TextOrEmpty(2);
        pack.m_price_gold = unsignedValue(fields.Text(3));
        pack.m_price_silver = unsignedValue(fields.Text(4));
        pack.m_giftdesc = fields.TextOrEmpty(5);
        pack.m_gifttype = unsignedValue(fields.Text(6));
        pack.m_para1 = floatValue(fields.Text(7));
        pack.m_para2 = floatValue(fields.Text(8));
        pack.m_para3 = floatValue(fields.Text(9));
        pack.m_para4 = floatValue(fields.Text(10));
        packs.push_back(std::move(pack));
    }
    m_giftPacks.swap(packs);
    return true;
}

bool CTradeMgr::ParseConsumes(pugi::xml_node root)
{
    m_consumes.clear();
    if (!root)
        return false;
    static const char* const kFields[] = {
        "propid",       "prop_name",     "prop_icon",            "prop_yuanbao",         "prop_yinzi",
        "prop_show",    "prop_function", "bagnum",               "prop_function_value1", "prop_function_value2",
        "prop_function_value3", "prop_function_value4"};
    ReplyFields<12> fields(kFields);
    pugi::xml_node list = root.child("shoplist");
    for (pugi::xml_node item = list.child("goods"); item;
         item = item.next_sibling("goods")) {
        fields.Read(item);
        ConsumeInfo info;
        info.m_id = unsignedValue(fields.Text(0));
        info.m_namestr = fields.TextOrEmpty(1);
        info.m_icon = fields.TextOrEmpty(2);
        info.m_needgold = unsignedValue(fields.Text(3));
        info.m_needsilver = unsignedValue(fields.Text(4));
        info.m_consumedesc = fields.TextOrEmpty(5);
        info.m_consumetype = unsignedValue(fields.Text(6));
        // "bagnum" stands before the four values in kFields, so they start at 8 here, not at 7 as
        // in ParseGiftPacks.
        info.m_bagnum = unsignedValue(fields.Text(7));
        info.m_para1 = floatValue(fields.Text(8));
        info.m_para2 = floatValue(fields.Text(9));
        info.m_para3 = floatValue(fields.Text(10));
        info.m_para4 = floatValue(fields.Text(11));
        m_consumes.push_back(std::move(info));
    }
    return true;
}

bool CTradeMgr::ParseRecruits(pugi::xml_node root)
{
    if (!root)
        return false;
    // With no recruit manager the offers are dropped, and the load still counts as successful.
    if (CPlayerNinjaRecruitMgr* recruits = CPlayerNinjaRecruitMgr::s_instance)
        recruits->InitPlayerNinjaRecruitFromXML(root);
    return true;
}

// Reads a purchase reply into m_retObj without touching the player; UseGiftPackItem does the
// applying. Costs and the bought item come as child elements, bag ids and attributes as barred
// text in an XML attribute.
int CTradeMgr::LoadTradeInfo(const std::string& text)
{
    Reply reply(text);
    if (!Accepted(reply, &m_errorMessage))
        return 0;
    if (pugi::xml_node shopBuy = reply.root.child("shopbuy")) {
        m_retObj.m_costGold = childUnsigned(shopBuy, "costyb");
        m_retObj.m_costSilver = childUnsigned(shopBuy, "costyz");
    }
    if (pugi::xml_node retObj = reply.root.child("retobj")) {
        m_retObj.m_retType = childUnsigned(retObj, "type");
        m_retObj.m_retID = childUnsigned(retObj, "id");
        m_retObj.m_retCount = childUnsigned(retObj, "count");
    }
    // splitBars appends and either element may be absent, so the previous purchase's lists have to
    // go first.
    m_retObj.m_bagIds.clear();
    m_retObj.m_attrs.clear();
    if (pugi::xml_node bagIds = reply.root.child("bagid"))
        splitBars(gx::GXXmlReader::Attribute(bagIds, "bagid"), m_retObj.m_bagIds);
    if (pugi::xml_node attrs = reply.root.child("attr"))
        splitBars(gx::GXXmlReader::Attribute(attrs, "attr"), m_retObj.m_attrs);
    return 1;
}

// Applies the reply anew on each call, so passing the same one twice charges and credits twice.
int CTradeMgr::UseGiftPackItem(const std::string& reply)
{
    if (!LoadTradeInfo(reply))
        return 0;
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    if (player != nullptr) {
        player->AddGold(-toInt(m_retObj.m_costGold));
        player->AddSilver(-toInt(m_retObj.m_costSilver));
    }
    if (m_retObj.m_retType == 1) {
        // The consumable with id n sits at position n - 1.
        if (m_retObj.m_retID >= 1 && m_retObj.m_retID <= m_consumes.size()) {
            uint32_t& held = m_consumes[m_retObj.m_retID - 1].m_bagnum;
            // Added in 64 bits so the sum can't wrap: 4294967290 held plus 10 bought stops at
            // 4294967295.
            held = static_cast<uint32_t>(std::min<uint64_t>(uint64_t(held) + m_retObj.m_retCount, UINT32_MAX));
        } else {
            GXLog("CTradeMgr: bought consumable %u is not in the catalogue", m_retObj.m_retID);
        }
    } else if (m_retObj.m_retType >= 2 && m_retObj.m_retType <= 5 && player != nullptr) {
        AddBoughtCards();
    }
    return 1;
}

// Relies on its caller for two things: a player exists, and m_retType is 2 to 5, which keeps the
// kCardType lookup inside the table.
void CTradeMgr::AddBoughtCards()
{
    // Reply kinds to card types: ninja, equipment, ninjutsu, mark.
    static const int32_t kCardType[] = {0, 0, 1, 2, 4, 3};
    const bool ninja = m_retObj.m_retType == 2;
    // A card needs its own bag id, and a ninja an attribute as well, so the shortest list sets the
    // count. Three ninjas bought with two ids and one attribute add one card, and the shortfall is
    // logged.
    size_t described = m_retObj.m_bagIds.size();
    if (ninja)
        described = std::min(described, m_retObj.m_attrs.size());
    const size_t count = std::min<size_t>(m_retObj.m_retCount, described);
    if (count < m_retObj.m_retCount)
        GXLog("CTradeMgr: %u cards bought, %zu described", m_retObj.m_retCount, count);
    for (size_t i = 0; i < count; ++i) {
        CardNetData card;
        card.m_dataid = toInt(m_retObj.m_retID);
        card.m_exp = 0;
        card.m_guid = m_retObj.m_bagIds[i];
        card.m_isused = false;
        card.m_type = kCardType[m_retObj.m_retType];
        card.m_count = 1;
        card.m_level = 0;
        card.m_camp = ninja ? m_retObj.m_attrs[i] : -1;
        card.m_strengthLevel = 0;
        card.m_reincarnationLevel = 0;
        CPlayerDataMgr::s_instance->AddObjFromNetCardData(card);
    }
}

int CTradeMgr::LoadUseConsumeInfo(const std::string& text)
{
    Reply reply(text);
    if (!Accepted(reply, &m_errorMessage))
        return 0;
    if (pugi::xml_node use = reply.root.child("propuse")) {
        m_useConsume.m_addAp = unsignedValue(gx::GXXmlReader::Attribute(use, "ap"));
        m_useConsume.m_addSp = unsignedValue(gx::GXXmlReader::Attribute(use, "sp"));
        m_useConsume.m_addSilver = unsignedValue(gx::GXXmlReader::Attribute(use, "yinzi"));
        m_useConsume.m_remainConsume = unsignedValue(gx::GXXmlReader::Attribute(use, "left"));
    }
    return 1;
}

int CTradeMgr::UseConsumeItem(const std::string& reply, int index)
{
    if (!LoadUseConsumeInfo(reply))
        return 0;
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance) {
        // Silver is a gain added to the balance, unlike the two values below: an "ap" of 80 makes
        // the energy 80, whatever it was.
        player->AddSilver(toInt(m_useConsume.m_addSilver));
        CProfileData* profile = player->GetPlayerInfoData();
        // The server's values replace the model's.
        if (m_useConsume.m_addAp != 0)
            profile->m_bodyvalue = toInt(m_useConsume.m_addAp);
        if (m_useConsume.m_addSp != 0)
            profile->m_fightcount = toInt(m_useConsume.m_addSp);
    }
    // index is 0-based, and the server's remaining count overwrites the held one: index 0 with 4
    // left sets the first consumable to 4. An index outside the list still returns 1.
    if (index >= 0 && index < GetConsumCount())
        m_consumes[index].m_bagnum = m_useConsume.m_remainConsume;
    else
        GXLog("CTradeMgr: used consumable at %d is not in the catalogue", index);
    return 1;
}

void CTradeMgr::GetConsum(int index, ConsumeInfo& info) const
{
    if (index >= 0 && index < GetConsumCount())
        info = m_consumes[index];
}

void CTradeMgr::SetConsum(int index, const ConsumeInfo& info)
{
    if (index >= 0 && index < GetConsumCount())
        m_consumes[index] = info;
}

void CTradeMgr::GetGift(int index, Struct_Giftinfo& info) const
{
    if (index >= 0 && index < GetGiftPackCount())
        info = m_giftPacks[index];
}

bool CTradeMgr::HasConsum(int index) const
{
    return index >= 0 && index < GetConsumCount() && m_consumes[index].m_bagnum != 0;
}

// Position 1 reads m_consumes[0]; a count past INT_MAX is cut to it.
int CTradeMgr::GetConsumItemCount(int position) const
{
    if (position < 1 || position > GetConsumCount())
        return 0;
    return toInt(m_consumes[position - 1].m_bagnum);
}

void CTradeMgr::SetConsumItemCount(int position, int count)
{
    if (position >= 1 && position <= GetConsumCount())
        m_consumes[position - 1].m_bagnum = static_cast<uint32_t>(count);
}

int CTradeMgr::FindConsumPosition(int id) const
{
    for (size_t i = 0; i < m_consumes.size(); ++i) {
        // Without the sign test -1 would convert to 4294967295 and could match an id. The 1-based
        // result leaves 0 free for "not found".
        if (id >= 0 && m_consumes[i].m_id == static_cast<uint32_t>(id))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

int CTradeMgr::GetCMD(int index) const
{
    return index >= 0 && index < kCmdCount ? kCmdTable[index] : -1;
}

std::string CTradeMgr::GetUID() const
{
    CNetUser* user = CNetUser::s_instance;
    return user != nullptr ? user->GetUserID() : "";
}

bool CTradeMgr::ShowBuyDialog(int kind, gx::GXObject* confirmTarget, void (gx::GXObject::*confirmHandler)(),
                              gx::GXObject* cancelTarget, void (gx::GXObject::*cancelHandler)())
{
    CMainMenu* hub = GetMainMenu();
    if (hub == nullptr)
        return true;
    auto* dialog = new CDialogBuyItem();
    // The kind goes in before init and the callbacks before AddDialog, so the dialog is fully set
    // up when the hub gets it.
    dialog->SetType(kind);
    dialog->init();
    dialog->SetConfirmCallbackFunc(confirmTarget, confirmHandler);
    dialog->SetCancelCallbackFunc(cancelTarget, cancelHandler);
    hub->AddDialog(dialog, 3);
    dialog->release();
    return true;
}

void CTradeMgr::GetConsumableItemTypeAndIndex(int kind, int& list, int& position)
{
    struct Entry {
        int list;
        int position;
    };
    // Indexed by E_CONSUMABLE_ITEM_TYPE, so the rows follow that enum's order: E_GIFTPACK_3 is 4
    // and yields list 1, position 3.
    static const Entry kKinds[] = {
        {kListConsumables, 3}, {kListConsumables, 5}, {kListConsumables, 1}, {kListGiftPacks, 1},
        {kListGiftPacks, 3},   {kListGiftPacks, 4},   {kListGiftPacks, 5},   {kListGiftPacks, 6},
        {kListGiftPacks, 19},  {kListGiftPacks, 20},
    };
    if (kind < 0 || kind >= static_cast<int>(sizeof(kKinds) / sizeof(kKinds[0])))
        return;
    list = kKinds[kind].list;
    position = kKinds[kind].position;
}
