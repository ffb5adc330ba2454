/*
 * Presents one store entry, a recruit offer, a gift pack or a consumable, chosen by m_tab and the
 * 1-based m_row. InitUI ties the steps together: it reads the layout again if the tab has changed,
 * runs the fill method of that tab and then records the touch regions. ClickBegin, Unhighlight and
 * ClickEnd work on those regions, and the action of the region under the end of the touch is run.
 * A recruit offer still cooling down also keeps a one-second countdown, which each fill stops
 * before it starts.
 */
#include "Classes/home/CItemView.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/purchase/CPurchaseConfirmDialogView.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/dlg/CCommonDialogView.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/utils/GameClock.h"
#include "Classes/utils/MenuFormat.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "libs/gamedata/src/records/Struct_Consumeinfo.h"
#include "libs/gamedata/src/records/Struct_Recruitinfo.h"
#include "libs/gamedata/src/rules/RewardRows.h"

#include <climits>
#include <cstdio>

namespace {

// Marks the icon among the holder's children, so a later fill can find and replace it.
constexpr int kIconTag = 111;
constexpr size_t kTextLimit = 256;
constexpr int kDaysHoursMinutesText = 15;
constexpr int kMinutesSecondsText = 16;
constexpr int kFreeLeftText = 17;
constexpr int kFreeText = 65;
constexpr const char* kGreyProgram = "greysprite";
constexpr const char* kNormalProgram = kGXShader_PositionTextureColor;

// The order matters in all three tables: layouts are indexed by m_tab, region nodes by the region
// number that kRegionUse and kRegionBuy name, and pictures by m_row - 1.
const char* const kLayouts[] = {"store/StoreNinjaView.ccbi", "store/StorePacksView.ccbi", "store/StoreGoodsView.ccbi"};
const char* const kRegionNodes[] = {"sprite_btn_useit", "sprite_btn_buyit", "sprite_btn_getit"};
const char* const kKindPictures[] = {"Shop_02", "Shop_03", "Shop_04"};

int ClampToInt(int64_t value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

void SetProgram(gx::GXNode* node, const char* key)
{
    if (!node)
        return;
    // An unknown key leaves the node with the program it has.
    if (gx::GXGLProgram* program = gx::GXShaderCache::sharedShaderCache()->programForKey(key))
        node->setShaderProgram(program);
}

// The cool-down balance of an offer: seconds since the cool-down ended, negative while it runs.
int64_t Balance(const Struct_NinjaRecruit& offer)
{
    // At time 1000, with the last recruit at 900 and a cool-down of 300, this gives -200: 200
    // seconds remain. With the last recruit at 600 it gives 100, so the offer is ready.
    return GameClock::Now() - offer.last_recruit_time - offer.recruit_time;
}

}  // namespace

// Each table lists recruit, gift pack and consumable in the order of kLayouts; m_tab picks the
// layout and the fill method by the same index, so they must be changed together.
CItemView::CItemView()
    : m_fills{&CItemView::initPray, &CItemView::initGiftPack, &CItemView::initConsum},
      m_clicks{&CItemView::clickPray, &CItemView::clickGiftPack, &CItemView::clickConsum},
      m_buys{&CItemView::buyPray, &CItemView::buyGiftPack, &CItemView::buyConsum}
{
}

CItemView::~CItemView()
{
    StopCountdown();
    ForgetConfirm();
    ForgetCommonDialog();
}

void CItemView::SetTab(int tab)
{
    // Only notes the change; the old layout stays on view until the next InitUI.
    if (tab != m_tab)
        m_rebuild = true;
    m_tab = tab;
}

bool CItemView::init()
{
    if (!gx::GXLayer::init())
        return false;
    ReadLayout();
    InitUI();
    return true;
}

void CItemView::ReadLayout()
{
    // The node map, the regions and the pressed node all point into the old layout. They are
    // emptied along with its removal, as a later touch would otherwise reach deleted nodes.
    m_nodes.clear();
    for (Region& region : m_regions)
        region = Region();
    m_pressedNode = nullptr;
    removeAllChildrenWithCleanup(true);
    m_rebuild = false;
    // Recorded before the range check, so an invalid tab leaves an empty view and does not force a
    // new reading at every InitUI.
    m_shownTab = m_tab;
    if (m_tab < 0 || m_tab >= kTabs)
        return;
    uifile::Read read = uifile::ReadFile(kLayouts[m_tab], this, this, this, GetParentSize());
    if (read.root)
        addChild(read.root);
}

void CItemView::InitUI()
{
    if (m_rebuild || m_shownTab != m_tab)
        ReadLayout();
    if (m_tab >= 0 && m_tab < kTabs) {
        // The fill runs before InitClickFuncs, so the regions are measured on the filled layout.
        const auto call = m_fills[m_tab];
        (this->*call)();
    } else {
        StopCountdown();
    }
    InitClickFuncs();
}

void CItemView::StopCountdown()
{
    // m_scheduled tells whether the timer is registered and m_counting whether it should go on;
    // both are cleared here, so repeated calls do no harm.
    if (m_scheduled) {
        unschedule(static_cast<gx::ScheduleSelector>(&CItemView::UpdateTimeLabel));
        m_scheduled = false;
    }
    m_counting = false;
}

bool CItemView::Offer(Struct_NinjaRecruit& offer) const
{
    CPlayerNinjaRecruitMgr* recruits = CPlayerNinjaRecruitMgr::s_instance;
    CPlayerNinjaRecruit* recruit = recruits ? recruits->GetNinjaRecruitByID(m_row) : nullptr;
    if (!recruit)
        return false;
    recruit->GetNinjaRecruit(offer);
    return true;
}

bool CItemView::Consume(ConsumeInfo& consume) const
{
    CTradeMgr* store = CTradeMgr::s_instance;
    // Row 1 reads entry 0. On false the caller's record is left untouched, which ClickBegin relies
    // on when it ignores the result.
    if (!store || m_row < 1 || m_row > store->GetConsumCount())
        return false;
    store->GetConsum(m_row - 1, consume);
    return true;
}

bool CItemView::GiftPack(Struct_Giftinfo& pack) const
{
    CTradeMgr* store = CTradeMgr::s_instance;
    if (!store || m_row < 1 || m_row > store->GetGiftPackCount())
        return false;
    store->GetGift(m_row - 1, pack);
    return true;
}

std::string CItemView::RestTimeText(int rest)
{
    if (rest < 0)
        rest = 0;
    // Below an hour the text has minutes and seconds, from there on days, hours and minutes: 3599
    // gives 59 and 59, 3661 gives 0, 1 and 1, and 90000 gives 1, 1 and 0.
    if (rest < 3600) {
        return MenuFormat::WithList(uifile::MenuString(kMinutesSecondsText, kTextLimit),
                                    {MenuFormat::Int(rest / 60), MenuFormat::Int(rest % 60)}, kTextLimit);
    }
    return MenuFormat::WithList(
        uifile::MenuString(kDaysHoursMinutesText, kTextLimit),
        {MenuFormat::Int(rest / 86400), MenuFormat::Int((rest % 86400) / 3600), MenuFormat::Int((rest % 3600) / 60)},
        kTextLimit);
}

void CItemView::ShowFreeText(const Struct_NinjaRecruit& offer)
{
    std::string text;
    // Only row 3 has a limited number of free recruits. The difference is taken in 64 bits so it
    // cannot wrap: a limit of 5 with 2 used shows 3.
    if (m_row == 3) {
        const int64_t left = static_cast<int64_t>(static_cast<uint32_t>(offer.recruit_limit)) -
                             static_cast<uint32_t>(offer.cur_recruit_count);
        text = MenuFormat::WithInt(uifile::MenuString(kFreeLeftText, kTextLimit), ClampToInt(left), kTextLimit);
    } else {
        text = uifile::MenuString(kFreeText, kTextLimit);
    }
    setLabelText(getNode("label_remind"), text.c_str());
}

void CItemView::initPray()
{
    // A countdown left from an earlier fill would go on writing into label_remind, perhaps for
    // another row.
    StopCountdown();
    Struct_Recruitinfo description;
    if (fightview::TableRow(m_row, description)) {
        const std::vector<RecruitLine> lines = RecruitLines(description);
        for (size_t i = 0; i < lines.size(); ++i) {
            char name[40];
            // Labels count from 1, so the first line goes to label_cardview1.
            std::snprintf(name, sizeof name, "label_cardview%d", static_cast<int>(i) + 1);
            const std::string text = uifile::MenuString(lines[i].textId, kTextLimit) + lines[i].line;
            setLabelText(getNode(name), MenuFormat::CutUTF8(text, kTextLimit).c_str());
        }
    }
    CTradeMgr* store = CTradeMgr::s_instance;
    // The description above comes from the game tables and is shown even before the store has
    // loaded; price and cool-down need the store. The row check also guards the index into
    // kKindPictures.
    if (!store || store->GetStatus() == CTradeMgr::kStatusNotLoaded || m_row < 1 || m_row > 3)
        return;
    Struct_NinjaRecruit offer;
    if (!Offer(offer))
        return;
    setLabelText(getNode("label_goldval"), offer.recruit_yuanbao);
    const int64_t balance = Balance(offer);
    fightview::ShowFrame(getNode("sprite_ninjatype"), kKindPictures[m_row - 1]);
    bool free = balance >= 0;
    if (m_row == 3)
        free = free && static_cast<uint32_t>(offer.cur_recruit_count) <= static_cast<uint32_t>(offer.recruit_limit);
    if (free) {
        m_freeState = 1;
        ShowFreeText(offer);
        return;
    }
    m_freeState = 0;
    // The balance is negative here, so -200 becomes 200 seconds to wait.
    const int rest = ClampToInt(-balance);
    // The lookup cannot fail at this point, as Offer has just found the same recruit.
    // UpdateTimeLabel counts down the value stored there.
    CPlayerNinjaRecruitMgr::s_instance->GetNinjaRecruitByID(m_row)->SetRestTime(rest);
    setLabelText(getNode("label_remind"), RestTimeText(rest).c_str());
    m_counting = true;
    schedule(static_cast<gx::ScheduleSelector>(&CItemView::UpdateTimeLabel), 1.0f);
    m_scheduled = true;
}

void CItemView::UpdateTimeLabel(float)
{
    // The timer ends itself when the tab has changed without a new fill.
    if (!m_counting || m_tab != kTabRecruit) {
        StopCountdown();
        return;
    }
    // The offer is looked up every tick: a recruit reply replaces it.
    CPlayerNinjaRecruitMgr* recruits = CPlayerNinjaRecruitMgr::s_instance;
    CPlayerNinjaRecruit* recruit = recruits ? recruits->GetNinjaRecruitByID(m_row) : nullptr;
    if (!recruit) {
        StopCountdown();
        return;
    }
    // Once the wait is over the timer keeps running and writes the free text from a fresh copy of
    // the offer at each tick.
    if (m_freeState == 1) {
        Struct_NinjaRecruit offer;
        recruit->GetNinjaRecruit(offer);
        ShowFreeText(offer);
        return;
    }
    // When the rest reaches 0 only the state changes here; the free text replaces the last time
    // shown one tick later.
    const int rest = recruit->DecRestTime();
    if (rest > 0)
        setLabelText(getNode("label_remind"), RestTimeText(rest).c_str());
    else
        m_freeState = 1;
}

void CItemView::ShowIcon(gx::GXNode* holder, const std::string& icon)
{
    if (!holder)
        return;
    // Removed before the new frame is looked up, so a missing picture leaves the holder empty
    // instead of showing the previous item.
    holder->removeChildByTag(kIconTag, true);
    gx::GXSpriteFrame* frame = CGameObjElement::GetConsumeIcon(0, icon);
    gx::GXSprite* sprite = frame ? gx::GXSprite::createWithSpriteFrame(frame) : nullptr;
    if (!sprite)
        return;
    const gx::GXSize size = holder->getContentSize();
    sprite->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
    sprite->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
    holder->addChild(sprite, 0, kIconTag);
}

void CItemView::initGiftPack()
{
    StopCountdown();
    CTradeMgr* store = CTradeMgr::s_instance;
    Struct_Giftinfo pack;
    if (!store || store->GetStatus() == CTradeMgr::kStatusNotLoaded || !GiftPack(pack))
        return;
    setLabelText(getNode("label_name"), pack.m_giftname.c_str());
    gx::GXNode* desc = getNode("label_desc");
    fightview::WrapAt(desc, getNode("node_descframe"));
    setLabelText(desc, pack.m_giftdesc.c_str());
    const bool gold = pack.m_price_gold != 0;
    fightview::ShowFrame(getNode("sprite_goldicon"), gold ? "com_gold_icon" : "com_silver_icon");
    setLabelText(getNode("label_goldval"), std::to_string(gold ? pack.m_price_gold : pack.m_price_silver).c_str());
    Struct_Giftinfo row;
    gx::GXNode* holder = getNode("sprite_packagetype");
    // Also done outside ShowIcon, because without a table row ShowIcon is not called and the old
    // icon would remain.
    if (holder)
        holder->removeChildByTag(kIconTag, true);
    if (fightview::TableRow(static_cast<int>(pack.m_id), row))
        ShowIcon(holder, row.m_icon);
}

void CItemView::initConsum()
{
    StopCountdown();
    ConsumeInfo consume;
    if (!Consume(consume))
        return;
    setLabelText(getNode("label_name"), consume.m_namestr.c_str());
    gx::GXNode* desc = getNode("label_desc");
    fightview::WrapAt(desc, getNode("node_descsize"));
    setLabelText(desc, consume.m_consumedesc.c_str());
    // Gold is preferred when both prices are set; only an item with neither is marked as not for
    // sale.
    const uint32_t price = consume.m_needgold != 0 ? consume.m_needgold : consume.m_needsilver;
    gx::GXNode* buy = getNode("sprite_btn_buyit");
    if (price != 0) {
        fightview::SetShown(getNode("node_price"), true);
        fightview::SetShown(getNode("label_notsell"), false);
        fightview::ShowFrame(getNode("sprite_iconframe"), consume.m_needgold != 0 ? "com_gold_icon" : "com_silver_icon");
        setLabelText(getNode("label_priceval"), std::to_string(price).c_str());
        // Set explicitly, since an earlier fill of the same layout may have left the button grey.
        SetProgram(buy, kNormalProgram);
    } else {
        SetProgram(buy, kGreyProgram);
        fightview::SetShown(getNode("node_price"), false);
        fightview::SetShown(getNode("label_notsell"), true);
    }
    // Grey when none is held; ClickEnd tests the same count before it runs the use action.
    SetProgram(getNode("sprite_btn_useit"), consume.m_bagnum != 0 ? kNormalProgram : kGreyProgram);
    setLabelText(getNode("label_havecount"), std::to_string(consume.m_bagnum).c_str());
    Struct_Consumeinfo row;
    gx::GXNode* holder = getNode("sprite_goodstype");
    if (holder)
        holder->removeChildByTag(kIconTag, true);
    if (fightview::TableRow(static_cast<int>(consume.m_id), row))
        ShowIcon(holder, row.m_icon);
}

void CItemView::InitClickFuncs()
{
    for (int i = 0; i < kRegions; ++i) {
        Region& region = m_regions[i];
        region.node = getNode(kRegionNodes[i]);
        // A snapshot of the node's place: a node moved later keeps its old touch area until
        // InitClickFuncs runs again. A missing node gets an empty area and is skipped by RegionAt.
        region.rect = region.node ? region.node->boundingBox() : gx::GXRect();
        // Every region but the use button leads to onBtnBuy.
        region.action = i == kRegionUse ? &CItemView::onBtnUseIt : static_cast<Action>(&CItemView::onBtnBuy);
    }
}

int CItemView::RegionAt(const gx::GXPoint& location)
{
    // The regions are compared in the view's own space; where two overlap, the lower number wins.
    const gx::GXPoint point = convertToNodeSpace(location);
    for (int i = 0; i < kRegions; ++i) {
        if (m_regions[i].node && m_regions[i].rect.containsPoint(point))
            return i;
    }
    return -1;
}

void CItemView::ClickBegin(const gx::GXPoint& location)
{
    const int region = RegionAt(location);
    if (region < 0)
        return;
    gx::GXNode* node = m_regions[region].node;
    // Remembered even if no highlight follows, and not retained, which is why ReadLayout clears
    // it.
    m_pressedNode = node;
    const char* frameName = "shop_10";
    if (m_tab == kTabConsume) {
        ConsumeInfo consume;
        Consume(consume);
        // A null name means the button cannot be used, so the press gives no highlight.
        if (region == kRegionUse)
            frameName = consume.m_bagnum != 0 ? "com_btn_green_02" : nullptr;
        else if (region == kRegionBuy)
            frameName = consume.m_needgold != 0 ? "com_btn_red_02" : nullptr;
        else
            frameName = "com_btn_green_02";
    }
    if (!frameName)
        return;
    gx::GXSpriteFrame* frame = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    gx::extension::GXScale9Sprite* highlight =
        frame ? gx::extension::GXScale9Sprite::createWithSpriteFrame(frame) : nullptr;
    if (!highlight)
        return;
    // A second press without an Unhighlight in between would otherwise stack two highlights.
    node->removeChildByTag(kPressTag, true);
    // Stretched to the node's full size and set at its lower left corner, so it covers the button
    // exactly.
    highlight->setContentSize(node->getContentSize());
    highlight->setAnchorPoint(gx::GXPoint(0, 0));
    highlight->setPosition(gx::GXPoint(0, 0));
    node->addChild(highlight, 0, kPressTag);
}

void CItemView::Unhighlight()
{
    if (m_pressedNode && m_pressedNode->getChildByTag(kPressTag))
        m_pressedNode->removeChildByTag(kPressTag, true);
    m_pressedNode = nullptr;
}

void CItemView::ClickEnd(const gx::GXPoint& location)
{
    // Looked up anew from where the touch ends, so letting go outside the regions runs nothing.
    const int region = RegionAt(location);
    if (region < 0 || !m_regions[region].action)
        return;
    if (m_tab == kTabConsume) {
        ConsumeInfo consume;
        // A row outside the catalogue ends the touch without an action.
        if (!Consume(consume))
            return;
        const bool allowed = region == kRegionBuy ? consume.m_needgold != 0 : consume.m_bagnum != 0;
        if (!allowed)
            return;
    } else if (m_tab != kTabRecruit && m_tab != kTabGiftPack) {
        return;
    }
    const auto call = m_regions[region].action;
    (this->*call)();
}

gx::extension::SEL_GXControlHandler CItemView::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    // The view's buttons are plain nodes handled by the touch regions, so no control of the layout
    // gets a handler here.
    return nullptr;
}
