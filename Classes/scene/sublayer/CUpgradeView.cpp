/*
 * Lists the cards of the target's type that can be eaten, tracks which are chosen, and starts the
 * upgrade run with them. InitData builds m_candidates, and table indexes, m_chosen and the cells'
 * own indexes all refer to positions in it. The choice is held as flags in m_chosen, ids in
 * m_chosenIds and the exp and silver sums; ToggleSelectAll and tableCellTouched change these
 * together, and ShowPreview passes the sums to the card panel. The target has to be set before
 * init, because the list depends on it.
 */
#include "Classes/scene/sublayer/CUpgradeView.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/sublayer/CMaterialCardView.h"
#include "Classes/scene/sublayer/CMyBackpackView.h"
#include "Classes/scene/sublayer/CMyGroupView.h"
#include "Classes/scene/sublayer/CUpgradeCardInfoView.h"
#include "Classes/scene/sublayer/CUpgradeProcessView.h"
#include "Classes/scene/sublayer/CardNodes.h"
#include "Classes/sound/CSoundMgr.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kTipBuffer = 128;
constexpr int kTipTooMany = 131;
constexpr int kTipNoneOfLowQuality = 130;
constexpr int kTipNoneChosen = 137;
// A string id like the other tips; it matches kTipBuffer, a buffer length, in value only.
constexpr int kTipMaxLevel = 128;
constexpr int kSelectAllQualityBelow = 3;
constexpr int kBuySilverKind = 2;
constexpr int kBuyForKindBase = 3;
constexpr int kRunZ = 6;
constexpr int kGuideLevel = 1;
constexpr int kGuideHubStep = 23;
constexpr int kGuideCellStep = 20;

gx::GXSize SizeOf(gx::GXNode* node)
{
    return node ? node->getContentSize() : gx::GXSize();
}

}  // namespace

// Empties the screen while this class's members and overrides still exist; in the base destructors
// they would already be gone.
CUpgradeView::~CUpgradeView()
{
    removeAllChildrenWithCleanup(true);
}

void CUpgradeView::SetUpgradeCard(IUpgradeable* card, int kind)
{
    m_target = card;
    m_kind = kind;
}

bool CUpgradeView::init()
{
    if (!GXLayer::init())
        return false;
    if (CUserGuideManager* guide = CUserGuideManager::s_instance) {
        guide->SetDelegate(this);
        onStepNext();
    }
    uifile::Read read = uifile::ReadFile("upgrade/CardUpgradeView.ccbi", this, this, this, GetParentSize());
    AddPlist(read.sheets);
    if (read.root)
        addChild(read.root, 1);
    InitUI();
    return true;
}

// InitData comes first: the table's row and cell counts and the size of m_chosen come from it. The
// panel is fully set before its init, and release leaves the holder to keep it, so m_panel is a
// plain pointer that onExit has to clear.
void CUpgradeView::InitUI()
{
    InitData();
    if (gx::GXNode* holder = getNode("node_cardinfo")) {
        m_panel = new CUpgradeCardInfoView();
        m_panel->SetMainMenu(GetMainMenu());
        m_panel->SetParentSize(holder->getContentSize());
        m_panel->SetCard(m_target);
        m_panel->SetKind(m_kind);
        m_panel->init();
        holder->addChild(m_panel);
        m_panel->release();
        m_panel->SetUpgradeInfo(0, 0);
    }
    CreateTable();
    if (gx::GXNode* tick = getNode("sprite_selectall"))
        tick->setVisible(false);
    m_chosen.assign(static_cast<size_t>(m_count), false);
    InitNormalHeader();
}

void CUpgradeView::CreateTable()
{
    gx::GXNode* content = getNode("node_tablecontent");
    // Measured from the layout before the table exists, as cellSizeForTable and cellTouchedSize
    // answer with these sizes.
    m_cellSize = SizeOf(getNode("node_cardcontent"));
    m_touchSize = SizeOf(getNode("node_touchcontent"));
    if (!content)
        return;
    m_table = GXMyTableView::create(this, content->getContentSize());
    m_table->setDirection(gx::extension::kGXScrollViewDirectionVertical);
    m_table->setDelegate(this);
    m_table->setVerticalFillOrder(gx::extension::kGXTableViewFillTopDown);
    content->addChild(m_table);
}

// Rebuilds the candidates and resets what refers to them. m_cells is emptied as well, since its
// pointers belong to the old table, which RefreshTable removes next.
void CUpgradeView::InitData()
{
    m_candidates.clear();
    m_chosenIds.clear();
    m_cells.clear();
    // One walk of the kind's list, in the model's order: the cards that are
    // neither in use nor the target.
    auto* target = dynamic_cast<IGameCardBase*>(m_target);
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    const CPlayerDataMgr::CardList* list = player && target ? player->GetObjectList(target->GetObjType()) : nullptr;
    if (list) {
        for (IGameCardBase* card : *list) {
            if (card != target && !card->IsInUse())
                m_candidates.push_back(card);
        }
    }
    // The last card in the model's list is shown first.
    std::reverse(m_candidates.begin(), m_candidates.end());
    m_count = static_cast<int>(m_candidates.size());
    m_columns = kColumns;
    // Rounded up so that a part-filled row counts: were kColumns 3, 7 cards would take 7 / 3 + 1 =
    // 3 rows and 6 cards 2.
    m_rows = m_count / kColumns + (m_count % kColumns != 0 ? 1 : 0);
    m_chosen.assign(static_cast<size_t>(m_count), false);
    if (gx::GXNode* tick = getNode("sprite_selectall"))
        tick->setVisible(false);
    m_expSum = 0;
    m_silverSum = 0;
}

// Also the callback onBtnBuyItem hands to the buy dialog. The new data has to be in place before
// CreateTable, because the cells are filled from m_candidates. The player's choice is dropped and
// the preview falls back to zero.
void CUpgradeView::RefreshTable()
{
    InitData();
    if (m_table) {
        m_table->removeFromParentAndCleanup(true);
        m_table = nullptr;
        CreateTable();
    }
    ShowPreview();
    InitNormalHeader();
}

void CUpgradeView::onExit()
{
    ISubMenu::onExit();
    // The base's exit empties the screen.
    m_table = nullptr;
    m_panel = nullptr;
    m_cells.clear();
}

bool CUpgradeView::IsChosen(int index) const
{
    return index >= 0 && index < static_cast<int>(m_chosen.size()) && m_chosen[static_cast<size_t>(index)];
}

// Only the values handed over are clamped to int. The sums stay exact, which lets tableCellTouched
// subtract a card's share again.
void CUpgradeView::ShowPreview()
{
    if (m_panel)
        m_panel->SetUpgradeInfo(cardnodes::ClampToInt(m_expSum), cardnodes::ClampToInt(m_silverSum));
}

void CUpgradeView::ShowTip(int id)
{
    CMainMenu* hub = GetMainMenu();
    if (hub)
        hub->ShowTextTip(uifile::MenuString(id, kTipBuffer).c_str(), -1);
}

// The tick's visibility is the switch's state. When it is hidden, an earlier choice by hand is
// dropped and cards are taken from the top, below quality 3 and up to kMaxChosen: qualities 1, 3,
// 2, 5 give the first and third. When it is visible, the whole choice is cleared.
void CUpgradeView::ToggleSelectAll()
{
    gx::GXNode* tick = getNode("sprite_selectall");
    const bool clearing = tick && tick->isVisible();
    m_expSum = 0;
    m_silverSum = 0;
    m_chosenIds.clear();
    if (m_count > 0) {
        for (size_t i = 0; i < m_candidates.size() && i < m_chosen.size(); ++i) {
            m_chosen[i] = false;
            if (clearing)
                continue;
            IGameCardBase* card = m_candidates[i];
            if (card->GetQuality() < kSelectAllQualityBelow && static_cast<int>(m_chosenIds.size()) < kMaxChosen) {
                m_expSum += card->ExpCost();
                m_silverSum += card->GetNeedSilver();
                m_chosenIds.push_back(card->GetGUID());
                m_chosen[i] = true;
            }
        }
    }
    // m_cells holds each view made for this table, and a reused view reports its current index, so
    // the shown cells match m_chosen again.
    for (CMaterialCardView* view : m_cells)
        view->SetChosen(IsChosen(view->GetIndex()));
    ShowPreview();
    if (tick)
        tick->setVisible(!clearing);
    if (!clearing && m_chosenIds.empty())
        ShowTip(kTipNoneOfLowQuality);
}

void CUpgradeView::onBtnSelectAll(gx::GXObject*, unsigned int)
{
    ToggleSelectAll();
}

void CUpgradeView::onBtnUpgrade(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    if (m_chosenIds.empty()) {
        ShowTip(kTipNoneChosen);
        return;
    }
    if (!m_target)
        return;
    if (m_target->GetLevel() >= m_target->GetMaxLevel()) {
        ShowTip(kTipMaxLevel);
        return;
    }
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // No player model counts as 0 silver, which leads to the buy dialog.
    const int64_t silver = player ? player->GetPlayerInfoData()->m_silver : 0;
    if (m_silverSum >= silver) {
        if (CTradeMgr* trade = CTradeMgr::s_instance)
            trade->ShowBuyDialog(kBuySilverKind, nullptr, nullptr, nullptr, nullptr);
        return;
    }
    // Everything is set before init, because that sends the request at once. The ids go over in
    // the order they were chosen, and the run shows the first six of them.
    auto* run = new CUpgradeProcessView();
    run->SetTarget(m_target);
    run->SetNeedSilver(cardnodes::ClampToInt(m_silverSum));
    for (int id : m_chosenIds)
        run->AddMaterialCardId(id);
    run->SetType(m_kind);
    run->init();
    if (CMainMenu* hub = GetMainMenu())
        hub->addChild(run, kRunZ);
    run->release();
}

// Kinds outside e_obj_ninja to e_obj_ninjutsu do nothing. The dialog's kind is kBuyForKindBase +
// m_kind, so a kind of 1 would ask for 4.
void CUpgradeView::onBtnBuyItem(gx::GXObject*, unsigned int)
{
    if (m_kind < e_obj_ninja || m_kind > e_obj_ninjutsu)
        return;
    if (CTradeMgr* trade = CTradeMgr::s_instance)
        trade->ShowBuyDialog(kBuyForKindBase + m_kind, this,
                             static_cast<void (gx::GXObject::*)()>(&CUpgradeView::RefreshTable), nullptr, nullptr);
}

// Only the group and backpack screens are built here, since they are given a message bag, the
// backpack also its kind; other menus are opened by their number.
void CUpgradeView::onBtnBack(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    ISubMenu* screen = nullptr;
    if (m_backMenu == E_GAMEGROUPVIEW) {
        screen = new CMyGroupView();
    } else if (m_backMenu == E_BACKPACKVIEW) {
        auto* backpack = new CMyBackpackView();
        backpack->SetViewType(m_kind);
        screen = backpack;
    }
    if (!screen) {
        hub->ChangeToSub(m_backMenu);
        return;
    }
    if (m_initMessager) {
        // A fresh bag takes the copy and the "from" mark, so the one this screen holds is not
        // marked.
        auto* bag = new CUIMessger();
        m_initMessager->CopyTo(bag);
        bag->AddData("from", E_UPGRADEVIEW);
        screen->SetInitMessager(bag);
        bag->release();
    }
    hub->ChangeToSub(screen, m_backMenu);
}

// Effects and the current music are stopped before background sound 0 starts; the message itself
// is not read.
void CUpgradeView::onMenuCallBack(CUIMessger*)
{
    if (CSoundMgr* sound = CSoundMgr::s_instance) {
        sound->StopAllEffect();
        sound->StopBackgroundSound();
        sound->PlayBackgroundSound(0, true);
    }
}

// Points the guide's mask at the node the due step names: in the first table cell for level 1 step
// 20, among the hub's nodes for level 1 step 23, otherwise among this screen's own. A step whose
// border cannot be found cancels the guide.
void CUpgradeView::onStepNext()
{
    const GuideStep* step = CUserGuideManager::DueMaskStep();
    if (!step)
        return;
    CUserGuideManager* guide = CUserGuideManager::s_instance;
    CMainMenu* hub = GetMainMenu();
    if (step->m_level == kGuideLevel && step->m_stepNo == kGuideCellStep) {
        gx::extension::GXTableViewCell* cell = m_table ? m_table->cellAtIndex(0) : nullptr;
        if (!cell) {
            guide->CancelUserGuide();
            return;
        }
        auto* view = dynamic_cast<CMaterialCardView*>(cell->getChildByTag(CMaterialCardView::kTag));
        if (!view)
            return;
        gx::GXNode* border = uifile::Find(view->GetSubMenuNodes(), step->m_borderName);
        if (!border) {
            guide->CancelUserGuide();
            return;
        }
        guide->ShowMask(step, border, m_table);
        return;
    }
    ISubView* names = this;
    if (step->m_level == kGuideLevel && step->m_stepNo == kGuideHubStep)
        names = hub;
    gx::GXNode* border = names ? uifile::Find(names->GetSubMenuNodes(), step->m_borderName) : nullptr;
    if (!border) {
        guide->CancelUserGuide();
        return;
    }
    gx::GXNode* button = uifile::Find(names->GetSubMenuNodes(), step->m_maskButton);
    guide->ShowMask(step, border, dynamic_cast<gx::GXTouchDelegate*>(button));
}

gx::GXSize CUpgradeView::cellSizeForTable(GXMyTableView*)
{
    return m_cellSize;
}

gx::GXSize CUpgradeView::cellTouchedSize(GXMyTableView*)
{
    return m_touchSize;
}

int CUpgradeView::numberOfRowsInTableView(GXMyTableView*)
{
    return m_rows;
}

int CUpgradeView::numberOfColumsInTableView(GXMyTableView*)
{
    return m_columns;
}

int CUpgradeView::numberOfCellsInTableView(GXMyTableView*)
{
    return m_count;
}

// Reuses a cell the table has given up when there is one, refilling its view for the new index, or
// builds a fresh one. The chosen state comes from m_chosen, not from the old view, so it survives
// scrolling.
gx::extension::GXTableViewCell* CUpgradeView::tableCellAtIndex(GXMyTableView* table, unsigned int idx)
{
    if (idx >= m_candidates.size())
        return nullptr;
    const int index = static_cast<int>(idx);
    IGameCardBase* card = m_candidates[idx];
    gx::extension::GXTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell) {
        if (auto* view = dynamic_cast<CMaterialCardView*>(cell->getChildByTag(CMaterialCardView::kTag))) {
            view->SetIndex(index);
            view->SetKind(m_kind);
            view->SetTarget(m_target);
            view->SetCard(card);
            view->SetChosen(IsChosen(index));
            view->InitUI();
        }
        return cell;
    }
    cell = new gx::extension::GXTableViewCell();
    auto* view = new CMaterialCardView();
    view->SetParentSize(m_cellSize);
    view->SetMainMenu(GetMainMenu());
    view->SetIndex(index);
    view->SetKind(m_kind);
    view->SetTarget(m_target);
    view->SetCard(card);
    view->init();
    view->SetChosen(IsChosen(index));
    view->setTag(CMaterialCardView::kTag);
    cell->addChild(view);
    // Fresh views only; a reused one is in the list already.
    m_cells.push_back(view);
    view->release();
    cell->autorelease();
    return cell;
}

// A touch flips the card. With the exp sum at 300, a card worth 120 makes 420, and touching it
// again returns to 300. The limit stops only further choosing, so with kMaxChosen cards taken one
// can still be let go.
void CUpgradeView::tableCellTouched(GXMyTableView*, gx::extension::GXTableViewCell* cell, const gx::GXPoint&)
{
    auto* view = cell ? dynamic_cast<CMaterialCardView*>(cell->getChildByTag(CMaterialCardView::kTag)) : nullptr;
    IGameCardBase* card = view ? view->GetCard() : nullptr;
    if (!card)
        return;
    if (!view->IsChosen() && static_cast<int>(m_chosenIds.size()) >= kMaxChosen) {
        ShowTip(kTipTooMany);
        return;
    }
    const bool chosen = !view->IsChosen();
    view->SetChosen(chosen);
    if (chosen) {
        m_expSum += card->ExpCost();
        m_silverSum += card->GetNeedSilver();
        m_chosenIds.push_back(card->GetGUID());
    } else {
        m_expSum -= card->ExpCost();
        m_silverSum -= card->GetNeedSilver();
        const auto found = std::find(m_chosenIds.begin(), m_chosenIds.end(), card->GetGUID());
        if (found != m_chosenIds.end())
            m_chosenIds.erase(found);
    }
    const int index = view->GetIndex();
    if (index >= 0 && index < static_cast<int>(m_chosen.size()))
        m_chosen[static_cast<size_t>(index)] = chosen;
    ShowPreview();
}

void CUpgradeView::tableCellHighlight(GXMyTableView*, gx::extension::GXTableViewCell*, const gx::GXPoint&) {}

void CUpgradeView::tableCellUnhighlight(GXMyTableView*, gx::extension::GXTableViewCell*, const gx::GXPoint&) {}

void CUpgradeView::scrollViewDidScroll(gx::extension::GXScrollView*) {}

void CUpgradeView::scrollViewDidZoom(gx::extension::GXScrollView*) {}

// Ties the layout file's button names to handlers; the match is exact in case, as in
// "BtnSelectALL", and an unknown name gives null.
gx::extension::SEL_GXControlHandler CUpgradeView::onResolveGXBGXControlSelector(gx::GXObject*, const char* name)
{
    if (!name)
        return nullptr;
    if (std::strcmp(name, "BtnBack") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CUpgradeView::onBtnBack);
    if (std::strcmp(name, "BtnUpgrade") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CUpgradeView::onBtnUpgrade);
    if (std::strcmp(name, "BtnSelectALL") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CUpgradeView::onBtnSelectAll);
    if (std::strcmp(name, "BtnBuyItem") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CUpgradeView::onBtnBuyItem);
    return nullptr;
}
