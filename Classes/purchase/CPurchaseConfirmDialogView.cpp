/*
 * Lets the player confirm one purchase, with a chosen count for consumables and a fixed one for
 * gift packs, and reports it to a delegate. init loads the layout and fills it for the purchase
 * type, so the type and the goods must be set before it runs. The count lives in the text field:
 * the buttons read it there and write it back together with the total. Close and onExit both end
 * in NotifyClosed, which drops the delegate so that it hears of the close once.
 */
#include "Classes/purchase/CPurchaseConfirmDialogView.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CardPictures.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/utils/ReplyValues.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/GXDirector.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Consumeinfo.h"

#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// InitUI hands these controls to addDelegate by name, so a control added to the layout has to be
// listed here to get the same treatment.
const char* const kControls[] = {"ctrl_cancel", "ctrl_close", "ctrl_dec", "ctrl_inc", "ctrl_purchase", "ctrl_count"};

// Without a sprite or a loaded frame nothing changes, and the layout's own picture stays.
void ShowFrame(gx::GXNode* node, const char* frameName)
{
    auto* sprite = dynamic_cast<gx::GXSprite*>(node);
    gx::GXSpriteFrame* frame = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    if (sprite && frame)
        sprite->setDisplayFrame(frame);
}

// A negative balance pays for nothing.
int AffordableCount(int held, uint32_t price)
{
    // A zero price is answered here as well, which keeps the division below from dividing by zero.
    if (held <= 0 || price == 0)
        return 0;
    // Whole units only: 1000 held at a price of 300 gives 3.
    const uint64_t count = static_cast<uint64_t>(held) / price;
    return count > INT_MAX ? INT_MAX : static_cast<int>(count);
}

// Copies the table row with this id into `row`. False when there are no tables or GetEntry answers
// zero; the callers then show no icon.
template <typename Row>
bool TableRow(uint32_t id, Row* row)
{
    DatabaseMgr* tables = DatabaseMgr::s_instance;
    return tables && tables->GetTable<Row>()->GetEntry(static_cast<int>(id), row) != 0;
}

}  // namespace

bool CPurchaseConfirmDialogView::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read =
        uifile::ReadFile("store/PurchaseConfirmDialogView.ccbi", this, this, this, uifile::ScreenSize());
    if (uifile::AddCentred(read, this))
        AddPlist(read.sheets);
    // Runs even when the layout could not be added, so the code that fills the dialog has to cope
    // with nodes that are not found.
    InitUI();
    return true;
}

void CPurchaseConfirmDialogView::InitUI()
{
    for (const char* name : kControls)
        addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode(name)));
    for (const char* name : {"ctrl_inc", "ctrl_dec"}) {
        if (auto* button = dynamic_cast<gx::extension::GXControlButton*>(GetNode(name)))
            button->initLongClick(kRepeatInterval);
    }
    if (m_buyType == BUY_TYPE_GIFTPACK)
        InitGiftPackUI();
    else if (m_buyType == BUY_TYPE_CONSUME)
        InitConsumeUI();
}

void CPurchaseConfirmDialogView::InitConsumeUI()
{
    gx::GXNode* countNode = GetNode("node_showcount");
    if (countNode)
        countNode->setVisible(true);
    ShowFrame(GetNode("sprite_buytype"), "shop_consume");
    SetLabelText(GetNode("label_buyname"), m_consume.m_namestr.c_str());
    SetPrice(m_consume.m_needgold, m_consume.m_needsilver);
    // Has to follow SetPrice, because the cost is worked out from the unit price. The text field
    // is made further down and gets its own "1" there.
    ShowCount(1);

    if (countNode) {
        m_pCountField = gx::GXTextFieldTTF::textFieldWithPlaceHolder("", "Thonburi", 30);
        if (m_pCountField) {
            // The position is copied unchanged, which lines up when "ctrl_count" lies directly in
            // "node_showcount", the field's parent.
            if (gx::GXNode* place = GetNode("ctrl_count"))
                m_pCountField->setPosition(place->getPosition());
            m_pCountField->setPwdMode(false);
            m_pCountField->setColor(gx::gxc3(0, 0, 0));
            m_pCountField->setMaxCharCount(10);
            m_pCountField->setString("1");
            m_pCountField->setDelegate(this);
            countNode->addChild(m_pCountField, 1);
        }
    }

    CProfileData* profile =
        CPlayerDataMgr::s_instance ? CPlayerDataMgr::s_instance->GetPlayerInfoData() : nullptr;
    // Gold comes first, in the same order as in SetPrice, so the limit and the shown price use one
    // currency. With 950 gold and a price of 100 the limit is 9. Without a profile or a price,
    // m_maxCount keeps the value it had.
    if (profile) {
        if (m_consume.m_needgold != 0)
            m_maxCount = AffordableCount(profile->m_gold, m_consume.m_needgold);
        else if (m_consume.m_needsilver != 0)
            m_maxCount = AffordableCount(profile->m_silver, m_consume.m_needsilver);
    }

    Struct_Consumeinfo row;
    // The icon's name comes from the game tables, not from the goods being sold.
    if (TableRow(m_consume.m_id, &row))
        ShowIcon(row.m_icon);
}

void CPurchaseConfirmDialogView::InitGiftPackUI()
{
    // With no count to choose, no text field is made either. GetCount then answers 1, and the inc
    // and dec handlers return at once.
    if (gx::GXNode* countNode = GetNode("node_showcount"))
        countNode->setVisible(false);
    ShowFrame(GetNode("sprite_buytype"), "shop_gift");
    SetLabelText(GetNode("label_buyname"), m_giftPack.m_giftname.c_str());
    SetPrice(m_giftPack.m_price_gold, m_giftPack.m_price_silver);
    ShowCount(1);

    Struct_Giftinfo row;
    if (TableRow(m_giftPack.m_id, &row))
        ShowIcon(row.m_icon);
}

void CPurchaseConfirmDialogView::SetPrice(uint32_t gold, uint32_t silver)
{
    // One currency is shown even if both prices are set. With both zero, the unit price and the
    // icon stay as they were.
    if (gold != 0) {
        m_unitPrice = gold;
        ShowFrame(GetNode("sprite_iconframe"), "com_gold_icon");
    } else if (silver != 0) {
        m_unitPrice = silver;
        ShowFrame(GetNode("sprite_iconframe"), "com_silver_icon");
    }
}

void CPurchaseConfirmDialogView::ShowIcon(const std::string& icon)
{
    gx::GXNode* place = GetNode("sprite_icon");
    gx::GXSpriteFrame* frame = cardpictures::LoadIcon("props/", "", icon, false);
    if (!place || !frame)
        return;
    gx::GXSprite* sprite = gx::GXSprite::createWithSpriteFrame(frame);
    if (!sprite)
        return;
    const gx::GXSize size = place->getContentSize();
    sprite->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
    // With a centred anchor, half of the place's size puts the icon in its middle: a place of 80
    // by 60 gives (40, 30).
    sprite->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
    place->addChild(sprite);
}

int CPurchaseConfirmDialogView::GetCount() const
{
    // Read from the text each time, so typed digits and button steps share one value and there is
    // no second counter to keep in step.
    return m_pCountField ? ParseDecimal(m_pCountField->getString()) : 1;
}

// The count in the field and its total price in "label_cost".
void CPurchaseConfirmDialogView::ShowCount(int count)
{
    if (m_pCountField)
        m_pCountField->setString(std::to_string(count).c_str());
    char cost[32];
    // Multiplied in 64 bits, because the total can pass the 32-bit range: 50000 units at 100000
    // cost 5000000000.
    std::snprintf(cost, sizeof cost, "%lld", static_cast<long long>(count) * static_cast<long long>(m_unitPrice));
    SetLabelText(GetNode("label_cost"), cost);
}

void CPurchaseConfirmDialogView::onBtnInc(gx::GXObject*, unsigned int)
{
    if (!m_pCountField)
        return;
    const int count = GetCount();
    // Tested before the step, so the button takes the count no higher than the limit: with a limit
    // of 9, 8 becomes 9 and 9 stays.
    if (count < m_maxCount)
        ShowCount(count + 1);
}

void CPurchaseConfirmDialogView::onBtnDec(gx::GXObject*, unsigned int)
{
    if (!m_pCountField)
        return;
    const int count = GetCount();
    if (count > 1)
        ShowCount(count - 1);
}

void CPurchaseConfirmDialogView::onBtnPurchase(gx::GXObject*, unsigned int)
{
    retain();  // the delegate may open or close what holds the dialog
    if (m_pDelegate) {
        if (m_buyType == BUY_TYPE_GIFTPACK)
            m_pDelegate->onBtnBuy(BUY_TYPE_GIFTPACK, static_cast<int>(m_giftPack.m_id), 1);
        else if (m_buyType == BUY_TYPE_CONSUME)
            m_pDelegate->onBtnBuy(BUY_TYPE_CONSUME, static_cast<int>(m_consume.m_id), GetCount());
    }
    // Comes after the report, because closing clears m_pDelegate and the purchase would then reach
    // no one. If the delegate has already closed the dialog, this call finds no parent to leave
    // and no delegate to tell.
    Close();
    release();
}

void CPurchaseConfirmDialogView::onBtnCancel(gx::GXObject*, unsigned int)
{
    Close();
}

void CPurchaseConfirmDialogView::onBtnClose(gx::GXObject*, unsigned int)
{
    Close();
}

void CPurchaseConfirmDialogView::Close()
{
    retain();  // the delegate may let go of the dialog when it hears of the close
    if (gx::GXDirector* director = gx::GXDirector::currentDirector())
        director->getTouchDispatcher()->removeDelegate(this);
    if (getParent())
        removeFromParentAndCleanup(true);
    // If the removal ran onExit, the delegate has been told there and this does nothing. It
    // matters for a dialog that had no parent.
    NotifyClosed();
    release();
}

void CPurchaseConfirmDialogView::onExit()
{
    CModalLayer::onExit();
    retain();
    // Covers a dialog taken down with its parent or scene, which does not pass through Close.
    NotifyClosed();
    release();
}

// Once; a closed dialog reports no more.
void CPurchaseConfirmDialogView::NotifyClosed()
{
    if (CPurchaseConfirmDelegate* delegate = m_pDelegate) {
        // Cleared before the call, so a delegate that closes the dialog again from its handler is
        // not called a second time.
        m_pDelegate = nullptr;
        delegate->onPurchaseConfirmClosed(this);
    }
}

// Ties the handler names written in the layout file to member functions. The comparison is exact,
// including case, so renaming an entry means changing the layout too; a null or unknown name gives
// a null handler.
gx::extension::SEL_GXControlHandler CPurchaseConfirmDialogView::onResolveGXBGXControlSelector(gx::GXObject*,
                                                                                               const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    static const struct {
        const char* name;
        SEL_GXControlHandler handler;
    } handlers[] = {
        {"BtnCancel", static_cast<SEL_GXControlHandler>(&CPurchaseConfirmDialogView::onBtnCancel)},
        {"BtnClose", static_cast<SEL_GXControlHandler>(&CPurchaseConfirmDialogView::onBtnClose)},
        {"BtnDec", static_cast<SEL_GXControlHandler>(&CPurchaseConfirmDialogView::onBtnDec)},
        {"BtnInc", static_cast<SEL_GXControlHandler>(&CPurchaseConfirmDialogView::onBtnInc)},
        {"BtnPurchase", static_cast<SEL_GXControlHandler>(&CPurchaseConfirmDialogView::onBtnPurchase)},
    };
    if (!name)
        return nullptr;
    for (const auto& entry : handlers) {
        if (std::strcmp(name, entry.name) == 0)
            return entry.handler;
    }
    return nullptr;
}

