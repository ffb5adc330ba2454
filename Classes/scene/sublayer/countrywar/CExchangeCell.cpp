/*
 * Fills one package cell from its layout, then lays the table's merit price and a numbered chest
 * frame over it. The package number has to be set before init, which calls InitUI as soon as the
 * nodes exist. Without a row, price and chest stay as laid out.
 */
#include "Classes/scene/sublayer/countrywar/CExchangeCell.h"

#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/rules/CountryWarRows.h"

#include <cstdio>

bool CExchangeCell::init()
{
    if (!ISubView::init())
        return false;
    // The cell's sheets stay cached with the tab's: they are not recorded.
    const uifile::Read read = uifile::ReadFile("countrywar/MeritRewardView.ccbi", this, this, this, m_parentSize);
    if (read.root)
        addChild(read.root);
    InitUI();
    return true;
}

bool CExchangeCell::PackageRow(int number, Struct_Warconfig& row)
{
    DatabaseMgr* tables = DatabaseMgr::s_instance;
    const CTableCache<Struct_Warconfig>* packages = tables ? tables->GetTable<Struct_Warconfig>() : nullptr;
    // Zero means no row: a missing table or a number below 1 gives it, and GetEntry is then never
    // reached.
    const int id = packages && number > 0 ? MeritPackageRowId(*packages, number) : 0;
    return id != 0 && packages->GetEntry(id, &row);
}

void CExchangeCell::InitUI()
{
    Struct_Warconfig row;
    if (!PackageRow(m_package, row))
        return;
    setLabelText(getNode("label_meritval"), static_cast<int>(row.m_para4));
    char name[16];
    std::snprintf(name, sizeof name, "cw_box_%d", m_package);
    // Package 3 looks for "cw_box_3".
    gx::GXSpriteFrame* frame = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    auto* box = dynamic_cast<gx::GXSprite*>(getNode("sprite_box_icon"));
    if (frame && box)
        box->setDisplayFrame(frame);
}
