/*
 * Draws one row of the ranking from a layout file and a copy of a CRankData. init loads the layout
 * and then calls InitUI, which writes the data into the named nodes. A reused row gets SetData and
 * InitUI again without init, so InitUI sets the colour, cups and background afresh and relies on
 * nothing from the previous data.
 */
#include "Classes/scene/sublayer/arena/CArenaRankCellView.h"

#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "gx/base_nodes/GXNode.h"

#include <cstdio>

namespace {

// Name colours of ranks 1 to 3.
const gx::gxColor3B kTopColours[CArenaRankCellView::kCups] = {
    {255, 0, 0},
    {80, 50, 0},
    {0, 255, 0},
};

}  // namespace

bool CArenaRankCellView::init()
{
    if (!ISubView::init())
        return false;
    uifile::Read read = uifile::ReadFile("dlg_ui/ArenaRankCellView.ccbi", this, this, this, GetParentSize());
    AddPlist(read.sheets);
    if (read.root)
        addChild(read.root, 1);
    InitUI();
    return true;
}

void CArenaRankCellView::InitUI()
{
    gx::GXNode* name = getNode("label_name");
    setLabelText(name, m_data.nick.c_str());
    setLabelText(getNode("label_level"), m_data.level);
    setLabelText(getNode("label_rank"), m_data.rank);
    // Ranks outside 1 to 3, the 0 of a missing number among them, get black; rank 2 takes
    // kTopColours[1].
    gx::gxColor3B colour = {0, 0, 0};
    if (m_data.rank >= 1 && m_data.rank <= kCups)
        colour = kTopColours[m_data.rank - 1];
    if (auto* rgba = dynamic_cast<gx::GXRGBAProtocol*>(name))
        rgba->setColor(colour);
    for (int cup = 1; cup <= kCups; ++cup) {
        char cupName[16];
        std::snprintf(cupName, sizeof cupName, "sprite_cup%d", cup);
        if (gx::GXNode* sprite = getNode(cupName))
            sprite->setVisible(cup == m_data.rank);
    }
    gx::GXNode* bottom = getNode("sprite_bottom");
    if (!bottom)
        return;
    // Without this, a reused row would gather one more background with each refill.
    bottom->removeAllChildrenWithCleanup(true);
    // Odd and even ranks alternate their frames.
    const char* frame = m_data.rank % 2 != 0 ? "com_bk_frame_21" : "com_bk_frame_20";
    if (gx::extension::GXScale9Sprite* back = gx::extension::GXScale9Sprite::createWithSpriteFrameName(frame)) {
        back->setPreferredSize(bottom->getContentSize());
        back->setAnchorPoint(gx::GXPoint(0, 0));
        back->setPosition(gx::GXPoint(0, 0));
        bottom->addChild(back);
    }
}
