/*
 * Shows one arena opponent and lets the player fight him. init loads the layout and InitUI fills
 * it from m_data; touches come in through ClickBegin, ClickEnd and ClickCancel and are tested
 * against the area that initCustomClicks recorded. A click inside it calls fight, which asks the
 * owning list for the arena state and sends a request only when that is ready. The accepted reply
 * goes into the shared CFightResultData, the reward is booked, a replay starts and the owner reads
 * its list again.
 */
#include "Classes/scene/sublayer/arena/COpponentCardView.h"

#include "Classes/fight/CRoundFightView.h"
#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/arena/ArenaReply.h"
#include "Classes/scene/sublayer/arena/CArenaListView.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "libs/gamedata/src/records/Struct_Ninjainfo.h"

#include <algorithm>

namespace {

constexpr int kFight = 8200;
constexpr int kNoTimesTip = 118;

}  // namespace

bool COpponentCardView::init()
{
    if (!ISubView::init())
        return false;
    ReadCCB();
    InitUI();
    return true;
}

// m_nodes and m_pressed point at children about to be removed, so they are cleared first. m_click
// still holds the old button until InitUI runs, so a call to this has to be followed by InitUI
// before the next touch.
void COpponentCardView::ReadCCB()
{
    m_nodes.clear();
    m_pressed = nullptr;
    removeAllChildrenWithCleanup(true);
    ReadUIFile("sub_ui/ArenaCellView.ccbi", GetParentSize(), false);
}

void COpponentCardView::InitUI()
{
    initCustomClicks();
    setLabelText(getNode("label_name"), m_data.nick.c_str());
    setLabelText(getNode("label_level"), m_data.level);
    setLabelText(getNode("label_rank"), m_data.rank);
    setLabelText(getNode("label_exp_gain"), m_data.winexp);
    setLabelText(getNode("label_coin_gain"), m_data.wincoin);
    InitIcon();
}

// Without a table row for the ninja nothing here is touched, the star backgrounds and the corners
// included.
void COpponentCardView::InitIcon()
{
    Struct_Ninjainfo row;
    if (!fightview::TableRow(m_data.ninja, row) || row.m_name.empty())
        return;
    if (gx::GXSpriteFrame* icon = CGameObjElement::GetNinjaIcon(0, row.m_icon)) {
        if (gx::GXNode* holder = getNode("node_icon")) {
            holder->removeAllChildrenWithCleanup(true);
            gx::GXSprite* sprite = gx::GXSprite::createWithSpriteFrame(icon);
            const gx::GXSize size = holder->getContentSize();
            // The icons are small pictures: scaled up to fill the holder.
            const gx::GXSize own = sprite->getContentSize();
            // The smaller ratio keeps the picture's proportions and 0.8 leaves a margin: a 50x40
            // icon in a 100x100 holder gets min(2, 2.5) * 0.8 = 1.6 and shows as 80x64. The test
            // avoids a division by zero.
            if (own.width > 0 && own.height > 0)
                sprite->setScale(std::min(size.width / own.width, size.height / own.height) * 0.8f);
            sprite->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
            sprite->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
            holder->addChild(sprite);
            holder->setVisible(true);
        }
    }
    if (gx::GXSpriteFrame* frame = CGameObjElement::GetNinjaFrame(0, static_cast<int>(row.m_quality))) {
        if (auto* sprite = dynamic_cast<gx::GXSprite*>(getNode("sprite_ninjaicon")))
            sprite->setDisplayFrame(frame);
    }
    if (gx::GXNode* back = getNode("node_shadow_back")) {
        back->removeAllChildrenWithCleanup(true);
        CGameObjElement::SetFrameShadowBack(back->getContentSize(), back, m_data.firstninjastar, m_data.level);
    }
    if (gx::GXNode* front = getNode("node_shadow_front")) {
        front->removeAllChildrenWithCleanup(true);
        CGameObjElement::SetFrameShadowFront(front->getContentSize(), front, m_data.firstninjastar, m_data.level);
    }
    gx::GXNode* inlay = getNode("node_inlay_frame");
    if (!inlay)
        return;
    inlay->setVisible(true);
    const struct {
        const char* name;
        gx::GXSpriteFrame* frame;
    } corners[] = {
        {"sprite_frame_corner1", CGameObjElement::GetTopInlayFrame(0, m_data.newlife)},
        {"sprite_frame_corner2", CGameObjElement::GetDownInlayFrame(0, m_data.newlife)},
    };
    for (const auto& corner : corners) {
        auto* sprite = dynamic_cast<gx::GXSprite*>(getNode(corner.name));
        if (!sprite)
            continue;
        if (corner.frame)
            sprite->setDisplayFrame(corner.frame);
        // Hidden without a frame, so a refilled card does not keep the corner of its previous
        // opponent.
        sprite->setVisible(corner.frame != nullptr);
    }
}

void COpponentCardView::initCustomClicks()
{
    // Reset first: without a button the node is null and Hits refuses every point.
    m_click = ClickArea();
    gx::GXNode* button = getNode("btn_fight");
    if (!button)
        return;
    // A snapshot in the space of the button's parent; if the button moves, this has to run again.
    m_click.rect = button->boundingBox();
    m_click.handler = &COpponentCardView::fight;
    m_click.node = button;
}

bool COpponentCardView::Hits(const gx::GXPoint& point) const
{
    gx::GXNode* parent = m_click.node ? m_click.node->getParent() : nullptr;
    // The point is converted to the space the rectangle was taken in; comparing world coordinates
    // would miss as soon as the row is scrolled.
    return parent && m_click.rect.containsPoint(parent->convertToNodeSpace(point));
}

void COpponentCardView::ClickBegin(const gx::GXPoint& point)
{
    if (!Hits(point))
        return;
    // Set before the look is created, so the press is recorded even when the sprite frame is
    // missing.
    m_pressed = m_click.node;
    gx::extension::GXScale9Sprite* look = gx::extension::GXScale9Sprite::createWithSpriteFrameName("button04");
    if (!look)
        return;
    look->setPreferredSize(m_pressed->getContentSize());
    look->setAnchorPoint(gx::GXPoint(0, 0));
    look->setPosition(gx::GXPoint(0, 0));
    look->setTag(kPressedTag);
    // Removing an earlier look first keeps at most one on the button.
    m_pressed->removeChildByTag(kPressedTag, true);
    m_pressed->addChild(look);
}

void COpponentCardView::ClickCancel()
{
    if (m_pressed)
        m_pressed->removeChildByTag(kPressedTag, true);
    m_pressed = nullptr;
}

// The point is tested again, so a finger that slid off the button starts no fight. The pressed
// look stays until ClickCancel.
void COpponentCardView::ClickEnd(const gx::GXPoint& point)
{
    if (m_click.handler && Hits(point))
        (this->*m_click.handler)();
}

void COpponentCardView::fight()
{
    arenareply::PlayClick();
    if (!m_owner)
        return;
    CMainMenu* hub = GetMainMenu();
    switch (m_owner->GetArenaState()) {
    case CArenaListView::E_ARENA_NO_TIMES:
        if (hub)
            hub->ShowErrorTip(kNoTimesTip, -1);
        break;
    case CArenaListView::E_ARENA_READY: {
        auto* request = new CQXRequest();
        request->AutoRelease();
        request->AddCMD(kFight);
        // The opponent is named to the server by his rank, so the card's data must be that of the
        // list shown.
        request->AddData("ToRank", m_data.rank);
        request->FillNormalData();
        request->SetDelegate(this, this);
        request->SetURL(GetAeraURL() + "/qx_w_sport");
        request->Start();
        if (hub)
            hub->ShowLoadingDlg();
        break;
    }
    // A click during the cool-down makes its sound and sends nothing.
    case CArenaListView::E_ARENA_COOLDOWN:
        break;
    }
}

void COpponentCardView::onHttpRequestCompleted(CQXRequest* request)
{
    CMainMenu* hub = GetMainMenu();
    if (hub)
        hub->CloseLoadding();
    if (!request || request->GetState() != CQXRequest::kStateReceived || request->GetCMD() != kFight)
        return;
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, request->GetResponseData());
    if (!arenareply::Accepted(root))
        return;
    CFightResultData* fight = CFightResultData::s_instance;
    if (!fight)
        return;
    // The result object is shared between fights, so the previous one is cleared before this reply
    // is read.
    fight->Clear();
    fight->InitFromXML(root);
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        player->AddDataFromReward(*fight->GetRewardData());
    if (hub) {
        auto* view = new CRoundFightView();
        view->init();
        hub->addChild(view, kReplayZ);
        view->Start();
        // The hub holds the replay from addChild on; this gives up the creation reference.
        view->release();
        hub->ShowLoadingDlg();
    }
    // Rank and remaining attempts come with the list reply, so a fight is followed by a fresh
    // read.
    if (m_owner)
        m_owner->LoadList();
    arenareply::RefreshHeader();
}
