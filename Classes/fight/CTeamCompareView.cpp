/*
 * Shows the last fight's two teams as a header and a scrolling table. init takes the fight data
 * from its global instance, and reading the layout fills m_nodes through
 * onAssignGXBMemberVariable; the header labels and the table's holder are then found there by
 * name. The table calls back for row count, row size and cells, and each row is a CTeamCompareItem
 * that gets its own copy of both line-ups.
 */
#include "Classes/fight/CTeamCompareView.h"

#include "Classes/fight/CTeamCompareItem.h"
#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"

#include <algorithm>
#include <cstring>

namespace {

std::string nameWithCountry(const std::string& nick, int country)
{
    return nick + "(" + CProfileData::GetRealCountryName(country) + ")";
}

}  // namespace

bool CTeamCompareView::init()
{
    if (!CModalLayer::init())
        return false;
    // Has to come before any GetNode call: the reader reports the named nodes to this object while
    // it loads.
    fightview::ReadCentred(this, this, this, "dlg_ui/TeamCompareView.ccbi");
    m_fightData = CFightResultData::s_instance;
    gx::GXNode* content = GetNode("node_content");
    // The row size comes from a template node in the layout and is set before the table exists,
    // because the table asks for it through cellSizeForTable.
    if (gx::GXNode* card = GetNode("node_cardview"))
        m_cellSize = card->getContentSize();
    using namespace gx::extension;
    m_table = GXTableView::create(this, content ? content->getContentSize() : gx::GXSize());
    m_table->setDelegate(this);
    m_table->setDirection(kGXScrollViewDirectionVertical);
    m_table->setVerticalFillOrder(kGXTableViewFillTopDown);
    (content ? content : this)->addChild(m_table);
    // Direction and fill order changed after the table was created, so its cells are laid out
    // again.
    m_table->reloadData();
    InitUI();
    return true;
}

gx::GXNode* CTeamCompareView::GetNode(const char* name) const
{
    return uifile::Find(m_nodes, name ? name : "");
}

void CTeamCompareView::InitUI()
{
    if (m_fightData) {
        // The player's name and level come from the current profile, while the attack and the
        // ninja count are those held with the fight.
        if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance) {
            const CProfileData* profile = player->GetPlayerInfoData();
            SetLabelText(GetNode("label_attackname"),
                         nameWithCountry(profile->m_name, profile->m_countrytype).c_str());
            SetLabelText(GetNode("label_attacklevel"), profile->m_level);
        }
        SetLabelText(GetNode("label_attackattack"), m_fightData->GetMyAttack());
        SetLabelText(GetNode("label_attacknum"), static_cast<int>(m_fightData->GetMyNinjas().size()));
        const FightEnemyInfo* enemy = m_fightData->GetEnemyInfo();
        SetLabelText(GetNode("label_defensename"), nameWithCountry(enemy->m_name, enemy->m_country).c_str());
        SetLabelText(GetNode("label_defenselevel"), enemy->m_level);
        SetLabelText(GetNode("label_defensedefense"), m_fightData->GetEnemyDefense());
        SetLabelText(GetNode("label_defensenum"), static_cast<int>(m_fightData->GetEnemyNinjas().size()));
    }
    addDelegate(m_table);
    for (const char* control : {"ctrl_back", "ctrl_close", "ctrl_changeteam"})
        addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode(control)));
}

gx::GXSize CTeamCompareView::cellSizeForTable(gx::extension::GXTableView*)
{
    return m_cellSize;
}

unsigned int CTeamCompareView::numberOfCellsInTableView(gx::extension::GXTableView*)
{
    if (!m_fightData)
        return 0;
    // The longer line-up sets the count: 6 against 4 gives 6 rows, the last two with the
    // opponent's half hidden.
    return static_cast<unsigned int>(std::max(m_fightData->GetMyNinjas().size(), m_fightData->GetEnemyNinjas().size()));
}

gx::extension::GXTableViewCell* CTeamCompareView::tableCellAtIndex(gx::extension::GXTableView* table,
                                                                     unsigned int idx)
{
    using gx::extension::GXTableViewCell;
    std::vector<FightNinjaData> mine;
    std::vector<FightNinjaData> enemies;
    if (m_fightData) {
        mine = m_fightData->GetMyNinjas();
        enemies = m_fightData->GetEnemyNinjas();
    }
    // A recycled cell already holds an item with its layout loaded, so new data and InitUI are
    // enough.
    if (GXTableViewCell* cell = table->dequeueCell()) {
        if (auto* item = dynamic_cast<CTeamCompareItem*>(cell->getChildByTag(CTeamCompareItem::kTag))) {
            item->SetItemSize(m_cellSize);
            item->SetIndex(static_cast<int>(idx));
            item->SetNinjas(std::move(mine), std::move(enemies));
            item->InitUI();
        }
        return cell;
    }
    GXTableViewCell* cell = new GXTableViewCell();
    CTeamCompareItem* item = new CTeamCompareItem();
    // These go before init, which reads the layout at that size and fills the row at once.
    item->SetItemSize(m_cellSize);
    item->SetIndex(static_cast<int>(idx));
    item->SetNinjas(std::move(mine), std::move(enemies));
    item->init();
    item->setTag(CTeamCompareItem::kTag);
    cell->addChild(item);
    item->release();
    cell->autorelease();
    return cell;
}

void CTeamCompareView::close()
{
    // Removal can drop the last reference, so nothing may use the view afterwards.
    if (getParent())
        removeFromParentAndCleanup(true);
}

void CTeamCompareView::onBtnClose(gx::GXObject*, unsigned int)
{
    close();
}

void CTeamCompareView::onBtnChangeTeam(gx::GXObject*, unsigned int)
{
    // Keeps the view alive across both calls: if the hub's switch detaches it, close still runs on
    // a valid object and finds no parent.
    retain();
    if (CMainMenu* hub = GetMainMenu())
        hub->ChangeToSub(E_GAMEGROUPVIEW);
    close();
    release();
}

gx::extension::SEL_GXControlHandler CTeamCompareView::onResolveGXBGXControlSelector(gx::GXObject*,
                                                                                     const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    if (!name)
        return nullptr;
    // The cast turns the handler into a pointer to a base class member, so it may only be called
    // on an object of this view.
    if (std::strcmp(name, "BtnClose") == 0 || std::strcmp(name, "BtnBack") == 0)
        return static_cast<SEL_GXControlHandler>(&CTeamCompareView::onBtnClose);
    if (std::strcmp(name, "BtnChangeTeam") == 0)
        return static_cast<SEL_GXControlHandler>(&CTeamCompareView::onBtnChangeTeam);
    return nullptr;
}

bool CTeamCompareView::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}
