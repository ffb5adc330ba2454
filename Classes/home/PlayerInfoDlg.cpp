/*
 * Shows the player's profile beside a table of the merit ranks. init reads the layout, takes the
 * rank table, builds the list and fills the labels; a timer then repeats InitUI each second, so
 * the values follow the player model while the dialog is open. The rank list is filled from
 * m_ranks and m_rows, which must be set before InitTableView. Both close buttons lead to
 * onBtnClose, which removes the dialog from its parent.
 */
#include "Classes/home/PlayerInfoDlg.h"

#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/VipBadge.h"
#include "Classes/home/PlayerInfoCell.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"

#include <cstdio>
#include <cstring>

namespace {

// In seconds; the rest times on the dialog are refreshed at this pace.
constexpr float kRefreshInterval = 1.0f;

// A bar's ratio; a maximum of 0 or less has none to show.
float Ratio(int value, int maximum)
{
    // 30 of 120 gives 0.25. The test also prevents a division by zero.
    return maximum > 0 ? static_cast<float>(value) / static_cast<float>(maximum) : 0.0f;
}

// An empty name, an unknown frame or a node that is no sprite leaves the picture as it was.
void ShowFrame(gx::GXNode* node, const std::string& name)
{
    auto* sprite = dynamic_cast<gx::GXSprite*>(node);
    gx::GXSpriteFrame* frame =
        name.empty() ? nullptr : gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name.c_str());
    if (sprite && frame)
        sprite->setDisplayFrame(frame);
}

}  // namespace

bool PlayerInfoDlg::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read = uifile::ReadFile("dlg_ui/PlayerInfoDlg.ccbi", this, this, this, uifile::ScreenSize());
    // The sprite sheets are recorded only when the layout could be placed.
    if (uifile::AddCentred(read, this))
        AddPlist(read.sheets);
    DatabaseMgr* tables = DatabaseMgr::s_instance;
    m_ranks = tables ? tables->GetTable<Struct_Playemedal>() : nullptr;
    const int rows = m_ranks ? m_ranks->GetNumRows() : 0;
    // A negative row count would become a huge unsigned number, so it counts as 0.
    m_rows = rows > 0 ? static_cast<unsigned int>(rows) : 0;
    schedule(static_cast<gx::ScheduleSelector>(&PlayerInfoDlg::refreshRestTime), kRefreshInterval);
    // Comes after m_ranks and m_rows are set, because the reload inside asks for the rows at once.
    InitTableView();
    InitUI();
    addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode("btnDialogClose")));
    addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode("btnClose")));
    // Added last, since m_table exists only after InitTableView.
    addDelegate(m_table);
    return true;
}

void PlayerInfoDlg::refreshRestTime(float)
{
    // Refreshes all the labels and bars, not just the times.
    InitUI();
}

void PlayerInfoDlg::InitTableView()
{
    gx::GXNode* container = GetNode("node_tabelContent");
    gx::GXNode* row = GetNode("node_cellcontent");
    // Without the container there is no table, and m_table stays null.
    if (!container)
        return;
    // The row node serves only as a measure for the cells; if it is missing, they get a zero size.
    m_cellSize = row ? row->getContentSize() : gx::GXSize();
    m_table = gx::extension::GXTableView::create(this, container->getContentSize());
    if (!m_table)
        return;
    m_table->setDelegate(this);
    m_table->setDirection(gx::extension::kGXScrollViewDirectionVertical);
    m_table->setVerticalFillOrder(gx::extension::kGXTableViewFillTopDown);
    container->addChild(m_table);
    m_table->setVisible(true);
    m_table->reloadData();
}

void PlayerInfoDlg::InitUI()
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // Without a player the labels keep the text of the layout.
    if (!player)
        return;
    const CProfileData& profile = *player->GetPlayerInfoData();
    // Large enough for the formats below: two ints of at most 11 characters, a separator and the
    // terminator need 24.
    char text[64];
    if (CServerListMgr* servers = CServerListMgr::s_instance)
        SetLabelText(GetNode("label_areaname"), servers->GetSelectConfig().m_name.c_str());
    SetLabelText(GetNode("label_meritname"), getMeritName(player->GetMeritLevel()).c_str());
    const struct {
        const char* label;
        int low;
        int high;
    } ranges[] = {{"label_attack", profile.m_attactlow, profile.m_attacthigh},
                  {"label_defense", profile.m_defenselow, profile.m_defensehigh},
                  {"label_charkraval", profile.m_chakralow, profile.m_chakrahigh}};
    for (const auto& range : ranges) {
        std::snprintf(text, sizeof text, "%d-%d", range.low, range.high);
        SetLabelText(GetNode(range.label), text);
    }
    SetLabelText(GetNode("label_honor"), profile.m_warpower);
    SetLabelText(GetNode("label_gold"), profile.m_gold);
    SetLabelText(GetNode("label_silver"), profile.m_silver);
    SetLabelText(GetNode("label_merit"), profile.m_meritexp);
    SetLabelText(GetNode("label_PkRestTime"), player->GetPkRestTimeText().c_str());
    SetLabelText(GetNode("label_totalPkRestTime"),
                 CPlayerDataMgr::GetTimeText(player->GetTotalPkRestTime()).c_str());
    SetLabelText(GetNode("label_EnergyRestTime"), player->GetEnergyRestTimeText().c_str());
    SetLabelText(GetNode("label_totalEnergyRestTime"),
                 CPlayerDataMgr::GetTimeText(player->GetTotalEnergyRestTime()).c_str());
    CActiveTeamMgr* team = player->GetActiveTeam();
    // A player without a team shows 0 members.
    SetLabelText(GetNode("label_NinjaNum"), team ? team->GetMemberCount() : 0);
    SetLabelText(GetNode("label_level"), profile.m_level);
    // Each entry feeds a text and a bar from the same pair of numbers: 30 of 120 shows "30/120"
    // and scales the bar to 0.25. With a maximum of 0 the text is "30/0" and the bar has no width.
    const struct {
        const char* label;
        const char* bar;
        int value;
        int maximum;
    } values[] = {{"label_fightValue", "sprite_curfight", profile.m_fightcount, player->GetMaxAttackCount()},
                  {"label_bodyValue", "sprite_curbody", profile.m_bodyvalue, player->GetMaxBodyValue()},
                  {"label_expValue", "sprite_curexp", profile.m_exp, player->GetNextLevelExp()}};
    for (const auto& value : values) {
        std::snprintf(text, sizeof text, "%d/%d", value.value, value.maximum);
        SetLabelText(GetNode(value.label), text);
        if (gx::GXNode* bar = GetNode(value.bar))
            bar->setScaleX(Ratio(value.value, value.maximum));
    }
    SetLabelText(GetNode("label_playername"), profile.m_name.c_str());
    ShowFrame(GetNode("sprite_merit_icon"), player->GetMeritIcon());
    // A VIP level without a badge frame leaves the sprite unchanged.
    if (const char* badge = VipBadge::FrameName(player->GetVipLevel()))
        ShowFrame(GetNode("sprite_viplevel"), badge);
}

std::string PlayerInfoDlg::getMeritName(int rank)
{
    Struct_Playemedal record;
    // A missing table or an unknown rank gives an empty name, so the label goes blank.
    if (!m_ranks || !m_ranks->GetEntry(rank, &record))
        return std::string();
    return record.m_name;
}

void PlayerInfoDlg::onBtnClose(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    // Removal can destroy the dialog, so nothing may touch its members afterwards. The test covers
    // a dialog that has no parent any more.
    if (getParent())
        removeFromParentAndCleanup(true);
}

gx::extension::SEL_GXControlHandler PlayerInfoDlg::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                 const char* name)
{
    // Both close buttons share one handler; other names and targets get none.
    if (target == this && name &&
        (std::strcmp(name, "clickDialogClose") == 0 || std::strcmp(name, "clickClose") == 0))
        return static_cast<gx::extension::SEL_GXControlHandler>(&PlayerInfoDlg::onBtnClose);
    return nullptr;
}

unsigned int PlayerInfoDlg::numberOfCellsInTableView(gx::extension::GXTableView*)
{
    return m_rows;
}

gx::extension::GXTableViewCell* PlayerInfoDlg::tableCellAtIndex(gx::extension::GXTableView* table,
                                                                unsigned int index)
{
    Struct_Playemedal record;
    // Table rows count from 0 and ranks from 1: index 0 reads rank 1. If there is no such entry,
    // the cell gets the record as it was constructed.
    if (m_ranks)
        m_ranks->GetEntry(static_cast<int>(index) + 1, &record);
    gx::extension::GXTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell) {
        if (auto* row = dynamic_cast<PlayerInfoCell*>(cell->getChildByTag(kRowTag))) {
            // The row keeps a copy, so the local record may go out of scope; InitUI then replaces
            // the old rank's texts.
            row->SetRecord(record);
            row->InitUI();
        }
        return cell;
    }
    cell = new gx::extension::GXTableViewCell();
    auto* row = new PlayerInfoCell();
    row->SetParentSize(m_cellSize);
    // Must precede init, which fills the labels from the record and reads the layout at the parent
    // size.
    row->SetRecord(record);
    row->init();
    row->setTag(kRowTag);
    cell->addChild(row);
    // The cell now owns the row, and the autorelease below lets the table take the cell over.
    row->release();
    cell->autorelease();
    return cell;
}
