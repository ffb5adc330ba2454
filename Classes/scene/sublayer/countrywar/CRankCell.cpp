/*
 * Fills one row of a ranking from either a country's or a player's data. The type picks both the
 * layout file and the filling method, so after a change of type loadCCBI must run before InitUI.
 * Both fillers write the number first and then let ShowRank decide whether that number or a cup is
 * seen.
 */
#include "Classes/scene/sublayer/countrywar/CRankCell.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CProfileData.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"

#include <cstdio>

namespace {

// Indexed by the cell type, so the order must follow E_PLAYER = 0 and E_COUNTRY = 1.
const char* const kFiles[] = {"countrywar/PlayerRankCell.ccbi", "countrywar/CountryRankCell.ccbi"};

gx::GXSpriteFrame* FrameNamed(const char* name)
{
    return gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
}

// Shows the frame on the sprite; false, changing nothing, without the frame.
bool ShowFrame(gx::GXNode* node, const char* name)
{
    auto* sprite = dynamic_cast<gx::GXSprite*>(node);
    gx::GXSpriteFrame* frame = FrameNamed(name);
    if (!sprite || !frame)
        return false;
    sprite->setDisplayFrame(frame);
    return true;
}

void Show(gx::GXNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

}  // namespace

bool CRankCell::init()
{
    if (!ISubView::init())
        return false;
    loadCCBI();
    InitUI();
    return true;
}

void CRankCell::loadCCBI()
{
    // The old nodes go before the new file is read, otherwise two layouts would lie over each
    // other in one cell.
    m_nodes.clear();
    removeAllChildrenWithCleanup(true);
    ++m_loads;
    // A type other than E_COUNTRY falls back to the player file, which keeps the index inside the
    // array and agrees with the choice in InitUI.
    ReadUIFile(kFiles[m_type == E_COUNTRY ? E_COUNTRY : E_PLAYER], GetParentSize(), false);
}

void CRankCell::InitUI()
{
    if (m_type == E_COUNTRY)
        InitCountryRow();
    else
        InitPlayerRow();
}

void CRankCell::InitCountryRow()
{
    // The number comes from the row's position, index 3 giving 4, while ShowRank below goes by the
    // rank in the data.
    setLabelText(getNode("label_rank"), m_index + 1);
    ShowFrame(getNode("icon_country"), CProfileData::GetCountryIcon(m_country.country).c_str());
    setLabelText(getNode("label_name"), m_country.king.c_str());
    setLabelText(getNode("label_wintimes"), m_country.wins);
    setLabelText(getNode("label_failtimes"), m_country.losses);
    ShowRank(m_country.rank, "cw_country_cup%d");
}

void CRankCell::InitPlayerRow()
{
    setLabelText(getNode("label_rank"), m_user.rank);
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // The flag is that of the logged-in player, not a field of the row; without player data
    // country 0 is used.
    const int country = player ? player->GetPlayerInfoData()->m_countrytype : 0;
    ShowFrame(getNode("icon_country"), CProfileData::GetCountryIcon(country).c_str());
    setLabelText(getNode("label_name"), m_user.nick.c_str());
    setLabelText(getNode("label_historymerit"), m_user.value);
    ShowRank(m_user.rank, "cw_person_cup%d");
    // With no list or no title for this merit the label keeps the text it has.
    if (const HonorData* honor = m_honors ? HonorTitleFor(*m_honors, m_user.value) : nullptr)
        setLabelText(getNode("label_honor"), honor->title.c_str());
}

void CRankCell::ShowRank(int rank, const char* cupFormat)
{
    gx::GXNode* label = getNode("label_rank");
    gx::GXNode* cup = getNode("sprite_rank_cup");
    // Rank 4 shows its number, rank 2 asks for a frame such as cw_country_cup2. If that frame is
    // not loaded, neither number nor cup is visible.
    if (rank > kCups) {
        Show(label, true);
        Show(cup, false);
        return;
    }
    Show(label, false);
    char frame[32];
    std::snprintf(frame, sizeof frame, cupFormat, rank);
    // A reused row may still show another rank's cup.
    Show(cup, ShowFrame(cup, frame));
}
